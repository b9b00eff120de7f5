#include "OptRes.h"

#include "platform/Win1252.h"

#include <algorithm>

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

QString OptFldrRfsl(const QString& pth)
{
    const bool bad = std::any_of(pth.cbegin(), pth.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == 0xBB || Win1252::fromUnicode(u) == 0;
    });
    if (!bad) return {};
    return QStringLiteral("The folder \"%1\" cannot be used: its path holds a character the program cannot keep in "
                          "its settings (one outside Windows-1252, or \u00BB). Please select another folder.")
        .arg(pth);
}

QString OptNoTrlSep(const QString& pth)
{
    QString p = pth;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
