/*
 * Shared helpers of the option pages: a bitmap resource registered on first use, and text checks
 * whose failures become refusal messages. OptKpbl is the common test; OptFldrRfsl, OptNmRfsl and
 * OptSttngRfsl each add their file's separators to it and return an empty string when the text
 * passes, else the message to show.
 */
#include "OptRes.h"

#include "platform/Win1252.h"

#include <algorithm>

static void rgstr() { Q_INIT_RESOURCE(OptRes); }

QPixmap OptBmp(int id)
{
    // A function-local static is initialised once, so the resource bundle is registered on the
    // first call only, before the first pixmap is looked up.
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
    // With ctrl set, C0 controls (below 0x20), DEL and C1 controls (0x7F to 0x9F) are refused; any
    // character for which fromUnicode answers 0 is refused too, except U+0000, whose own byte is
    // 0.
    const bool bad = std::any_of(txt.cbegin(), txt.cend(), [ctrl](QChar c) {
        const char16_t u = c.unicode();
        if (ctrl && (u < 0x20 || (u >= 0x7F && u <= 0x9F))) return true;
        return u != 0 && Win1252::fromUnicode(u) == 0;
    });
    if (bad) return false;
    // Empty separators are skipped, since every text contains the empty string.
    return std::none_of(seps.begin(), seps.end(), [txt](QStringView s) { return !s.isEmpty() && txt.contains(s); });
}

QString OptFldrRfsl(const QString& pth)
{
    if (OptKpbl(pth, true, {u"\u00BB"})) return {};
    return QStringLiteral("The folder \"%1\" cannot be used: its path holds a character the program cannot keep in "
                          "its settings (one outside Windows-1252, or \u00BB). Please select another folder.")
        .arg(pth);
}

QString OptNmRfsl(const QString& knd, const QString& nme, OptNmFl fl)
{
    const bool any = fl == OptNmFl::Any;
    const QChar pnd(0xA3);
    const QChar yen(0xA5);
    // What the file cannot keep, as the message names it, when the name holds it.
    QStringList bad;
    if ((any || fl == OptNmFl::NmFlg) && nme.contains(QChar(0xBB))) bad << QStringLiteral("\u00BB");
    if (any || fl == OptNmFl::KwdSt) {
        if (nme.contains(QString(4, pnd))) bad << QString(4, pnd);
        if (nme.startsWith(pnd) || nme.endsWith(pnd)) bad << QStringLiteral("\u00A3 at its start or end");
        if (nme.contains(u"$$##$$")) bad << QStringLiteral("$$##$$");
    }
    if (any || fl == OptNmFl::Ctg) {
        if (nme.contains(QString(4, yen))) bad << QString(4, yen);
        if (nme.contains(u"##$$##")) bad << QStringLiteral("##$$##");
    }
    // Every reason found is listed: for KwdSt, "££££x£" holds four pound signs and starts with
    // one, so both are named.
    if (!OptKpbl(nme, true)) bad << QStringLiteral("a character outside Windows-1252 or a control character");
    if (bad.isEmpty()) return {};
    return QStringLiteral("A %1 cannot be named '%2': this list cannot keep a name holding %3. Please use another name.")
        .arg(knd, nme, bad.join(QStringLiteral(", ")));
}

QString OptSttngRfsl(const QString& what, const QString& txt, bool fld)
{
    // Without fld, control characters pass and only characters with no Windows-1252 byte are
    // refused.
    if (fld ? OptKpbl(txt, true, {u"\u00BB"}) : OptKpbl(txt, false)) return {};
    return QStringLiteral("%1: \"%2\" cannot be saved, as it holds a character the program cannot keep in its "
                          "settings (%3). Please change it and try again.")
        .arg(what, txt,
             fld ? QStringLiteral("one outside Windows-1252, a control character, or \u00BB")
                 : QStringLiteral("one outside Windows-1252"));
}

QString OptNoTrlSep(const QString& pth)
{
    // Trailing slashes are chopped while more than one character is left: "/a//" gives "/a", "/"
    // stays "/".
    QString p = pth;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
