/*
 * Turns one field's text into its tidied form. kindOf maps the program's field ids to a kind, and
 * formatField picks the rule for that kind with the options in force: word capitalising for names
 * and places, an upper-cased short country, the postal helpers for state and ZIP, the phone
 * formatter for phones and host lower-casing for web addresses. formatEmail cleans an address on
 * its own path and grades it against the contact's names. Where a helper finds nothing, the
 * simplified or trimmed text comes back.
 */
#include "FieldFormatter.h"

#include "AddressFormat.h"
#include "Domicor/UsPostal.h"
#include "PhoneParserEx/PhoneFormat.h"

#include <QRegularExpression>
#include <QStringList>

namespace AddressFormat {
namespace {

bool isOneOf(const QString& w, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (w == QLatin1String(s)) return true;
    return false;
}

// A capital after the first letter in a word that also has small letters: typed on purpose.
bool isMixedCase(const QString& w)
{
    // Only letters count: "DeShawn" has a small letter and a capital after its first letter, so it
    // is kept as typed, while "MCDONALD" has no small letter and "Smith" no later capital.
    bool lower = false, laterUpper = false, seenLetter = false;
    for (const QChar c : w) {
        if (!c.isLetter()) continue;
        if (c.isLower()) lower = true;
        if (c.isUpper() && seenLetter) laterUpper = true;
        seenLetter = true;
    }
    return lower && laterUpper;
}

QString upperAt(QString s, qsizetype i)
{
    if (i >= 0 && i < s.size()) s[i] = s[i].toUpper();
    return s;
}

// One hyphen-free part of a word, given lower-cased.
QString capSegment(const QString& seg, bool name)
{
    // Leading characters that are neither letters nor digits, such as a quote or bracket, are
    // skipped and put back unchanged, so "(smith" becomes "(Smith".
    qsizetype first = 0;
    while (first < seg.size() && !seg[first].isLetterOrNumber()) ++first;
    if (first >= seg.size()) return seg;
    const QString core = seg.mid(first);
    QString out = upperAt(core, 0);
    if (core.size() > 2 && core[1] == QLatin1Char('\'')) out = upperAt(out, 2);  // O'Brien, D'Angelo
    if (core.startsWith(QLatin1String("mc")) && core.size() > 2) out = upperAt(out, 2);
    // Words of six or more letters get a capital after "mac", as in "MacDonald"; shorter words and
    // the listed ones such as "machine" only get their first capital.
    if (name && core.startsWith(QLatin1String("mac")) && core.size() >= 6 &&
        !isOneOf(core, {"macey", "machado", "machin", "machine", "macias", "mackey", "mackie", "mackin", "macklin",
                        "macomber", "macon", "macero", "machuca", "maciel", "macedo"}))
        out = upperAt(out, 3);
    return seg.left(first) + out;
}

QString capWord(const QString& word, bool name, bool firstWord)
{
    if (isMixedCase(word)) return word;
    const QString lw = word.toLower();
    const QString bare = QString(lw).remove(QLatin1Char('.'));
    // Dots are ignored for these tests, so "n.e." in an address comes back as "N.E.".
    if (!name && isOneOf(bare, {"n", "s", "e", "w", "ne", "nw", "se", "sw", "po"})) return word.toUpper();
    // A word starting with a digit is either an ordinal, lower-cased as "1ST" -> "1st", or
    // upper-cased whole, as "12b" -> "12B".
    if (!lw.isEmpty() && lw[0].isDigit()) {
        static const QRegularExpression ordinal(QStringLiteral("^\\d+(st|nd|rd|th)[.,]?$"));
        return ordinal.match(lw).hasMatch() ? lw : word.toUpper();
    }
    if (name && isOneOf(bare, {"ii", "iii", "iv", "vi", "vii", "viii"})) return word.toUpper();
    // Particles stay lower-case only after the first word, so "van der berg" becomes "Van der
    // Berg".
    if (!firstWord && name &&
        isOneOf(lw, {"van", "von", "de", "da", "del", "della", "di", "du", "la", "le", "der", "den", "dos", "das"}))
        return lw;
    if (!firstWord && !name && isOneOf(lw, {"of", "and", "the"})) return lw;
    // Each hyphen part is capitalised on its own: "anne-marie" -> "Anne-Marie".
    QStringList parts = lw.split(QLatin1Char('-'));
    for (QString& p : parts) p = capSegment(p, name);
    return parts.join(QLatin1Char('-'));
}

QString capitalise(const QString& text, bool name)
{
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) words[i] = capWord(words[i], name, i == 0);
    return words.join(QLatin1Char(' '));
}

QString country(const QString& text)
{
    const QString t = text.simplified();
    qsizetype letters = 0;
    for (const QChar c : t)
        if (c.isLetter()) ++letters;
    // Letters are counted, not characters, and any space sends the text to capitalise: "u.s.a."
    // has three letters and becomes "U.S.A.", "new zealand" becomes "New Zealand".
    if (letters <= 3 && !t.contains(QLatin1Char(' '))) return t.toUpper();
    return capitalise(t, false);
}

std::string ascii(const QString& s) { return s.toLatin1().toStdString(); }

QString web(const QString& text)
{
    QString t = text.trimmed();
    const qsizetype scheme = t.indexOf(QLatin1String("://"));
    const qsizetype hostStart = scheme >= 0 ? scheme + 3 : 0;
    static const QRegularExpression hostEnd(QStringLiteral("[/?#]"));
    qsizetype end = t.indexOf(hostEnd, hostStart);
    if (end < 0) end = t.size();
    return t.left(end).toLower() + t.mid(end);
}

QString phone(const QString& text, const Options& o)
{
    const QString t = text.simplified();
    // Style 0 keeps the number as typed with blanks squeezed; 2 asks for international, any other
    // value national. An empty answer from the formatter means it found no number.
    if (o.phoneStyle == 0) return t;
    const auto style = o.phoneStyle == 2 ? PhoneFormat::Style::International : PhoneFormat::Style::National;
    const std::string f = PhoneFormat::format(ascii(t), ascii(o.phoneCountry), style);
    return f.empty() ? t : QString::fromStdString(f);
}

QString lettersOnly(const QString& s)
{
    QString out;
    for (const QChar c : s)
        if (c.isLetter()) out += c.toLower();
    return out;
}

}  // namespace

FieldKind kindOf(int fieldId)
{
    switch (fieldId) {
    case 1: case 2: return FieldKind::Name;
    case 9: case 10: case 13: return FieldKind::Place;
    case 14: return FieldKind::State;
    case 15: return FieldKind::Zip;
    case 16: return FieldKind::Country;
    case 26: case 27: case 28: case 29: case 31: case 119: case 120: return FieldKind::Phone;
    case 35: return FieldKind::Web;
    default: return FieldKind::None;
    }
}

QString formatField(FieldKind kind, const QString& text, const Options& o)
{
    switch (kind) {
    case FieldKind::None: return text;
    case FieldKind::Name: return o.capitalise ? capitalise(text, true) : text.simplified();
    case FieldKind::Place: return o.capitalise ? capitalise(text, false) : text.simplified();
    case FieldKind::Country: return o.capitalise ? country(text) : text.simplified();
    case FieldKind::State: {
        const QString t = text.simplified();
        // With state codes off the code stays empty, so the simplified text is returned.
        const std::string code = o.stateCodes ? UsPostal::stateCode(ascii(t)) : std::string();
        return code.empty() ? t : QString::fromStdString(code);
    }
    case FieldKind::Zip: {
        const QString t = text.simplified();
        const std::string zip = UsPostal::normaliseZip(ascii(t));
        return zip.empty() ? t : QString::fromStdString(zip);
    }
    case FieldKind::Phone: return phone(text, o);
    case FieldKind::Web: return web(text);
    }
    return text;
}

EmailResult formatEmail(const QString& email, const QString& firstName, const QString& lastName, const Options& o)
{
    EmailResult r;
    QString t = email.trimmed();
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) t = t.mid(7).trimmed();
    if (t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>'))) t = t.mid(1, t.size() - 2).trimmed();
    if (o.lowerCaseEmail) t = t.toLower();
    r.text = t;

    static const QRegularExpression wellFormed(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "@([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\\.)+[A-Za-z]{2,}$"));
    // A malformed address returns the cleaned text with answer 0, the invalid one.
    if (!wellFormed.match(t).hasMatch()) return r;
    r.answer = AFM_EMAIL_VALID;
    const QString local = lettersOnly(t.left(t.indexOf(QLatin1Char('@'))));
    for (const QString& n : {lettersOnly(firstName), lettersOnly(lastName)})
        if (n.size() >= 2 && local.contains(n)) r.answer = AFM_EMAIL_NAMES_CANDIDATE;
    return r;
}

}  // namespace AddressFormat
