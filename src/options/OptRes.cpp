#include "OptRes.h"

static void rgstr() { Q_INIT_RESOURCE(OptRes); }

QPixmap OptBmp(int id)
{
    static const bool once = (rgstr(), true);
    (void)once;
    return QPixmap(QStringLiteral(":/opt/bmp/%1").arg(id));
}

QString OptSvFldMsg(const QString& flNme)
{
    return QStringLiteral("\"%1\" could not be saved, so your changes are not stored. Please make sure that the "
                          "working folder can be written and try again.")
        .arg(flNme);
}
