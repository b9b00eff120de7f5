// Leaves the event loop with QCoreApplication::exit while the late mail-failure box is open, then
// destroys the application object, as the program does when its main window closes. Prints "box"
// once the box shows and "ended" after the application object is gone; exit status 0 then.
// Argument: "owner" for a shown owner window (the box over it), "alone" for a box on its own.
#include "archive/CMlWtch.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const bool ownd = std::strcmp(argv[1], "owner") == 0;
    int rc = 0;
    {
        QApplication app(argc, argv);
        // The program's windows go before the application object does.
        std::unique_ptr<QWidget> ownr;
        if (ownd) {
            ownr = std::make_unique<QWidget>();
            ownr->show();
        }
        // A mail program that has failed after the hand-over's wait.
        int fds[2];
        if (::pipe(fds) != 0) return 3;
        const unsigned char code = 3;
        if (::write(fds[1], &code, 1) != 1) return 3;
        ::close(fds[1]);
        CMlWtch::Wtch(fds[0], QStringLiteral(" -- mail -- failed"), QStringLiteral("Talentra Pro v5.0"),
                      QStringLiteral("The settings archive could not be attached to a new e-mail."), ownr.get());
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::allWidgets()) {
                if (qobject_cast<QMessageBox*>(w) && w->isVisible()) {
                    std::puts("box");
                    std::fflush(stdout);
                    poll.stop();
                    QCoreApplication::exit(0);
                    return;
                }
            }
        });
        poll.start(10);
        QTimer::singleShot(10000, [] { QCoreApplication::exit(4); });
        rc = QApplication::exec();
    }
    std::puts("ended");
    return rc;
}
