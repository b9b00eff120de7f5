#include "stores/CDbAcc.h"

#include "TestSupport.h"
#include "core/CLogFile.h"
#include "stores/CTlStrSchm.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
