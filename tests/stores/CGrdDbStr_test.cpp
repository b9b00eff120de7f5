// Test labels: threads
#include "stores/CGrdDbStr.h"
#include "stores/CSrchBlks.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <csignal>
#include <sys/resource.h>

namespace {

// Row data for the tests: its id follows its row through sorts and deletes. When given a counter,
// it adds one to it on destruction, so a test can see exactly when the table frees a row's data.
class CTstDta : public CRwDta {
public:
    explicit CTstDta(int id, std::atomic<int>* freed = nullptr) : m_id(id), m_freed(freed) {}
    ~CTstDta() override
    {
        // Without a counter the destruction goes uncounted.
        if (m_freed) ++*m_freed;
    }
    int m_id;
    std::atomic<int>* m_freed;
};

// Gives the id of row rw's CTstDta, or -1 when the row has no data or data of another type;
// order() builds on it to read the row order after a sort.
int dtaId(const CGrdDbStr& t, int rw)
{
    const auto* d = dynamic_cast<const CTstDta*>(t.GtRwDta(rw));
    return d ? d->m_id : -1;
}

// Four bytes, least significant first: 5 gives 05 00 00 00, 258 gives 02 01 00 00.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// The expected image of one row: each cell as its byte count in four little-endian bytes followed
// by its bytes, with nothing between cells or around the row. For {"ab", ""} that is 02 00 00 00
// 'a' 'b' then 00 00 00 00, ten bytes.
QByteArray img(const QList<QByteArray>& cells)
{
    QByteArray out;
    for (const QByteArray& c : cells) out += le32(quint32(c.size())) + c;
    return out;
}

// The row file's bytes once the table has written everything it holds.
QByteArray fileBytes(CGrdDbStr& t)
{
    // Flushing first makes held images part of the file; a flush that does not answer 1 is
    // reported, but the bytes are still read.
    EXPECT_EQ(t.Flsh(), 1);
    return tltest::readBytes(t.GtFlNme());
}

class CGrdDbStrTest : public testing::Test {
protected:
    // Tests that build several tables in one fixture pass their own names so the row files stay
    // apart.
    QString path(const QString& name = QStringLiteral("TlGridDB1.tmp")) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(CGrdDbStrTest, RowFileHoldsAppendedImagesAndTheNewestWins)
{
    CGrdDbStr t(3, path());
    ASSERT_TRUE(t.IsOpn());
    // A new table writes nothing before its first row.
    EXPECT_EQ(fileBytes(t), QByteArray());

    ASSERT_EQ(t.AddRw({u"ab"_qs, QString(), u"caf\u00e9 \u20ac"_qs}), 1);
    // "é" and "€" become their single Windows-1252 bytes, so the third cell is 6 bytes, not the 9
    // that UTF-8 would take.
    const QByteArray first = img({"ab", "", "caf\xE9 \x80"});
    EXPECT_EQ(fileBytes(t), first);

    // Each change appends a whole new image; the old ones stay as dead bytes.
    ASSERT_EQ(t.StClVal(0, 1, u"x"_qs), 1);
    ASSERT_EQ(t.StClVal(0, 1, u"yz"_qs), 1);
    ASSERT_EQ(t.AddRw({u"r2"_qs}), 1);
    ASSERT_EQ(t.RplcRw(0, {u"1"_qs, u"2"_qs, u"3"_qs}), 1);
    // Five images in the order of the calls: the first add, two changes of row 0, the second add
    // padded to three cells, and the replacement of row 0.
    EXPECT_EQ(fileBytes(t),
              first + img({"ab", "x", "caf\xE9 \x80"}) + img({"ab", "yz", "caf\xE9 \x80"}) + img({"r2", "", ""})
                  + img({"1", "2", "3"}));

    // Reads see only the newest image of each row; dead images take no row index.
    QStringList row;
    ASSERT_EQ(t.GtRw(0, row), 1);
    EXPECT_EQ(row, QStringList({u"1"_qs, u"2"_qs, u"3"_qs}));
    ASSERT_EQ(t.GtRw(1, row), 1);
    EXPECT_EQ(row, QStringList({u"r2"_qs, QString(), QString()}));
    EXPECT_EQ(t.GtRwCnt(), 2);
    // GtLstRwIdx is the row count minus one: 2 rows give 1.
    EXPECT_EQ(t.GtLstRwIdx(), 1);
}

// Texts stay Windows-1252 in the row file; the path cells hold the file system's bytes, so a
// file in a folder named in Cyrillic (or a Polish name) keeps a path that names it, in every
// read and in the sort.
TEST_F(CGrdDbStrTest, PathCellsKeepNamesWindows1252CannotSpell)
{
    const QString fldr = QString::fromUtf8("/home/u/\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438/");
    const QString nme = QString::fromUtf8("\u0141ukasz CV.doc");
    // A full-width row, so every column index used below exists.
    CGrdDbStr t(CGrdDbStr::kFxdClCnt, path());
    QStringList r(CGrdDbStr::kFxdClCnt);
    r[10] = QString::fromUtf8("\u0141ukasz");  // a text cell: Windows-1252, so "?"
    r[36] = nme;
    r[37] = fldr + nme;
    r[27] = QString::fromUtf8("/.../\u0417/") + nme;
    r[48] = fldr + QString::fromUtf8("\u0436.doc");
    r[63] = fldr + QStringLiteral("Tempconvert.txt");
    r[66] = fldr + QStringLiteral("page.html");
    ASSERT_EQ(t.AddRw(r), 1);
    const QByteArray bytes = fileBytes(t);
    // The path reaches the file as QFile::encodeName gives it, so its bytes appear unchanged
    // inside the image instead of being replaced with "?".
    EXPECT_TRUE(bytes.contains(QFile::encodeName(fldr + nme)));
    QStringList back;
    ASSERT_EQ(t.GtRw(0, back), 1);
    // Each of these columns is a path cell by IsPthCl and must come back equal through both GtRw
    // and GtClTxt.
    for (int c : {27, 36, 37, 48, 63, 66}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(CGrdDbStr::IsPthCl(c));
        EXPECT_EQ(back[c], r[c]);
        EXPECT_EQ(t.GtClTxt(0, c), r[c]);
    }
    // "Ł" has no Windows-1252 byte, so the text cell holds "?" in its place.
    EXPECT_EQ(back[10], QStringLiteral("?ukasz"));
    // A change of another cell rewrites the image; the paths stay whole.
    ASSERT_EQ(t.StClVal(0, 9, QStringLiteral("Interview")), 1);
    EXPECT_EQ(t.GtClTxt(0, 37), fldr + nme);
    QStringList r2 = r;
    r2[36] = QStringLiteral("Anna.doc");
    ASSERT_EQ(t.AddRw(r2), 1);
    // A text sort on path column 36 moves the later "Anna.doc" row ahead of the first row, and
    // both names still come back whole.
    ASSERT_EQ(t.SrtRws(36, 0, CGrdDbStr::kKyTypTxt, 0), 1);
    EXPECT_EQ(t.GtClTxt(0, 36), QStringLiteral("Anna.doc"));
    EXPECT_EQ(t.GtClTxt(1, 36), nme);
}

TEST_F(CGrdDbStrTest, AddPadsShortRowsAndCutsLongOnes)
{
    CGrdDbStr t(4, path());
    ASSERT_EQ(t.AddRw({u"a"_qs, u"b"_qs}), 1);
    ASSERT_EQ(t.AddRw({u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs}), 1);
    ASSERT_EQ(t.AddRw({}), 1);
    // Every image holds exactly four cells. The short row gets two empty cells of length 0 and the
    // long one is cut after "4". The empty list gives four zero lengths, 16 bytes.
    EXPECT_EQ(fileBytes(t),
              img({"a", "b", "", ""}) + img({"1", "2", "3", "4"}) + img({"", "", "", ""}));
    QStringList row;
    ASSERT_EQ(t.GtRw(1, row), 1);
    EXPECT_EQ(row.size(), 4);
    EXPECT_EQ(row.last(), u"4"_qs);
    // A replacement is padded the same way.
    ASSERT_EQ(t.RplcRw(2, {u"only"_qs}), 1);
    ASSERT_EQ(t.GtRw(2, row), 1);
    EXPECT_EQ(row, QStringList({u"only"_qs, QString(), QString(), QString()}));
}

TEST_F(CGrdDbStrTest, BadIndexesFailWithoutTouchingTheFile)
{
    CGrdDbStr t(3, path());
    QStringList row{u"keep"_qs};
    QString val = u"keep"_qs;
    // A failed GtRw leaves the list it was given as it was.
    EXPECT_EQ(t.GtRw(0, row), 0);  // empty table
    EXPECT_EQ(row, QStringList{u"keep"_qs});
    ASSERT_EQ(t.AddRw({u"a"_qs, u"b"_qs, u"c"_qs}), 1);
    const QByteArray before = fileBytes(t);

    // A negative row, a row equal to the count of 1, a negative column, a column equal to the
    // column count of 3, and both far out.
    const struct { int rw; int cl; } bad[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 3}, {5, 5}};
    for (const auto& b : bad) {
        EXPECT_EQ(t.GtClVal(b.rw, b.cl, val), 0) << b.rw << "," << b.cl;
        EXPECT_EQ(t.GtClTxt(b.rw, b.cl), QString());
        EXPECT_EQ(t.StClVal(b.rw, b.cl, u"x"_qs), 0);
    }
    // No failed GtClVal wrote into val.
    EXPECT_EQ(val, u"keep"_qs);
    EXPECT_EQ(t.GtRw(-1, row), 0);
    EXPECT_EQ(t.GtRw(1, row), 0);
    EXPECT_EQ(t.RplcRw(1, {u"x"_qs}), 0);
    EXPECT_EQ(t.RplcRw(-1, {u"x"_qs}), 0);
    EXPECT_EQ(t.DelRw(1), 0);
    EXPECT_EQ(t.DelRw(-1), 0);
    EXPECT_EQ(t.StRwDta(1, std::make_unique<CTstDta>(1)), 0);
    EXPECT_EQ(t.GtRwDta(1), nullptr);
    // None of the failed calls appended an image.
    EXPECT_EQ(fileBytes(t), before);
    // The one good row still reads back.
    EXPECT_EQ(t.GtClTxt(0, 2), u"c"_qs);
}

TEST_F(CGrdDbStrTest, LongValuesAroundTheReadBufferSizeReadBackWhole)
{
    CGrdDbStr t(4, path());
    // Lengths just under, at and well over 2000 characters, placed in different columns and orders
    // in the two rows.
    const QString v1999(1999, u'a');
    const QString v2000(2000, u'b');
    const QString v5000(5000, u'c');
    ASSERT_EQ(t.AddRw({v1999, v2000, v5000, u"short"_qs}), 1);
    ASSERT_EQ(t.AddRw({u"s"_qs, v5000, u"t"_qs, v2000}), 1);
    EXPECT_EQ(t.GtClTxt(0, 0), v1999);
    EXPECT_EQ(t.GtClTxt(0, 1), v2000);
    EXPECT_EQ(t.GtClTxt(0, 2), v5000);
    EXPECT_EQ(t.GtClTxt(0, 3), u"short"_qs);  // a short value after long ones
    EXPECT_EQ(t.GtClTxt(1, 0), u"s"_qs);
    EXPECT_EQ(t.GtClTxt(1, 3), v2000);
    // Row 0 is read again after row 1, so a read must not depend on the row read before it.
    EXPECT_EQ(t.GtClTxt(0, 0), v1999);
}

TEST_F(CGrdDbStrTest, TextOutsideTheCodePageAndZeroBytes)
{
    CGrdDbStr t(2, path());
    // Each of the two characters outside Windows-1252 becomes one "?".
    ASSERT_EQ(t.AddRw({u"\u4e2d\u6587"_qs, u"ab"_qs + QChar(0) + u"cd"_qs}), 1);
    EXPECT_EQ(t.GtClTxt(0, 0), u"??"_qs);
    // Stored whole, read back cut at the zero byte.
    EXPECT_EQ(fileBytes(t), img({"??", QByteArray("ab\0cd", 5)}));
    // The zero byte ends the text GtClTxt returns, although the file holds all five bytes.
    EXPECT_EQ(t.GtClTxt(0, 1), u"ab"_qs);
}

TEST_F(CGrdDbStrTest, DeleteShiftsRowsAndTheirDataAndFreesTheDeletedData)
{
    std::atomic<int> freed{0};
    {
        CGrdDbStr t(1, path());
        // Rows "0" to "3"; row 2 gets no data, so an empty data slot must shift with its row as
        // well.
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(t.AddRw({QString::number(i)}), 1);
            if (i != 2) {
                ASSERT_EQ(t.StRwDta(t.GtLstRwIdx(), std::make_unique<CTstDta>(i, &freed)), 1);
            }
        }
        const QByteArray before = fileBytes(t);
        // Deleting row 1 frees its data (id 1) at once, so freed goes from 0 to 1.
        ASSERT_EQ(t.DelRw(1), 1);
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(fileBytes(t), before);  // the file is never compacted
        EXPECT_EQ(t.GtRwCnt(), 3);
        // Old row 2 now sits at index 1 without data and old row 3 at index 2 with id 3; row 0 is
        // untouched.
        EXPECT_EQ(t.GtClTxt(1, 0), u"2"_qs);
        EXPECT_EQ(t.GtRwDta(1), nullptr);
        EXPECT_EQ(t.GtClTxt(2, 0), u"3"_qs);
        EXPECT_EQ(dtaId(t, 2), 3);
        EXPECT_EQ(dtaId(t, 0), 0);
        // Replacing a row's data frees the old one.
        ASSERT_EQ(t.StRwDta(0, std::make_unique<CTstDta>(9, &freed)), 1);
        EXPECT_EQ(freed, 2);
    }
    // Destroying the table frees the data it still holds, ids 3 and 9, which takes freed from 2 to
    // 4.
    EXPECT_EQ(freed, 4);
    EXPECT_FALSE(QFileInfo::exists(path()));  // the table deletes its row file
}

TEST_F(CGrdDbStrTest, CreateEmptiesAnOldFileAndAFailedCreateRefusesRows)
{
    ASSERT_TRUE(tltest::writeBytes(path(), "old bytes"));
    {
        CGrdDbStr t(2, path());
        // The table empties a file already at its path; it does not append to it.
        EXPECT_EQ(fileBytes(t), QByteArray());
    }
    // The folder "missing" does not exist, so the row file cannot be made: IsOpn answers 0 and
    // adds are refused.
    CGrdDbStr bad(2, m_dir.filePath(u"missing/TlGridDB2.tmp"_qs));
    EXPECT_EQ(bad.IsOpn(), 0);
    EXPECT_EQ(bad.AddRw({u"a"_qs}), 0);
    EXPECT_EQ(bad.GtRwCnt(), 0);
    // Sorting the empty table still answers 1.
    EXPECT_EQ(bad.SrtRws(0, 0, 0, 0), 1);
}

TEST_F(CGrdDbStrTest, CountsNonEmptyValuesAndLongestLengthPerColumn)
{
    CGrdDbStr t(2, path());
    // Column 0 gets two values and column 1 one, so the counts are 2 and 1.
    ASSERT_EQ(t.AddRw({u"abc"_qs, QString()}), 1);
    ASSERT_EQ(t.AddRw({u"x"_qs, u"y"_qs}), 1);
    EXPECT_EQ(t.GtNnEmptCnt(0), 2u);
    EXPECT_EQ(t.GtNnEmptCnt(1), 1u);
    ASSERT_EQ(t.StClVal(0, 1, u"long value"_qs), 1);  // the row is counted again, not twice
    EXPECT_EQ(t.GtNnEmptCnt(0), 2u);
    EXPECT_EQ(t.GtNnEmptCnt(1), 2u);
    // "long value" has 10 characters.
    EXPECT_EQ(t.GtMxLen(1), 10u);
    // Row 1 empties both its cells, so each column loses one value.
    ASSERT_EQ(t.RplcRw(1, {QString(), QString()}), 1);
    EXPECT_EQ(t.GtNnEmptCnt(0), 1u);
    EXPECT_EQ(t.GtNnEmptCnt(1), 1u);
    EXPECT_EQ(t.GtMxLen(1), 10u);  // maximum lengths only grow
}

namespace {

// One-column rows, each with data carrying its original position.
void fill(CGrdDbStr& t, const QStringList& keys, int cl = 0)
{
    // Row i gets data id i, so fill expects the table to be empty when it starts.
    for (int i = 0; i < keys.size(); ++i) {
        QStringList row(t.GtClCnt());
        row[cl] = keys[i];
        ASSERT_EQ(t.AddRw(row), 1);
        ASSERT_EQ(t.StRwDta(i, std::make_unique<CTstDta>(i)), 1);
    }
}

// The data ids in current row order; -1 marks a row without CTstDta.
std::vector<int> order(const CGrdDbStr& t)
{
    std::vector<int> out;
    for (int i = 0; i < t.GtRwCnt(); ++i) out.push_back(dtaId(t, i));
    return out;
}

}  // namespace

TEST_F(CGrdDbStrTest, SortsOnEachKeyTypeAndKeepsTiesInOrder)
{
    // Each case fills column 1 of a two-column table and sorts on it; key type 0 compares by
    // number, 1 as text. For "numeric" the keys read as 10, 0, 0, 0, 9, 2, -1, 3. So -1 (index 6)
    // comes first, the three zeros keep indexes 1, 2, 3, and 2, 3, 9 and 10 follow. Descending
    // reverses the values, but the zeros still keep 1, 2, 3. In the text cases "10" comes before
    // "9", and "Alpha", "alpha" and "ALPHA" tie and keep their order.
    const struct {
        const char* what;
        QStringList keys;
        int kyTyp;
        int dsc;
        std::vector<int> expect;
    } cases[] = {
        // "", letters only and "0" are all 0 and keep their order; digits then letters sort by
        // their digits; blanks and a sign are read as atoi does.
        {"numeric", {u"10"_qs, QString(), u"abc"_qs, u"0"_qs, u"9x"_qs, u" 2"_qs, u"-1"_qs, u"+3"_qs},
         0, 0, {6, 1, 2, 3, 5, 7, 4, 0}},
        {"numeric descending", {u"10"_qs, QString(), u"abc"_qs, u"0"_qs, u"9x"_qs, u" 2"_qs, u"-1"_qs},
         0, 1, {0, 4, 5, 1, 2, 3, 6}},
        {"numeric beyond int", {u"99999999999"_qs, u"2147483647"_qs, u"-99999999999"_qs}, 0, 0, {2, 0, 1}},
        {"text", {u"beta"_qs, u"Alpha"_qs, u"alpha"_qs, u"ALPHA"_qs, u"10"_qs, u"9"_qs, u"_x"_qs},
         1, 0, {6, 4, 5, 1, 2, 3, 0}},
        {"text descending", {u"beta"_qs, u"Alpha"_qs, u"alpha"_qs, u"gamma"_qs}, 1, 1, {3, 0, 1, 2}},
        {"other key types compare as text", {u"b"_qs, u"A"_qs}, 7, 0, {1, 0}},
        {"keys are trimmed", {u"  b"_qs, u"a  "_qs, u"\tc"_qs}, 1, 0, {1, 0, 2}},
    };
    for (const auto& c : cases) {
        // Each case gets its own row file, named after it.
        CGrdDbStr t(2, path(QString::fromLatin1(c.what)));
        fill(t, c.keys, 1);
        EXPECT_EQ(t.SrtRws(1, c.dsc, c.kyTyp, 0), 1);
        EXPECT_EQ(order(t), c.expect) << c.what;
        // The table records the column, direction and key type of its last sort.
        EXPECT_EQ(t.GtSrtCl(), 1);
        EXPECT_EQ(t.GtSrtDsc(), c.dsc);
        EXPECT_EQ(t.GtSrtKyTyp(), c.kyTyp);
        // Cells follow their rows.
        for (int i = 0; i < t.GtRwCnt(); ++i) EXPECT_EQ(t.GtClTxt(i, 1), c.keys[dtaId(t, i)]) << c.what;
    }
}

TEST_F(CGrdDbStrTest, MultiColumnKeyModes)
{
    // Mode 1 joins the cells of its columns into one key.
    {
        CGrdDbStr t(3, path(u"m1"_qs));
        const QStringList a{u"b"_qs, u"a"_qs, u"b"_qs};
        const QStringList b{u"a"_qs, u"b"_qs, u"a"_qs};
        const QStringList col2{u"1"_qs, u"2"_qs, u"0"_qs};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(t.AddRw({a[i], b[i], col2[i]}), 1);
            t.StRwDta(i, std::make_unique<CTstDta>(i));
        }
        // Sorted as text, the joined keys give rows 1, 2, 0.
        t.StSrtCls1({0, 2});  // "b1", "a2", "b0"
        // Key type 1 and mode 1; the columns come from StSrtCls1, not from the first argument.
        t.SrtRws(0, 0, 1, 1);
        EXPECT_EQ(order(t), (std::vector<int>{1, 2, 0}));
    }
    // Mode 2 tags each column with its key type: a numeric first key, then a text key.
    {
        CGrdDbStr t(2, path(u"m2"_qs));
        const QStringList num{u"10"_qs, u"9"_qs, u"10"_qs, u"9"_qs, u"x"_qs};
        const QStringList txt{u"b"_qs, u"z"_qs, u"A"_qs, u"a"_qs, u"q"_qs};
        for (int i = 0; i < num.size(); ++i) {
            ASSERT_EQ(t.AddRw({num[i], txt[i]}), 1);
            t.StRwDta(i, std::make_unique<CTstDta>(i));
        }
        // Column 0 with key type 0 (number) first, then column 1 with key type 1 (text).
        t.StSrtCls2({0, 1}, {0, 1});
        t.SrtRws(0, 0, CGrdDbStr::kKyTypMlt, 2);
        // Ascending: "x" reads as 0, so row 4 leads. Among the 9s, "a" (row 3) precedes "z" (row
        // 1); among the 10s, "A" (row 2) precedes "b" (row 0).
        EXPECT_EQ(order(t), (std::vector<int>{4, 3, 1, 2, 0}));
        t.SrtRws(0, 1, CGrdDbStr::kKyTypMlt, 2);
        // Descending reverses both keys: the 10s first with "b" before "A", then the 9s with "z"
        // before "a", then "x".
        EXPECT_EQ(order(t), (std::vector<int>{0, 2, 1, 3, 4}));
    }
    // The multi-key comparison on its own: the digit before each "$SEP$" picks the rule.
    const struct { const char16_t* a; const char16_t* b; int r; } cmp[] = {
        {u"1$SEP$10", u"1$SEP$9", 1},
        {u"2$SEP$10", u"2$SEP$9", -1},
        {u"1$SEP$52$SEP$b", u"1$SEP$52$SEP$B", 0},
        {u"1$SEP$52$SEP$b", u"1$SEP$52$SEP$c", -1},
        {u"1$SEP$5", u"abc", 0},  // a key without segments ends the comparison
        {u"", u"", 0},
    };
    // In these cases a segment tagged 1 compares by number (10 after 9), and one tagged 2 compares
    // as text without case ("10" before "9", "b" equal to "B"). "1$SEP$52$SEP$b" holds "5" under
    // tag 1 and "b" under tag 2.
    for (const auto& c : cmp)
        EXPECT_EQ(CGrdDbStr::CmpKys(QStringView(c.a), QStringView(c.b), CGrdDbStr::kKyTypMlt), c.r)
            << QString::fromUtf16(c.a).toStdString() << " " << QString::fromUtf16(c.b).toStdString();
}

TEST_F(CGrdDbStrTest, SortOfEmptyAndSingleRowTablesAndManyEqualKeys)
{
    CGrdDbStr t(1, path());
    // An empty table sorts with answer 1, and a single row stays where it is.
    EXPECT_EQ(t.SrtRws(0, 0, 0, 0), 1);
    fill(t, {u"5"_qs});
    EXPECT_EQ(t.SrtRws(0, 1, 1, 0), 1);
    EXPECT_EQ(order(t), std::vector<int>{0});

    // A flag column of many equal keys: ties keep their order both ways.
    CGrdDbStr big(1, path(u"big"_qs));
    QStringList keys;
    // Twenty keys of "1", at indexes 0, 1000, ..., 19000, among 19980 zeros.
    for (int i = 0; i < 20000; ++i) keys.append(i % 1000 == 0 ? u"1"_qs : u"0"_qs);
    fill(big, keys);
    // Descending by number: the twenty ones come first in their original order, and the zeros
    // follow, also in their original order.
    ASSERT_EQ(big.SrtRws(0, 1, 0, 0), 1);
    const std::vector<int> got = order(big);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(got[std::size_t(i)], i * 1000);
    // From index 21 each id must exceed the one before it; this also covers the first zero at
    // index 20.
    for (std::size_t i = 21; i < got.size(); ++i) ASSERT_LT(got[i - 1], got[i]);
}

TEST(CGrdDbStrGrid, GridColumnsMapToSortColumnKeyTypeAndDirection)
{
    // Each case is a grid column and direction with the srtCl, kyTyp and dsc it should give.
    // Columns 1 and 6 sort opposite to the grid's direction, and all others keep it. Grid columns
    // 18 and 19 both sort on column 41 by number. Columns 9, 14, 16, 20, 23, 25 and 27 use key
    // type 1, and columns 24, 0, 28 and -1 give no sort.
    const struct { int grdCl; int grdDsc; bool sorts; CGrdSrtSpc spc; } cases[] = {
        {1, 0, true, {1, 0, 1}},   {6, 1, true, {6, 0, 0}},   {7, 1, true, {7, 0, 1}},
        {8, 0, true, {8, 0, 0}},   {15, 1, true, {15, 0, 1}}, {17, 0, true, {17, 0, 0}},
        {18, 1, true, {41, 0, 1}}, {19, 0, true, {41, 0, 0}}, {9, 1, true, {9, 1, 1}},
        {14, 0, true, {14, 1, 0}}, {16, 0, true, {16, 1, 0}}, {20, 1, true, {20, 1, 1}},
        {23, 0, true, {23, 1, 0}}, {25, 0, true, {25, 1, 0}}, {27, 1, true, {27, 1, 1}},
        {24, 0, false, {}},        {0, 0, false, {}},         {28, 0, false, {}},
        {-1, 0, false, {}},
    };
    for (const auto& c : cases) {
        const auto spc = CGrdDbStr::GtGrdSrtSpc(c.grdCl, c.grdDsc);
        ASSERT_EQ(spc.has_value(), c.sorts) << c.grdCl;
        if (!spc) continue;
        EXPECT_EQ(spc->srtCl, c.spc.srtCl) << c.grdCl;
        EXPECT_EQ(spc->kyTyp, c.spc.kyTyp) << c.grdCl;
        EXPECT_EQ(spc->dsc, c.spc.dsc) << c.grdCl;
    }
}

TEST_F(CGrdDbStrTest, GridSortOfTheDateColumnsUsesTheSortableDate)
{
    CGrdDbStr t(68, path());
    const QStringList sortable{u"20240105"_qs, u"20231231"_qs, u"20240101"_qs};
    for (int i = 0; i < 3; ++i) {
        // Column 19 is the same in every row, so only column 41 can order them.
        QStringList row(68);
        row[19] = u"display"_qs;
        row[41] = sortable[i];
        ASSERT_EQ(t.AddRw(row), 1);
        t.StRwDta(i, std::make_unique<CTstDta>(i));
    }
    EXPECT_EQ(t.SrtByGrdCl(19, 0), 1);
    // Grid column 19 sorts by column 41: "20231231" (row 1), "20240101" (row 2), "20240105" (row
    // 0).
    EXPECT_EQ(order(t), (std::vector<int>{1, 2, 0}));
    // Grid column 24 has no sort: the answer is 0 and the rows stay as they were.
    EXPECT_EQ(t.SrtByGrdCl(24, 0), 0);
    EXPECT_EQ(order(t), (std::vector<int>{1, 2, 0}));
}

TEST_F(CGrdDbStrTest, WorkerAddsWhileTheWindowsReadChangeAndSort)
{
    CGrdDbStr t(70, path());
    constexpr int kRows = 2000;
    // The worker appends rows of 70 cells, with column 0 holding the row's number, and gives each
    // row its data right after the add.
    std::thread worker([&] {
        for (int i = 0; i < kRows; ++i) {
            QStringList row(70);
            row[0] = QString::number(i);
            row[69] = u"tail"_qs;
            t.AddRw(row);
            t.StRwDta(t.GtLstRwIdx(), std::make_unique<CTstDta>(i));
        }
    });
    int reads = 0;
    // The row count grows under the loop; n is one reading of it, and rows are never removed, so
    // indexes n-1 and n/2 exist for the reads below.
    while (t.GtRwCnt() < kRows) {
        const int n = t.GtRwCnt();
        if (n == 0) continue;
        QStringList row;
        ASSERT_EQ(t.GtRw(n - 1, row), 1);
        ASSERT_EQ(row.size(), 70);
        EXPECT_EQ(t.GtClTxt(n / 2, 69), u"tail"_qs);
        t.StClVal(n / 2, 1, u"seen"_qs);
        // Every 50th pass sorts column 0 descending by number while the worker is still adding.
        if (++reads % 50 == 0) t.SrtRws(0, 1, 0, 0);
    }
    worker.join();
    EXPECT_EQ(t.GtRwCnt(), kRows);
    t.SrtRws(0, 0, 0, 0);
    // An ascending numeric sort on column 0 puts row i back at number i, whatever the sorts in
    // between did.
    for (int i = 0; i < kRows; ++i) ASSERT_EQ(t.GtClTxt(i, 0), QString::number(i));
}

TEST_F(CGrdDbStrTest, LargeTablesReadAndSortAcrossWrittenAndHeldImages)
{
    // About 5 MB of images: most reach the file in batches, the newest are still held, and
    // the sort reads the file in pieces.
    CGrdDbStr t(3, path());
    constexpr int kRows = 20000;
    const QString filler(240, u'f');
    qint64 size = 0;
    for (int i = 0; i < kRows; ++i) {
        // 7919 shares no factor with 20000, so the keys run through every number from 0 to 19999
        // once, in scrambled order.
        const QString key = QString::number((i * 7919) % kRows);
        ASSERT_EQ(t.AddRw({key, filler, QString::number(i)}), 1);
        // Each image is three 4-byte lengths (12) plus the cell bytes; all cells are ASCII, so
        // characters equal bytes.
        size += 12 + key.size() + filler.size() + QString::number(i).size();
    }
    ASSERT_EQ(t.StClVal(5, 1, u"changed"_qs), 1);
    // Row 5's change appends one more image: its key, "changed" (7 bytes) and "5" (1 byte).
    size += 12 + QString::number(5 * 7919 % kRows).size() + 7 + 1;
    EXPECT_EQ(t.SrtRws(0, 0, 0, 0), 1);
    for (int i = 0; i < kRows; i += 97) {
        // After the numeric sort row i holds key i.
        ASSERT_EQ(t.GtClTxt(i, 0), QString::number(i));
        const int orig = t.GtClTxt(i, 2).toInt();
        // The changed row (added fifth) keeps its new cell through the sort.
        ASSERT_EQ(t.GtClTxt(i, 1), orig == 5 ? u"changed"_qs : filler);
    }
    // Descending by column 2, which holds each row's add order.
    EXPECT_EQ(t.SrtRws(2, 1, 0, 0), 1);
    EXPECT_EQ(t.GtClTxt(0, 2), QString::number(kRows - 1));
    EXPECT_EQ(t.GtClTxt(kRows - 1, 2), u"0"_qs);
    // The file holds every image once, dead ones included.
    EXPECT_EQ(fileBytes(t).size(), size);
}

TEST_F(CGrdDbStrTest, KeywordSearchBlocksAreARowsData)
{
    CGrdDbStr t(1, path());
    ASSERT_EQ(t.AddRw({u"a"_qs}), 1);
    // Three blocks, each of QV_BLOCK_SIZE, with count 0 until set.
    auto blks = std::make_unique<CSrchBlks>(3);
    blks->GtBlk(2)->count = 7;
    ASSERT_EQ(t.StRwDta(0, std::move(blks)), 1);
    const auto* got = dynamic_cast<const CSrchBlks*>(t.GtRwDta(0));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GtCnt(), 3);
    EXPECT_EQ(got->GtBlk(0)->size, QV_BLOCK_SIZE);
    EXPECT_EQ(got->GtBlk(0)->count, 0);
    EXPECT_EQ(got->GtBlk(2)->count, 7);
    // Index 3 is past the last block and gives null; a negative count builds no blocks.
    EXPECT_EQ(got->GtBlk(3), nullptr);
    EXPECT_EQ(CSrchBlks(-1).GtCnt(), 0);
}

// A row file that cannot grow (disk full, file size limit): an add or change whose image
// cannot be written answers 0, the rows already there stay readable, and once the file can
// grow again everything lands in it.
TEST_F(CGrdDbStrTest, ImagesThatCannotBeWrittenAreRefused)
{
    CGrdDbStr t(2, path());
    ASSERT_TRUE(t.IsOpn());
    const QString cell(1000, 'c');
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so a write past the limit fails with an error instead of ending the
    // process.
    const auto oldSig = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = old;
    // A limit of 64 KiB: each row image is over 1000 bytes, so the adds stop well before 2000.
    low.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    int added = 0;
    while (added < 2000 && t.AddRw({QString::number(added), cell}) == 1) ++added;
    const int chgd = t.StClVal(0, 1, u"changed"_qs);
    const int rplcd = t.RplcRw(1, {u"x"_qs, u"y"_qs});
    // The limit and the signal handling are restored before the checks, so the later writes can
    // grow the file again.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSig);

    EXPECT_GT(added, 0);
    EXPECT_LT(added, 2000);
    // The change and the replacement also fail at the limit and answer 0.
    EXPECT_EQ(chgd, 0);
    EXPECT_EQ(rplcd, 0);
    EXPECT_EQ(t.GtRwCnt(), added);
    QStringList row;
    for (int i = 0; i < added; ++i) {
        ASSERT_EQ(t.GtRw(i, row), 1) << i;
        EXPECT_EQ(row, QStringList({QString::number(i), cell})) << i;
    }
    // Only the stored rows count in column 1.
    EXPECT_EQ(t.GtNnEmptCnt(1), quint32(added));
    ASSERT_EQ(t.AddRw({u"late"_qs, cell}), 1);
    ASSERT_EQ(t.StClVal(0, 1, u"changed"_qs), 1);
    EXPECT_EQ(t.Flsh(), 1);
    // Every image once: the added rows, the late row and the change.
    qint64 want = (8 + 4 + 1000) + (8 + 1 + 7);
    // Each added row: two lengths (8), the digits of its number and the 1000-character cell.
    for (int i = 0; i < added; ++i) want += 8 + QString::number(i).size() + 1000;
    EXPECT_EQ(QFileInfo(path()).size(), want);
    ASSERT_EQ(t.GtRw(0, row), 1);
    EXPECT_EQ(row, QStringList({u"0"_qs, u"changed"_qs}));
}

TEST_F(CGrdDbStrTest, GenerationMovesWithEveryChangeOfAnExistingRowButNotWithAppends)
{
    CGrdDbStr t(3, path());
    const quint64 g0 = t.GtGen();
    ASSERT_EQ(t.AddRw({u"b"_qs, u"1"_qs, u"x"_qs}), 1);
    ASSERT_EQ(t.AddRwWthDta({u"a"_qs, u"2"_qs, u"y"_qs}, nullptr), 1);
    EXPECT_EQ(t.GtGen(), g0) << "an append changes no row a reader holds";
    QStringList row;
    // Reads leave the generation alone.
    t.GtRw(0, row);
    t.GtClTxt(1, 1);
    EXPECT_EQ(t.GtGen(), g0);

    struct Step {
        const char* name;
        std::function<int()> run;
        bool moves;
    };
    // The steps run in order on one table. Each successful change of an existing row moves the
    // generation by one. The calls on row 7 come after the delete has left only one row, so they
    // fail and leave it alone.
    const Step steps[] = {
        {"write", [&] { return t.StClVal(0, 2, u"z"_qs); }, true},
        {"replace", [&] { return t.RplcRw(1, {u"c"_qs, u"3"_qs, u"w"_qs}); }, true},
        {"sort", [&] { return t.SrtRws(0, 0, CGrdDbStr::kKyTypTxt, 0); }, true},
        {"delete", [&] { return t.DelRw(0); }, true},
        {"failed write", [&] { return t.StClVal(7, 0, u"z"_qs); }, false},
        {"failed delete", [&] { return t.DelRw(7); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const quint64 before = t.GtGen();
        s.run();
        // Exactly one step per successful change, and none for a failure.
        EXPECT_EQ(t.GtGen(), s.moves ? before + 1 : before);
    }
}
