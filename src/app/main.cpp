// The program file: builds the application object and runs it.
#include "app/CTalentraApp.h"
#include "controls/IcnTbl.h"
#include "platform/MsgBoxWidth.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The preview's web engine shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Talentra"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0"));
    // One icon of ours for every window, the task list and the tray.
    QApplication::setWindowIcon(IcnTbl::PrgIcn());
    // The program ends when the main window closes, not when its last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every message box shows its whole caption.
    MsgBoxWidth boxWidth;
    qapp.installEventFilter(&boxWidth);
    CTalentraApp app;
    return app.Run();
}
