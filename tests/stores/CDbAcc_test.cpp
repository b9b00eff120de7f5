#include "stores/CDbAcc.h"

#include "TestSupport.h"
#include "WholeTextOrder.h"
#include "core/CLogFile.h"
#include "stores/CTlStrSchm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class DbAcc : public testing::Test {
protected:
    void SetUp() override
    {
        StLgFlPth(dir.filePath(QStringLiteral("Talentra.log")));
        ASSERT_EQ(db.CrtDb(pth()), 1);
        ASSERT_EQ(db.OpnDb(pth()), 1);
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("CREATE TABLE t (k VARCHAR(20) COLLATE NOCASE PRIMARY KEY, v VARCHAR(255), n INT, d DATETIME)")), 1);
    }
    void TearDown() override { DelLgPtr(); }

    QString pth() const { return dir.filePath(QStringLiteral("TlStore.mdb")); }
    QString lg() const { return QString::fromUtf8(tltest::readBytes(dir.filePath(QStringLiteral("Talentra.log")))); }
    int cnt()
    {
        auto lck = db.Lck();
        db.ExctQry(QStringLiteral("SELECT Count(*) AS TOTALCOUNT FROM t"));
        int n = -1;
        while (db.MvNxt() == 1) n = db.GtInt(QStringLiteral("TOTALCOUNT"));
        return n;
    }

    QTemporaryDir dir;
    CDbAcc db;
};

}  // namespace

TEST(DbAccClosed, EveryOperationGivesItsFailureValue)
{
    CDbAcc db;
    EXPECT_EQ(db.IsOpn(), 0);
    EXPECT_EQ(db.ExecuteDDL(QStringLiteral("CREATE TABLE t (a INT)")), 0);
    EXPECT_EQ(db.ExctQry(QStringLiteral("SELECT 1 AS a")), 0);
    EXPECT_EQ(db.MvNxt(), 0);
    EXPECT_EQ(db.GtStr(QStringLiteral("a")), QString());
    EXPECT_EQ(db.GtInt(QStringLiteral("a")), 0);
    QString d = QStringLiteral("kept");
    EXPECT_EQ(db.GtDtTxt(QStringLiteral("a"), d), 0);
    EXPECT_EQ(d, QStringLiteral("kept"));
    EXPECT_EQ(db.BgnTrn(), 0);
    db.ClsDb();  // closing a closed object does nothing
}

TEST(DbAccFile, CreateMakesAPrivateNonEmptyFileAndNeverTouchesAnExistingOne)
{
    QTemporaryDir dir;
    CDbAcc db;
    const QString p = dir.filePath(QStringLiteral("TlStore.mdb"));
    ASSERT_EQ(db.CrtDb(p), 1);
    EXPECT_EQ(db.IsOpn(), 0);
    EXPECT_GT(QFile(p).size(), 0);
    EXPECT_EQ(QFile(p).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // A second create fails and leaves the database as it was.
    const QByteArray before = tltest::readBytes(p);
    EXPECT_EQ(db.CrtDb(p), 0);
    EXPECT_EQ(tltest::readBytes(p), before);

    const QString other = dir.filePath(QStringLiteral("notes.mdb"));
    ASSERT_TRUE(tltest::writeBytes(other, "not a database"));
    EXPECT_EQ(db.CrtDb(other), 0);
    EXPECT_EQ(tltest::readBytes(other), QByteArray("not a database"));
    EXPECT_EQ(db.CrtDb(QString()), 0);
    EXPECT_EQ(db.CrtDb(dir.filePath(QStringLiteral("no/such/folder/x.mdb"))), 0);
}

TEST(DbAccFile, OpenRefusesMissingFilesAndFilesThatAreNoDatabase)
{
    QTemporaryDir dir;
    CDbAcc db;
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    EXPECT_EQ(db.OpnDb(missing), 0);
    EXPECT_FALSE(QFile::exists(missing));
    const QString junk = dir.filePath(QStringLiteral("junk.mdb"));
    ASSERT_TRUE(tltest::writeBytes(junk, QByteArray(4096, 'x')));
    EXPECT_EQ(db.OpnDb(junk), 0);
    EXPECT_EQ(db.IsOpn(), 0);
    EXPECT_EQ(db.ExctQry(QStringLiteral("SELECT 1 AS a")), 0);
}

TEST_F(DbAcc, BoundTextsComeBackExactlyAndNeverBecomeSql)
{
    const QStringList vals{
        QStringLiteral("O'Brien"),
        QStringLiteral("say \"hi\" \\ there"),
        QStringLiteral("x'); DROP TABLE t; --"),
        QStringLiteral("Zoë Ångström 日本 \U0001F600"),
        QString(),
    };
    for (int i = 0; i < vals.size(); ++i)
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, v, n) VALUES (?, ?, ?)"),
                                {QString::number(i), vals[i], qint64(i)}),
                  1);
    auto lck = db.Lck();
    ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT * FROM t ORDER BY n")), 1);
    for (int i = 0; i < vals.size(); ++i) {
        ASSERT_EQ(db.MvNxt(), 1);
        EXPECT_EQ(db.GtStr(QStringLiteral("v")), vals[i]);
        EXPECT_EQ(db.GtInt(QStringLiteral("n")), i);
    }
    EXPECT_EQ(db.MvNxt(), 0);
    // Once finished the query stays finished instead of starting over.
    EXPECT_EQ(db.MvNxt(), 0);
    EXPECT_EQ(db.GtStr(QStringLiteral("v")), QString());
}

TEST_F(DbAcc, MissingNullAndMiscasedColumnsReadAsEmpty)
{
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, v, n) VALUES (?, ?, ?)"), {QStringLiteral("a"), nullptr, nullptr}), 1);
    auto lck = db.Lck();
    ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT * FROM t WHERE k = ?"), {QStringLiteral("A")}), 1);  // text compares without case
    ASSERT_EQ(db.MvNxt(), 1);
    EXPECT_EQ(db.GtStr(QStringLiteral("k")), QStringLiteral("a"));
    EXPECT_EQ(db.GtStr(QStringLiteral("K")), QString());
    EXPECT_EQ(db.GtStr(QStringLiteral("v")), QString());
    EXPECT_EQ(db.GtInt(QStringLiteral("n")), 0);
    EXPECT_EQ(db.GtStr(QStringLiteral("nope")), QString());
    EXPECT_EQ(db.GtInt(QStringLiteral("nope")), 0);
    EXPECT_EQ(db.GtStr(QString()), QString());
    QString d = QStringLiteral("kept");
    EXPECT_EQ(db.GtDtTxt(QStringLiteral("d"), d), 1);
    EXPECT_EQ(d, QStringLiteral("kept"));

    ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT * FROM t WHERE k = ?"), {QStringLiteral("zz")}), 1);
    EXPECT_EQ(db.MvNxt(), 0);
}

TEST_F(DbAcc, DatesAreStoredAsIsoAndReadInEnglishWhateverTheLocale)
{
    const QDateTime when(QDate(2026, 1, 5), QTime(14, 3, 7));
    EXPECT_EQ(CDbAcc::DtToDb(when), QStringLiteral("2026-01-05T14:03:07"));
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, d) VALUES (?, ?)"), {QStringLiteral("a"), CDbAcc::DtToDb(when)}), 1);
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, d) VALUES (?, ?)"), {QStringLiteral("b"), QStringLiteral("2026-12-31 23:59:58")}), 1);
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto lck = db.Lck();
    ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT d FROM t ORDER BY k")), 1);
    QString d;
    ASSERT_EQ(db.MvNxt(), 1);
    EXPECT_EQ(db.GtDtTxt(QStringLiteral("d"), d), 1);
    EXPECT_EQ(d, QStringLiteral("Jan 05, 2026 14:03:07"));
    ASSERT_EQ(db.MvNxt(), 1);
    EXPECT_EQ(db.GtDtTxt(QStringLiteral("d"), d), 1);
    EXPECT_EQ(d, QStringLiteral("Dec 31, 2026 23:59:58"));
    QLocale::setDefault(old);
}

TEST_F(DbAcc, ARejectedStatementIsLoggedAndLeavesNothing)
{
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {QStringLiteral("b")}), 1);
    // The first row of this insert would fit; the second collides, so neither stays.
    const QString bad = QStringLiteral("INSERT INTO t (k) SELECT 'a' UNION ALL SELECT 'B'");
    EXPECT_EQ(db.ExecuteDDL(bad), 0);
    EXPECT_EQ(cnt(), 1);
    EXPECT_TRUE(lg().contains(QStringLiteral("Failed to execute ddl: ") + bad));

    EXPECT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO nowhere VALUES (1)")), 0);
    EXPECT_TRUE(lg().contains(QStringLiteral("Failed to execute ddl: INSERT INTO nowhere VALUES (1)")));
    // A second statement in the text is refused, not run.
    EXPECT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k) VALUES ('c'); DROP TABLE t")), 0);
    EXPECT_EQ(cnt(), 1);
    // Values must match the statement's parameters.
    EXPECT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)"), {QStringLiteral("c")}), 0);
    EXPECT_EQ(db.ExctQry(QStringLiteral("SELECT * FROM t WHERE k = ?")), 0);
    EXPECT_EQ(db.ExctQry(QStringLiteral("SELEKT nonsense")), 0);
    EXPECT_EQ(cnt(), 1);
}

TEST_F(DbAcc, ATransactionLandsWholeOrNotAtAll)
{
    {
        CDbTrn trn(db);
        ASSERT_TRUE(trn.IsOk());
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k) VALUES ('a')")), 1);
        {
            CDbTrn inner(db);
            ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k) VALUES ('b')")), 1);
            EXPECT_EQ(inner.Cmt(), 1);
        }
    }  // not committed: both go
    EXPECT_EQ(cnt(), 0);
    {
        CDbTrn trn(db);
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k) VALUES ('a')")), 1);
        EXPECT_EQ(trn.Cmt(), 1);
        EXPECT_EQ(trn.Cmt(), 0);
    }
    EXPECT_EQ(cnt(), 1);
    // A committed transaction survives closing and reopening.
    db.ClsDb();
    ASSERT_EQ(db.OpnDb(pth()), 1);
    EXPECT_EQ(cnt(), 1);
}

TEST(TlStrSchm, CellsAreFittedToTheirColumn)
{
    const CDbCl txt{QStringLiteral("v"), QStringLiteral("VARCHAR(5)"), 5, false};
    const CDbCl num{QStringLiteral("n"), QStringLiteral("INT"), 0, false};
    EXPECT_EQ(std::get<QString>(CTlStrSchm::ClVal(txt, QStringLiteral("abcdefgh"))), QStringLiteral("abcde"));
    EXPECT_EQ(std::get<QString>(CTlStrSchm::ClVal(txt, QStringLiteral("ab"))), QStringLiteral("ab"));
    // A character outside the basic plane is dropped whole, never halved.
    EXPECT_EQ(CTlStrSchm::CtTo(QStringLiteral("abcd\U0001F600"), 5), QStringLiteral("abcd"));
    const struct {
        const char* in;
        qint64 out;
    } nums[] = {{"1", 1}, {" 0 ", 0}, {"-1", -1}, {"", 0}, {"abc", 0}, {"12x", 0}};
    for (const auto& c : nums)
        EXPECT_EQ(std::get<qint64>(CTlStrSchm::ClVal(num, QString::fromLatin1(c.in))), c.out) << c.in;
}

// A query that fails while its rows are read is logged and told apart from one that simply
// has no (more) rows; the next query starts clean.
TEST_F(DbAcc, AQueryFailingWhileReadIsNoEmptyResult)
{
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, n) VALUES ('a', 1), ('b', -9223372036854775807 - 1)")), 1);
    // abs() of the smallest integer overflows only when that row is reached.
    const QString sql = QStringLiteral("SELECT abs(n) AS v FROM t ORDER BY k");
    ASSERT_EQ(db.ExctQry(sql), 1);
    EXPECT_EQ(db.MvNxt(), 1);
    EXPECT_EQ(db.GtInt(QStringLiteral("v")), 1);
    EXPECT_EQ(db.QryFld(), 0);
    EXPECT_EQ(db.MvNxt(), 0);
    EXPECT_EQ(db.QryFld(), 1);
    EXPECT_TRUE(lg().contains(QStringLiteral("Failed to read query: ") + sql));
    EXPECT_EQ(db.GtStr(QStringLiteral("v")), QString());

    ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT k FROM t WHERE k = 'zz'")), 1);
    EXPECT_EQ(db.QryFld(), 0);
    EXPECT_EQ(db.MvNxt(), 0);
    EXPECT_EQ(db.QryFld(), 0);
}

// The compacted copy holds every row, those still in the log too, and none of the pages the
// database freed; it is a new private file, never written over an existing one, nor made
// while a transaction is open. Its path is a value, so a quote in it is no SQL.
TEST_F(DbAcc, ACompactedCopyHoldsEveryRowAndNoFreedPage)
{
    const QString big(20000, QLatin1Char('x'));
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)"), {QStringLiteral("k%1").arg(i), big}), 1);
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("DELETE FROM t WHERE k <> 'k7'")), 1);
    const auto frPgs = [](const QByteArray& f) { return f.mid(36, 4).toHex().toUInt(nullptr, 16); };
    {
        auto lck = db.Lck();
        ASSERT_EQ(db.ExctQry(QStringLiteral("PRAGMA freelist_count")), 1);
        ASSERT_EQ(db.MvNxt(), 1);
        EXPECT_GT(db.GtInt(QStringLiteral("freelist_count")), 10);
    }
    const QString cpy = dir.filePath(QStringLiteral("it's a copy.mdb"));
    ASSERT_EQ(db.VcmInto(cpy), 1) << lg().toStdString();
    const QByteArray b = tltest::readBytes(cpy);
    EXPECT_EQ(frPgs(b), 0u);
    EXPECT_LT(b.size(), 64 << 10);
    EXPECT_EQ(QFile(cpy).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    CDbAcc c;
    ASSERT_EQ(c.OpnDb(cpy), 1);
    {
        auto lck = c.Lck();
        ASSERT_EQ(c.ExctQry(QStringLiteral("SELECT k, v FROM t")), 1);
        ASSERT_EQ(c.MvNxt(), 1);
        EXPECT_EQ(c.GtStr(QStringLiteral("k")), QStringLiteral("k7"));
        EXPECT_EQ(c.GtStr(QStringLiteral("v")), big);
        EXPECT_EQ(c.MvNxt(), 0);
    }
    c.ClsDb();
    // An existing file stays as it is.
    ASSERT_TRUE(tltest::writeBytes(dir.filePath(QStringLiteral("taken.mdb")), "mine"));
    EXPECT_EQ(db.VcmInto(dir.filePath(QStringLiteral("taken.mdb"))), 0);
    EXPECT_EQ(tltest::readBytes(dir.filePath(QStringLiteral("taken.mdb"))), QByteArray("mine"));
    // Not inside a transaction, and no file is left.
    {
        CDbTrn trn(db);
        ASSERT_TRUE(trn.IsOk());
        EXPECT_EQ(db.VcmInto(dir.filePath(QStringLiteral("in-trn.mdb"))), 0);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("in-trn.mdb"))));
}

// The store's text order compares in place where texts are ASCII and decodes only from the
// first other byte: every pair must order as the whole texts compared without case do, or the
// indexes the store has built already would no longer be in order.
TEST_F(DbAcc, TheStoresTextOrderIsThatOfTheWholeTextsWithoutCase)
{
    const QStringList txts = {
        QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"), QStringLiteral("aB "), QStringLiteral("Zeta"),
        QStringLiteral("["), QStringLiteral("_x"), QStringLiteral("`"), QStringLiteral("@"), QString::fromUtf8("émile"),
        QString::fromUtf8("Émile"), QString::fromUtf8("Emile"), QString::fromUtf8("abc\u212A"), QStringLiteral("abck"),
        QString::fromUtf8("straße"), QStringLiteral("STRASSE"), QString::fromUtf8("Ölçer"), QString::fromUtf8("ölçer x"),
        QString::fromUtf8("x\U0001F600"), QString::fromUtf8("x\U0001F601"), QString::fromUtf8("X\uFFFD"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QString(3800, QLatin1Char('k')) + QStringLiteral("a"), QString(3800, QLatin1Char('K')) + QStringLiteral("B"),
        QString(3800, QLatin1Char('k')) + QString::fromUtf8("é"), QString(3800, QLatin1Char('K')) + QString::fromUtf8("É"),
        QChar(0xFEFF) + QStringLiteral("John Smith"), QStringLiteral("john smith"), QString(QChar(0xFEFF)), QStringLiteral("J") + QChar(0xFEFF),
    };
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("CREATE TABLE o (i INT, s TEXT)")), 1);
    for (int i = 0; i < txts.size(); ++i) ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO o VALUES (?, ?)"), {qint64(i), txts[i]}), 1);
    // A byte that is no UTF-8, as a text from outside may hold one.
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO o VALUES (100, CAST(x'41C3' AS TEXT)), (101, CAST(x'61FF62' AS TEXT))")), 1);
    auto lck = db.Lck();
    ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT a.s AS x, b.s AS y, CAST(a.s AS BLOB) AS xb, CAST(b.s AS BLOB) AS yb, "
                                        "(a.s < b.s COLLATE TLNOCASE) - (a.s > b.s COLLATE TLNOCASE) AS c FROM o a, o b")),
              1);
    int n = 0;
    while (db.MvNxt() == 1) {
        ++n;
        const QString x = db.GtStr(QStringLiteral("x"));
        const QString y = db.GtStr(QStringLiteral("y"));
        const int want = x.compare(y, Qt::CaseInsensitive);
        SCOPED_TRACE((x.left(12) + QStringLiteral(" | ") + y.left(12)).toStdString());
        EXPECT_EQ(db.GtInt(QStringLiteral("c")), want < 0 ? 1 : want > 0 ? -1 : 0);
    }
    EXPECT_EQ(n, (txts.size() + 2) * (txts.size() + 2));
}

namespace {

struct CTxtPr {
    std::string x;
    std::string y;
    int want;  // -1, 0 or 1
};

// The pairs whose texts (any bytes, as a store from outside may hold them) the store's text
// order puts otherwise than wanted, one a line as "hex(x) hex(y) want got"; the pairs are written on a
// connection of the test's own, since the program binds only valid texts.
std::string MsOrdrd(CDbAcc& db, const QString& pth, const std::vector<CTxtPr>& prs)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pth).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return "no connection";
    const auto exec = [&](const char* sql) { return sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    sqlite3_stmt* ins = nullptr;
    bool ok = exec("DROP TABLE IF EXISTS pr") && exec("CREATE TABLE pr (x TEXT, y TEXT, want INT)") && exec("BEGIN") &&
              sqlite3_prepare_v2(raw, "INSERT INTO pr VALUES (?, ?, ?)", -1, &ins, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < prs.size(); ++i) {
        const CTxtPr& p = prs[i];
        ok = sqlite3_bind_text(ins, 1, p.x.data(), int(p.x.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_text(ins, 2, p.y.data(), int(p.y.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_int(ins, 3, p.want) == SQLITE_OK && sqlite3_step(ins) == SQLITE_DONE && sqlite3_reset(ins) == SQLITE_OK;
    }
    sqlite3_finalize(ins);
    ok = ok && exec("COMMIT");
    sqlite3_close_v2(raw);
    if (!ok) return "not written";
    QStringList out;
    auto lck = db.Lck();
    if (db.ExctQry(QStringLiteral("SELECT hex(x) || ' ' || hex(y) || ' ' || want || ' ' || c AS d FROM "
                                  "(SELECT x, y, want, (x > y COLLATE TLNOCASE) - (x < y COLLATE TLNOCASE) AS c FROM pr) "
                                  "WHERE c <> want OR (SELECT count(*) FROM pr) <> ? LIMIT 20"),
                   {qint64(prs.size())}) != 1)
        return "no query";
    while (db.MvNxt() == 1) out << db.GtStr(QStringLiteral("d"));
    if (db.QryFld()) out << u"query failed"_qs;
    return out.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// A mark at the very start of a text is no character of it (as the whole text decodes); one
// anywhere else is. Texts of any bytes, weighted with marks at the start and inside, bytes that
// are no UTF-8, NUL and accents, order as their whole texts do.
TEST_F(DbAcc, TheStoresTextOrderIsThatOfTheWholeTextsForAnyBytes)
{
    const std::string bom = "\xEF\xBB\xBF";
    std::vector<CTxtPr> prs = {
        {bom + "John Smith", "john smith", 0},
        {bom + "John Smith", "Mary Jones", -1},
        {bom, "", 0},
        {"", bom, 0},
        {bom, "a", -1},
        {bom + bom, "", 1},                     // the second mark is a character
        {bom + bom + "a", bom + "\xEF\xBB\xBF" "A", 0},
        {"a" + bom, "a", 1},                     // after an ASCII front, a character
        {"a" + bom, "az", 1},
        {"A" + bom + "b", "a" + bom + "B", 0},
        {bom + "\xC3\x89mile", "\xC3\xA9mile", 0},
        {bom + "\xFF", "\xFF", 0},
        {bom + "\xEF\xBF\xBD", "\xFF", 0},       // a byte no UTF-8 is one replacement character
        {"\xEF\xBB" "a", "a", 1},                // a cut mark is two such bytes
        {"\xEF\xBB", "\xEF\xBF\xBD\xEF\xBF\xBD", 0},
        {bom + std::string("a\0b", 3), std::string("A\0B", 3), 0},
        {bom + std::string(600, 'k') + "\xC3\xA9", std::string(600, 'K') + "\xC3\x89", 0},
    };
    for (CTxtPr& p : prs) ASSERT_EQ(tltest::wholeTextOrder(p.x.data(), int(p.x.size()), p.y.data(), int(p.y.size())), p.want) << p.x;
    ASSERT_EQ(MsOrdrd(db, pth(), prs), "");

    // Random pairs from pieces that meet at the decoder's edges, often sharing a front so that
    // the difference lies past it.
    const std::vector<std::string> pcs = {
        "a", "A", "b", "k", "K", "z", "[", "_", "@", " ", std::string(1, '\0'), bom, bom, bom,
        "\xC3\xA9", "\xC3\x89", "\xC3\x9F", "\xE1\xBA\x9E", "\xE2\x84\xAA", "\xC5\xBF", "\xC4\xB0", "\xC4\xB1",
        "\xCE\xA9", "\xE2\x84\xA6", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", "\xEF\xBF\xBD",
        "\xFF", "\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xED\xA0\x80", "\xC0\x80", "\xF4\x90\x80\x80", "\xEF\xBB", "\xEF", "\xBB\xBF",
    };
    std::mt19937 rnd(20261216);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const auto run = [&](int lo, int hi) {
        std::string s;
        for (int k = lo + pick(hi - lo + 1); k > 0; --k) s += pcs[std::size_t(pick(int(pcs.size())))];
        return s;
    };
    constexpr int kPrs = 300000;
    prs.clear();
    prs.reserve(kPrs);
    for (int i = 0; i < kPrs; ++i) {
        const std::string frnt = (pick(3) == 0 ? bom : std::string()) + run(0, 3);
        std::string x = frnt + run(0, 3);
        std::string y = frnt + run(0, 3);
        if (pick(4) == 0) x = bom + x;
        if (pick(4) == 0) y = bom + y;
        const int w = tltest::wholeTextOrder(x.data(), int(x.size()), y.data(), int(y.size()));
        prs.push_back({std::move(x), std::move(y), w});
    }
    EXPECT_EQ(MsOrdrd(db, pth(), prs), "");
}

// A connection opened to bring a database to its current form keeps its temporary files (a
// sort's among them) in the folder it is given and counts them, its journal and the file's
// growth against one room: past it a statement fails, leaves the file as it was, and says so.
TEST_F(DbAcc, APreparationsJournalAndTemporaryFilesStayInItsFolderAndRoom)
{
    // Some 10 MB of keys, more than a sort holds in memory.
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40000) "
                                           "INSERT INTO t (k, v) SELECT 'k' || i, printf('%.*c', 250, 'v') || (i * 7919 % 40000) FROM c")),
              1);
    {
        auto lck = db.Lck();
        ASSERT_EQ(db.ChkPntTrnc(), 1);
    }
    db.ClsDb();
    const QString tmpDir = dir.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(tmpDir));
    const qint64 sz = QFileInfo(pth()).size();
    const struct {
        const char* what;
        QString tmp;
        long long room;
        bool sorts;
    } rows[] = {
        {"room enough", tmpDir, 200LL << 20, true},
        {"a sort's files past the room", tmpDir, 1 << 20, false},
        {"a folder that does not exist", dir.filePath(QStringLiteral("none")), 200LL << 20, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        CDbAcc p;
        ASSERT_EQ(p.OpnPrp(pth(), r.room, r.tmp), 1);
        {
            auto lck = p.Lck();
            ASSERT_EQ(p.ExctQry(QStringLiteral("SELECT v FROM t ORDER BY v COLLATE TLNOCASE")), 1);
            int n = 0;
            while (p.MvNxt() == 1) ++n;
            EXPECT_EQ(n, r.sorts ? 40000 : 0);
            EXPECT_EQ(p.QryFld(), r.sorts ? 0 : 1);
        }
        EXPECT_EQ(p.WsFll(), !r.sorts && r.tmp == tmpDir ? 1 : 0);
        // An index built past the room is rolled back whole.
        if (r.room < sz) {
            EXPECT_EQ(p.ExecuteDDL(QStringLiteral("CREATE INDEX iv ON t (v)")), 0);
            EXPECT_EQ(p.WsFll(), 1);
        }
        p.ClsDb();
        EXPECT_EQ(QFileInfo(pth()).size(), sz);
        EXPECT_EQ(QDir(tmpDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        EXPECT_EQ(QFileInfo(pth() + QStringLiteral("-journal")).size(), 0);
    }
    EXPECT_EQ(CDbAcc::ChkIntgrty(pth()), 1);
}

// A raised cancel flag stops a preparation's statement (rolled back, the file as it was) and a
// foreign file's checks; lowered, both run.
TEST_F(DbAcc, ACancelFlagStopsAPreparationAndAForeignFilesCheck)
{
    ASSERT_EQ(db.ExecuteDDL(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20000) "
                                           "INSERT INTO t (k, v) SELECT 'k' || i, 'v' || i FROM c")),
              1);
    {
        auto lck = db.Lck();
        ASSERT_EQ(db.ChkPntTrnc(), 1);
    }
    db.ClsDb();
    const QString tmpDir = dir.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(tmpDir));
    const qint64 sz = QFileInfo(pth()).size();
    for (const bool cncl : {true, false}) {
        SCOPED_TRACE(cncl ? "raised" : "lowered");
        std::atomic<bool> flg{cncl};
        {
            CDbAcc p;
            ASSERT_EQ(p.OpnPrp(pth(), 200LL << 20, tmpDir, &flg), 1);
            EXPECT_EQ(p.ExecuteDDL(QStringLiteral("CREATE INDEX iv ON t (v COLLATE TLNOCASE)")), cncl ? 0 : 1);
            if (!cncl) {
                EXPECT_EQ(p.ExecuteDDL(QStringLiteral("DROP INDEX iv")), 1);
            }
        }
        if (cncl) {
            EXPECT_EQ(QFileInfo(pth()).size(), sz);
        }
        std::vector<CDbSchmObj> objs;
        CDbFrgnChk chk;
        chk.Cncl = &flg;
        EXPECT_EQ(CDbAcc::RdFrgnSchm(pth(), objs, &chk), cncl ? 0 : 1);
    }
    EXPECT_EQ(CDbAcc::ChkIntgrty(pth()), 1);
}
