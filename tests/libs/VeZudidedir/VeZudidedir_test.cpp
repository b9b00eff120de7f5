// The converter through its entry points, as the program uses it: files in, files out.
#include "VeZudidedir/VeZudidedir.h"
#include "platform/DynLib.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <QSet>
#include <vector>

namespace {

class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_lib.load("VeZudidedir.dll")) << qPrintable(m_lib.errorText());
        m_cnvrt = m_lib.functionAt<VzdCnvrtFn>(3);
        m_stPth = m_lib.functionAt<VzdStTmpPthFn>(5);
        m_stats = m_lib.function<VzdStatsFn>("vzd_stats");
        ASSERT_TRUE(m_cnvrt && m_stPth && m_stats);
        ASSERT_EQ(m_lib.functionAt<VzdInitFn>(1)(), 1);
    }
    void TearDown() override { m_lib.functionAt<VzdTermFn>(4)(); }

    QString tmp(const QString& name) const { return m_dir.filePath(name); }

    int convert(const QString& src, const QString& dst) const
    {
        return m_cnvrt(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData(), 0);
    }

    // Converts bytes saved under the given name; the text output, or the failure code.
    int convertBytes(const QByteArray& in, const QString& srcName, QByteArray* out, const QString& dstName = "o.txt") const
    {
        const QString src = tmp(srcName);
        tltest::writeBytes(src, in);
        const QString dst = tmp(dstName);
        QFile::remove(dst);
        const int r = convert(src, dst);
        if (out) *out = tltest::readBytes(dst);
        return r;
    }

    QByteArray text(const QByteArray& in, const QString& srcName, const QString& dstName = "o.txt") const
    {
        QByteArray out;
        EXPECT_EQ(convertBytes(in, srcName, &out, dstName), 1) << qPrintable(srcName);
        return out;
    }

    VzdStats stats() const
    {
        VzdStats st{};
        EXPECT_EQ(m_stats(&st), 1);
        return st;
    }

    DynLib m_lib;
    VzdStatsFn m_stats = nullptr;
    VzdCnvrtFn m_cnvrt = nullptr;
    VzdStTmpPthFn m_stPth = nullptr;
    QTemporaryDir m_dir;
};

const char* const kFormats[] = {"doc", "rtf", "pdf", "html"};

void put16(QByteArray& b, qsizetype at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
void put32(QByteArray& b, qsizetype at, std::uint32_t v)
{
    put16(b, at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// One piece of a document's text: where it sits in the document stream and how it is stored.
struct Piece {
    QString text;
    std::uint32_t at;
    bool compressed;
};

// A Word 97-2003 file as a word processor leaves it after fast saves: the text in pieces
// scattered over the document stream, found only through the piece table.
QByteArray wordFile(const std::vector<Piece>& pieces, std::uint16_t nFib = 0xC1, std::uint16_t flags = 0x0204)
{
    constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
    QByteArray wd(4096, '\0');
    put16(wd, 0, 0xA5EC);
    put16(wd, 2, nFib);
    put16(wd, 0x0A, flags);
    put16(wd, 0x20, 14);
    put16(wd, 0x3E, 22);
    put16(wd, 0x98, 93);
    QByteArray table(4096, '\0');
    std::uint32_t cp = 0;
    std::vector<std::uint32_t> cps{0};
    for (const Piece& p : pieces) {
        for (qsizetype i = 0; i < p.text.size(); ++i) {
            const char16_t c = p.text[i].unicode();
            if (p.compressed) wd[p.at + i] = static_cast<char>(c);
            else put16(wd, p.at + 2 * i, c);
        }
        cp += static_cast<std::uint32_t>(p.text.size());
        cps.push_back(cp);
    }
    put32(wd, 0x4C, cp);  // all of it is body text
    const auto n = static_cast<qsizetype>(pieces.size());
    const std::uint32_t lcb = static_cast<std::uint32_t>(4 * (n + 1) + 8 * n);
    table[0] = 2;
    put32(table, 1, lcb);
    for (qsizetype i = 0; i <= n; ++i) put32(table, 5 + 4 * i, cps[static_cast<std::size_t>(i)]);
    for (qsizetype i = 0; i < n; ++i) {
        const Piece& p = pieces[static_cast<std::size_t>(i)];
        put32(table, 5 + 4 * (n + 1) + 8 * i + 2, p.compressed ? (p.at * 2) | 0x40000000u : p.at);
    }
    put32(wd, 0x1A2, 0);
    put32(wd, 0x1A6, 5 + lcb);

    // Container: header, one allocation sector, one directory sector, then the two streams.
    QByteArray f(512 * 19, '\0');
    const char sig[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    f.replace(0, 8, QByteArray(sig, 8));
    put16(f, 0x18, 0x3E);
    put16(f, 0x1A, 3);
    put16(f, 0x1C, 0xFFFE);
    put16(f, 0x1E, 9);
    put16(f, 0x20, 6);
    put32(f, 0x2C, 1);
    put32(f, 0x30, 1);
    put32(f, 0x38, 4096);
    put32(f, 0x3C, kEnd);
    put32(f, 0x44, kEnd);
    put32(f, 0x4C, 0);
    for (int i = 1; i < 109; ++i) put32(f, 0x4C + 4 * i, kFree);
    const qsizetype fat = 512;
    for (int i = 0; i < 128; ++i) put32(f, fat + 4 * i, kFree);
    put32(f, fat, 0xFFFFFFFD);
    put32(f, fat + 4, kEnd);
    for (std::uint32_t s = 2; s < 18; ++s) put32(f, fat + 4 * s, s == 9 || s == 17 ? kEnd : s + 1);
    const qsizetype dir = 1024;
    auto entry = [&](int k, const char16_t* name, std::uint8_t type, std::uint32_t start, std::uint32_t size) {
        const qsizetype e = dir + 128 * k;
        qsizetype len = 0;
        for (; name[len]; ++len) put16(f, e + 2 * len, name[len]);
        put16(f, e + 0x40, static_cast<std::uint16_t>(2 * (len + 1)));
        f[e + 0x42] = static_cast<char>(type);
        put32(f, e + 0x44, kFree);
        put32(f, e + 0x48, kFree);
        put32(f, e + 0x4C, kFree);
        put32(f, e + 0x74, start);
        put32(f, e + 0x78, size);
    };
    entry(0, u"Root Entry", 5, kEnd, 0);
    entry(1, u"WordDocument", 2, 2, 4096);
    entry(2, u"1Table", 2, 10, 4096);
    f.replace(512 * 3, 4096, wd);
    f.replace(512 * 11, 4096, table);
    return f;
}


// Words of a text, split at blanks, tabs and line ends.
QList<QByteArray> wordsOf(const QByteArray& text)
{
    QList<QByteArray> out;
    for (const QByteArray& w : QByteArray(text).replace('\t', ' ').replace('\r', ' ').replace('\n', ' ').split(' '))
        if (!w.isEmpty()) out.append(w);
    return out;
}

// Share of the expected words that the text has in the same order (longest common
// subsequence over words).
double inOrderRecall(const QList<QByteArray>& expected, const QList<QByteArray>& got)
{
    std::vector<int> prev(static_cast<std::size_t>(got.size()) + 1), cur(prev.size());
    for (const QByteArray& e : expected) {
        for (qsizetype j = 0; j < got.size(); ++j) {
            const auto k = static_cast<std::size_t>(j);
            cur[k + 1] = e == got[j] ? prev[k] + 1 : std::max(prev[k + 1], cur[k]);
        }
        std::swap(prev, cur);
    }
    return expected.isEmpty() ? 1.0 : static_cast<double>(prev.back()) / static_cast<double>(expected.size());
}

// A compound file of about 440 KB whose header claims a FAT of as many sectors as the file
// has, every one of them the same sector, in which each chain points to itself; the DIFAT
// chain loops too. Directory, small-stream area and streams all start on such chains and
// claim 2 GB each.
QByteArray loopingWordFile()
{
    constexpr std::uint32_t kSectors = 880, kBig = 0x7FFFFFFF;
    QByteArray f(512 * (kSectors + 1), '\0');
    f.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(f, 0x18, 0x3E);
    put16(f, 0x1A, 3);
    put16(f, 0x1C, 0xFFFE);
    put16(f, 0x1E, 9);
    put16(f, 0x20, 6);
    put32(f, 0x2C, kSectors);  // FAT sectors
    put32(f, 0x30, 1);         // directory
    put32(f, 0x38, 4096);
    put32(f, 0x3C, 2);  // small-stream FAT
    put32(f, 0x40, 1);
    put32(f, 0x44, 4);  // DIFAT
    put32(f, 0x48, kSectors);
    // Header DIFAT entries stay 0: every FAT sector is sector 0.
    for (std::uint32_t i = 0; i < 128; ++i) {
        put32(f, 512 + 4 * i, i);          // sector 0, the FAT: each chain points to itself
        put32(f, 512 * 3 + 4 * i, i);      // sector 2, the small-stream FAT: likewise
        put32(f, 512 * 5 + 4 * i, i < 127 ? 0 : 4);  // sector 4, DIFAT: all sector 0, then itself
    }
    auto entry = [&](int k, const char16_t* name, std::uint8_t type) {
        const qsizetype e = 1024 + 128 * k;
        qsizetype len = 0;
        for (; name[len]; ++len) put16(f, e + 2 * len, name[len]);
        put16(f, e + 0x40, static_cast<std::uint16_t>(2 * (len + 1)));
        f[e + 0x42] = static_cast<char>(type);
        put32(f, e + 0x74, 3);
        put32(f, e + 0x78, kBig);
    };
    entry(0, u"Root Entry", 5);
    entry(1, u"WordDocument", 2);
    entry(2, u"1Table", 2);
    return f;
}

// A PDF of many pages that all draw one shared content stream of 8,000 characters: a
// small file whose text is many times its size.
QByteArray repeatingPdf(int pages)
{
    QByteArray content = "BT /F1 4 Tf 20 800 Td 5 TL\n";
    for (int line = 0; line < 100; ++line) content += "(resume text that repeats on every page of this file, line after line after line) '\n";
    content += "ET";
    QList<QByteArray> objs = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "",  // the page tree, filled below
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
        "<</Length " + QByteArray::number(content.size()) + ">>stream\n" + content + "\nendstream",
    };
    QByteArray kids;
    for (int p = 0; p < pages; ++p) {
        kids += QByteArray::number(5 + p) + " 0 R ";
        objs.append("<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Resources<</Font<</F1 3 0 R>>>>/Contents 4 0 R>>");
    }
    objs[1] = "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(pages) + ">>";
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objs.size(); ++i) {
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj" + objs[i] + "endobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objs.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer<</Size " + QByteArray::number(objs.size() + 1) + "/Root 1 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace

TEST_F(Converter, EveryFormatConvertsItsWordProcessorFixtureToTheExpectedText)
{
    for (const char* f : kFormats) {
        const QString src = tltest::fixture(QStringLiteral("convert/resume.%1").arg(f));
        const QString dst = tmp(QStringLiteral("Tempconvert-%1.txt").arg(f));
        ASSERT_EQ(convert(src, dst), 1) << f;
        const QByteArray got = tltest::readBytes(dst);
        EXPECT_EQ(got, tltest::readBytes(src + ".txt")) << f;
        // Windows-1252 and CR LF, whatever the source's encoding.
        EXPECT_TRUE(got.contains("M\xFCller")) << f;
        EXPECT_TRUE(got.contains("\x80" "85,000")) << f;
        EXPECT_FALSE(got.contains("\n\n")) << f;
    }
}

TEST_F(Converter, TableRowsKeepTheirEmptyCellsAndLinksGiveTheirText)
{
    for (const char* f : {"doc", "rtf"}) {
        const QString src = tltest::fixture(QStringLiteral("convert/cells.%1").arg(f));
        const QString dst = tmp(QStringLiteral("cells-%1.txt").arg(f));
        ASSERT_EQ(convert(src, dst), 1) << f;
        EXPECT_EQ(tltest::readBytes(dst), "Contact: sam.lee@example.org\r\n2020\t\tAnalyst\r\n\t\tIntern\r\n2018\tClerk\r\nPage 1\r\n")
            << f;
    }
}

TEST_F(Converter, RichTextAndHtmlOutputKeepTheParagraphsAndCharacters)
{
    for (const char* f : kFormats) {
        const QString src = tltest::fixture(QStringLiteral("convert/resume.%1").arg(f));
        const QByteArray expected = tltest::readBytes(src + ".txt");
        for (const char* ext : {"rtf", "html"}) {
            const QString mid = tmp(QStringLiteral("Tempconvert-%1.%2").arg(f, ext));
            ASSERT_EQ(convert(src, mid), 1) << f << ext;
            const QByteArray bytes = tltest::readBytes(mid);
            EXPECT_TRUE(bytes.startsWith(ext == std::string("rtf") ? "{\\rtf1\\ansi\\ansicpg1252" : "<html>")) << f << ext;
            // Reading our own output back gives the same text.
            const QString back = tmp(QStringLiteral("back-%1-%2.txt").arg(f, ext));
            ASSERT_EQ(convert(mid, back), 1) << f << ext;
            const QByteArray again = tltest::readBytes(back);
            if (ext == std::string("rtf")) {
                EXPECT_EQ(again, expected) << f;
            } else {
                // HTML folds blanks and tabs; the words stay.
                EXPECT_EQ(again.simplified().replace('\t', ' '), QByteArray(expected).replace('\t', ' ').simplified()) << f;
            }
        }
    }
}

TEST_F(Converter, EscapesEachOutputFormCorrectly)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\uc1 a\\{b\\}\\\\ <&> \\u8364? \\u945? \\u-10179?\\u-8704?\\tab x\\par}";
    const QByteArray asRtf = text(rtf, "e.rtf", "out.rtf");
    EXPECT_TRUE(asRtf.contains("a\\{b\\}\\\\ <&> \\'80 \\u945? \\u-10179?\\u-8704?\\tab x\\par")) << asRtf.constData();
    const QByteArray asHtml = text(rtf, "e.rtf", "out.html");
    EXPECT_TRUE(asHtml.contains("<p>a{b}\\ &lt;&amp;&gt; \x80 &#945; &#128512; x</p>")) << asHtml.constData();
    EXPECT_TRUE(asHtml.contains("charset=windows-1252"));
    EXPECT_EQ(text(rtf, "e.rtf"), "a{b}\\ <&> \x80 ? ?\tx\r\n");
}

TEST_F(Converter, RichTextReader)
{
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"paragraphs and line breaks", "{\\rtf1 one\\par two\\line three\\par}", "one\r\ntwo\r\nthree\r\n"},
        {"hex bytes are Windows-1252", "{\\rtf1\\ansi caf\\'e9 \\'93q\\'94\\par}", "caf\xE9 \x93q\x94\r\n"},
        {"unicode skips its stand-in", "{\\rtf1\\uc1\\u8212\\'97x\\uc2\\u233??y\\par}", "\x97x\xE9y\r\n"},
        {"stand-in count is per group", "{\\rtf1{\\uc3 \\u233abc}\\u233?z\\par}", "\xE9\xE9z\r\n"},
        {"tables become tab-separated rows",
         "{\\rtf1\\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row\\trowd\\intbl c\\cell d\\cell\\row}",
         "a\tb\r\nc\td\r\n"},
        {"skipped destinations", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\info{\\title T}}{\\*\\generator G;}Body\\par}",
         "Body\r\n"},
        {"unknown ignorable destinations", "{\\rtf1{\\*\\foo hidden{\\bar x}}shown\\par}", "shown\r\n"},
        {"fields keep their result",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt mail me}}\\par}", "mail me\r\n"},
        {"pictures and binary data", "{\\rtf1{\\pict\\pngblip 89504e47}\\bin3 {{{x\\par}", "x\r\n"},
        {"headers and footnotes after the body",
         "{\\rtf1{\\header Top\\par}Body{\\footnote Note\\par}\\par{\\footer Bottom\\par}}", "Body\r\nTop\r\nNote\r\nBottom\r\n"},
        {"escaped and special symbols", "{\\rtf1 \\{\\}\\\\\\~a\\-b\\_c\\emdash\\bullet\\par}", "{}\\\xA0" "ab-c\x97\x95\r\n"},
        {"text boxes in shapes", "{\\rtf1 a\\par{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 255}}{\\shptxt Box\\par}}{\\shprslt Box\\par}}b\\par}",
         "a\r\nBox\r\nb\r\n"},
        {"unbalanced braces end cleanly", "{\\rtf1 a{\\b b", "ab\r\n"},
        {"dangling control at the end", "{\\rtf1 x\\", "x\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.in, "r.rtf"), QByteArray(c.out)) << c.name;
}

TEST_F(Converter, HtmlReader)
{
    struct Case {
        const char* name;
        QByteArray in;
        const char* out;
    };
    const Case cases[] = {
        {"blocks, breaks, scripts and styles",
         "<html><head><title>T</title><style>p{}</style></head><body><h1>Name</h1><p>a  b\n c<br>d</p>"
         "<script>alert(1)</script><div>e</div></body></html>",
         "Name\r\na b c\r\nd\r\ne\r\n"},
        {"entities", "<p>&lt;x&gt; &amp; &eacute;&nbsp;&#8364; &euro;</p>", "<x> & \xE9 \x80 \x80\r\n"},
        {"table cells", "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td>d</td></tr></table>", "a\tb\r\nc\td\r\n"},
        {"preformatted text", "<pre>a  b\nc</pre>", "a  b\r\nc\r\n"},
        {"charset from meta",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
         "<body><p>caf\xE9 \x80</p></body></html>",
         "caf\xE9 \x80\r\n"},
        {"charset from BOM", QByteArray("\xFF\xFE<\0p\0>\0\xE9\0<\0/\0p\0>\0", 16), "\xE9\r\n"},
        {"broken markup recovers", "<p>a<b>b<i>c</p><p>d", "abc\r\nd\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.in, "h.html"), QByteArray(c.out)) << c.name;
}

TEST_F(Converter, HtmlWritesThePlainTextCompanionOnceWhenAsked)
{
    const QString plain = tmp("TempNoFormat.txt");
    EXPECT_EQ(m_stPth(QFile::encodeName(plain).constData(), 2), 1);
    EXPECT_EQ(text("<p>x &amp; y</p>", "a.html", "Tempconvert.html").contains("<p>x &amp; y</p>"), true);
    EXPECT_EQ(tltest::readBytes(plain), "x & y\r\n");
    QFile::remove(plain);
    text("<p>z</p>", "b.html", "Tempconvert1.txt");
    EXPECT_FALSE(QFile::exists(plain)) << "the companion path is used once";
    // Only HTML sources write it.
    m_stPth(QFile::encodeName(plain).constData(), 2);
    text("{\\rtf1 r\\par}", "c.rtf");
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_EQ(m_stPth("x", 7), -1);
}

TEST_F(Converter, FormatIsFoundFromTheContent)
{
    // Word processors save rich text under ".doc" names.
    EXPECT_EQ(text("{\\rtf1 disguised\\par}", "cv.doc"), "disguised\r\n");
    EXPECT_EQ(text("<html><body><p>page</p></body></html>", "cv.dat"), "page\r\n");
    EXPECT_EQ(text("line1\r\nline2", "cv.txt"), "line1\r\nline2\r\n");
    EXPECT_EQ(text("caf\xC3\xA9", "u.txt"), "caf\xE9\r\n");
    EXPECT_EQ(convertBytes("just some bytes", "cv.doc", nullptr), VZD_ERR_FORMAT);
}

TEST_F(Converter, BadArgumentsAndFilesFailWithTheirCodes)
{
    EXPECT_EQ(m_cnvrt(nullptr, "x", 0), VZD_ERR_ARGS);
    EXPECT_EQ(m_cnvrt("", "x", 0), VZD_ERR_ARGS);
    EXPECT_EQ(convert(tmp("missing.doc"), tmp("o.txt")), VZD_ERR_READ);
    tltest::writeBytes(tmp("ok.rtf"), "{\\rtf1 a}");
    EXPECT_EQ(convert(tmp("ok.rtf"), tmp("no/such/folder/o.txt")), VZD_ERR_WRITE);
    EXPECT_EQ(convertBytes("", "empty.doc", nullptr), VZD_ERR_FORMAT);
}

TEST_F(Converter, WordTextComesThroughThePieceTable)
{
    // Pieces out of stream order, one stored as 8-bit text and one as UTF-16.
    const std::vector<Piece> pieces = {
        {QStringLiteral("Jane \x13 MERGEFIELD name \x14Q.\x15 "), 0x900, true},
        {QStringLiteral("M\u00fcller \u20ac\u2014\u03b1\r"), 0x800, false},
        {QStringLiteral("a\x07" "b\x07\x07" "skill\x0b" "next\x0c\x13 PAGE \x15x\x1e" "y\x1fz\r"), 0xA00, true},
    };
    EXPECT_EQ(text(wordFile(pieces), "fast.doc"), "Jane Q. M\xFCller \x80\x97?\r\na\tb\r\nskill\r\nnext\r\nx-yz\r\n");
    EXPECT_EQ(text(wordFile(pieces), "fast.doc", "fast.rtf").contains("M\\'fcller \\'80\\'97\\u945?\\par"), true);
}

TEST_F(Converter, OlderOrEncryptedWordFilesAreRefused)
{
    const std::vector<Piece> pieces = {{QStringLiteral("text\r"), 0x800, true}};
    EXPECT_EQ(convertBytes(wordFile(pieces, 0x65), "ok.doc", nullptr), 1);
    EXPECT_EQ(convertBytes(wordFile(pieces, 0x60), "word6.doc", nullptr), VZD_ERR_FORMAT);
    EXPECT_EQ(convertBytes(wordFile(pieces, 0xC1, 0x0304), "locked.doc", nullptr), VZD_ERR_FORMAT);
}

TEST_F(Converter, DamagedFilesFailCleanly)
{
    std::mt19937 rng(7);
    for (const char* f : kFormats) {
        const QByteArray good = tltest::readBytes(tltest::fixture(QStringLiteral("convert/resume.%1").arg(f)));
        const QString name = QStringLiteral("bad.%1").arg(f);
        for (const double part : {0.0, 0.01, 0.1, 0.5, 0.9}) {
            const QByteArray cut = good.left(static_cast<qsizetype>(good.size() * part));
            const int r = convertBytes(cut, name, nullptr);
            EXPECT_TRUE(r == 1 || r == VZD_ERR_FORMAT) << f << " cut at " << part << ": " << r;
        }
        for (int round = 0; round < 20; ++round) {
            QByteArray bad = good;
            for (int k = 0; k < 30; ++k) bad[static_cast<qsizetype>(rng() % bad.size())] = static_cast<char>(rng());
            const int r = convertBytes(bad, name, nullptr);
            EXPECT_TRUE(r == 1 || r == VZD_ERR_FORMAT) << f << " round " << round << ": " << r;
        }
    }
}

TEST_F(Converter, MultiColumnPdfPagesReadInReadingOrder)
{
    // Printed from HTML resumes; the expected texts are each page read as a person reads it.
    struct Case {
        const char* name;
        const char* line;  // a whole line the text must have
    };
    const Case cases[] = {
        {"sidebar-left", "priya.raman@example.com"},  // both columns on one line grid
        {"sidebar-right", "tomasz.nowak@example.net"},
        {"header-columns", "Amelia Okafor"},
        {"skills-table", "Testing\tJest, Playwright, Cypress, visual regression testing with screenshot"},
        // The sidebar is as wide as its e-mail address: the main column's heading on the same
        // baseline starts where the address ends.
        {"sidebar-tight", "jane.alexandra.doe@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString src = tltest::fixture(QStringLiteral("convert/pdf/%1.pdf").arg(c.name));
        const QString dst = tmp(QStringLiteral("%1.txt").arg(c.name));
        ASSERT_EQ(convert(src, dst), 1);
        const QByteArray got = tltest::readBytes(dst);
        const QList<QByteArray> expected = wordsOf(tltest::readBytes(src + ".txt"));
        const QList<QByteArray> words = wordsOf(got);
        EXPECT_GE(inOrderRecall(expected, words), 0.99) << got.constData();
        // Words of two columns glued together ("name@example.comExperience") are no words
        // of the page.
        const QSet<QByteArray> known(expected.begin(), expected.end());
        for (const QByteArray& w : words) EXPECT_TRUE(known.contains(w)) << w.constData();
        EXPECT_TRUE(got.contains(QByteArray("\n") + c.line + (c.line[0] == 'T' ? "" : "\r\n")) || got.startsWith(c.line))
            << c.line;
    }
}

TEST_F(Converter, LoopingWordContainerIsReadOnceAndRefused)
{
    const QByteArray doc = loopingWordFile();
    EXPECT_EQ(convertBytes(doc, "loop.doc", nullptr), VZD_ERR_FORMAT);
    const VzdStats st = stats();
    EXPECT_EQ(st.inputBytes, static_cast<unsigned long long>(doc.size()));
    // Each chain stops at its first repeated sector: a few sectors, not gigabytes.
    EXPECT_LE(st.containerBytes, static_cast<unsigned long long>(doc.size())) << st.containerBytes;

    // A sound file reads every stream whole, and no sector more than once a stream.
    const QByteArray good = wordFile({{QStringLiteral("text\r"), 0x800, true}});
    ASSERT_EQ(convertBytes(good, "ok.doc", nullptr), 1);
    EXPECT_GE(stats().containerBytes, 2u * 4096);
    EXPECT_LE(stats().containerBytes, static_cast<unsigned long long>(good.size()));
}

TEST_F(Converter, RunsOfEmptyLinesCollapseAndManyLinesStayCompact)
{
    struct Case {
        const char* name;
        QByteArray in;
        const char* out;
    };
    const qsizetype n = 1 << 20;
    const Case cases[] = {
        {"line feeds.txt", "a" + QByteArray(n, '\n') + "b", "a\r\n\r\nb\r\n"},
        {"CR LF.txt", "a\r\n" + QByteArray("\r\n").repeated(n / 2) + "b", "a\r\n\r\nb\r\n"},
        {"breaks.html", "<p>a" + QByteArray("<br>").repeated(n / 4) + "b</p>", "a\r\n\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.in, c.name), c.out);
        EXPECT_EQ(stats().paragraphs, 3u);
        EXPECT_LE(stats().textBytes, 4096u);
    }
    // Short lines that cannot collapse cost their characters and an offset each, not an
    // object per line: at most 8 bytes a line with the buffers' growth room.
    const QByteArray lines = QByteArray("x\n").repeated(n / 2);
    ASSERT_EQ(convertBytes(lines, "lines.txt", nullptr), 1);
    EXPECT_EQ(stats().paragraphs, static_cast<unsigned long long>(n / 2));
    EXPECT_LE(stats().textBytes, 8u * static_cast<unsigned long long>(lines.size()));
}

TEST_F(Converter, DeeplyNestedHtmlKeepsAllItsText)
{
    // Far beyond the HTML parser's own depth limit, where it used to stop and drop the rest.
    for (const int depth : {300, 100000}) {
        SCOPED_TRACE(depth);
        QByteArray html = "<html><body><p>top</p>";
        for (int i = 0; i < depth; ++i) html += i % 3 == 0 ? "<div>" : i % 3 == 1 ? "<span>" : "<b>";
        html += "deep";
        for (int i = depth - 1; i >= 0; --i) html += i % 3 == 0 ? "</div>" : i % 3 == 1 ? "</span>" : "</b>";
        html += "<p>after</p></body></html>";
        EXPECT_EQ(text(html, "deep.html"), "top\r\ndeep\r\nafter\r\n");
        EXPECT_LE(stats().textBytes, 4096u);
    }
}

TEST_F(Converter, TextFarBeyondTheInputSizeFailsTheConversion)
{
    // 200 pages of 8,000 characters from a file of about 35 KB.
    const QByteArray pdf = repeatingPdf(200);
    ASSERT_LT(pdf.size(), 64000);
    EXPECT_EQ(convertBytes(pdf, "bomb.pdf", nullptr), VZD_ERR_FORMAT);
    // The reading stops at the budget (a few times the input, at least a million
    // characters): its text never grew much past it.
    EXPECT_LE(stats().textBytes, 12u << 20);
    // The same page a few times is read as usual.
    QByteArray out;
    ASSERT_EQ(convertBytes(repeatingPdf(3), "three.pdf", &out), 1);
    EXPECT_EQ(out.count("line after line after line"), 300);
}

// Paths are the file system's bytes: a folder and files named in letters Windows-1252 cannot
// spell (Cyrillic, Polish) convert like any other, companion included.
TEST_F(Converter, NamesWindows1252CannotSpellConvert)
{
    const QString fldr = tmp(QString::fromUtf8("\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438"));
    ASSERT_TRUE(QDir().mkpath(fldr));
    const QString src = fldr + QString::fromUtf8("/\u0141ukasz CV.html");
    ASSERT_TRUE(tltest::writeBytes(src, "<html><body><p>Jan Kowalski</p></body></html>"));
    const QString dst = fldr + QString::fromUtf8("/\u0436.txt");
    const QString plain = fldr + QString::fromUtf8("/\u0436-plain.txt");
    ASSERT_EQ(m_stPth(QFile::encodeName(plain).constData(), 2), 1);
    ASSERT_EQ(convert(src, dst), 1);
    EXPECT_TRUE(tltest::readBytes(dst).contains("Jan Kowalski"));
    EXPECT_TRUE(tltest::readBytes(plain).contains("Jan Kowalski"));
}
