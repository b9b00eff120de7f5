// Test labels: threads
#include "stores/CTlStrAcc.h"

#include "TestSupport.h"
#include "TlStrTest.h"
#include "WholeTextOrder.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/plugins/CSearcherDll.h"
#include "stores/CGrdDbStr.h"
#include "stores/CKwdDta.h"
#include "stores/CMlDbStr.h"
#include "stores/CTlStrSchm.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

const QString kNvrShw = QStringLiteral("Never Show - Remove from grid permanently");
const QString kRjctd = QStringLiteral("Rejected - Remove from grid");

using tlstrfake::FakeBus;
using tlstrfake::FakeWnd;

// Writes one marker row per call, so a rolled-back save shows.
class FakeSvdRs : public CTlStrSvdRsSvc {
public:
    // db must be the store's own connection, as the fixture passes st.GtDbAcc(), so each marker
    // row goes where the save's statements go and can be counted in TBL_SEARCHRESULTSSTORE.
    explicit FakeSvdRs(CDbAcc& d) : db(d) {}
    // Records the call, writes the GUID as a marker row, then answers rc; the marker is written
    // even when rc reports failure, so it stays unless the store undoes the save.
    int InsRecInStor(const QString& guid) override
    {
        calls << QStringLiteral("ins ") + guid;
        db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_SEARCHRESULTSSTORE (vGUID) VALUES (?)"), {guid});
        return rc;
    }
    // Like InsRecInStor but with the saved set's name as marker, so after a replace the test sees
    // "upd Set" in calls and one more row in the table.
    int UpdSvdSrchRes(const QString& name) override
    {
        calls << QStringLiteral("upd ") + name;
        db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_SEARCHRESULTSSTORE (vGUID) VALUES (?)"), {name});
        return rc;
    }
    CDbAcc& db;
    // Tests set this to -1 to make the store see the row writer fail; 1 reports success.
    int rc = 1;
    // In call order, each entry "ins <guid>" or "upd <name>".
    QStringList calls;
};

// A grid row of the current result set: 68 cells and the keyword columns.
QStringList Rw(const QString& frst, const QString& lst, const QString& eml, const QHash<int, QString>& more = {})
{
    QStringList r;
    // Sizes the row to the fixed columns plus three keyword columns, so every index the tests pass
    // in more exists before it is assigned; each cell starts as an empty string.
    for (int i = 0; i < CGrdDbStr::kFxdClCnt + 3; ++i) r << QString();
    // First name, last name and email go in 10, 11 and 12; the history stores first and last
    // joined by one space, e.g. "Sean" and "O'Brien" become "Sean O'Brien".
    r[10] = frst;
    r[11] = lst;
    r[12] = eml;
    // A full path built from the first name, e.g. "/home/u/Resumes/Sean.doc"; ChkRecNvrShw hands
    // it back as is, while the history's vTruncatedFilePath for it is expected as
    // "homeuResumesSeandoc".
    r[37] = QStringLiteral("/home/u/Resumes/") + frst + QStringLiteral(".doc");
    // Columns 4 and 1 default to "0"; a row saved with both at "1" is expected to give nVisited
    // and vTransferred of "1".
    r[4] = QStringLiteral("0");
    r[1] = QStringLiteral("0");
    // Applied last, so an entry in more overrides the defaults above, as {1, "1"} and {4, "1"} do.
    for (auto it = more.begin(); it != more.end(); ++it) r[it.key()] = it.value();
    return r;
}

// Adds to the store fixture a recording saved-results writer and helpers that add grid rows, read
// the history and check a store from outside.
class TlStr : public tlstrfake::StoreTest<> {
protected:
    void SetUp() override
    {
        // Base setup runs first and any fatal failure in it stops here, so st is ready before the
        // writer is registered.
        ASSERT_NO_FATAL_FAILURE(StoreTest::SetUp());
        // Every test saves through svd unless it replaces or clears the writer.
        st.StSvdRsSvc(&svd);
    }
    // Appends to the fake grid and returns the new row's index, which the store's row-number
    // methods take.
    int add(const QStringList& r)
    {
        bus.rws->AddRw(r);
        return bus.rws->GtLstRwIdx();
    }
    QList<QStringList> hstry()
    {
        // Nine fields in this order, so tests index them: 0 name, 1 email, 2 status, 3 rejected
        // keywords, 4 comments row, 5 job category, 6 visited, 7 transferred, 8 truncated path.
        return rows(QStringLiteral("SELECT * FROM TBL_RECORD_HISTORY ORDER BY rowid"),
                    {QStringLiteral("vContactName"), QStringLiteral("vContactEmail"), QStringLiteral("vRecruitmentStatus"),
                     QStringLiteral("vRejectedKeywords"), QStringLiteral("nCommentsMailDbRowNo"), QStringLiteral("vJobCategory"),
                     QStringLiteral("nVisited"), QStringLiteral("vTransferred"), QStringLiteral("vTruncatedFilePath")});
    }
    // A fresh store holding one value (val as SQL, with its parameters) in column cl of table
    // tbl, checked as a store from outside is: its schema, then CTlStrSchm::WdthQrys. Answers
    // why it is refused, empty when it is taken; qrys gets how many queries it was given.
    QString frgnWhy(const char* tbl, const char* cl, const QString& val, const CDbPrms& prms = {}, int* qrys = nullptr)
    {
        // The path is taken before closing so the same file and its "-wal" and "-shm" files can be
        // removed; a fresh file is then created and opened.
        const QString p = st.GtDbPth();
        st.ClsTlStr();
        for (const char* x : {"", "-wal", "-shm"}) QFile::remove(p + QLatin1String(x));
        // Any failure to create, open or insert returns "not written", which matches no expected
        // reason, so the case fails rather than passing.
        if (st.CrtTlStrDb() != 1 || st.OpnTlStr() != 1 ||
            st.GtDbAcc().ExecuteDDL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(tbl), QLatin1String(cl), val), prms) != 1)
            return u"not written"_qs;
        // Closed so RdFrgnSchm reads the file alone, as it would a file from outside.
        st.ClsTlStr();
        CDbFrgnChk chk;
        // Runs before the checks' queries: an unknown schema is refused with IsOwnSchm's reason,
        // otherwise the width queries are handed over and counted.
        chk.Pre = [&](const std::vector<CDbSchmObj>& o, std::vector<CDbFrgnChk::CQry>& q) {
            QString w;
            if (!CTlStrSchm::IsOwnSchm(o, &w)) return w;
            q = CTlStrSchm::WdthQrys();
            if (qrys) *qrys = int(q.size());
            return QString();
        };
        std::vector<CDbSchmObj> objs;
        // A result of 1 with a reason set is reported as a contradiction, so a case expecting
        // refusal cannot pass on a taken store; any other result yields chk.Why, or a fixed text
        // when it is empty.
        if (CDbAcc::RdFrgnSchm(p, objs, &chk) == 1) return chk.Why.isEmpty() ? QString() : u"taken, yet "_qs + chk.Why;
        return chk.Why.isEmpty() ? u"refused without a reason"_qs : chk.Why;
    }

    // Members are built after the base class, so st exists when its connection is bound here.
    FakeSvdRs svd{st.GtDbAcc()};
};

// "name TYPE, ..." as written in the table definitions, with pk marks "!".
QList<QStringList> Cls(const QString& defs)
{
    QList<QStringList> out;
    for (const QString& d : defs.split(QLatin1Char(','))) {
        // simplified() drops the space after each comma; the types hold no spaces, so the second
        // word is the whole type.
        QStringList w = d.simplified().split(QLatin1Char(' '));
        // value(1) gives an empty string instead of failing for an entry with no type.
        const bool pk = w.value(1).endsWith(QLatin1Char('!'));
        if (pk) w[1].chop(1);
        out << QStringList{w.value(0), w.value(1), pk ? QStringLiteral("1") : QStringLiteral("0")};
    }
    return out;
}

// Nmbrd("vUserCol", 3, "VARCHAR(20)") gives "vUserCol1 VARCHAR(20), vUserCol2 VARCHAR(20),
// vUserCol3 VARCHAR(20)"; numbering starts at 1, and n of 0 gives an empty string.
QString Nmbrd(const char* bs, int n, const char* typ)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("%1%2 %3").arg(QString::fromLatin1(bs)).arg(i).arg(QString::fromLatin1(typ));
    return l.join(QStringLiteral(", "));
}

}  // namespace

// A store is created only by ChkNCrtTlStrDb or CrtTlStrDb; opening alone never makes the file, so
// the first open answers 0 and the create answers 1.
TEST_F(TlStr, AFreshFolderGetsTheFourTablesWithTheirColumns)
{
    EXPECT_EQ(st.OpnTlStr(), 0);  // no file yet
    ASSERT_EQ(st.ChkNCrtTlStrDb(), 1);
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("TlStore.mdb"))));
    // Masking the group and other bits and expecting an empty set means only the file's owner may
    // read or write the store.
    EXPECT_EQ(QFile(st.GtDbPth()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A second create answers 0 and must leave the file byte for byte as it was, so an existing
    // store is never rewritten or emptied.
    const QByteArray before = tltest::readBytes(st.GtDbPth());
    EXPECT_EQ(st.ChkNCrtTlStrDb(), 0);
    EXPECT_EQ(st.CrtTlStrDb(), 0);
    EXPECT_EQ(tltest::readBytes(st.GtDbPth()), before);

    const struct {
        const char* tbl;
        QString defs;
    } want[] = {
        {"TBL_RECORD_HISTORY",
         QStringLiteral("vContactName VARCHAR(100), vContactEmail VARCHAR(100), vTruncatedFilePath VARCHAR(200), vActualFilePath VARCHAR(200), "
                        "vEmailSubjectName VARCHAR(200), vEmailUniqueId VARCHAR(100), nVisited INT, vRecruitmentStatus VARCHAR(100), "
                        "vRejectedKeywords VARCHAR(255), vTransferredDestPath VARCHAR(200), vTransferredApp VARCHAR(100), vTransferred INT, "
                        "vJobCategory VARCHAR(100), nCommentsMailDbRowNo INT")},
        {"TBL_MAP_NAME_STORE",
         QStringLiteral("vMapName VARCHAR(100)!, vDescription VARCHAR(255), dCreateDate DATETIME, vGUID VARCHAR(255), vKeywords VARCHAR(255)")},
        {"TBL_SEARCHRESULTSSTORE",
         QStringLiteral("vGUID VARCHAR(255), nActualRecordNo INT, vIsTransferred VARCHAR(20), vResumeChecked VARCHAR(10), vResumeVisited VARCHAR(10), "
                        "vPrefStateCityCol VARCHAR(10), vBlacklisted VARCHAR(10), vFileType VARCHAR(10), nCalRelPercent INT, vRankOfRecord VARCHAR(255), "
                        "vFirstName VARCHAR(255), vLastName VARCHAR(255), vCity VARCHAR(255), vState VARCHAR(255), vZip VARCHAR(255), "
                        "vPhone1 VARCHAR(255), vEmail1 VARCHAR(255), nExperience INT, vResumeAgeText VARCHAR(255), vJobOfRecord VARCHAR(255), "
                        "vTwoLineText VARCHAR(255), vAddress1 VARCHAR(255), vAddress2 VARCHAR(255), vCountry VARCHAR(255), vPhone2 VARCHAR(255), "
                        "vFax VARCHAR(255), vResumeShortPath VARCHAR(255), vFileName VARCHAR(255), vCompletePath VARCHAR(255), "
                        "vModifiedDate VARCHAR(255), vRecordTypes VARCHAR(255), vIsInterested VARCHAR(255), nTotRelevanceCol INT, "
                        "vModDateSortCol VARCHAR(255), vCell VARCHAR(255), vPager VARCHAR(255), vEmail2 VARCHAR(255), vWeb VARCHAR(255), "
                        "vbIsParsed VARCHAR(255), vTransferedDestination VARCHAR(255), vEmailBody VARCHAR(255), vActualBodyPath VARCHAR(255), "
                        "vAttachments VARCHAR(255), vAttachmentCnt VARCHAR(255), vKeywordsFoundin VARCHAR(255), vParseFileNames VARCHAR(255), "
                        "vEmailSubject VARCHAR(255), vMailDataCCList VARCHAR(255), vMailDataToList VARCHAR(255), vMailFromList VARCHAR(255), "
                        "vEpnNameCol VARCHAR(255), vEmailMsgIdCol VARCHAR(255), vMailDbRowNo VARCHAR(255), vActualParseFilePath VARCHAR(255), "
                        "vConvertedFilePath VARCHAR(255), vGooglePageNo VARCHAR(255), vGoogleOrigPath VARCHAR(255), nGoogleViewMailDbNo INT, ") +
             Nmbrd("vUserCol", 8, "VARCHAR(255)") + QStringLiteral(", ") + Nmbrd("vReservedCol", 10, "VARCHAR(255)")},
        {"TBL_SEARCHRESULTS_USERFIELDS_STORE",
         QStringLiteral("vGUID VARCHAR(255), ") + Nmbrd("vUserCol", 8, "VARCHAR(20)") + QStringLiteral(", ") + Nmbrd("vReservedCol", 7, "VARCHAR(20)")},
    };
    QStringList order;
    // Rowid in sqlite_schema follows creation order, so this also checks that the four tables are
    // created in this order.
    for (const QStringList& r : rows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"), {QStringLiteral("name")}))
        order << r[0];
    EXPECT_EQ(order, QStringList({u"TBL_RECORD_HISTORY"_qs, u"TBL_MAP_NAME_STORE"_qs, u"TBL_SEARCHRESULTSSTORE"_qs,
                                  u"TBL_SEARCHRESULTS_USERFIELDS_STORE"_qs}));
    // Each table's columns are compared by name, declared type and pk flag, in declaration order,
    // against the parsed definitions.
    for (const auto& w : want) {
        const auto got = rows(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromLatin1(w.tbl)),
                              {QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("pk")});
        EXPECT_EQ(got, Cls(w.defs)) << w.tbl;
    }
    // The totals guard against a column added beside the listed ones; 16 is vGUID plus 8 vUserCol
    // plus 7 vReservedCol.
    EXPECT_EQ(rows(QStringLiteral("PRAGMA table_info(TBL_SEARCHRESULTSSTORE)"), {QStringLiteral("name")}).size(), 76);
    EXPECT_EQ(rows(QStringLiteral("PRAGMA table_info(TBL_SEARCHRESULTS_USERFIELDS_STORE)"), {QStringLiteral("name")}).size(), 16);
}

TEST_F(TlStr, ChkRecInTlDBAddsEachContactOnceAndKeepsNamesAsTyped)
{
    mkDb();
    // 150 characters, so with " Long" the joined name is 155 characters and must come back cut to
    // the column's 100.
    const QString lng(150, QLatin1Char('x'));
    const int r0 = add(Rw(QStringLiteral("Sean"), QStringLiteral("O'Brien"), QStringLiteral("sean@example.com"),
                          {{9, QStringLiteral("Interested")}, {20, QStringLiteral("Java \"Senior\"")}}));
    // With no first or last name the stored name is empty, and the spaces around the email are
    // expected trimmed away.
    const int r1 = add(Rw(QString(), QString(), QStringLiteral("  only@example.com ")));
    const int r2 = add(Rw(lng, QStringLiteral("Long"), QStringLiteral("long@example.com")));
    const int r3 = add(Rw(QStringLiteral("SEAN"), QStringLiteral("o'brien"), QStringLiteral("SEAN@example.com")));
    // The second pass must answer 1 again without adding rows, so ChkRecInTlDB both inserts a new
    // contact and accepts a known one.
    for (int pass = 0; pass < 2; ++pass)
        for (int r : {r0, r1, r2, r3}) EXPECT_EQ(st.ChkRecInTlDB(r), 1) << pass << r;
    const auto h = hstry();
    // r3 differs from r0 only in letter case, so four rows give three history entries, the first
    // keeping its spelling as typed.
    ASSERT_EQ(h.size(), 3);  // the same contact in other case is the same contact
    // A new entry takes its status from grid column 9 and its job category from column 20, has no
    // rejected keywords, "-1" for no comments row, and 0 for visited and transferred.
    EXPECT_EQ(h[0], QStringList({u"Sean O'Brien"_qs, u"sean@example.com"_qs, u"Interested"_qs, QString(), u"-1"_qs,
                                 u"Java \"Senior\""_qs, u"0"_qs, u"0"_qs, u"homeuResumesSeandoc"_qs}));
    EXPECT_EQ(h[1][0], QString());
    EXPECT_EQ(h[1][1], QStringLiteral("only@example.com"));
    EXPECT_EQ(h[2][0], (lng + QStringLiteral(" Long")).left(100));

    // A name of only a space with no email counts as empty: the row is refused and the reason
    // logged.
    const int empty = add(Rw(QStringLiteral(" "), QString(), QString()));
    EXPECT_EQ(st.ChkRecInTlDB(empty), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- ChkRecInTlDB -- Contact name and email is empty -- ")));
    // GtRwCnt() is one past the last valid index, so it is refused as too large; -1 is refused as
    // well, and none of these three adds history.
    EXPECT_EQ(st.ChkRecInTlDB(bus.rws->GtRwCnt()), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- ChkRecInTlDB -- Record Count is Greater -- ")));
    EXPECT_EQ(st.ChkRecInTlDB(-1), -1);
    EXPECT_EQ(hstry().size(), 3);
}

TEST_F(TlStr, ChkRecAlrdyVistdTellsKnownContactsAndRefusesBadRows)
{
    mkDb();
    const int known = add(Rw(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.org")));
    const int fresh = add(Rw(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("bob@x.org")));
    ASSERT_EQ(st.ChkRecInTlDB(known), 1);
    // 1 means the contact is in the history, 0 that it is not; -1 is kept for errors such as a row
    // out of range.
    EXPECT_EQ(st.ChkRecAlrdyVistd(known), 1);
    EXPECT_EQ(st.ChkRecAlrdyVistd(fresh), 0);
    EXPECT_EQ(st.ChkRecAlrdyVistd(bus.rws->GtRwCnt()), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- ChkRecAlrdyVistd -- Invalid row no -- ")));
    EXPECT_EQ(st.UpdRecrtStsInTlDb(bus.rws->GtRwCnt()), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- UpdRecrtStsInTlDb -- Record Count is Greater -- ")));
    EXPECT_EQ(hstry().size(), 1);
    // With the fake grid's table withheld, each method answers -1 and logs that the grid could not
    // be reached, instead of reading a row.
    bus.noTbl = true;
    EXPECT_EQ(st.ChkRecAlrdyVistd(known), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- ChkRecAlrdyVistd -- Could Not get Grid db Pointer -- ")));
    EXPECT_EQ(st.ChkRecInTlDB(known), -1);
    EXPECT_EQ(st.UpdRecrtStsInTlDb(known), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- UpdRecrtStsInTlDb -- Could Not get Grid db Pointer -- ")));
}

TEST_F(TlStr, AnUpdateInsertsWhenNeededAndTheHistoryComesBackIntoANewRow)
{
    mkDb();
    // The text already names both hits, so the saved rejected keywords equal it with only the
    // trailing space trimmed.
    const QString kwds = QStringLiteral("java (3), sql (2), ");
    QStringList r = Rw(QStringLiteral("Mary"), QStringLiteral("D'Souza"), QStringLiteral("mary@x.org"),
                       {{1, QStringLiteral("1")},
                        {4, QStringLiteral("1")},
                        {9, kRjctd},
                        {20, QStringLiteral("Developer")},
                        {21, kwds},
                        {48, QStringLiteral("Contacts \"A\"")},
                        {59, QStringLiteral("vCard")},
                        {68, QStringLiteral("3")},
                        {70, QStringLiteral("2")}});
    const int row = add(r);
    // A comment for this row makes the save store it, so nCommentsMailDbRowNo is expected to
    // differ from the "-1" of a row without one.
    bus.cmnts[row] = QStringLiteral("Called twice; said \"later\".");
    ASSERT_EQ(st.UpdRecrtStsInTlDb(row), 1);
    auto h = hstry();
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][2], kRjctd);
    EXPECT_EQ(h[0][3], kwds.trimmed());  // every hit is already named: nothing added
    EXPECT_EQ(h[0][5], QStringLiteral("Developer"));
    // Both flags come from columns 1 and 4, set to "1" above.
    EXPECT_EQ(h[0][6], QStringLiteral("1"));
    EXPECT_EQ(h[0][7], QStringLiteral("1"));
    EXPECT_NE(h[0][4], QStringLiteral("-1"));

    // A new row of the same contact, as the worker builds it.
    QStringList nw = Rw(QStringLiteral(" mary"), QStringLiteral("d'souza "), QStringLiteral("MARY@x.org"));
    QString cmnts;
    // On a match the saved status, visited flag, job category, keywords and columns 48 and 59 are
    // copied into the row's cells and the comment handed back, so a new grid row starts with what
    // was saved.
    ASSERT_EQ(st.ChkRecAlrdyVstNUpd(nw, cmnts), 1);
    EXPECT_EQ(nw[1], QStringLiteral("1"));
    EXPECT_EQ(nw[9], kRjctd);
    EXPECT_EQ(nw[20], QStringLiteral("Developer"));
    EXPECT_EQ(nw[21], kwds.trimmed());
    EXPECT_EQ(nw[48], QStringLiteral("Contacts \"A\""));
    EXPECT_EQ(nw[59], QStringLiteral("vCard"));
    EXPECT_EQ(cmnts, QStringLiteral("Called twice; said \"later\"."));
    QString c2;
    // GtCmntsFrmHstry reads the same comment on its own and must agree with the one
    // ChkRecAlrdyVstNUpd gave.
    EXPECT_EQ(st.GtCmntsFrmHstry(nw, c2), 1);
    EXPECT_EQ(c2, cmnts);

    // The keyword text kept never passes 254 characters, and repeated saves keep quotes as they are.
    bus.rws->StClVal(row, 21, QString(400, QLatin1Char('k')) + QStringLiteral(" (1), "));
    ASSERT_EQ(st.UpdRecrtStsInTlDb(row), 1);
    // Saved twice, so an apostrophe altered on each write would show in the name after the second
    // save.
    ASSERT_EQ(st.UpdRecrtStsInTlDb(row), 1);
    h = hstry();
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][3].size(), CTlStrAcc::kKwdMx);
    EXPECT_EQ(h[0][0], QStringLiteral("Mary D'Souza"));

    // For an unknown or blank contact both lookups answer -1 and leave the row and the out text
    // exactly as they were.
    QStringList unknown = Rw(QStringLiteral("Nobody"), QStringLiteral("Here"), QStringLiteral("n@x.org"));
    const QStringList before = unknown;
    QString none = QStringLiteral("kept");
    EXPECT_EQ(st.ChkRecAlrdyVstNUpd(unknown, none), -1);
    EXPECT_EQ(unknown, before);
    EXPECT_EQ(none, QStringLiteral("kept"));
    EXPECT_EQ(st.GtCmntsFrmHstry(unknown, none), -1);
    QStringList blank = Rw(QString(), QString(), QString());
    EXPECT_EQ(st.ChkRecAlrdyVstNUpd(blank, none), -1);
    EXPECT_EQ(st.GtCmntsFrmHstry(blank, none), -1);
}

TEST_F(TlStr, NeverShowIsTheOnlyStatusThatHidesAContact)
{
    mkDb();
    const int nvr = add(Rw(QStringLiteral("Al"), QStringLiteral("Never"), QStringLiteral("al@x.org"),
                           {{9, kNvrShw}, {21, QStringLiteral("java (1), ")}}));
    const int rej = add(Rw(QStringLiteral("Bo"), QStringLiteral("Rejected"), QStringLiteral("bo@x.org"), {{9, kRjctd}}));
    ASSERT_EQ(st.UpdRecrtStsInTlDb(nvr), 1);
    ASSERT_EQ(st.UpdRecrtStsInTlDb(rej), 1);
    QString kwds;
    QString pth;
    // The lookup trims and ignores the case of all three parts; kwds comes back trimmed and pth is
    // the full path from column 37, not the truncated one.
    EXPECT_EQ(st.ChkRecNvrShw(QStringLiteral(" al"), QStringLiteral("NEVER "), QStringLiteral(" al@x.org"), kwds, pth), 1);
    EXPECT_EQ(kwds, QStringLiteral("java (1),"));
    EXPECT_EQ(pth, QStringLiteral("/home/u/Resumes/Al.doc"));
    // A saved contact with any other status, an unknown contact and an empty one all answer -1.
    EXPECT_EQ(st.ChkRecNvrShw(QStringLiteral("Bo"), QStringLiteral("Rejected"), QStringLiteral("bo@x.org"), kwds, pth), -1);
    EXPECT_EQ(st.ChkRecNvrShw(QStringLiteral("Cy"), QStringLiteral("Unknown"), QStringLiteral("cy@x.org"), kwds, pth), -1);
    EXPECT_EQ(st.ChkRecNvrShw(QString(), QString(), QStringLiteral(" "), kwds, pth), -1);
}

TEST_F(TlStr, UpdHstryTblWritesEveryRowButAddsNone)
{
    mkDb();
    const int a = add(Rw(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.org")));
    // A row with empty name and email is skipped rather than failing the whole pass.
    add(Rw(QString(), QString(), QString()));  // skipped
    const int c = add(Rw(QStringLiteral("Cal"), QStringLiteral("Poe"), QStringLiteral("cal@x.org")));
    ASSERT_EQ(st.ChkRecInTlDB(a), 1);
    bus.rws->StClVal(a, 9, QStringLiteral("Interested"));
    bus.rws->StClVal(c, 9, QStringLiteral("Interested"));
    // Only a, already in the history, is updated; c was never added and gets no row, so this pass
    // updates but never inserts.
    EXPECT_EQ(st.UpdHstryTbl(), 1);
    const auto h = hstry();
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][2], QStringLiteral("Interested"));

    QDir().mkpath(dir.path() + QStringLiteral("/e"));
    // A bus over an empty folder has no rows, so UpdHstryTbl answers -1 and logs the zero count.
    FakeBus emptyBus{dir.path() + QStringLiteral("/e")};
    st.StBusSvc(&emptyBus);
    EXPECT_EQ(st.UpdHstryTbl(), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- UpdHstryTbl -- Record Count is Zero -- ")));
}

TEST_F(TlStr, GtKwdMtchdAddsOnlyHitsTheTextDoesNotName)
{
    // Keyword column ids: java 69, c++ 70, sql 71; their hit counts stand in row columns 68 to 70.
    const int row = add(Rw(QStringLiteral("K"), QStringLiteral("W"), QString(), {{68, QStringLiteral("3")}, {70, QStringLiteral("2")}}));
    const int none = add(Rw(QStringLiteral("N"), QStringLiteral("H"), QString(), {{69, QStringLiteral("0")}}));
    // Each hit the text does not name is appended followed by this separator.
    const QString sep(QChar(0xBB));
    // Empty text gives java then sql, each followed by the separator; "java (3), " already names
    // java, so only sql is added; naming both adds nothing; a text naming sql before the separator
    // leaves only java.
    const struct {
        QString txt;
        QString want;
    } cases[] = {
        {QString(), QStringLiteral("java") + sep + QStringLiteral("sql") + sep},
        {QStringLiteral("java (3), "), QStringLiteral("sql") + sep},
        {QStringLiteral("java (3), sql (2), "), QString()},
        {QStringLiteral("sql") + sep + QStringLiteral("tail"), QStringLiteral("java") + sep},
    };
    for (const auto& c : cases) EXPECT_EQ(st.GtKwdMtchd(row, c.txt), c.want) << c.txt.toStdString();
    // A count of "0" is not a hit either, so nothing is added.
    EXPECT_EQ(st.GtKwdMtchd(none, QString()), QString());
    bus.noTbl = true;
    // Without the grid's table the answer is empty and the reason is logged.
    EXPECT_EQ(st.GtKwdMtchd(row, QString()), QString());
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- GtKwdMtchd -- Could Not Get One of The Grid Store Pointers -- ")));
}

TEST_F(TlStr, WithoutADatabaseEveryOperationGivesItsFailureValue)
{
    // No mkDb here, so no store file exists for any of the calls below.
    const int row = add(Rw(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.org")));
    QStringList r = Rw(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.org"));
    QString out;
    QString out2;
    // OpnTlStr answers 0 when there is no file, ClsTlStr 0 when nothing is open.
    EXPECT_EQ(st.OpnTlStr(), 0);
    EXPECT_EQ(st.ClsTlStr(), 0);
    EXPECT_EQ(st.ChkRecInTlDB(row), -1);
    EXPECT_EQ(st.ChkRecAlrdyVistd(row), -1);
    EXPECT_EQ(st.ChkRecAlrdyVstNUpd(r, out), -1);
    EXPECT_EQ(st.UpdRecrtStsInTlDb(row), -1);
    EXPECT_EQ(st.UpdHstryTbl(), -1);
    EXPECT_EQ(st.ChkRecNvrShw(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), out, out2), -1);
    // GtCmntsFrmHstry answers 0 here where every other operation answers -1, and logs its own
    // temp-open failure.
    EXPECT_EQ(st.GtCmntsFrmHstry(r, out), 0);
    EXPECT_EQ(st.SaveSearchResultsInDB(QStringLiteral("n"), QString(), QString(), nullptr), -1);
    EXPECT_EQ(st.UpdSvdSrchResDesc(QStringLiteral("n"), QString()), -1);
    const QString l = lg();
    for (const char* ln : {" -- ChkRecInTlDB -- Could Not Open TL STore -- ", " -- ChkRecAlrdyVistd -- Could Not Open TL STore -- ",
                           " -- UpdRecrtStsInTlDb -- Could Not Open TL STore -- ", " -- UpdHstryTbl -- Could Not Open TL STore -- ",
                           "Could Not Open TL STore", " -- GtCmntsFrmHstry -- Temp open db failed ( tl store db ) -- ",
                           "Could not Open the database -= SaveSearchResultsInDB"})
        EXPECT_TRUE(l.contains(QString::fromLatin1(ln))) << ln;
    // None of these failing calls creates the store file as a side effect.
    EXPECT_FALSE(QFile::exists(st.GtDbPth()));

    // A closed connection opens again on the next operation.
    mkDb();
    // After ClsTlStr answers 1 and the connection reports closed, the next operation reopens it by
    // itself.
    EXPECT_EQ(st.ChkRecInTlDB(row), 1);
    EXPECT_EQ(st.ClsTlStr(), 1);
    EXPECT_EQ(st.GtDbAcc().IsOpn(), 0);
    EXPECT_EQ(st.ChkRecAlrdyVistd(row), 1);
}

TEST_F(TlStr, SavingANewNameStoresItsRowAndRowsTogether)
{
    mkDb();
    // The spaces around the keyword text are expected trimmed in the stored vKeywords.
    StKwdStr(QStringLiteral("  java, sql  "));
    // The apostrophe and quotes must survive as the stored name and in the window title.
    const QString nme = QStringLiteral("Sean's \"best\" picks");
    // A date in this form is stored as the ISO text "2026-01-05T14:03:07".
    ASSERT_EQ(st.SaveSearchResultsInDB(nme, QStringLiteral("it's a test"), QStringLiteral("January 05,2026 14:03:07"), nullptr), 1);
    const auto m = rows(QStringLiteral("SELECT * FROM TBL_MAP_NAME_STORE"),
                        {QStringLiteral("vMapName"), QStringLiteral("vDescription"), QStringLiteral("dCreateDate"),
                         QStringLiteral("vGUID"), QStringLiteral("vKeywords")});
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0][0], nme);
    EXPECT_EQ(m[0][1], QStringLiteral("it's a test"));
    EXPECT_EQ(m[0][2], QStringLiteral("2026-01-05T14:03:07"));
    // A GUID generated for each save, so only its length is fixed; the writer must receive the
    // same value.
    EXPECT_EQ(m[0][3].size(), 36);
    EXPECT_EQ(m[0][4], QStringLiteral("java, sql"));
    EXPECT_EQ(svd.calls, QStringList{QStringLiteral("ins ") + m[0][3]});
    // A successful save makes this the current saved set everywhere: saved name, window title,
    // bus, modified flag cleared; a new name asks no question.
    EXPECT_EQ(GtSvdSrchResNme(), nme);
    EXPECT_EQ(wnd.ttl, nme);
    EXPECT_EQ(bus.svdNme, nme);
    EXPECT_EQ(st.GtSvdResMdfdFlg(), 0);
    EXPECT_EQ(wnd.asked, 0);
    {
        CDbAcc& db = st.GtDbAcc();
        // Holds the connection's lock across the query and the reads from its row.
        auto lck = db.Lck();
        ASSERT_EQ(db.ExctQry(QStringLiteral("SELECT dCreateDate FROM TBL_MAP_NAME_STORE")), 1);
        ASSERT_EQ(db.MvNxt(), 1);
        QString d;
        db.GtDtTxt(QStringLiteral("dCreateDate"), d);
        // GtDtTxt renders the stored ISO date in this shorter display form.
        EXPECT_EQ(d, QStringLiteral("Jan 05, 2026 14:03:07"));
    }

    // The rows could not be written: nothing of the set stays and the save is not reported.
    svd.rc = -1;
    // Clears the current saved name so "other" is saved as a new set.
    StSvdSrchResNme(QString());
    EXPECT_EQ(st.SaveSearchResultsInDB(QStringLiteral("other"), QString(), QString(), nullptr), -1);
    // Both counts stay at 1: the new map row and the writer's marker are both undone.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vMapName")}).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("vGUID")}).size(), 1);
    // A failed save leaves no current saved name behind.
    EXPECT_EQ(GtSvdSrchResNme(), QString());
}

TEST_F(TlStr, ReplacingANameAsksAndRewritesTheRowsOrChangesNothing)
{
    mkDb();
    ASSERT_EQ(st.SaveSearchResultsInDB(QStringLiteral("Set"), QStringLiteral("old"), QString(), nullptr), 1);
    svd.calls.clear();
    const auto desc = [&] { return rows(QStringLiteral("SELECT vDescription FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vDescription")}); };
    const auto nRws = [&] { return rows(QStringLiteral("SELECT vGUID FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("vGUID")}).size(); };

    wnd.answer = 0;  // No
    // "SET" differs from "Set" only in case, so it counts as the same name and the window asks;
    // answering No changes nothing and the writer is never called.
    EXPECT_EQ(st.SaveSearchResultsInDB(QStringLiteral("SET"), QStringLiteral("new"), QString(), nullptr), -1);
    EXPECT_EQ(wnd.asked, 1);
    EXPECT_EQ(desc(), QList<QStringList>{{QStringLiteral("old")}});
    EXPECT_TRUE(svd.calls.isEmpty());

    wnd.answer = 1;  // Yes, but the rows cannot be rewritten
    svd.rc = -1;
    // Yes with a failing writer: the description stays "old" and the update's marker is undone, so
    // still one row.
    EXPECT_EQ(st.SaveSearchResultsInDB(QStringLiteral("Set"), QStringLiteral("new"), QString(), nullptr), -1);
    EXPECT_EQ(desc(), QList<QStringList>{{QStringLiteral("old")}});
    EXPECT_EQ(nRws(), 1);

    svd.rc = 1;
    StSvdSrchResNme(QString());
    // With a working writer the description changes, the writer is told the name to update, and
    // its marker adds a second row while the map keeps one row for the name.
    EXPECT_EQ(st.SaveSearchResultsInDB(QStringLiteral("Set"), QStringLiteral("new"), QString(), nullptr), 1);
    EXPECT_EQ(desc(), QList<QStringList>{{QStringLiteral("new")}});
    EXPECT_EQ(svd.calls.last(), QStringLiteral("upd Set"));
    EXPECT_EQ(nRws(), 2);
    EXPECT_EQ(GtSvdSrchResNme(), QStringLiteral("Set"));
    EXPECT_EQ(rows(QStringLiteral("SELECT vMapName FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vMapName")}).size(), 1);

    // Without the saved-set writer nothing is reported as saved.
    st.StSvdRsSvc(nullptr);
    EXPECT_EQ(st.SaveSearchResultsInDB(QStringLiteral("Fresh"), QString(), QString(), nullptr), -1);
    EXPECT_EQ(rows(QStringLiteral("SELECT vMapName FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vMapName")}).size(), 1);
}

TEST_F(TlStr, TheWorkerAndTheWindowsShareTheStoreSafely)
{
    mkDb();
    constexpr int kCntcts = 12;
    constexpr int kRnds = 40;
    // Every third contact (0, 3, 6 and 9) is saved as Never Show, the rest as Interested.
    for (int i = 0; i < kCntcts; ++i)
        add(Rw(QStringLiteral("First%1").arg(i), QStringLiteral("O'Last"), QStringLiteral("c%1@x.org").arg(i),
               {{9, i % 3 == 0 ? kNvrShw : QStringLiteral("Interested")}}));
    std::atomic<int> bad{0};
    // The worker spins until go is set, so both threads run their loops at the same time.
    std::atomic<bool> go{false};
    // The worker looks up the history for each new row, as processing does.
    std::thread wrk([&] {
        while (!go) std::this_thread::yield();
        for (int n = 0; n < kRnds; ++n)
            for (int i = 0; i < kCntcts; ++i) {
                QStringList r = Rw(QStringLiteral("First%1").arg(i), QStringLiteral("O'Last"), QStringLiteral("c%1@x.org").arg(i));
                QString cmnts;
                QString kwds;
                QString pth;
                const int a = st.ChkRecAlrdyVstNUpd(r, cmnts);
                const int b = st.ChkRecNvrShw(r[10], r[11], r[12], kwds, pth);
                const int c = st.GtCmntsFrmHstry(r, cmnts);
                // Each lookup may find or miss its contact depending on timing, so only answers
                // other than 1 and -1 count as bad.
                if ((a != 1 && a != -1) || (b != 1 && b != -1) || (c != 1 && c != -1)) ++bad;
                // A contact that is found must carry one of the two statuses written; any other
                // value counts as bad.
                if (a == 1 && r[9] != QStringLiteral("Interested") && r[9] != kNvrShw) ++bad;
            }
    });
    // The windows change rows meanwhile.
    go = true;
    for (int n = 0; n < kRnds; ++n)
        for (int i = 0; i < kCntcts; ++i) {
            // i is used as the grid row, as the twelve rows are the only ones added; each round
            // gives every row a new comment.
            bus.cmnts[i] = QStringLiteral("round %1").arg(n);
            if (st.UpdRecrtStsInTlDb(i) != 1) ++bad;
            if (st.ChkRecInTlDB(i) != 1) ++bad;
        }
    wrk.join();
    EXPECT_EQ(bad.load(), 0);
    const auto h = hstry();
    // Repeated saves and adds from both threads still leave one history row per contact.
    EXPECT_EQ(h.size(), kCntcts);
    QString kwds;
    QString pth;
    EXPECT_EQ(st.ChkRecNvrShw(QStringLiteral("First0"), QStringLiteral("O'Last"), QStringLiteral("c0@x.org"), kwds, pth), 1);
    QStringList r = Rw(QStringLiteral("First1"), QStringLiteral("O'Last"), QStringLiteral("c1@x.org"));
    QString cmnts;
    EXPECT_EQ(st.ChkRecAlrdyVstNUpd(r, cmnts), 1);
    // After join, the last round's comment is the one saved.
    EXPECT_EQ(cmnts, QStringLiteral("round %1").arg(kRnds - 1));
}

TEST(TlStrWrkDir, TheApplicationsStoreLivesInTheWorkingFolder)
{
    // Runs without the fixture, on the application-wide store; the path is built by concatenation,
    // so the folder text ends with its separator.
    const QString wrk = GtUtls()->GtWrkDir();
    // Removed first so TlStrDbExsts starts at 0.
    QFile::remove(wrk + QStringLiteral("TlStore.mdb"));
    EXPECT_EQ(TlStrDbExsts(), 0);
    CTlStrAcc* st = GtTlStrAccPtr();
    ASSERT_NE(st, nullptr);
    // Repeated calls return the same object.
    EXPECT_EQ(GtTlStrAccPtr(), st);
    EXPECT_EQ(st->GtDbPth(), wrk + QStringLiteral("TlStore.mdb"));
    // Getting the object creates these two files beside the store.
    EXPECT_TRUE(QFile::exists(wrk + QStringLiteral("TlStoreMailDB.eoc")));
    EXPECT_TRUE(QFile::exists(wrk + QStringLiteral("TlStoreMailDB.ebx")));
    EXPECT_EQ(st->ChkNCrtTlStrDb(), 1);
    EXPECT_EQ(TlStrDbExsts(), 1);
    EXPECT_EQ(st->OpnTlStr(), 1);
    // Deletes the object, not the file: the store still exists and the next GtTlStrAccPtr builds a
    // new object, deleted again at the end.
    DelTlStrAccPtr();
    // The store and the history outlive the object.
    EXPECT_EQ(TlStrDbExsts(), 1);
    EXPECT_NE(GtTlStrAccPtr(), nullptr);
    DelTlStrAccPtr();
}

// A contact is the same person whatever the case of any letter of the name, accented ones
// included.
TEST_F(TlStr, ContactsDifferingOnlyInTheCaseOfAccentedLettersAreOne)
{
    mkDb();
    const int r0 = add(Rw(u"José"_qs, u"Núñez"_qs, u"jose@example.es"_qs));
    const int r1 = add(Rw(u"JOSÉ"_qs, u"NÚÑEZ"_qs, u"JOSE@EXAMPLE.ES"_qs));
    const int r2 = add(Rw(u"Ölçer"_qs, u"Šahin"_qs, QString()));
    const int r3 = add(Rw(u"ölçer"_qs, u"šahin"_qs, QString()));
    for (int r : {r0, r1, r2, r3}) EXPECT_EQ(st.ChkRecInTlDB(r), 1) << r;
    const auto h = hstry();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0][0], u"José Núñez"_qs);
    EXPECT_EQ(h[1][0], u"Ölçer Šahin"_qs);
    // TLNOCASE folds the case of accented letters too, and ß matches itself.
    EXPECT_EQ(rows(QStringLiteral("SELECT 1 AS v WHERE ? = ? COLLATE TLNOCASE"), {QStringLiteral("v")},
                   {u"ÉÀÇ ß"_qs, u"éàç ß"_qs})
                  .size(),
              1);
    // It folds case only: an accented letter never matches its plain one.
    EXPECT_TRUE(rows(QStringLiteral("SELECT 1 AS v WHERE ? = ? COLLATE TLNOCASE"), {QStringLiteral("v")},
                     {u"é"_qs, u"e"_qs})
                    .isEmpty());
}

// A store made while its tables declared SQLite's NOCASE: its tables take the store's own
// text order at the next opening with every row kept; a table that cannot (two map names
// that differ only in an accented letter's case) stays as it was and the store still opens.
TEST_F(TlStr, AStoreOfTheFormerTextOrderOpensAndTakesTheNewOne)
{
    // The same steps run on a plain old store and on one whose map names clash under the new
    // order.
    for (const bool clash : {false, true}) {
        SCOPED_TRACE(clash ? "map names that clash" : "plain");
        st.ClsTlStr();
        QFile::remove(st.GtDbPth());
        {
            // old writes the store as earlier versions did, with NOCASE in place of TLNOCASE, and
            // closes when this scope ends, before the store opens the file.
            CDbAcc old;
            ASSERT_EQ(old.CrtDb(st.GtDbPth()), 1);
            ASSERT_EQ(old.OpnDb(st.GtDbPth()), 1);
            for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(),
                                    &CTlStrSchm::SrchRsltsUsrFlds()})
                ASSERT_EQ(old.ExecuteDDL(t->CrtSql().replace(QStringLiteral("TLNOCASE"), QStringLiteral("NOCASE"))), 1);
            ASSERT_EQ(old.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail, nVisited) "
                                                    "VALUES (?, ?, 1)"),
                                     {u"José Núñez"_qs, u"jose@example.es"_qs}),
                      1);
            // Día and DÍA differ under NOCASE, which folds only ASCII letters, but are equal under
            // TLNOCASE, so the map table's primary key could not be rebuilt.
            for (const QString& nme : clash ? QStringList{u"Día"_qs, u"DÍA"_qs} : QStringList{u"Día"_qs})
                ASSERT_EQ(old.ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES (?, 'g')"), {nme}), 1);
        }
        ASSERT_EQ(st.OpnTlStr(), 1);
        auto sqlOf = [&](const char* tbl) {
            const auto r = rows(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = ?"), {QStringLiteral("sql")},
                                {QString::fromLatin1(tbl)});
            return r.isEmpty() ? QString() : r[0][0];
        };
        for (const char* tbl : {"TBL_RECORD_HISTORY", "TBL_SEARCHRESULTSSTORE", "TBL_SEARCHRESULTS_USERFIELDS_STORE"}) {
            EXPECT_TRUE(sqlOf(tbl).contains(QStringLiteral("COLLATE TLNOCASE"))) << tbl;
            EXPECT_FALSE(sqlOf(tbl).contains(QStringLiteral("COLLATE NOCASE"))) << tbl;
        }
        // Only in the clash case does the map table keep NOCASE, and then both its rows stay.
        EXPECT_EQ(sqlOf("TBL_MAP_NAME_STORE").contains(QStringLiteral("COLLATE NOCASE")), clash);
        EXPECT_EQ(rows(QStringLiteral("SELECT vMapName FROM TBL_MAP_NAME_STORE"), {QStringLiteral("vMapName")}).size(),
                  clash ? 2 : 1);
        ASSERT_EQ(hstry().size(), 1);
        EXPECT_EQ(hstry()[0][6], u"1"_qs);
        // The old history row is found under TLNOCASE by its upper-case form, so nothing is added.
        EXPECT_EQ(st.ChkRecInTlDB(add(Rw(u"JOSÉ"_qs, u"NÚÑEZ"_qs, u"jose@EXAMPLE.es"_qs))), 1);
        EXPECT_EQ(hstry().size(), 1);
        // The declarations changed in place, each index built again in the new order.
        EXPECT_EQ(CDbAcc::ChkIntgrty(st.GtDbPth()), 1);
        // DÍA is found once either way: by its own row under NOCASE when clashing, by Día under
        // TLNOCASE otherwise.
        EXPECT_EQ(rows(QStringLiteral("SELECT vMapName FROM TBL_MAP_NAME_STORE WHERE vMapName = ?"), {QStringLiteral("vMapName")},
                       {u"DÍA"_qs})
                      .size(),
                  clash ? 1 : 1);
        // The next opening finds nothing left to do: a table that cannot take the order is
        // known by a sort of its key, never by a rebuilt index that fails again.
        st.ClsTlStr();
        // The second opening must log nothing after this point.
        const qsizetype lgAt = lg().size();
        ASSERT_EQ(st.OpnTlStr(), 1);
        EXPECT_EQ(hstry().size(), 1);
        EXPECT_EQ(lg().mid(lgAt), QString());
    }
}

// Brought to the current form whole or not at all, as the settings import does with an
// archived store: where a key's names clash under the store's order, no table changes (found
// before any index is rebuilt) and the reason names both; otherwise every table takes the
// order and a second pass changes nothing.
TEST_F(TlStr, PreparingAStoreWholeChangesNothingWhereItsNamesClash)
{
    for (const bool clash : {true, false}) {
        SCOPED_TRACE(clash ? "map names that clash" : "plain");
        st.ClsTlStr();
        QFile::remove(st.GtDbPth());
        CDbAcc db;
        ASSERT_EQ(db.CrtDb(st.GtDbPth()), 1);
        ASSERT_EQ(db.OpnDb(st.GtDbPth()), 1);
        for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(), &CTlStrSchm::SrchRsltsUsrFlds()})
            ASSERT_EQ(db.ExecuteDDL(t->CrtSql().replace(QStringLiteral("TLNOCASE"), QStringLiteral("NOCASE"))), 1);
        ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_RECORD_HISTORY (vContactName) VALUES ('Ana')")), 1);
        // Émile and émile differ under NOCASE but are equal under the store's order.
        for (const QString& nme : clash ? QStringList{u"Émile"_qs, u"émile"_qs} : QStringList{u"Émile"_qs})
            ASSERT_EQ(db.ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES (?, 'g')"), {nme}), 1);
        // Each schema object's name and SQL, sorted by name, so a snapshot before and after can be
        // compared.
        const auto schm = [&] {
            auto lk = db.Lck();
            QStringList out;
            if (db.ExctQry(QStringLiteral("SELECT name, sql FROM sqlite_schema ORDER BY name")) == 1)
                while (db.MvNxt() == 1) out << db.GtStr(QStringLiteral("name")) + QLatin1Char(':') + db.GtStr(QStringLiteral("sql"));
            return out;
        };
        const QStringList bfr = schm();
        QString why;
        // Answers false on a clash and true otherwise.
        EXPECT_EQ(CTlStrAcc::PrpCurFrm(db, &why, true), !clash);
        if (clash) {
            // On a clash no object changes, and why quotes both clashing values.
            EXPECT_EQ(schm(), bfr);
            EXPECT_TRUE(why.contains(u"\"Émile\""_qs) && why.contains(u"\"émile\""_qs)) << why.toStdString();
            continue;
        }
        EXPECT_EQ(why, QString());
        const QStringList aftr = schm();
        EXPECT_FALSE(aftr.join(QLatin1Char('\n')).contains(QStringLiteral("COLLATE NOCASE")));
        EXPECT_TRUE(aftr.join(QLatin1Char('\n')).contains(QStringLiteral("IDX_RECORD_HISTORY_CONTACT")));
        // A second call succeeds and leaves the schema exactly as the first left it.
        EXPECT_TRUE(CTlStrAcc::PrpCurFrm(db, &why, true));
        EXPECT_EQ(schm(), aftr);
    }
}

// Each grabbed record looks its contact up in the history, and each saved row updates it:
// with the contact index neither scans the table, in a fresh store and in one made before it.
TEST_F(TlStr, ContactLookUpsAndUpdatesUseTheHistoryIndex)
{
    // Joins the detail lines of sql's query plan; "a" and "b" fill its two parameters.
    const auto plan = [&](const QString& sql) {
        QStringList d;
        for (const QStringList& r : rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {QStringLiteral("detail")}, {u"a"_qs, u"b"_qs}))
            d << r.value(0);
        return d.join(QLatin1Char('|'));
    };
    const QString byCntct = QStringLiteral("WHERE vContactName = ? AND vContactEmail = ?");
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old ? "a store made without the index" : "a fresh store");
        st.ClsTlStr();
        QFile::remove(st.GtDbPth());
        if (old) {
            CDbAcc db;
            ASSERT_EQ(db.CrtDb(st.GtDbPth()), 1);
            ASSERT_EQ(db.OpnDb(st.GtDbPth()), 1);
            // Only the history table and no index, like a store made before the index existed.
            ASSERT_EQ(db.ExecuteDDL(CTlStrSchm::RecHstry().CrtSql()), 1);
        } else {
            mkDb();
        }
        // Opening must add the index to the old store.
        ASSERT_EQ(st.OpnTlStr(), 1);
        for (const QString& sql : {QStringLiteral("SELECT * FROM TBL_RECORD_HISTORY ") + byCntct,
                                   QStringLiteral("SELECT Count(*) AS TOTALCOUNT FROM TBL_RECORD_HISTORY ") + byCntct,
                                   QStringLiteral("UPDATE TBL_RECORD_HISTORY SET nVisited = 1 ") + byCntct}) {
            SCOPED_TRACE(sql.toStdString());
            // Each of the three statements must use the index rather than scan the table.
            EXPECT_TRUE(plan(sql).contains(QStringLiteral("INDEX IDX_RECORD_HISTORY_CONTACT"))) << plan(sql).toStdString();
        }
    }
    // The index keeps the columns' text order: a contact typed in other case is still one.
    const int r0 = add(Rw(u"José"_qs, u"Núñez"_qs, u"jose@example.es"_qs));
    const int r1 = add(Rw(u"JOSÉ"_qs, u"NÚÑEZ"_qs, u"JOSE@EXAMPLE.ES"_qs));
    for (int r : {r0, r1}) EXPECT_EQ(st.ChkRecInTlDB(r), 1);
    EXPECT_EQ(hstry().size(), 1);
}

// Earlier versions built the contact index in the order of the whole texts, where a mark at a
// text's start (a name taken from a text file that begins with one) is no character: such a
// store passes the integrity check an import makes, and the contact is found by its name
// without the mark (grid rows cannot hold one), not added again.
TEST_F(TlStr, AStoreOfEarlierVersionsWithAMarkBeforeANameIsSoundAndFindsThatContact)
{
    mkDb();
    ASSERT_EQ(st.OpnTlStr(), 1);  // with the contact index
    st.ClsTlStr();
    const QString p = st.GtDbPth();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(p).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Closes the handle at the end of this scope, also when an ASSERT returns early, so the
        // store opens the file alone afterwards.
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> own(raw, &sqlite3_close_v2);
        // Rows written through this handle are indexed in the whole-text order under the kNoCsColl
        // name, as the earlier versions described above placed them.
        ASSERT_TRUE(tltest::useWholeTextOrder(raw, CDbAcc::kNoCsColl));
        // The mark goes before John Smith; the other names sort around it, so the index has
        // entries on both sides.
        for (const QString& n : {u"Aaron Abel"_qs, QChar(0xFEFF) + u"John Smith"_qs, u"Mary Jones"_qs, u"Zoe Zed"_qs}) {
            const QByteArray nme = n.toUtf8();
            const QByteArray eml = n.section(QLatin1Char(' '), -1).toLower().toUtf8() + "@x.org";
            sqlite3_stmt* ins = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO TBL_RECORD_HISTORY (vContactName, vContactEmail, nVisited, vTransferred, "
                                              "nCommentsMailDbRowNo) VALUES (?, ?, 0, 0, -1)", -1, &ins, nullptr), SQLITE_OK);
            sqlite3_bind_text(ins, 1, nme.constData(), int(nme.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, eml.constData(), int(eml.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(ins), SQLITE_DONE);
            sqlite3_finalize(ins);
        }
    }
    // The integrity check and the schema read an import makes must both pass on this store.
    EXPECT_EQ(CDbAcc::ChkIntgrty(p), 1);
    std::vector<CDbSchmObj> objs;
    EXPECT_EQ(CDbAcc::RdFrgnSchm(p, objs), 1);
    // "john" differs in case and lacks the mark, yet is found as visited and not added, so four
    // rows stay.
    const int r = add(Rw(u"john"_qs, u"Smith"_qs, u"smith@x.org"_qs));
    EXPECT_EQ(st.ChkRecAlrdyVistd(r), 1);
    EXPECT_EQ(st.ChkRecInTlDB(r), 1);
    EXPECT_EQ(hstry().size(), 4);
}

// A store from outside (a settings archive) is taken only with the store's own schema: as a
// fresh store has it, before and after its first opening, as stores of the former text order
// have it before and after their rebuild; and never with anything of its own beside it.
TEST_F(TlStr, OnlyTheStoresOwnSchemaPassesForIt)
{
    const QString p = st.GtDbPth();
    // Closes the store, then removes its file and the "-wal" and "-shm" files beside it.
    const auto fresh = [&] {
        st.ClsTlStr();
        QFile::remove(p);
        QFile::remove(p + QStringLiteral("-wal"));
        QFile::remove(p + QStringLiteral("-shm"));
    };
    // Writes a store as earlier versions did, NOCASE in place of TLNOCASE; clash adds two map
    // names that only the new order makes equal.
    const auto former = [&](bool clash) {
        fresh();
        CDbAcc old;
        ASSERT_EQ(old.CrtDb(p), 1);
        ASSERT_EQ(old.OpnDb(p), 1);
        for (const CDbTbl* t : {&CTlStrSchm::RecHstry(), &CTlStrSchm::MapNmeStr(), &CTlStrSchm::SrchRsltsStr(),
                                &CTlStrSchm::SrchRsltsUsrFlds()})
            ASSERT_EQ(old.ExecuteDDL(t->CrtSql().replace(QStringLiteral("TLNOCASE"), QStringLiteral("NOCASE"))), 1);
        for (const QString& nme : clash ? QStringList{u"Día"_qs, u"DÍA"_qs} : QStringList{u"Día"_qs})
            ASSERT_EQ(old.ExecuteDDL(QStringLiteral("INSERT INTO TBL_MAP_NAME_STORE (vMapName, vGUID) VALUES (?, 'g')"), {nme}), 1);
    };
    // Opens the store and runs one statement on it, for the cases that add something of their own.
    const auto ddl = [&](const QString& sql) {
        ASSERT_EQ(st.OpnTlStr(), 1);
        ASSERT_EQ(st.GtDbAcc().ExecuteDDL(sql), 1) << sql.toStdString();
    };
    const struct {
        const char* what;
        std::function<void()> mk;
        bool own;
    } rows[] = {
        {"fresh, never opened", [&] { fresh(); ASSERT_EQ(st.CrtTlStrDb(), 1); }, true},
        {"fresh, opened", [&] { fresh(); ASSERT_EQ(st.CrtTlStrDb(), 1); ASSERT_EQ(st.OpnTlStr(), 1); }, true},
        {"former text order", [&] { former(false); }, true},
        {"former text order, rebuilt", [&] { former(false); ASSERT_EQ(st.OpnTlStr(), 1); }, true},
        {"former text order, one table kept", [&] { former(true); ASSERT_EQ(st.OpnTlStr(), 1); }, true},
        {"a trigger", [&] { ddl(u"CREATE TRIGGER w AFTER INSERT ON TBL_RECORD_HISTORY BEGIN DELETE FROM TBL_MAP_NAME_STORE; END"_qs); }, false},
        {"a rebuilt table with a column less", [&] {
             former(false);
             ASSERT_EQ(st.OpnTlStr(), 1);
             ddl(u"ALTER TABLE TBL_SEARCHRESULTS_USERFIELDS_STORE DROP COLUMN vReservedCol7"_qs);
         }, false},
    };
    // Each case starts from a freshly created store that mk may replace; the store is closed
    // before its file is read from outside.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(fresh());
        ASSERT_EQ(st.CrtTlStrDb(), 1);
        ASSERT_NO_FATAL_FAILURE(r.mk());
        st.ClsTlStr();
        std::vector<CDbSchmObj> objs;
        ASSERT_EQ(CDbAcc::RdFrgnSchm(p, objs), 1);
        QString why;
        EXPECT_EQ(CTlStrSchm::IsOwnSchm(objs, &why), r.own) << why.toStdString();
        // why is empty exactly when the schema is accepted.
        EXPECT_EQ(why.isEmpty(), r.own);
    }
    // No database at all.
    fresh();
    // 8192 bytes that are not an SQLite file: reading their schema answers 0.
    ASSERT_TRUE(tltest::writeBytes(p, QByteArray(8192, 'z')));
    std::vector<CDbSchmObj> objs;
    EXPECT_EQ(CDbAcc::RdFrgnSchm(p, objs), 0);
}

// A column holds only what the program writes into it: texts in text columns, whole numbers in
// number columns, dates in date columns in the ISO 8601 forms QDateTime writes (local, UTC or
// with an offset; empty for a date it cannot write), or nothing. Anything else is refused
// before the integrity check, the reason naming the column; a long text in a number column is
// refused by its type alone, and a value past what any column holds without being read.
TEST_F(TlStr, AStoreFromOutsideWithAValueOfAnotherKindThanItsColumnIsRefused)
{
    // Start of every number-column reason; each case appends the column and the value's type.
    const QString num = u"a value other than a whole number in a number column, which this program never writes: "_qs;
    const QString dt = u"a text in a date column other than a date of the form yyyy-MM-ddTHH:mm:ss, which this program never writes: "
                        "TBL_MAP_NAME_STORE.dCreateDate, "_qs;
    // printf('%.*c', n, ch) yields n copies of ch; 1,048,577 is one past the 1,048,576 bytes the
    // reasons name. "'-1'" in an INT column is stored as an integer, so it is taken, and the empty
    // date is taken too.
    const struct {
        const char* what;
        const char* tbl;
        const char* cl;
        const char* val;  // as SQL
        QString why;      // empty: taken
    } rows[] = {
        {"a long text in a number column", "TBL_SEARCHRESULTSSTORE", "nExperience", "printf('%.*c', 1000000, 'x')",
         num + u"TBL_SEARCHRESULTSSTORE.nExperience, a value of type text"_qs},
        {"a fraction in a number column", "TBL_RECORD_HISTORY", "nVisited", "1.5", num + u"TBL_RECORD_HISTORY.nVisited, a value of type real"_qs},
        {"bytes in a number column", "TBL_SEARCHRESULTSSTORE", "nGoogleViewMailDbNo", "x'00ff'",
         num + u"TBL_SEARCHRESULTSSTORE.nGoogleViewMailDbNo, a value of type blob"_qs},
        {"a number given as text is stored as a number", "TBL_RECORD_HISTORY", "nCommentsMailDbRowNo", "'-1'", {}},
        {"a long text in a date column", "TBL_MAP_NAME_STORE", "dCreateDate", "printf('%.*c', 1000000, 'd')", dt + u"a text of 1,000,000 characters"_qs},
        {"a text past what any column holds, in a date column", "TBL_MAP_NAME_STORE", "dCreateDate", "printf('%.*c', 1048577, 'd')",
         u"a value of more than 1,048,576 bytes, which this program never writes: TBL_MAP_NAME_STORE"_qs},
        {"a text past what any column holds, in a number column", "TBL_RECORD_HISTORY", "nVisited", "printf('%.*c', 1048577, 'x')",
         num + u"TBL_RECORD_HISTORY.nVisited, a value of type text"_qs},
        {"a text past what any column holds, in a text column", "TBL_SEARCHRESULTSSTORE", "vUserCol8", "printf('%.*c', 1048577, 'u')",
         u"a value of more than 1,048,576 bytes, which this program never writes: TBL_SEARCHRESULTSSTORE"_qs},
        {"a date with a space for the T", "TBL_MAP_NAME_STORE", "dCreateDate", "'2026-01-05 14:03:07'", dt + u"a text of 19 characters"_qs},
        {"a date with its fractions of a second", "TBL_MAP_NAME_STORE", "dCreateDate", "'2026-01-05T14:03:07.250'", dt + u"a text of 23 characters"_qs},
        {"a number in a date column", "TBL_MAP_NAME_STORE", "dCreateDate", "20260105",
         u"a value other than a date in a date column, which this program never writes: TBL_MAP_NAME_STORE.dCreateDate, a value of type integer"_qs},
        {"a local date", "TBL_MAP_NAME_STORE", "dCreateDate", "'2026-01-05T14:03:07'", {}},
        {"a date in UTC", "TBL_MAP_NAME_STORE", "dCreateDate", "'2026-01-05T14:03:07Z'", {}},
        {"a date with its offset", "TBL_MAP_NAME_STORE", "dCreateDate", "'2026-01-05T14:03:07-05:30'", {}},
        {"a date QDateTime cannot write", "TBL_MAP_NAME_STORE", "dCreateDate", "''", {}},
        {"bytes in a text column", "TBL_MAP_NAME_STORE", "vDescription", "x'41'",
         u"a value other than a text in a text column, which this program never writes: TBL_MAP_NAME_STORE.vDescription, a value of type blob"_qs},
    };
    // Each case starts from a fresh store holding only that one value.
    for (const auto& r : rows) EXPECT_EQ(frgnWhy(r.tbl, r.cl, QLatin1String(r.val)).toStdString(), r.why.toStdString()) << r.what;
}

// The program cuts every text to its column's width, so a wider one is refused before the
// integrity check, whose cost such texts decide; the reason names the column and the length.
// Widths count characters, not bytes.
TEST_F(TlStr, AStoreFromOutsideWithATextWiderThanItsColumnIsRefused)
{
    // The first case has 100 characters that each take more than one byte in UTF-8, so it is taken
    // only because widths count characters.
    const struct {
        const char* what;
        const char* tbl;
        const char* cl;
        QString txt;
        QString why;  // empty: taken
    } rows[] = {
        {"a contact name as wide as its column, accented", "TBL_RECORD_HISTORY", "vContactName", QString(100, QChar(0xC9)), {}},
        {"a contact name one past", "TBL_RECORD_HISTORY", "vContactName", QString(101, QLatin1Char('n')),
         u"a text longer than its column, which this program never writes: TBL_RECORD_HISTORY.vContactName, 101 characters where it holds 100"_qs},
        {"a long keyword text", "TBL_RECORD_HISTORY", "vRejectedKeywords", QString(4096, QLatin1Char('k')),
         u"a text longer than its column, which this program never writes: TBL_RECORD_HISTORY.vRejectedKeywords, 4,096 characters where it holds 255"_qs},
        {"a saved set's name", "TBL_MAP_NAME_STORE", "vMapName", QString(3800, QLatin1Char('m')),
         u"a text longer than its column, which this program never writes: TBL_MAP_NAME_STORE.vMapName, 3,800 characters where it holds 100"_qs},
        {"a user caption", "TBL_SEARCHRESULTS_USERFIELDS_STORE", "vUserCol8", QString(21, QLatin1Char('u')),
         u"a text longer than its column, which this program never writes: TBL_SEARCHRESULTS_USERFIELDS_STORE.vUserCol8, 21 characters where it holds 20"_qs},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        int qrys = 0;
        // The text is bound as a parameter, never written into the SQL.
        EXPECT_EQ(frgnWhy(r.tbl, r.cl, u"?"_qs, {r.txt}, &qrys), r.why);
        // qrys is set only after IsOwnSchm passes, so 4 shows the schema was accepted and the
        // width queries were handed over before the text was judged.
        EXPECT_EQ(qrys, 4);
    }
}
