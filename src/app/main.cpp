// The program file: builds the application and runs it.
#include "core/CLogFile.h"
#include "platform/Paths.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StLgFlPth(Paths::join(Paths::programDir(), QStringLiteral("Talentra.log")));
    WrtLg(QStringLiteral(" -- Talentra -- Started -- "));
    DelLgPtr();
    return 0;
}
