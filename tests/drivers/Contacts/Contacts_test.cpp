// "Contacts.prd": records transferred through the program's product-driver calls come back
// exactly from the vCard file it writes, read by a strict vCard 4.0 reader (line unfolding,
// property and parameter parsing, value unescaping).
#include "../SampleDrvKit.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using sampletest::Rec;

namespace {

// One logical content line. The reader upper-cases names and parameter names, splits parameter
// values at commas and strips their surrounding quotes.
struct Prop {
    QString name;
    QMap<QString, QStringList> params;  // upper-case name -> values
    QString value;                      // raw, still escaped
};
using Card = QList<Prop>;

// The cards completed before any failure and, if one occurred, its reason. An empty error means
// the whole input was accepted.
struct Vcf {
    QList<Card> cards;
    QString error;
};

// Splits at separators that are not escaped; the parts stay escaped.
QStringList splitRaw(const QString& v, QChar sep)
{
    // Starting with one empty part means an empty value yields one empty component and a trailing
    // separator a final empty one: "a;" gives "a" and "". A backslash keeps the next character
    // with it, so "a\,b,c" split at ',' gives "a\,b" and "c". A final lone backslash stays as
    // ordinary text.
    QStringList out(QString{});
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            out.last() += v.mid(i, 2);
            ++i;
        } else if (v[i] == sep) {
            out << QString();
        } else {
            out.last() += v[i];
        }
    }
    return out;
}

// \\ \, \; and \n (or \N) are the only escapes of a text value.
std::optional<QString> unescape(const QString& v)
{
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != QLatin1Char('\\')) {
            // A raw CR or LF cannot stand in a text value, so finding one rejects the whole value.
            if (v[i] == QLatin1Char('\r') || v[i] == QLatin1Char('\n')) return std::nullopt;
            out += v[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and rejects the value.
        if (++i >= v.size()) return std::nullopt;
        const QChar c = v[i];
        if (c == QLatin1Char('n') || c == QLatin1Char('N')) out += QLatin1Char('\n');
        else if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) out += c;
        else return std::nullopt;
    }
    return out;
}

// Works in two passes. Physical lines are checked and unfolded into logical lines, then each
// logical line is parsed into a property and added to the open card. The first failure returns at
// once.
Vcf readVcf(const QByteArray& bytes)
{
    Vcf out;
    // Returns a copy of the result with the reason set, so the cards already finished stay in it.
    const auto fail = [&out](const QString& why) {
        out.error = why;
        return out;
    };
    // Stateless decoding means each physical line must be valid UTF-8 on its own, so a multibyte
    // character split across a fold is reported.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    if (bytes.startsWith("\xEF\xBB\xBF")) return fail(QStringLiteral("byte-order mark"));
    if (!bytes.endsWith("\r\n")) return fail(QStringLiteral("file does not end with CR LF"));
    // Physical lines: CR LF only, at most 75 octets each.
    QList<QByteArray> physical = bytes.left(bytes.size() - 2).split('\n');
    QStringList logical;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QByteArray l = physical[i];
        if (i + 1 < physical.size()) {
            if (!l.endsWith('\r')) return fail(QStringLiteral("bare LF in line %1").arg(i + 1));
            l.chop(1);
        }
        if (l.contains('\r')) return fail(QStringLiteral("bare CR in line %1").arg(i + 1));
        // The 75-octet limit counts bytes after the CR is removed and before decoding.
        if (l.size() > 75) return fail(QStringLiteral("line %1 is longer than 75 octets").arg(i + 1));
        const QString text = utf8(l);
        if (utf8.hasError()) return fail(QStringLiteral("line %1 splits or holds invalid UTF-8").arg(i + 1));
        if (text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('\t'))) {
            if (logical.isEmpty()) return fail(QStringLiteral("continuation without a line"));
            // Only the first space or tab of a continuation is dropped; the rest joins the
            // previous logical line.
            logical.last() += text.mid(1);
        } else {
            logical << text;
        }
    }
    std::optional<Card> card;
    for (const QString& l : logical) {
        // The first colon outside double quotes ends the name and parameters, so a quoted
        // parameter value may contain ':'.
        const qsizetype colon = [&l] {
            bool quoted = false;
            for (qsizetype i = 0; i < l.size(); ++i) {
                if (l[i] == QLatin1Char('"')) quoted = !quoted;
                else if (l[i] == QLatin1Char(':') && !quoted) return i;
            }
            return qsizetype(-1);
        }();
        if (colon < 0) return fail(QStringLiteral("no colon: ") + l);
        Prop p;
        p.value = l.mid(colon + 1);
        const QStringList head = l.left(colon).split(QLatin1Char(';'));
        p.name = head[0].toUpper();
        static const QRegularExpression nameRx(QStringLiteral("^[A-Z0-9-]+$"));
        // The name is checked after upper-casing, so "fn" passes as "FN".
        if (!nameRx.match(p.name).hasMatch()) return fail(QStringLiteral("bad property name: ") + l);
        for (qsizetype k = 1; k < head.size(); ++k) {
            const qsizetype eq = head[k].indexOf(QLatin1Char('='));
            // An index of 0 or -1 means the parameter has an empty name or no '=', and both are
            // rejected.
            if (eq <= 0) return fail(QStringLiteral("bad parameter: ") + l);
            QString v = head[k].mid(eq + 1);
            if (v.startsWith(QLatin1Char('"'))) {
                // A quoted value must hold at least the two quotes and no inner quote. A quote
                // anywhere in an unquoted value is rejected.
                if (v.size() < 2 || !v.endsWith(QLatin1Char('"')) || v.mid(1, v.size() - 2).contains(QLatin1Char('"')))
                    return fail(QStringLiteral("bad quoted parameter: ") + l);
                v = v.mid(1, v.size() - 2);
            } else if (v.contains(QLatin1Char('"'))) {
                return fail(QStringLiteral("stray quote: ") + l);
            }
            // A repeated parameter replaces the earlier one's values.
            p.params[head[k].left(eq).toUpper()] = v.split(QLatin1Char(','));
        }
        if (p.name == QLatin1String("BEGIN")) {
            // BEGIN is refused inside an open card and for any value but VCARD, compared without
            // case.
            if (card || p.value.toUpper() != QLatin1String("VCARD")) return fail(QStringLiteral("misplaced BEGIN"));
            card = Card{};
            continue;
        }
        if (!card) return fail(QStringLiteral("property outside a card: ") + l);
        if (p.name == QLatin1String("END")) {
            if (p.value.toUpper() != QLatin1String("VCARD")) return fail(QStringLiteral("bad END"));
            // VERSION must be the first property after BEGIN and read exactly "4.0". The case with
            // FN before VERSION fails here.
            if (card->isEmpty() || card->first().name != QLatin1String("VERSION") || card->first().value != QLatin1String("4.0"))
                return fail(QStringLiteral("VERSION:4.0 does not follow BEGIN"));
            // At least one FN is required, so a card holding only VERSION is refused.
            if (std::count_if(card->cbegin(), card->cend(), [](const Prop& q) { return q.name == QLatin1String("FN"); }) < 1)
                return fail(QStringLiteral("card without FN"));
            out.cards << *card;
            card.reset();
            continue;
        }
        card->append(p);
    }
    // Input that ends inside a card is refused, even though earlier complete cards were collected.
    if (card) return fail(QStringLiteral("card without END"));
    return out;
}

// The unescaped text values of a property, each with its TYPE parameter values.
QStringList values(const Card& c, const QString& name)
{
    // TEL;TYPE=work,voice:(512) 555-0101 becomes "work,voice|(512) 555-0101", and a property
    // without TYPE gives just its text. A value that fails to unescape fails the test and adds
    // only its TYPE prefix.
    QStringList out;
    for (const Prop& p : c)
        if (p.name == name) {
            const auto v = unescape(p.value);
            EXPECT_TRUE(v.has_value()) << p.value.toStdString();
            const QStringList types = p.params.value(QStringLiteral("TYPE"));
            out << (types.isEmpty() ? QString() : types.join(QLatin1Char(',')) + QLatin1Char('|')) + v.value_or(QString());
        }
    return out;
}

// A structured value's components, each component's list values unescaped.
QList<QStringList> structured(const Prop& p)
{
    // Splits at unescaped ';' into components, then each component at unescaped ',' into list
    // values, and unescapes each one: "Lee;Ann;;;" gives {Lee},{Ann},{""},{""},{""}.
    QList<QStringList> out;
    for (const QString& comp : splitRaw(p.value, QLatin1Char(';'))) {
        QStringList vals;
        for (const QString& v : splitRaw(comp, QLatin1Char(','))) {
            const auto u = unescape(v);
            EXPECT_TRUE(u.has_value()) << p.value.toStdString();
            vals << u.value_or(QString());
        }
        out << vals;
    }
    return out;
}

// Returns the first matching property in card order. When a type is given, that exact string, case
// included, must be among the property's TYPE values.
const Prop* prop(const Card& c, const QString& name, const QString& type = {})
{
    for (const Prop& p : c)
        if (p.name == name && (type.isEmpty() || p.params.value(QStringLiteral("TYPE")).contains(type))) return &p;
    return nullptr;
}

const QString kFile = QStringLiteral("Contacts.prd");
const QString kBase = QStringLiteral("Contacts");

}  // namespace

// The three records cover ';', ',' and backslash in values, a CR LF note, non-ASCII text, a note
// long enough to need folding, and a record with only field 2.
TEST(Contacts, ThreeTransferredRecordsReadBackExactly)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("people.vcf"));
    // The note is 16 + 120 + 6 = 142 characters, far more than one 75-octet line, so the writer
    // has to fold it.
    const QString longNote = QStringLiteral("Résumé summary: ") + QString(120, QLatin1Char('x')) + QStringLiteral(" ü end");
    const Rec recs[3] = {
        {{{1, QStringLiteral("Ann")}, {2, QStringLiteral("Lee")}, {6, QStringLiteral("Lee; Sons, Ltd")},
          {9, QStringLiteral("1 Main St")}, {10, QStringLiteral("Suite 4, Floor 2")}, {13, QStringLiteral("Austin")},
          {14, QStringLiteral("TX")}, {15, QStringLiteral("78701")}, {16, QStringLiteral("USA")},
          {26, QStringLiteral("(512) 555-0101")}, {120, QStringLiteral("512-555-0199")},
          {39, QStringLiteral("ann@example.com")}, {118, QStringLiteral("ann.lee@example.org")},
          {150, QStringLiteral("Lead Engineer")}},
         QStringLiteral("Line one\r\nLine two \\ backslash"),
         QStringLiteral("/home/r/cv/ann.doc")},
        {{{1, QStringLiteral("José")}, {2, QStringLiteral("Müller")}, {18, QStringLiteral("Hauptstraße 5")},
          {21, QStringLiteral("Köln")}, {23, QStringLiteral("50667")}, {24, QStringLiteral("Germany")},
          {28, QStringLiteral("+49 221 555")}, {111, QStringLiteral("+49 221 556")}, {112, QStringLiteral("jm@example.de")}},
         longNote,
         QString()},
        {{{2, QStringLiteral("Solo")}, {27, QStringLiteral("555-0102")}, {119, QStringLiteral("555-0103")},
          {35, QStringLiteral("https://solo.example.org/a,b")}},
         QString(),
         QString()},
    };
    {
        // The inner block ends the driver object's life before the output file is read back.
        const auto d = sampletest::load(kFile, kBase, out);
        EXPECT_EQ(d->GtLnkNme(), QStringLiteral("Contacts (vCard)"));
        ASSERT_EQ(d->ChkApp(), 1);
        // Each record goes through its own transfer, and each must answer 1.
        for (const Rec& r : recs) EXPECT_EQ(sampletest::transfer(*d, r), 1);
        // Comments and a link added to the contact just written.
        EXPECT_EQ(sampletest::addNotes(*d, QStringLiteral("Met at the fair"), QStringLiteral("/home/r/cv/solo.pdf")), 1);
        EXPECT_EQ(d->EndTrn(1), 1);
        int answer = 0;
        // The data query reads from the last contact written, which has field 2 but no field 1, so
        // the second query answers empty with 0.
        EXPECT_EQ(sampletest::data(*d, 2, &answer), QStringLiteral("Solo"));
        EXPECT_EQ(answer, 4);
        EXPECT_EQ(sampletest::data(*d, 1, &answer), QString());
        EXPECT_EQ(answer, 0);
    }

    // A reader failure stops the test with its reason before any per-card check runs.
    const Vcf vcf = readVcf(tltest::readBytes(out));
    ASSERT_TRUE(vcf.error.isEmpty()) << vcf.error.toStdString();
    ASSERT_EQ(vcf.cards.size(), 3);

    const Card& a = vcf.cards[0];
    EXPECT_EQ(values(a, QStringLiteral("FN")), QStringList{QStringLiteral("Ann Lee")});
    ASSERT_NE(prop(a, QStringLiteral("N")), nullptr);
    EXPECT_EQ(structured(*prop(a, QStringLiteral("N"))),
              (QList<QStringList>{{QStringLiteral("Lee")}, {QStringLiteral("Ann")}, {QString()}, {QString()}, {QString()}}));
    // The ';' and ',' in the organisation must be escaped by the writer and come back as one
    // value.
    EXPECT_EQ(values(a, QStringLiteral("ORG")), QStringList{QStringLiteral("Lee; Sons, Ltd")});
    EXPECT_EQ(values(a, QStringLiteral("TITLE")), QStringList{QStringLiteral("Lead Engineer")});
    ASSERT_NE(prop(a, QStringLiteral("ADR"), QStringLiteral("work")), nullptr);
    // The two street fields become two list values of the third ADR component.
    EXPECT_EQ(structured(*prop(a, QStringLiteral("ADR"), QStringLiteral("work"))),
              (QList<QStringList>{{QString()}, {QString()}, {QStringLiteral("1 Main St"), QStringLiteral("Suite 4, Floor 2")},
                                  {QStringLiteral("Austin")}, {QStringLiteral("TX")}, {QStringLiteral("78701")},
                                  {QStringLiteral("USA")}}));
    EXPECT_EQ(prop(a, QStringLiteral("ADR"), QStringLiteral("home")), nullptr);
    EXPECT_EQ(values(a, QStringLiteral("TEL")),
              (QStringList{QStringLiteral("work,voice|(512) 555-0101"), QStringLiteral("cell|512-555-0199")}));
    // Only the first TEL property is checked for VALUE=text.
    EXPECT_EQ(prop(a, QStringLiteral("TEL"))->params.value(QStringLiteral("VALUE")), QStringList{QStringLiteral("text")});
    EXPECT_EQ(values(a, QStringLiteral("EMAIL")),
              (QStringList{QStringLiteral("work|ann@example.com"), QStringLiteral("ann.lee@example.org")}));
    // The note's CR LF comes back as a single line break, and the attachment path follows after an
    // empty line.
    EXPECT_EQ(values(a, QStringLiteral("NOTE")),
              QStringList{QStringLiteral("Line one\nLine two \\ backslash\n\nAttachment: /home/r/cv/ann.doc")});

    const Card& b = vcf.cards[1];
    EXPECT_EQ(values(b, QStringLiteral("FN")), QStringList{QStringLiteral("José Müller")});
    // No field 14 was transferred for this record, so the fifth component stays empty.
    EXPECT_EQ(structured(*prop(b, QStringLiteral("ADR"), QStringLiteral("home"))),
              (QList<QStringList>{{QString()}, {QString()}, {QStringLiteral("Hauptstraße 5")}, {QStringLiteral("Köln")},
                                  {QString()}, {QStringLiteral("50667")}, {QStringLiteral("Germany")}}));
    EXPECT_EQ(values(b, QStringLiteral("TEL")),
              (QStringList{QStringLiteral("home,voice|+49 221 555"), QStringLiteral("home,fax|+49 221 556")}));
    EXPECT_EQ(values(b, QStringLiteral("EMAIL")), QStringList{QStringLiteral("home|jm@example.de")});
    // The long note was folded over several lines and comes back whole.
    EXPECT_EQ(values(b, QStringLiteral("NOTE")), QStringList{longNote});

    const Card& c = vcf.cards[2];
    EXPECT_EQ(values(c, QStringLiteral("FN")), QStringList{QStringLiteral("Solo")});
    EXPECT_EQ(values(c, QStringLiteral("TEL")),
              (QStringList{QStringLiteral("work,voice|555-0102"), QStringLiteral("pager|555-0103")}));
    // The comma in the URL stays part of the value text and is not split into list values.
    EXPECT_EQ(values(c, QStringLiteral("URL")), QStringList{QStringLiteral("work|https://solo.example.org/a,b")});
    EXPECT_EQ(values(c, QStringLiteral("NOTE")),
              QStringList{QStringLiteral("Met at the fair\n\nAttachment: /home/r/cv/solo.pdf")});
    // A record without field 6 produces no ORG property.
    EXPECT_EQ(prop(c, QStringLiteral("ORG")), nullptr);
}

// The card must still pass the strict reader. The expectations keep the tab in ORG and the line
// breaks in NOTE.
TEST(Contacts, ControlCharactersNeverReachTheCard)
{
    QTemporaryDir tmp;
    const QByteArray bytes = sampletest::transferControls(kFile, kBase, tmp.filePath(QStringLiteral("ctl.vcf")));
    const Vcf vcf = readVcf(bytes);
    ASSERT_TRUE(vcf.error.isEmpty()) << vcf.error.toStdString();
    ASSERT_EQ(vcf.cards.size(), 1);
    EXPECT_EQ(values(vcf.cards[0], QStringLiteral("FN")), QStringList{QStringLiteral("Ann[2J Lee")});
    EXPECT_EQ(values(vcf.cards[0], QStringLiteral("ORG")), QStringList{QStringLiteral("Tab\there")});
    EXPECT_EQ(values(vcf.cards[0], QStringLiteral("NOTE")), QStringList{QStringLiteral("Bell\nnext line\n\nAttachment: /home/r/cv/ab.doc")});
}

// A null reason marks input that must parse cleanly. Otherwise the error text must contain the
// given word, such as "bare LF" for a line ended by LF alone.
TEST(Contacts, TheReaderRejectsMalformedCards)
{
    const struct {
        const char* bytes;
        const char* why;
    } cases[] = {
        {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\nEND:VCARD\r\n", nullptr},
        {"BEGIN:VCARD\nVERSION:4.0\r\nFN:A\r\nEND:VCARD\r\n", "bare LF"},
        {"BEGIN:VCARD\r\nFN:A\r\nVERSION:4.0\r\nEND:VCARD\r\n", "VERSION"},
        {"BEGIN:VCARD\r\nVERSION:4.0\r\nEND:VCARD\r\n", "FN"},
        {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\n", "END"},
        {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\nEND:VCARD", "CR LF"},
    };
    for (const auto& c : cases) {
        const Vcf v = readVcf(QByteArray(c.bytes));
        if (!c.why) EXPECT_TRUE(v.error.isEmpty()) << v.error.toStdString();
        else EXPECT_TRUE(v.error.contains(QLatin1String(c.why))) << c.why << ": " << v.error.toStdString();
    }
    // \q is not an allowed escape, so the value is rejected.
    EXPECT_FALSE(unescape(QStringLiteral("a\\qb")).has_value());
    // Every allowed escape appears in one value, with \N as well as \n.
    EXPECT_EQ(unescape(QStringLiteral("a\\,b\\;c\\\\d\\Ne")).value_or(QString()), QStringLiteral("a,b;c\\d\ne"));
}

// Checks the field names and template menu the driver offers for mapping fields, and its large
// icon.
TEST(Contacts, FieldsAndTemplateMenuForTheFieldMapping)
{
    QTemporaryDir tmp;
    const auto d = sampletest::load(kFile, kBase, tmp.filePath(QStringLiteral("x.vcf")));
    const QMap<int, QString> t = sampletest::tags(*d);
    EXPECT_EQ(t.value(39), QStringLiteral("Work E-mail"));
    EXPECT_EQ(t.value(150), QStringLiteral("Job Title"));
    EXPECT_EQ(t.value(153), QStringLiteral("Categories"));
    EXPECT_EQ(t.size(), 32);
    EXPECT_EQ(sampletest::tmplMenu(*d->GtPRDDll()), QStringLiteral("Job Title,Role,-,Nickname,Categories"));
    EXPECT_EQ(d->GtLrgIcn().size(), QSize(32, 32));
}
