// Saved result sets: save, load, rewrite and delete through the store object, the change
// tracking of an open saved set, and a save killed half-way by another process.
#include "stores/CTlStrAcc.h"

#include "TestSupport.h"
#include "TlStrTest.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "stores/CTlStrSchm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using tlstrfake::FakeBus;
using tlstrfake::FakeWnd;

namespace {

// kSet is the default set name for save() and for the loads, restores and lookups that follow it.
const QString kSet = QStringLiteral("Set A");
constexpr int kJava = 68;  // keyword columns of the fake keyword data
constexpr int kCpp = 69;
constexpr int kSql = 70;

// The Open dialog's progress; Abort is pressed at the given step.
class FakePrgs : public CLdPrgsSvc {
public:
    void PstLdPrgs(int ttl) override { range = ttl; }
    void DsblNPstLdPrgs(int) override
    {
        // The step is counted before the compare, so abortAt 2 raises the shared abort flag on the
        // second row step. The default of -1 is never reached.
        if (++steps == abortAt) GlblSt::LdAbrtFlg = 1;
    }
    int range = 0;
    int steps = 0;
    int abortAt = -1;
};

class SvdRs : public tlstrfake::SavedSetsTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SavedSetsTest::SetUp());
        StKwdStr(QStringLiteral("java, c++"));
    }
    // Writes a small file per record number holding "java resume text" and returns its path. A row
    // whose path cell 37 names this file can be converted when loaded.
    QString resume(int recNo)
    {
        const QString p = dir.filePath(QStringLiteral("res%1.doc").arg(recNo));
        tltest::writeBytes(p, "java resume text");
        return p;
    }
    // A row with its own text in every stored column.
    QStringList mkRw(int recNo, const QString& pth)
    {
        QStringList r(CGrdDbStr::kFxdClCnt + 3);
        // Every fixed cell holds "c<column>-<record>", so any value read back shows where it came
        // from. The cells set below are the ones whose stored or loaded form differs from the text
        // written.
        for (int c = 0; c < CGrdDbStr::kFxdClCnt; ++c) r[c] = QStringLiteral("c%1-%2").arg(c).arg(recNo);
        r[0] = QString::number(recNo);
        r[3] = QStringLiteral("1");
        r[4] = QStringLiteral("1");
        // Number cells: " 42 " in column 8 is stored and read back as 42, blanks in column 17 as
        // 0, and "abc" in column 40 as 0.
        r[8] = QStringLiteral(" 42 ");
        r[17] = QStringLiteral("  ");
        // This text is 20 + 250 + 8 = 278 characters and is cut to 254. The cut keeps "java (3),
        // c++ (12), " and 234 x, so sql (5) is lost; the 9 in the java column is replaced by 3 on
        // load.
        r[21] = QStringLiteral("java (3), c++ (12), ") + QString(250, QLatin1Char('x')) + QStringLiteral(" sql (5)");
        r[37] = pth;
        r[40] = QStringLiteral("abc");
        r[kJava] = QStringLiteral("9");
        return r;
    }
    // Returns the index of the row just added, taken from GtLstRwIdx.
    int add(const QStringList& r)
    {
        bus.rws->AddRw(r);
        return bus.rws->GtLstRwIdx();
    }
    // Saves the current rows under the name with description "d", no creation date and no progress
    // object, and returns the save's code.
    int save(const QString& nme = kSet) { return st.SaveSearchResultsInDB(nme, QStringLiteral("d"), QString(), nullptr); }
    CGrdDbStr& cur() { return *bus.CurRws(); }
    QString cell(int rw, int cl) { return cur().GtClTxt(rw, cl); }
    int svdCnt(const QString& guid)
    {
        return int(rows(QStringLiteral("SELECT vGUID FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ?"), {QStringLiteral("vGUID")},
                        {guid})
                       .size());
    }
    // One number per stored row of the set: the number of that row's message in the mail store.
    QList<int> msgNos(const QString& guid)
    {
        QList<int> out;
        for (const QStringList& r : rows(QStringLiteral("SELECT nGoogleViewMailDbNo FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ?"),
                                         {QStringLiteral("nGoogleViewMailDbNo")}, {guid}))
            out << r.value(0).toInt();
        return out;
    }
    // Opens the mail store file on its own and counts its messages, to see which messages saves
    // and deletes leave behind.
    int liveMsgs()
    {
        CMlDbStr ml(dir.filePath(QStringLiteral("TlStoreMailDB")));
        return ml.GtMsgCnt();
    }
    // Adds an SQLite trigger that aborts any insert of the given record number into the result
    // table, so a save or rewrite fails partway. Tests drop tl_fail to let the next write succeed.
    void failInsertOf(int recNo)
    {
        ASSERT_EQ(st.GtDbAcc().ExecuteDDL(QStringLiteral("CREATE TRIGGER tl_fail BEFORE INSERT ON TBL_SEARCHRESULTSSTORE "
                                                         "WHEN NEW.nActualRecordNo = %1 BEGIN SELECT RAISE(ABORT, 'forced'); END")
                                              .arg(recNo)),
                  1);
    }
    // Saves rows 1..n (resumes present) and loads them into a new current set.
    void saveNLoad(int n)
    {
        for (int i = 1; i <= n; ++i) add(mkRw(i, resume(i)));
        ASSERT_EQ(save(), 1);
        ASSERT_EQ(st.LdSrchRes(kSet, nullptr), 1);
        ASSERT_EQ(cur().GtRwCnt(), n);
    }
};

}  // namespace

TEST(SvdClMp, EveryResultTableColumnHasItsRowColumn)
{
    // Table column -> row column it is written from and read back into (-1: none).
    const QList<QPair<QString, int>> want{
        {"vGUID", -1}, {"nActualRecordNo", 0}, {"vIsTransferred", 1}, {"vResumeChecked", 2}, {"vResumeVisited", 4},
        {"vPrefStateCityCol", 5}, {"vBlacklisted", 6}, {"vFileType", 7}, {"nCalRelPercent", 8}, {"vRankOfRecord", 9},
        {"vFirstName", 10}, {"vLastName", 11}, {"vCity", 13}, {"vState", 14}, {"vZip", 15}, {"vPhone1", 16},
        {"vEmail1", 12}, {"nExperience", 17}, {"vResumeAgeText", 18}, {"vJobOfRecord", 20}, {"vTwoLineText", 21},
        {"vAddress1", 22}, {"vAddress2", 23}, {"vCountry", 24}, {"vPhone2", 25}, {"vFax", 26}, {"vResumeShortPath", 27},
        {"vFileName", 36}, {"vCompletePath", 37}, {"vModifiedDate", 19}, {"vRecordTypes", 38}, {"vIsInterested", 39},
        {"nTotRelevanceCol", 40}, {"vModDateSortCol", 41}, {"vCell", 42}, {"vPager", 43}, {"vEmail2", 44}, {"vWeb", 46},
        {"vbIsParsed", 47}, {"vTransferedDestination", 48}, {"vEmailBody", 49}, {"vActualBodyPath", 50},
        {"vAttachments", 51}, {"vAttachmentCnt", 52}, {"vKeywordsFoundin", 53}, {"vParseFileNames", 54},
        {"vEmailSubject", 55}, {"vMailDataCCList", 56}, {"vMailDataToList", 57}, {"vMailFromList", 58},
        {"vEpnNameCol", 59}, {"vEmailMsgIdCol", 60}, {"vMailDbRowNo", 61}, {"vActualParseFilePath", 62},
        {"vConvertedFilePath", 63}, {"vGooglePageNo", 65}, {"vGoogleOrigPath", 66}, {"nGoogleViewMailDbNo", -1},
        {"vUserCol1", 28}, {"vUserCol2", 29}, {"vUserCol3", 30}, {"vUserCol4", 31}, {"vUserCol5", 32},
        {"vUserCol6", 33}, {"vUserCol7", 34}, {"vUserCol8", 35}};
    // The table has 76 columns. The 66 listed in want come first, with -1 where no row cell feeds
    // the column; the other 10, from k = 66 to k = 75, must be vReservedCol1 to vReservedCol10
    // with an empty source.
    const CDbTbl& t = CTlStrSchm::SrchRsltsStr();
    const auto& mp = CTlStrSchm::SvdClMp();
    ASSERT_EQ(t.cls.size(), 76u);
    ASSERT_EQ(mp.size(), t.cls.size());
    for (int k = 0; k < int(mp.size()); ++k) {
        SCOPED_TRACE(t.cls[std::size_t(k)].nme.toStdString());
        if (k < want.size()) {
            EXPECT_EQ(t.cls[std::size_t(k)].nme, want[k].first);
            EXPECT_EQ(mp[std::size_t(k)].rw, want[k].second);
        } else {
            EXPECT_EQ(t.cls[std::size_t(k)].nme, QStringLiteral("vReservedCol%1").arg(k - want.size() + 1));
            EXPECT_EQ(mp[std::size_t(k)].src, CSvdCl::kEmpt);
        }
    }
}

TEST_F(SvdRs, SavedRowsLoadBackIntoANewResultSet)
{
    const QStringList a = mkRw(7, resume(7));
    QStringList b = mkRw(8, dir.filePath(QStringLiteral("gone.doc")));  // can no longer be converted
    b[17] = QStringLiteral(" 12 ");
    add(a);
    add(b);
    // Row 0 carries a mail header in column 49 and a snippet in column 64. The stored vEmailBody
    // reads empty below, yet both cells come back after the load.
    bus.rws->StClVal(0, 49, QStringLiteral("mail header"));
    bus.rws->StClVal(0, 64, QStringLiteral("page snippet"));
    ASSERT_EQ(save(), 1);
    const QString guid = st.GtSvdGuid(kSet);
    // The saved set's GUID is the 36-character text form.
    ASSERT_EQ(guid.size(), 36);
    // Stored values: nExperience 0 from blanks and 12 from " 12 ", nCalRelPercent 42 from " 42 ",
    // and nTotRelevanceCol 0 from "abc".
    EXPECT_EQ(rows(QStringLiteral("SELECT nExperience, nCalRelPercent, nTotRelevanceCol, vEmailBody FROM "
                                  "TBL_SEARCHRESULTSSTORE ORDER BY nActualRecordNo"),
                   {QStringLiteral("nExperience"), QStringLiteral("nCalRelPercent"), QStringLiteral("nTotRelevanceCol"),
                    QStringLiteral("vEmailBody")}),
              (QList<QStringList>{{"0", "42", "0", ""}, {"12", "42", "0", ""}}));

    FakePrgs prgs;
    // The load announces 2 rows to the progress, runs one grab, gives the new set the saved name,
    // and refreshes rows 1 and 2 in the window.
    ASSERT_EQ(st.LdSrchRes(kSet, &prgs), 1);
    EXPECT_EQ(prgs.range, 2);
    EXPECT_EQ(bus.calls.count(QStringLiteral("AllGrdStrGrbPrc")), 1);
    ASSERT_NE(bus.cur, nullptr);
    EXPECT_EQ(bus.cur->GtFlNme(), kSet);
    EXPECT_EQ(GtSvdSrchResNme(), kSet);
    ASSERT_EQ(cur().GtRwCnt(), 2);
    EXPECT_EQ(wnd.rfrsh, (QList<int>{1, 2}));
    EXPECT_EQ(int(GlblSt::GrdResCnt), 2);
    EXPECT_EQ(int(GlblSt::SvdResLdFlg), 1);
    EXPECT_EQ(int(GlblSt::RsltsAvlFlg), 1);
    EXPECT_EQ(int(GlblSt::PpdGrdFlg), 1);  // row 0 has a snippet
    EXPECT_EQ(wnd.calls.first(), QStringLiteral("ShEmptRes"));
    EXPECT_EQ(wnd.calls.last(), QStringLiteral("OnGrbCmplt"));
    EXPECT_EQ(wnd.gvnHdngs, wnd.hdngs);

    // Each stored column is compared with its source row. Columns the load sets on its own are
    // skipped here and checked after the loop: 4 (visited), 61 and 63 (message number and
    // converted file), and 49 (header).
    for (const auto& [rw, src] : {std::pair{0, a}, std::pair{1, b}}) {
        SCOPED_TRACE(rw);
        // Row 0's resume file exists; row 1 names a file that was never written.
        const bool cnvd = rw == 0;
        for (const CSvdCl& c : CTlStrSchm::SvdClMp()) {
            if (c.rw < 0 || c.rw == 4 || c.rw == 61 || c.rw == 63 || c.rw == 49) continue;
            SCOPED_TRACE(c.rw);
            QString want = src.value(c.rw);
            if (c.rw == 8) want = QStringLiteral("42");
            if (c.rw == 40) want = QStringLiteral("0");
            if (c.rw == 17) want = rw == 0 ? QStringLiteral("0") : QStringLiteral("12");
            // The keyword text comes back cut to its first 254 characters.
            if (c.rw == 21) want = want.left(254);
            EXPECT_EQ(cell(rw, c.rw), want);
        }
        // Not stored: the address the row sends (45) is the one it shows; the comments mark,
        // 67 and the hit counts start as a grab starts them, the counts then read from the cut
        // keyword text.
        EXPECT_EQ(cell(rw, 45), src.value(12));
        EXPECT_EQ(cell(rw, 67), QStringLiteral("0"));
        EXPECT_EQ(cell(rw, kJava), cnvd ? QStringLiteral("3") : QStringLiteral("0"));
        EXPECT_EQ(cell(rw, kCpp), cnvd ? QStringLiteral("12") : QStringLiteral("0"));
        EXPECT_EQ(cell(rw, kSql), QStringLiteral("0"));  // its count lay past the 254 characters
        // A converted row gets its visited and comments marks from the history and a message
        // in the new set's mail store; one that cannot be converted keeps its stored visited
        // mark and has no message and no converted file (its stored number would name another
        // row's message in the new store).
        EXPECT_EQ(cell(rw, 4), cnvd ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(cell(rw, 3), QStringLiteral("0"));
        EXPECT_EQ(cell(rw, 61), cnvd ? QStringLiteral("0") : QStringLiteral("-1"));
        // For the converted row the converted file must exist; for the other, the cell must be
        // empty.
        EXPECT_EQ(cnvd ? QFile::exists(cell(rw, 63)) : cell(rw, 63).isEmpty(), true);
    }
    EXPECT_EQ(cell(0, 49), QStringLiteral("mail header"));
    EXPECT_EQ(cell(0, 64), QStringLiteral("page snippet"));
    // Message 0 of the new set's mail store holds the resume's text as its body.
    CMlMsg msg;
    ASSERT_EQ(bus.CurMl()->GtMsg(0, msg), 1);
    EXPECT_EQ(msg.GtBdy(), QStringLiteral("java resume text"));
}

// The program's own store, every column filled as the program fills it (contacts with every
// history field, saved sets of full rows under each form of date the program writes), passes
// every check a store from outside (a settings archive) is held to.
TEST_F(SvdRs, TheProgramsOwnStorePassesTheChecksOfAStoreFromOutside)
{
    const int a = add(mkRw(7, resume(7)));
    add(mkRw(8, dir.filePath(QStringLiteral("gone.doc"))));
    // The first row's record is also written to the contact tables, so the schema check below sees
    // those tables filled.
    ASSERT_EQ(st.ChkRecInTlDB(a), 1);
    ASSERT_EQ(st.UpdRecrtStsInTlDb(a), 1);
    int n = 0;
    // Four two-row sets are saved, one for each date form. Their stored lengths are 19, 19, 20 and
    // 25, so the empty date and the month-name form are stored in one 19-character form, while the
    // Z and offset forms keep their lengths.
    for (const QString& crtd : {QString(), u"January 05,2026 14:03:07"_qs, u"2026-01-05T14:03:07Z"_qs, u"2026-01-05T14:03:07+05:30"_qs})
        ASSERT_EQ(st.SaveSearchResultsInDB(QStringLiteral("Set %1").arg(++n), QStringLiteral("d"), crtd, nullptr), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT length(dCreateDate) AS n FROM TBL_MAP_NAME_STORE ORDER BY vMapName"), {QStringLiteral("n")}),
              (QList<QStringList>{{"19"}, {"19"}, {"20"}, {"25"}}));
    // 4 sets of 2 rows give 8 result rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) AS n FROM TBL_SEARCHRESULTSSTORE"), {QStringLiteral("n")}), (QList<QStringList>{{"8"}}));
    // The store is closed before its file is read the way an outside file is.
    st.ClsTlStr();
    CDbFrgnChk chk;
    // The pre-check returns IsOwnSchm's reason when the schema is not recognised; otherwise it
    // adds the width queries and returns an empty string. Any failure reason ends up in chk.Why.
    chk.Pre = [](const std::vector<CDbSchmObj>& o, std::vector<CDbFrgnChk::CQry>& q) {
        QString w;
        if (!CTlStrSchm::IsOwnSchm(o, &w)) return w;
        q = CTlStrSchm::WdthQrys();
        return QString();
    };
    std::vector<CDbSchmObj> objs;
    EXPECT_EQ(CDbAcc::RdFrgnSchm(st.GtDbPth(), objs, &chk), 1) << chk.Why.toStdString();
}

TEST_F(SvdRs, AnEmptySetSavesItsNameAndCaptionsAndLoadsEmpty)
{
    // A save with no rows still stores the set's name and its captions row, for example Cap35 in
    // vUserCol8, but no result rows.
    ASSERT_EQ(save(), 1);
    const QString guid = st.GtSvdGuid(kSet);
    EXPECT_EQ(svdCnt(guid), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT vUserCol8 FROM TBL_SEARCHRESULTS_USERFIELDS_STORE WHERE vGUID = ?"),
                   {QStringLiteral("vUserCol8")}, {guid}),
              (QList<QStringList>{{"Cap35"}}));
    ASSERT_EQ(st.LdSrchRes(kSet, nullptr), 1);
    EXPECT_EQ(cur().GtRwCnt(), 0);
    EXPECT_TRUE(wnd.rfrsh.isEmpty());
}

TEST_F(SvdRs, LoadingAnUnknownNameMakesNoResultSet)
{
    // An unknown name returns -1 and logs. The window is shown empty, the keyword list is cleared
    // and the run is paused, and the bus is never called.
    EXPECT_EQ(st.LdSrchRes(QStringLiteral("never saved"), nullptr), -1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- LdSrchRes -- Invalid GUID for load results -- ")));
    EXPECT_EQ(wnd.calls, (QStringList{"ShEmptRes", "ClrKwdCmb", "RunPause"}));
    EXPECT_TRUE(bus.calls.isEmpty());
}

TEST_F(SvdRs, AbortKeepsTheRowsLoadedSoFarAndEndsTheRun)
{
    for (int i = 1; i <= 5; ++i) add(mkRw(i, resume(i)));
    ASSERT_EQ(save(), 1);
    FakePrgs prgs;
    // Abort on the second step keeps the 2 rows loaded so far, and the new set carries the abort
    // flag.
    prgs.abortAt = 2;
    ASSERT_EQ(st.LdSrchRes(kSet, &prgs), 1);
    EXPECT_EQ(cur().GtRwCnt(), 2);
    EXPECT_EQ(bus.cur->GtLdAbrtFlg(), 1);
    EXPECT_EQ(wnd.calls.last(), QStringLiteral("OnGrbCmplt"));
    // The next load starts with the abort cleared.
    ASSERT_EQ(st.LdSrchRes(kSet, nullptr), 1);
    EXPECT_EQ(cur().GtRwCnt(), 5);
    EXPECT_EQ(bus.cur->GtLdAbrtFlg(), 0);
}

TEST_F(SvdRs, KeywordCountsAreReadBackFromTheKeywordText)
{
    // rc is the return code, 1 for any text with content and -1 for blank text; cells are the
    // java, c++ and sql columns afterwards. The text between brackets is kept as found, so "( 7 )"
    // gives " 7 ". A name that is not a keyword is skipped, and an unclosed bracket stores
    // nothing.
    const struct {
        const char* nme;
        QString txt;
        int rc;
        QStringList cells;  // java, c++, sql
    } cases[] = {
        {"two keywords", "java (3), c++ (12)", 1, {"3", "12", ""}},
        {"unknown keyword skipped", "cobol (4), sql (1), ", 1, {"", "", "1"}},
        {"count taken as found", "java ( 7 )", 1, {" 7 ", "", ""}},
        {"no closing bracket", "java (3", 1, {"", "", ""}},
        {"blank text", "   ", -1, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nme);
        QStringList row(CGrdDbStr::kFxdClCnt + 3);
        EXPECT_EQ(st.ParsKwdCntNStor(row, c.txt), c.rc);
        EXPECT_EQ(row.mid(kJava), c.cells);
    }
    QStringList shrt(10);  // a row without keyword columns is left alone
    EXPECT_EQ(st.ParsKwdCntNStor(shrt, QStringLiteral("java (3)")), 1);
    EXPECT_EQ(shrt, QStringList(10));
    // With bus.noTbl set, the same call returns 0 instead of 1.
    bus.noTbl = true;
    EXPECT_EQ(st.ParsKwdCntNStor(shrt, QStringLiteral("java (3)")), 0);
}

TEST_F(SvdRs, DeletingASetRemovesExactlyItsRowsAndMessages)
{
    add(mkRw(1, resume(1)));
    add(mkRw(2, resume(2)));
    ASSERT_EQ(save(), 1);
    // The same two rows saved under a second name give a second set with its own GUID and its own
    // messages.
    ASSERT_EQ(save(QStringLiteral("Other")), 1);
    const QString guid = st.GtSvdGuid(kSet);
    const QString other = st.GtSvdGuid(QStringLiteral("Other"));
    const QList<int> mine = msgNos(guid);
    const int live = liveMsgs();

    EXPECT_EQ(st.DelSvdSrchRes(kSet), 1);
    EXPECT_EQ(st.GtSvdGuid(kSet), QString());
    EXPECT_EQ(svdCnt(guid), 0);
    EXPECT_EQ(svdCnt(other), 2);
    // The delete removes the set's two messages from the mail store along with its rows. The other
    // set's rows stay, and so do its messages with snippets c64-1 and c64-2.
    EXPECT_EQ(liveMsgs(), live - 2);
    QString hdr;
    for (const int m : mine) EXPECT_EQ(st.GtDtaFrmStrMlDb(m, hdr), QString()) << m;
    const QList<int> oth = msgNos(other);
    for (int i = 0; i < oth.size(); ++i) EXPECT_EQ(st.GtDtaFrmStrMlDb(oth[i], hdr), QStringLiteral("c64-%1").arg(i + 1));
    // The user-field row stays; an unknown name deletes nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT vGUID FROM TBL_SEARCHRESULTS_USERFIELDS_STORE WHERE vGUID = ?"),
                   {QStringLiteral("vGUID")}, {guid})
                  .size(),
              1);
    // Deleting the same name a second time returns -1, as does DelMldbInfo with an empty GUID.
    EXPECT_EQ(st.DelSvdSrchRes(kSet), -1);
    EXPECT_EQ(st.DelMldbInfo(QString()), -1);
}

TEST_F(SvdRs, ARewriteLandsWholeOrLeavesTheOldSetIntact)
{
    for (int i = 1; i <= 5; ++i) add(mkRw(i, resume(i)));
    ASSERT_EQ(save(), 1);
    const QString guid = st.GtSvdGuid(kSet);
    const QList<int> old = msgNos(guid);
    const int live = liveMsgs();
    // Every row's rank cell, column 9, is changed and the set is marked modified, so the rewrite
    // has something to store.
    for (int i = 0; i < 5; ++i) bus.rws->StClVal(i, 9, QStringLiteral("Changed"));
    st.StSvdResMdfdFlg(1);

    // With record 3 refused, the rewrite returns -1. The old five rows, their message numbers and
    // their messages are all untouched, and the modified flag stays 1.
    failInsertOf(3);  // the third row of the rewrite fails
    EXPECT_EQ(st.UpdSvdSrchRes(kSet), -1);
    EXPECT_EQ(st.GtSvdResMdfdFlg(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT vRankOfRecord FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ? ORDER BY nActualRecordNo"),
                   {QStringLiteral("vRankOfRecord")}, {guid}),
              (QList<QStringList>{{"c9-1"}, {"c9-2"}, {"c9-3"}, {"c9-4"}, {"c9-5"}}));
    EXPECT_EQ(msgNos(guid), old);
    QString hdr;
    for (const int m : old) EXPECT_FALSE(st.GtDtaFrmStrMlDb(m, hdr).isEmpty()) << m;
    // The messages the failed rewrite wrote are gone again.
    EXPECT_EQ(liveMsgs(), live);

    ASSERT_EQ(st.GtDbAcc().ExecuteDDL(QStringLiteral("DROP TRIGGER tl_fail")), 1);
    // With the trigger dropped, the rewrite stores "Changed" in all five rows, clears the flag and
    // removes the old messages.
    EXPECT_EQ(st.UpdSvdSrchRes(kSet), 1);
    EXPECT_EQ(st.GtSvdResMdfdFlg(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT vRankOfRecord FROM TBL_SEARCHRESULTSSTORE WHERE vGUID = ?"),
                   {QStringLiteral("vRankOfRecord")}, {guid}),
              (QList<QStringList>{{"Changed"}}));
    for (const int m : old) EXPECT_EQ(st.GtDtaFrmStrMlDb(m, hdr), QString()) << m;
    EXPECT_EQ(svdCnt(guid), 5);
}

TEST_F(SvdRs, ASaveUnderAnExistingNameThatFailsKeepsTheOldMessages)
{
    add(mkRw(1, resume(1)));
    ASSERT_EQ(save(), 1);
    const QList<int> old = msgNos(st.GtSvdGuid(kSet));
    // Answer 1 says yes to replacing the set already stored under this name.
    wnd.answer = 1;  // replace
    failInsertOf(1);
    // The refused insert makes the replace return -1. The stored message numbers and the old
    // message with snippet c64-1 stay.
    EXPECT_EQ(save(), -1);
    ASSERT_EQ(st.GtDbAcc().ExecuteDDL(QStringLiteral("DROP TRIGGER tl_fail")), 1);
    EXPECT_EQ(msgNos(st.GtSvdGuid(kSet)), old);
    QString hdr;
    EXPECT_EQ(st.GtDtaFrmStrMlDb(old.value(0), hdr), QStringLiteral("c64-1"));
    // Replaced for real, the old message goes once the new rows are committed.
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(st.GtDtaFrmStrMlDb(old.value(0), hdr), QString());
    EXPECT_NE(msgNos(st.GtSvdGuid(kSet)), old);
}

TEST_F(SvdRs, FewerThanEightCaptionsKeepTheOldUserFieldRow)
{
    ASSERT_EQ(save(), 1);
    const QString guid = st.GtSvdGuid(kSet);
    // Removing caption 31 leaves seven captions, so SveUsrFldMpsInfo returns -1 and vUserCol4
    // keeps Cap31. The rewrite of the result rows still succeeds with one row.
    wnd.hdngs.remove(31);
    add(mkRw(1, resume(1)));
    EXPECT_EQ(st.SveUsrFldMpsInfo(guid), -1);
    EXPECT_EQ(st.UpdSvdSrchRes(kSet), 1);
    EXPECT_EQ(svdCnt(guid), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT vUserCol4 FROM TBL_SEARCHRESULTS_USERFIELDS_STORE WHERE vGUID = ?"),
                   {QStringLiteral("vUserCol4")}, {guid}),
              (QList<QStringList>{{"Cap31"}}));
    // Captions are cut to their column.
    wnd.hdngs.insert(31, QString(30, QLatin1Char('w')));
    EXPECT_EQ(st.SveUsrFldMpsInfo(guid), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT vUserCol4 FROM TBL_SEARCHRESULTS_USERFIELDS_STORE WHERE vGUID = ?"),
                   {QStringLiteral("vUserCol4")}, {guid}),
              (QList<QStringList>{{QString(20, QLatin1Char('w'))}}));
}

TEST_F(SvdRs, CapturedTextFilesMoveIntoTheSavedFolder)
{
    const QString sel = dir.filePath(QStringLiteral("SelTxtFiles"));
    const QString svd = dir.filePath(QStringLiteral("SavedSelTxtFiles"));
    ASSERT_TRUE(QDir().mkpath(sel) && QDir().mkpath(svd));
    // On save, a file under SelTxtFiles moves into SavedSelTxtFiles and takes a new name, because
    // that folder already holds a file with the same name. A file already in the saved folder and
    // a file that does not exist keep their paths, both in the grid and in the stored
    // vCompletePath.
    const QString a = sel + QStringLiteral("/Jane Doe.txt");
    const QString kept = svd + QStringLiteral("/Kept.txt");
    tltest::writeBytes(a, "captured");
    tltest::writeBytes(svd + QStringLiteral("/Jane Doe.txt"), "another resume");
    tltest::writeBytes(kept, "kept");
    add(mkRw(1, a));
    add(mkRw(2, kept));
    add(mkRw(3, sel + QStringLiteral("/Missing.txt")));
    ASSERT_EQ(save(), 1);

    const QString moved = cell(0, 37);
    EXPECT_TRUE(moved.startsWith(svd + QLatin1Char('/')));
    EXPECT_NE(moved, svd + QStringLiteral("/Jane Doe.txt"));  // the other file keeps its name
    EXPECT_EQ(tltest::readBytes(moved), QByteArray("captured"));
    EXPECT_EQ(tltest::readBytes(svd + QStringLiteral("/Jane Doe.txt")), QByteArray("another resume"));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(cell(1, 37), kept);
    EXPECT_EQ(cell(2, 37), sel + QStringLiteral("/Missing.txt"));
    EXPECT_EQ(rows(QStringLiteral("SELECT vCompletePath FROM TBL_SEARCHRESULTSSTORE ORDER BY nActualRecordNo"),
                   {QStringLiteral("vCompletePath")}),
              (QList<QStringList>{{moved}, {kept}, {sel + QStringLiteral("/Missing.txt")}}));
}

TEST_F(SvdRs, WebResultsSaveCopiesOfTheirPages)
{
    const QString pg = resume(1);
    add(mkRw(1, pg));
    add(mkRw(2, pg));
    add(mkRw(3, dir.filePath(QStringLiteral("nopage.html"))));
    // With PpdGrdFlg set, each row's page is copied into SavePPDDB and the copy's path is stored.
    // Two rows of one page get two copies, a page that does not exist keeps its path, and the grid
    // keeps showing the original.
    GlblSt::PpdGrdFlg = 1;
    ASSERT_EQ(save(), 1);
    const QList<QStringList> pths = rows(QStringLiteral("SELECT vCompletePath FROM TBL_SEARCHRESULTSSTORE ORDER BY nActualRecordNo"),
                                         {QStringLiteral("vCompletePath")});
    ASSERT_EQ(pths.size(), 3);
    const QString pgDir = dir.filePath(QStringLiteral("SavePPDDB")) + QLatin1Char('/');
    EXPECT_TRUE(pths[0][0].startsWith(pgDir));
    EXPECT_TRUE(pths[1][0].startsWith(pgDir));
    EXPECT_NE(pths[0][0], pths[1][0]);
    EXPECT_EQ(tltest::readBytes(pths[1][0]), QByteArray("java resume text"));
    // A page that cannot be copied is not reported as copied.
    EXPECT_EQ(pths[2][0], dir.filePath(QStringLiteral("nopage.html")));
    EXPECT_EQ(QDir(pgDir).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(cell(0, 37), pg);
}

TEST_F(SvdRs, ChangeTablesRecordTheLatestRowOfEachRecord)
{
    int rmvd = -1;
    QString pth;
    // Nothing has been recorded for record 4 yet, so the lookup returns -1.
    EXPECT_EQ(st.GtMdfdRecInfo(4, rmvd, pth), -1);
    st.StMdfdRecInfo(4, 2, QStringLiteral("/a"), 0);
    st.StMdfdRecInfo(9, 5, QStringLiteral("/b"), 1);
    // A later record for the same number replaces the earlier one, so record 4 gives row 3 and
    // path /c.
    st.StMdfdRecInfo(4, 3, QStringLiteral("/c"), 0);
    EXPECT_EQ(st.GtMdfdRecInfo(4, rmvd, pth), 3);
    EXPECT_EQ(rmvd, 0);
    EXPECT_EQ(pth, QStringLiteral("/c"));
    EXPECT_EQ(st.GtMdfdRecInfo(9, rmvd, pth), 5);
    EXPECT_EQ(rmvd, 1);
    // The ids come as one comma-separated string in no fixed order, so they are sorted before the
    // compare.
    QStringList ids = st.GtMdfdRecIdLst().split(QLatin1Char(','));
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"4", "9"}));
    st.StRldRec(4);
    EXPECT_EQ(st.IsRldRec(4), 1);
    EXPECT_EQ(st.IsRldRec(9), 0);
    // Clearing the modified flag also clears the recorded ids and the reload marks.
    st.StSvdResMdfdFlg(0);
    EXPECT_EQ(st.GtMdfdRecIdLst(), QString());
    EXPECT_EQ(st.IsRldRec(4), 0);
}

TEST_F(SvdRs, ARestorePutsStoredValuesBackByRecordNumber)
{
    saveNLoad(4);
    const QString guid = st.GtSvdGuid(kSet);
    // Record 3's stored message number is set to -1, so a restore finds no message for it and
    // leaves cells 49 and 64 empty.
    ASSERT_EQ(st.GtDbAcc().ExecuteDDL(
                  QStringLiteral("UPDATE TBL_SEARCHRESULTSSTORE SET nGoogleViewMailDbNo = -1 WHERE nActualRecordNo = 3")),
              1);
    EXPECT_EQ(st.ReLdSrchRes(kSet), 1);  // nothing recorded: nothing changes
    EXPECT_EQ(cur().GtRwCnt(), 4);

    const QString cnv2 = cell(1, 63);
    const QString pth = cell(0, 37);
    // Record 2 changed, record 1 removed (record 2 moves up a row), record 3 changed twice,
    // record 4 changed in place, which the grid records without a path, as it does record 3.
    cur().StClVal(1, 9, QStringLiteral("Changed"));
    st.StMdfdRecInfo(2, 1, cell(1, 37), 0);
    // After the first row is removed, record 2 sits at row 0, record 3 at row 1 and record 4 at
    // row 2.
    cur().DelRw(0);
    st.StMdfdRecInfo(1, 0, pth, 1);
    for (int i = 0; i < 2; ++i) {
        cur().StClVal(1, 20, QStringLiteral("Job"));
        st.StMdfdRecInfo(3, 1, QString(), 0);
    }
    cur().StClVal(2, 9, QStringLiteral("Four"));
    // The e-mail cell edited as the grid edits it: the shown and the sent address.
    cur().StClVal(2, 12, QStringLiteral("typed@x.org"));
    cur().StClVal(2, 45, QStringLiteral("typed@x.org"));
    st.StMdfdRecInfo(4, 2, QString(), 0);
    st.StSvdResMdfdFlg(1);

    wnd.calls.clear();
    // Each recorded record gets its stored cells back in the row it now holds. Record 1, which was
    // removed, is added at the end with its keyword count, its sent address and a new converted
    // file.
    EXPECT_EQ(st.ReLdSrchRes(kSet), 1);
    ASSERT_EQ(cur().GtRwCnt(), 4);
    EXPECT_EQ(cell(0, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("c9-2"));
    EXPECT_EQ(cell(0, 63), cnv2);  // its own converted file stays
    EXPECT_EQ(cell(1, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(1, 20), QStringLiteral("c20-3"));
    EXPECT_EQ(cell(1, 49), QString());  // its message could not be stored
    EXPECT_EQ(cell(1, 64), QString());
    EXPECT_EQ(cell(2, 0), QStringLiteral("4"));
    EXPECT_EQ(cell(2, 9), QStringLiteral("c9-4")) << "every record edited in place is restored";
    EXPECT_EQ(cell(2, 12), QStringLiteral("c12-4"));
    EXPECT_EQ(cell(2, 45), QStringLiteral("c12-4")) << "the address it sends goes back with the one it shows";
    EXPECT_EQ(cell(3, 0), QStringLiteral("1"));  // removed, added back
    EXPECT_EQ(cell(3, 9), QStringLiteral("c9-1"));
    EXPECT_EQ(cell(3, kJava), QStringLiteral("3"));
    EXPECT_EQ(cell(3, 45), QStringLiteral("c12-1"));
    EXPECT_TRUE(QFile::exists(cell(3, 63)));
    // Bringing back the removed record makes one UpdPrcFleCntr call and logs its file name, c36-1.
    // The wait cursor is shown and then hidden.
    EXPECT_EQ(bus.calls.count(QStringLiteral("UpdPrcFleCntr")), 1);
    EXPECT_TRUE(lg().contains(QStringLiteral(" -- ReLdSrchRes -- Resume DELETED so retrieving back c36-1  -- ")));
    EXPECT_TRUE(wnd.calls.contains(QStringLiteral("StGrdRwCnt 4")));
    EXPECT_EQ(wnd.calls.filter(QStringLiteral("ShWtCrsr")), (QStringList{"ShWtCrsr 1", "ShWtCrsr 0"}));
    // An unknown name returns -1, and the stored rows of the set stay at 4.
    EXPECT_EQ(st.ReLdSrchRes(QStringLiteral("nope")), -1);
    EXPECT_EQ(svdCnt(guid), 4);
}

TEST_F(SvdRs, LeavingAChangedSetAsksAndSavesOrRestores)
{
    saveNLoad(2);
    EXPECT_EQ(st.ChkNSvSvdResChngs(), 1);  // nothing changed: no question
    EXPECT_TRUE(wnd.calls.filter(QStringLiteral("AskSvChngs")).isEmpty());

    // Changes row 0's rank, records record 1 as changed and marks the set modified.
    const auto change = [&] {
        cur().StClVal(0, 9, QStringLiteral("Changed"));
        st.StMdfdRecInfo(1, 0, cell(0, 37), 0);
        st.StSvdResMdfdFlg(1);
    };
    const auto stored = [&] {
        return rows(QStringLiteral("SELECT vRankOfRecord FROM TBL_SEARCHRESULTSSTORE WHERE nActualRecordNo = 1"),
                    {QStringLiteral("vRankOfRecord")})
            .value(0)
            .value(0);
    };
    // No: the stored values come back.
    change();
    // Answer 0 is No: the stored values are put back, and the flag and the recorded ids are
    // cleared.
    wnd.answer = 0;
    EXPECT_EQ(st.ChkNSvSvdResChngs(), 1);
    EXPECT_EQ(cell(0, 9), QStringLiteral("c9-1"));
    EXPECT_EQ(st.GtSvdResMdfdFlg(), 0);
    EXPECT_EQ(st.GtMdfdRecIdLst(), QString());
    EXPECT_TRUE(wnd.calls.contains(QStringLiteral("AskSvChngs ") + kSet));
    EXPECT_TRUE(wnd.calls.contains(QStringLiteral("StStsTxt Please wait while re-loading the result(s) may take few minutes...")));

    // Yes, but the rewrite fails: the user is told and the changes stay recorded.
    change();
    wnd.answer = 1;
    // Answer 1 is Yes, but record 2's insert is refused. The call returns -1 and shows the
    // save-failed message, and the flag, the recorded id and the stored "c9-1" all stay.
    failInsertOf(2);
    EXPECT_EQ(st.ChkNSvSvdResChngs(), -1);
    EXPECT_EQ(st.GtSvdResMdfdFlg(), 1);
    EXPECT_EQ(st.GtMdfdRecIdLst(), QStringLiteral("1"));
    EXPECT_TRUE(wnd.calls.contains(QStringLiteral("ShSvFld ") + kSet));
    EXPECT_EQ(stored(), QStringLiteral("c9-1"));

    // Yes: the set is rewritten from the grid.
    ASSERT_EQ(st.GtDbAcc().ExecuteDDL(QStringLiteral("DROP TRIGGER tl_fail")), 1);
    // Answer 1 is still set and the change is still recorded, so this call rewrites the set from
    // the grid.
    EXPECT_EQ(st.ChkNSvSvdResChngs(), 1);
    EXPECT_EQ(stored(), QStringLiteral("Changed"));
    EXPECT_EQ(st.GtSvdResMdfdFlg(), 0);
    EXPECT_EQ(st.GtMdfdRecIdLst(), QString());
}

TEST_F(SvdRs, TheEmptySetOfTheNewCommandIsDropped)
{
    CGrddbFctry* f = GtGrdDbFctryPtr();
    f->StKwdEnv(bus.Env());
    // Two empty result sets are created, and a row goes into the second, the last one made.
    ASSERT_NE(f->CrtGrdDB(QString(), 0), nullptr);
    CGrdDb* full = f->CrtGrdDB(QString(), 0);
    ASSERT_NE(full, nullptr);
    full->GtGrdDbStr()->AddRw(QStringList(CGrdDbStr::kFxdClCnt));
    GlblSt::NwRsFlg = 1;
    st.ChkNDelCurrEmtGrd();  // the last set has a row: it stays, and so does the flag
    EXPECT_EQ(f->GtGrdDbCnt(), 2);
    EXPECT_EQ(int(GlblSt::NwRsFlg), 1);
    // After DelGrdDbTmpFls(1), the check leaves no sets at all and clears NwRsFlg.
    f->DelGrdDbTmpFls(1);
    st.ChkNDelCurrEmtGrd();
    EXPECT_EQ(f->GtGrdDbCnt(), 0);
    EXPECT_EQ(int(GlblSt::NwRsFlg), 0);
}

// Another process rewrites a saved set in a loop and is killed with SIGKILL at a random
// moment: the store must hold the set whole, at one version, with every row's message.
TEST_F(SvdRs, ASaveKilledHalfWayLeavesTheStoreConsistent)
{
    constexpr int kRws = 60;
    const QString chld = dir.filePath(QStringLiteral("child"));
    ASSERT_TRUE(QDir().mkpath(chld));
    const QString prg = tltest::testBinDir() + QStringLiteral("/tl_store_saver");
    ASSERT_TRUE(QFile::exists(prg)) << prg.toStdString();
    {
        // A separate store object saves set A with 60 rows before any child runs. The fixture's
        // store is then closed, so only the child writes during each round.
        CTlStrAcc first(dir.path());
        tlstrfake::FillSvrRws(bus, kRws, 0);
        first.StBusSvc(&bus);
        ASSERT_EQ(first.SaveSearchResultsInDB(kSet, QString(), QString(), nullptr), 1);
    }
    st.ClsTlStr();
    // Four rounds, each killing a new child at a different random moment.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QProcess p;
        // The child gets the store folder, its own work folder and the row count.
        p.start(prg, {dir.path(), chld, QString::number(kRws)});
        ASSERT_TRUE(p.waitForStarted(10000));
        // Let it finish a couple of rewrites, then kill it somewhere inside the next ones.
        QByteArray out;
        while (out.count('\n') < 2 && p.waitForReadyRead(20000)) out += p.readAllStandardOutput();
        ASSERT_GE(out.count('\n'), 2) << out.toStdString() << p.readAllStandardError().toStdString();
        // The child is killed 0 to 39 ms after its second output line.
        QThread::msleep(QRandomGenerator::global()->bounded(40));
        p.kill();  // SIGKILL
        ASSERT_TRUE(p.waitForFinished(10000));

        // A fresh store must pass SQLite's integrity check and hold exactly 60 rows with one rank
        // text. Each row's message snippet must read "<rank> snippet <record number>" for that
        // row.
        CTlStrAcc chk(dir.path());
        ASSERT_EQ(chk.OpnTlStr(), 1);
        EXPECT_EQ(tlstrfake::QryRws(chk, QStringLiteral("PRAGMA integrity_check"), {QStringLiteral("integrity_check")}),
                  (QList<QStringList>{{"ok"}}));
        const QList<QStringList> rs = tlstrfake::QryRws(
            chk, QStringLiteral("SELECT vRankOfRecord, nGoogleViewMailDbNo, nActualRecordNo FROM TBL_SEARCHRESULTSSTORE"),
            {QStringLiteral("vRankOfRecord"), QStringLiteral("nGoogleViewMailDbNo"), QStringLiteral("nActualRecordNo")});
        ASSERT_EQ(rs.size(), kRws);
        const QString ver = rs[0][0];
        for (const QStringList& r : rs) {
            EXPECT_EQ(r[0], ver);
            QString hdr;
            EXPECT_EQ(chk.GtDtaFrmStrMlDb(r[1].toInt(), hdr), QStringLiteral("%1 snippet %2").arg(ver, r[2]));
        }
    }
}
