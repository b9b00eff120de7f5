#include "platform/TextCompare.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Each text sorts strictly before the next one, in both the comparer and its byte keys.
TEST(TextCompare, PinsTheOrderOfATableOfTexts)
{
    const QStringList ordered = {
        QString(),
        u" "_qs,
        u"!"_qs,
        u"#1"_qs,
        u"("_qs,
        u"_"_qs,
        u"~"_qs,
        u"+"_qs,
        u">"_qs,
        u"\u00a7"_qs,          // other symbols after ASCII punctuation
        u"0"_qs,
        u"1"_qs,
        u"10"_qs,              // text order, not numeric
        u"2"_qs,
        u"9"_qs,
        u"a"_qs,
        u"A b"_qs,             // blank before letters
        u"ab"_qs,
        u"Abc"_qs,
        u"ABD"_qs,
        u"\u00e6"_qs,          // "ae"
        u"Apple"_qs,
        u"b"_qs,
        u"co op"_qs,
        u"coop"_qs,
        u"co-op"_qs,           // hyphen only breaks the tie
        u"Cote"_qs,
        u"C\u00f4te"_qs,       // accent only breaks the tie
        u"cotes"_qs,
        u"e"_qs,
        u"\u00e9"_qs,
        u"ef"_qs,
        u"\u00e9g"_qs,         // accented letter sorts with its base letter
        u"Smith"_qs,
        u"\u0160mith"_qs,
        u"Smyth"_qs,
        u"Strasse"_qs,
        u"Stra\u00dfe"_qs,
        u"z"_qs,
        u"\u00fe"_qs,          // thorn after z
        u"\u03b1"_qs,          // other scripts after Latin
    };
    for (int i = 0; i < ordered.size(); ++i) {
        for (int j = 0; j < ordered.size(); ++j) {
            const int expect = sign(i - j);
            EXPECT_EQ(sign(TextCompare::compare(ordered[i], ordered[j])), expect) << ordered[i].toStdString()
                                                                               << " vs " << ordered[j].toStdString();
            const QByteArray ki = TextCompare::sortKey(ordered[i]);
            const QByteArray kj = TextCompare::sortKey(ordered[j]);
            EXPECT_EQ(sign(ki.compare(kj)), expect) << i << " " << j;
        }
    }
}

TEST(TextCompare, EqualExactlyWhenOnlyCaseDiffers)
{
    const struct { const char16_t* a; const char16_t* b; bool equal; } cases[] = {
        {u"Smith", u"SMITH", true},
        {u"\u00e9cole", u"\u00c9COLE", true},
        {u"Stra\u00dfe", u"STRA\u00dfE", true},
        {u"Resume Set", u"resume set", true},
        {u"", u"", true},
        {u"co-op", u"coop", false},
        {u"ecole", u"\u00e9cole", false},
        {u"Set1", u"Set 1", false},
        {u"a", u"a ", false},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(TextCompare::equalsNoCase(a, b), c.equal) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(TextCompare::compare(a, b) == 0, c.equal) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(TextCompare::sortKey(a) == TextCompare::sortKey(b), c.equal);
    }
}

TEST(TextCompare, LongTextsAndCharactersBeyondTheTable)
{
    const QString longA = QString(100, u'x') + u"a"_qs;
    const QString longB = QString(100, u'X') + u"B"_qs;
    EXPECT_LT(TextCompare::compare(longA, longB), 0);
    EXPECT_LT(TextCompare::compare(u"\u0430", u"\u0431"), 0);  // Cyrillic by code point
    EXPECT_EQ(TextCompare::compare(u"\u0414", u"\u0434"), 0);  // and still without case
    EXPECT_TRUE(TextCompare::Less{}(u"abc", u"ABD"));
}
