// An import that stops at one step of putting its files in place, or an export at the read-back
// of its archive, and waits there until it is killed: prints "at <step>" then. With step 0 it
// runs whole and prints its boxes.
// Arguments: "imp" or "exp", program folder, working folder, archive folder, archive name, step.
#include "core/CLogFile.h"
#include "archive/CImpExp.h"
#include "platform/Paths.h"
#include "stores/CTlStrAcc.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

#include <unistd.h>

namespace {

class Eng : public CImpExp {
public:
    Eng(const QString& prg, const QString& wrk, CTlStrAcc* st, int stp) : CImpExp(prg, wrk, st), m_stp(stp) {}

protected:
    bool ChkStp(int stp) override
    {
        if (stp == m_stp) {
            std::printf("at %d\n", stp);
            std::fflush(stdout);
            for (;;) ::pause();
        }
        return true;
    }
    void MsgBx(int, const QString& txt) override
    {
        std::printf("box %s\n", txt.toUtf8().constData());
        std::fflush(stdout);
    }

private:
    int m_stp;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) return 2;
    QCoreApplication app(argc, argv);
    const bool exp = QString::fromLocal8Bit(argv[1]) == QLatin1String("exp");
    ++argv;
    const QString prg = Paths::withSlash(QString::fromLocal8Bit(argv[1]));
    const QString wrk = Paths::withSlash(QString::fromLocal8Bit(argv[2]));
    Paths::setProgramDir(prg);
    StLgFlPth(wrk + QStringLiteral("Talentra.log"));
    CTlStrAcc st(wrk);
    if (st.OpnTlStr() != 1) return 3;
    Eng e(prg, wrk, &st, QString::fromLocal8Bit(argv[5]).toInt());
    e.m_ZpFldr = QString::fromLocal8Bit(argv[3]);
    e.m_ZpNme = QString::fromLocal8Bit(argv[4]);
    e.m_nInclSvdRs = 1;
    return e.Run(exp ? 1 : 0) == 1 ? 0 : 1;
}
