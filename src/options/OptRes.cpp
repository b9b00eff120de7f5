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

bool OptKpbl(QStringView txt, bool ctrl, std::initializer_list<QStringView> seps)
{
    const bool bad = std::any_of(txt.cbegin(), txt.cend(), [ctrl](QChar c) {
        const char16_t u = c.unicode();
        if (ctrl && (u < 0x20 || (u >= 0x7F && u <= 0x9F))) return true;
        return u != 0 && Win1252::fromUnicode(u) == 0;
    });
    if (bad) return false;
    return std::none_of(seps.begin(), seps.end(), [txt](QStringView s) { return !s.isEmpty() && txt.contains(s); });
}

QString OptFldrRfsl(const QString& pth)
{
    if (OptKpbl(pth, true, {u"\u00BB"})) return {};
    return QStringLiteral("The folder \"%1\" cannot be used: its path holds a character the program cannot keep in "
                          "its settings (one outside Windows-1252, or \u00BB). Please select another folder.")
        .arg(pth);
}

QString OptNmRfsl(const QString& knd, const QString& nme)
{
    if (OptKpbl(nme, true, {u"\u00BB", u"\u00A5", u"\u00A3", u"##$$##", u"$$##$$"})) return {};
    return QStringLiteral("A %1 cannot be named '%2': the name holds a character the program cannot keep in its lists "
                          "(one outside Windows-1252, a control character, or one of \u00BB \u00A5 \u00A3 ##$$## "
                          "$$##$$). Please use another name.")
        .arg(knd, nme);
}

QString OptSttngRfsl(const QString& what, const QString& txt, bool fld)
{
    if (fld ? OptKpbl(txt, true, {u"\u00BB"}) : OptKpbl(txt, false)) return {};
    return QStringLiteral("%1: \"%2\" cannot be saved, as it holds a character the program cannot keep in its "
                          "settings (%3). Please change it and try again.")
        .arg(what, txt,
             fld ? QStringLiteral("one outside Windows-1252, a control character, or \u00BB")
                 : QStringLiteral("one outside Windows-1252"));
}

QString OptNoTrlSep(const QString& pth)
{
    QString p = pth;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
