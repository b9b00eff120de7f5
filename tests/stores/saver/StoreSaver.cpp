// Rewrites the saved set "Set A" of the store in the given folder again and again, a new
// version each time, printing "saved <n>" after each; the test kills it at a random moment.
// Arguments: store folder, folder for its own result set, row count.
#include "TlStrFakes.h"
#include "stores/CTlStrAcc.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    tlstrfake::FakeBus bus(QString::fromLocal8Bit(argv[2]));
    CTlStrAcc st(dir);
    st.StBusSvc(&bus);
    const int n = QByteArray(argv[3]).toInt();
    for (int v = 1;; ++v) {
        tlstrfake::FillSvrRws(bus, n, v);
        if (st.UpdSvdSrchRes(QStringLiteral("Set A")) != 1) return 3;
        std::printf("saved %d\n", v);
        std::fflush(stdout);
    }
}
