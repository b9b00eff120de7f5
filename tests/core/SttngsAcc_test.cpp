/*
 * Tests the settings accessors that read and write TLSettings.ini in the working directory, along
 * with the InsTmp.ini hand-over file and destfolders.dat. Two table-driven tests walk each integer
 * and string key through four cases: no file, no key, a round trip through the setter and IniFile,
 * and a zero or empty value. The other tests cover keys with their own rules: the destination
 * index and driver name taken once from InsTmp.ini, lists separated by kBB, the date filter,
 * hidden options per driver, and generic integers. SetUp rebuilds the utilities object and deletes
 * all three files, so each test starts without them.
 */
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/IniFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <variant>

namespace {

// Separator in stored lists; every item is followed by one, including the last, as the written
// values below show.
const QChar kBB(0xBB);

struct SttngsTest : testing::Test {
    QString wrk;
    void SetUp() override
    {
        // Drops the cached utilities object so that GtUtls builds a fresh one for this test.
        DelUtls();
        GlblSt::Rst();
        // The working directory ends in a separator, since file names are appended to it directly.
        wrk = GtUtls()->GtWrkDir();
        for (const char* f : {"TLSettings.ini", "InsTmp.ini", "destfolders.dat"}) QFile::remove(wrk + f);
    }
    void TearDown() override { DelUtls(); }
    QString sttngsPth() const { return wrk + "TLSettings.ini"; }
    IniFile sttngs() const { return IniFile(sttngsPth()); }
    // Makes the settings file exist without the keys under test.
    void crtSttngs() const { ASSERT_TRUE(sttngs().writeString("UNRELATED", "x", "1")); }
    void insTmp(const QByteArray& body) const { ASSERT_TRUE(tltest::writeBytes(wrk + "InsTmp.ini", body)); }
};

// I: default without the file or the key; I0: a stored 0 also gives the default.
struct IntKey {
    const char* sctn;
    const char* key;
    int def;
    bool zeroIsDef;
    // Getter and setter under test. gt takes no argument, so a getter that needs one is wrapped in
    // a lambda.
    int (*gt)();
    void (*st)(int);
};

// S: default without the file, "" without the key. E: default whenever the value is empty.
// SK: default without the file or the key, a stored "" kept.
enum class StrKnd { S, E, SE, SK };
// SE keys act like E keys in these tests: they give the default without the file, without the key
// and for an empty value.
struct StrKey {
    const char* sctn;
    const char* key;
    QString def;
    StrKnd knd;
    QString (*gt)();
    void (*st)(QString);  // null: no setter
};

// Each key is given 37 and then 0, so 37 must be a value that every setter stores unchanged. The
// grid-before-transfer getter is called with 1 here; GridBeforeTransferFollowsPageParserResults
// shows how its argument changes the result.
const IntKey kIntKeys[] = {
    {"UISETTINGS", "TOOLBAR_IS_COMPACT", 1, false, GtTbarIsCmpct, StTbarIsCmpct},
    {"UISETTINGS", "INITIALUILAUNCH", 1, false, GtIntlUiLnch, StIntlUiLnch},
    {"UISETTINGS", "LAST_ACCESS_DEST", 1, false, GtLstAccsDst, StLstAccsDst},
    {"UISETTINGS", "KEY_LAST_SAVED_VIEW", 0, false, GtLstSvdVw, StLstSvdVw},
    {"UISETTINGS", "KEY_GRID_TEXT_SIZE", 3, true, GtGrdTxtSz, StGrdTxtSz},
    {"OPTIONSETTINGS", "SHOW_ERROR_REPORT", 0, false, GtShwErrRprt, StShwErrRprt},
    {"OPTIONSETTINGS", "SHOW_REJECT_REPORT", 0, false, GtShwRjctRprt, StShwRjctRprt},
    {"OPTIONSETTINGS", "SHOW_SPLASH_SCREEN", 1, false, GtShwSplshScrn, StShwSplshScrn},
    {"OPTIONSETTINGS", "DO_VALIDATION", 0, false, GtDoVldtn, StDoVldtn},
    {"OPTIONSETTINGS", "NATIVE_FORMAT_OPTION", 0, false, GtNtvFrmtOpt, StNtvFrmtOpt},
    {"OPTIONSETTINGS", "AUTO_SOURCE_SELECTION", 1, false, GtAutoSrcSel, StAutoSrcSel},
    {"OPTIONSETTINGS", "SHOW_SLY_FORMAT", 0, false, GtShwSlyFrmt, StShwSlyFrmt},
    {"OPTIONSETTINGS", "ShowGridBeforeTransfer", 0, false, +[] { return GtShwGrdBfrTrnsfr(1); }, StShwGrdBfrTrnsfr},
    {"OPTIONSETTINGS", "TOOLBAR_ALWAYS_ON_FRONT", 1, false, GtTbarAlwysOnFrnt, StTbarAlwysOnFrnt},
    {"OTHER_SETTINGS", "TRANSFER_FOLDER_OPTION", 0, false, GtTrnsfrFldrOpt, StTrnsfrFldrOpt},
    {"OTHER_SETTINGS", "optPasteResumeToNotes", 1, false, GtOptPstRsmToNts, StOptPstRsmToNts},
    {"OTHER_SETTINGS", "optSaveResume", 2, false, GtOptSvRsm, StOptSvRsm},
    {"OTHER_SETTINGS", "optConvertToRtf", 0, false, GtOptCnvrtToRtf, StOptCnvrtToRtf},
    {"OTHER_SETTINGS", "optGenerateNewFileName", 0, false, GtOptGnrtNwFlNme, StOptGnrtNwFlNme},
    {"OTHER_SETTINGS", "optFormatFilename", 4, false, GtOptFrmtFlNme, StOptFrmtFlNme},
    {"OTHER_SETTINGS", "optSelectedLocation", 1, false, GtOptSelLctn, StOptSelLctn},
    {"OTHER_SETTINGS", "KEY_TRANSFER_DLG_TOP", 0, false, GtTrnsfrDlgTp, StTrnsfrDlgTp},
    {"OTHER_SETTINGS", "DONT_SHOW_IN_FUTURE", 0, false, GtDntShwInFtr, StDntShwInFtr},
    {"TL_WINDOW_PLACEMENT", "VERTICALVIEWWIDTHOFROW0", 184, true, GtVrtVwWdthOfRw0, StVrtVwWdthOfRw0},
    {"TL_WINDOW_PLACEMENT", "VERTICALVIEWHEIGHTOFROW0", 205, true, GtVrtVwHghtOfRw0, StVrtVwHghtOfRw0},
    {"TL_WINDOW_PLACEMENT", "GRID_HIDDEN", 0, false, GtGrdHddn, StGrdHddn},
    {"TL_WINDOW_PLACEMENT", "PREVIEW_HIDDEN", 0, false, GtPrvwHddn, StPrvwHddn},
    {"TL_WINDOW_PLACEMENT", "ACTIVE_ALTERNATE_VIEW", 2, true, GtActvAltVw, StActvAltVw},
};

// Built when called, so the two browse-folder defaults are the current home folder with a trailing
// slash.
std::vector<StrKey> strKeys()
{
    const QString kHome = QDir::homePath() + "/";
    return {
        {"UISETTINGS", "LAST_SAVED_DESTPRDNAME", "Excel.prd", StrKnd::SE, GtLstSvdDstPrdNme, StLstSvdDstPrdNme},
        {"OPTIONSETTINGS", "From_Datestamp", "", StrKnd::S, GtFrmDtStmp, StFrmDtStmp},
        {"OPTIONSETTINGS", "To_Datestamp", "", StrKnd::S, GtToDtStmp, StToDtStmp},
        {"OPTIONSETTINGS", "editPrevMonths", "", StrKnd::S, GtEdtPrvMnths, StEdtPrvMnths},
        {"OPTIONSETTINGS", "editPrevDays", "", StrKnd::S, GtEdtPrvDys, StEdtPrvDys},
        {"OPTIONSETTINGS", "Chk_FileType", QString("2") + kBB + "4" + kBB + "8" + kBB + "16" + kBB + "32" + kBB + "128" + kBB,
         StrKnd::SK, GtChkFlTyp, StChkFlTyp},
        {"OPTIONSETTINGS", "Key_Date_Filter_Criteria", "", StrKnd::S, GtDtFltrCrtrStr, StDtFltrCrtrStr},
        {"OTHER_SETTINGS", "optPrefix", "", StrKnd::S, GtOptPrfx, StOptPrfx},
        {"OTHER_SETTINGS", "optSuffix", "", StrKnd::S, GtOptSfx, StOptSfx},
        {"OTHER_SETTINGS", "optLocation1Name", "Location-1", StrKnd::S, GtOptLctn1Nme, StOptLctn1Nme},
        {"OTHER_SETTINGS", "optLocation1Path", "", StrKnd::S, GtOptLctn1Pth, StOptLctn1Pth},
        {"OTHER_SETTINGS", "optLocation2Name", "Location-2", StrKnd::S, GtOptLctn2Nme, StOptLctn2Nme},
        {"OTHER_SETTINGS", "optLocation2Path", "", StrKnd::S, GtOptLctn2Pth, StOptLctn2Pth},
        {"HELP_FILES", "ID_MAIN_HELP_FILE", "Talentra.chm", StrKnd::SE, GtMnHlpFl, nullptr},
        {"HELP_FILES", "ID_HELP_KEYWORD_SETUP", "::/Setup_Options_Keyword_Setup.htm", StrKnd::E, GtHlpKwdStp, nullptr},
        {"HELP_FILES", "ID_HELP_JOB_SETUP", "::/Setup_Options_Job.htm", StrKnd::E, GtHlpJbStp, nullptr},
        {"HELP_FILES", "ID_HELP_ALTERNATEKEY_SETUP", "::/Setup_Options_Alternate_Keywords.htm", StrKnd::E, GtHlpAltKwdStp, nullptr},
        {"HELP_FILES", "ID_HELP_MISL_SETUP", "::/Miscellaneous_Setup.htm", StrKnd::E, GtHlpMislStp, nullptr},
        {"HELP_FILES", "ID_HELP_JOB_RANKS_SETUP", "::/Add_custom_recruitment_status.htm", StrKnd::E, GtHlpJbRnksStp, nullptr},
        {"HELP_FILES", "ID_HELP_HOT_RESUMES_SETUP", "::/Mark_Resume.htm", StrKnd::E, GtHlpHtRsmsStp, nullptr},
        {"HELP_FILES", "ID_HELP_PREFCITYSTATE_SETUP", "::/Specify_location_.htm", StrKnd::E, GtHlpPrfCtyStStp, nullptr},
        {"HELP_FILES", "ID_HELP_SYSTEM_FOLDER", "::/Add_Custom_Folders.htm", StrKnd::E, GtHlpSysFldr, nullptr},
        {"HELP_FILES", "ID_HELP_DEST_SETUP", "::/destination_setup.htm", StrKnd::E, GtHlpDstStp, nullptr},
        {"HELP_FILES", "ID_HELP_DOC_SETUP", "::/Document.htm", StrKnd::E, GtHlpDocStp, nullptr},
        {"HELP_FILES", "ID_HELP_ADD_HIDE_DEST", "::/Add_or_Hide_Destination_Options.htm", StrKnd::E, GtHlpAddHdDst, nullptr},
        {"HELP_FILES", "ID_HELP_FORMAT_SETUP", "::/format_options.htm", StrKnd::E, GtHlpFrmtStp, nullptr},
        {"GRID_FONT_SECTION", "GRID_FONT_STYLE", "Tahoma", StrKnd::E, GtGrdFntStyl, nullptr},
        {"GENERAL_SECTION", "DEMO_FILE_NAME", "tlpro50_demo.exe", StrKnd::E, GtDmoFlNme, nullptr},
        {"GENERAL_SECTION", "BROWSEFLDPATH4IMP", kHome, StrKnd::S, GtBrwsFldPth4Imp, StBrwsFldPth4Imp},
        {"GENERAL_SECTION", "BROWSEFLDPATH4EXP", kHome, StrKnd::S, GtBrwsFldPth4Exp, StBrwsFldPth4Exp},
    };
}

}  // namespace

TEST_F(SttngsTest, EveryIntKeyHasItsDefaultAndRoundTrips)
{
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        // The file is removed inside the loop so each key gets its own no-file case, even though
        // earlier keys created the file.
        QFile::remove(sttngsPth());
        EXPECT_EQ(k.gt(), k.def) << "no file";
        crtSttngs();
        EXPECT_EQ(k.gt(), k.def) << "no key";
        k.st(37);
        // Read back as raw text, to show the setter writes a decimal string under the listed
        // section and key.
        EXPECT_EQ(sttngs().readString(k.sctn, k.key), "37");
        EXPECT_EQ(k.gt(), 37);
        k.st(0);
        // For zeroIsDef keys a stored 0 reads as the default; for example, KEY_GRID_TEXT_SIZE set
        // to 0 reads 3.
        EXPECT_EQ(k.gt(), k.zeroIsDef ? k.def : 0);
    }
}

TEST_F(SttngsTest, EveryStringKeyHasItsDefaultAndRoundTrips)
{
    // Over 400 characters and ending in a non-ASCII letter, so the round trip checks that neither
    // length nor encoding alters the value.
    const QString longValue = "/data/" + QString(400, 'x') + QChar(0xE9);  // no cut at 260
    for (const StrKey& k : strKeys()) {
        SCOPED_TRACE(k.key);
        QFile::remove(sttngsPth());
        EXPECT_EQ(k.gt(), k.def) << "no file";
        crtSttngs();
        // Once the file exists but has no such key, only S keys give an empty string; E, SE and SK
        // keys give their default.
        EXPECT_EQ(k.gt(), k.knd == StrKnd::S ? QString() : k.def) << "no key";
        if (k.st)
            k.st(longValue);
        else
            ASSERT_TRUE(sttngs().writeString(k.sctn, k.key, longValue));
        EXPECT_EQ(sttngs().readString(k.sctn, k.key), longValue);
        EXPECT_EQ(k.gt(), longValue);
        // An explicitly empty value separates the kinds: S and SK keep it as "", while E and SE
        // return the default.
        ASSERT_TRUE(sttngs().writeString(k.sctn, k.key, ""));
        EXPECT_EQ(k.gt(), k.knd == StrKnd::S || k.knd == StrKnd::SK ? QString() : k.def) << "empty value";
    }
}

TEST_F(SttngsTest, KeysWithoutAGetterOrWithASpecialDefault)
{
    // LAST_TRANSFER_FOLDER has only a setter here, so the file is read directly.
    StLstTrnsfrFldr("/home/u/out");
    EXPECT_EQ(sttngs().readString("OTHER_SETTINGS", "LAST_TRANSFER_FOLDER"), "/home/u/out");
    // The support address is the installation's unless the key names one.
    EXPECT_TRUE(GtRprtBgEmlId().contains('@'));
    ASSERT_TRUE(sttngs().writeString("GENERAL_SECTION", "REPORT_BUG_EMAILID", "help@example.org"));
    EXPECT_EQ(GtRprtBgEmlId(), "help@example.org");
    // The product name falls back only when the key is missing, and is trimmed.
    EXPECT_EQ(GtPrdctNme(), "Talentra");
    ASSERT_TRUE(sttngs().writeString("VERSION", "Name", "  Talentra Pro  "));
    EXPECT_EQ(GtPrdctNme(), "Talentra Pro");
    ASSERT_TRUE(sttngs().writeString("VERSION", "Name", ""));
    EXPECT_EQ(GtPrdctNme(), "");
}

TEST_F(SttngsTest, ALocationNameDefaultsOnlyWhileThereIsNoFile)
{
    EXPECT_EQ(ChkSttngsFlExst(), 0);
    EXPECT_EQ(GtOptLctn1Nme(), "Location-1");
    // Any setter creates the file. After that, a missing optLocation1Name key reads "" like other
    // S keys.
    StTbarIsCmpct(0);
    EXPECT_EQ(ChkSttngsFlExst(), 1);
    EXPECT_EQ(GtOptLctn1Nme(), "");
}

TEST_F(SttngsTest, LastDestinationIndex)
{
    // Negative indexes become 0 both ways: setting -3 writes "0", and a stored -4 reads 0.
    StLstAccsDst(-3);
    EXPECT_EQ(sttngs().readString("UISETTINGS", "LAST_ACCESS_DEST"), "0");
    ASSERT_TRUE(sttngs().writeInt("UISETTINGS", "LAST_ACCESS_DEST", -4));
    EXPECT_EQ(GtLstAccsDst(), 0);
}

TEST_F(SttngsTest, HandOverIndexIsReturnedOnceAndOnlyZeroIsKept)
{
    StLstAccsDst(2);
    // InsTmp.ini overrides the stored index for one read. GtLstAccsDst returns 5 and deletes the
    // file, while the stored 2 stays unchanged.
    insTmp("[UISETTINGS]\r\nLAST_ACCESS_DEST=5\r\n");
    EXPECT_EQ(GtLstAccsDst(), 5);
    EXPECT_FALSE(QFileInfo::exists(wrk + "InsTmp.ini"));
    // The default -1 would show if the key were missing, so this proves 2 is still in the settings
    // file.
    EXPECT_EQ(sttngs().readInt("UISETTINGS", "LAST_ACCESS_DEST", -1), 2);
    EXPECT_EQ(GtLstAccsDst(), 2);

    // A handed-over 0 is kept, so the second read still gives 0 after the hand-over file is gone.
    // The driver name from the same file is kept too, trimmed of its spaces.
    insTmp("[UISETTINGS]\r\nLAST_ACCESS_DEST=0\r\nLAST_SAVED_DESTPRDNAME=  Contacts.prd \r\n");
    EXPECT_EQ(GtLstAccsDst(), 0);
    EXPECT_EQ(GtLstAccsDst(), 0);
    EXPECT_EQ(GtLstSvdDstPrdNme(), "Contacts.prd");
}

TEST_F(SttngsTest, HandOverDriverName)
{
    StLstSvdDstPrdNme("Spreadsheet.prd");
    StLstAccsDst(3);
    // Reading the driver name consumes InsTmp.ini. The name then stays in force, and the index 0
    // handed over with it is kept as well.
    insTmp("[UISETTINGS]\r\nLAST_SAVED_DESTPRDNAME= Contacts.prd\r\nLAST_ACCESS_DEST=0\r\n");
    EXPECT_EQ(GtLstSvdDstPrdNme(), "Contacts.prd");
    EXPECT_FALSE(QFileInfo::exists(wrk + "InsTmp.ini"));
    EXPECT_EQ(GtLstSvdDstPrdNme(), "Contacts.prd");
    EXPECT_EQ(GtLstAccsDst(), 0);

    // No name, or one that is not a plain driver file name: the stored name stays in force.
    for (const QByteArray& name : {QByteArray(""), QByteArray("../../bin/evil.prd"), QByteArray("/tmp/x.prd"),
                                   QByteArray("notes.txt"), QByteArray(".prd")}) {
        SCOPED_TRACE(name.constData());
        // Each rejected name still deletes InsTmp.ini, so a bad hand-over is not read again.
        insTmp("[UISETTINGS]\r\nLAST_SAVED_DESTPRDNAME=" + name + "\r\n");
        EXPECT_EQ(GtLstSvdDstPrdNme(), "Contacts.prd");
        EXPECT_FALSE(QFileInfo::exists(wrk + "InsTmp.ini"));
    }
    // Without any stored name the default serves.
    QFile::remove(sttngsPth());
    insTmp("[UISETTINGS]\r\nLAST_ACCESS_DEST=4\r\n");
    EXPECT_EQ(GtLstSvdDstPrdNme(), "Excel.prd");
    // A stored name made only of spaces counts as none and gives the default.
    ASSERT_TRUE(sttngs().writeString("UISETTINGS", "LAST_SAVED_DESTPRDNAME", "   "));
    EXPECT_EQ(GtLstSvdDstPrdNme(), "Excel.prd");
}

TEST_F(SttngsTest, GridBeforeTransferFollowsPageParserResults)
{
    // Traced outcomes: with PpdGrdFlg set and no file, argument 0 gives 0; with the flag set and 0
    // stored, argument 0 gives 1 and argument 1 gives 0; with the flag clear, argument 0 gives the
    // stored 0 or 1.
    GlblSt::PpdGrdFlg = 1;
    EXPECT_EQ(GtShwGrdBfrTrnsfr(0), 0) << "no settings file";
    StShwGrdBfrTrnsfr(0);
    EXPECT_EQ(GtShwGrdBfrTrnsfr(0), 1);
    EXPECT_EQ(GtShwGrdBfrTrnsfr(1), 0);
    GlblSt::PpdGrdFlg = 0;
    EXPECT_EQ(GtShwGrdBfrTrnsfr(0), 0);
    StShwGrdBfrTrnsfr(1);
    EXPECT_EQ(GtShwGrdBfrTrnsfr(0), 1);
}

TEST_F(SttngsTest, FileTypeList)
{
    const struct {
        QString stored;
        QList<int> list;
    } cases[] = {
        {QString("1") + kBB + "3", {1}},
        {QString("1") + kBB + "3" + kBB, {1, 3}},
        {QString("2") + kBB + "  " + kBB, {2, -1}},
        {"16", {}},
    };
    // Only items followed by kBB count, so "1"+kBB+"3" yields just 1 and a bare "16" yields
    // nothing. A blank item becomes -1.
    for (const auto& c : cases) {
        StChkFlTyp(c.stored);
        // The leading 99 checks that GtChkFlTypArr appends to the list instead of replacing it.
        QList<int> got{99};
        GtChkFlTypArr(got);
        EXPECT_EQ(got, QList<int>{99} + c.list) << qPrintable(c.stored);
    }
    StChkFlTypArr({2, 4, 128});
    EXPECT_EQ(GtChkFlTyp(), QString("2") + kBB + "4" + kBB + "128" + kBB);
    const QByteArray raw = tltest::readBytes(sttngsPth());
    // In the file the separator is the single byte 0xBB, and lines end in CRLF.
    EXPECT_TRUE(raw.contains("Chk_FileType=2\xBB" "4\xBB" "128\xBB\r\n")) << raw.constData();
}

TEST_F(SttngsTest, DateFilterCriterion)
{
    const struct {
        const char* stored;
        int got;
    } cases[] = {{"", 0}, {"1", 1}, {"3", 3}, {"7", 0}, {"0", 0}, {"-2", 0}, {" 2 ", 2}};
    // Empty text and values outside 1..3 (7, 0, -2) read as 0, and spaces around a digit are
    // ignored. Each case yields a one-element list.
    for (const auto& c : cases) {
        StDtFltrCrtrStr(c.stored);
        QList<int> got;
        GtDtFltrCrtr(got);
        EXPECT_EQ(got, QList<int>{c.got}) << c.stored;
    }
    StDtFltrCrtr({2});
    EXPECT_EQ(GtDtFltrCrtrStr(), "2");
}

TEST_F(SttngsTest, HiddenDestinationOptionsPerDriver)
{
    QMap<QString, QString> map;
    GtAddHdDstLst("Spreadsheet.prd", map);
    EXPECT_TRUE(map.isEmpty());
    // Only the keys are stored, in sorted order and each followed by kBB; the values "" and "x"
    // are dropped.
    StAddHdDstLst("Spreadsheet.prd", {{"Notes", ""}, {"Attach", "x"}});
    EXPECT_EQ(sttngs().readString("ADDHIDE_SECTION", "Spreadsheet.prd_KEY_ADD_HIDE_DEST_LIST"),
              QString("Attach") + kBB + "Notes" + kBB);
    // The key name is the driver file name followed by _KEY_ADD_HIDE_DEST_LIST, under
    // ADDHIDE_SECTION.
    ASSERT_TRUE(sttngs().writeString("ADDHIDE_SECTION", "Contacts.prd_KEY_ADD_HIDE_DEST_LIST",
                                     QString("Links") + kBB + "Links" + kBB + "tail"));
    // Reading keeps Links once, skips the trailing item that has no kBB after it, and gives each
    // key an empty value.
    GtAddHdDstLst("Contacts.prd", map);
    EXPECT_EQ(map.keys(), QStringList{"Links"});
    EXPECT_EQ(map.value("Links"), "");
    map.clear();
    GtAddHdDstLst("Spreadsheet.prd", map);
    EXPECT_EQ(map.keys(), (QStringList{"Attach", "Notes"}));
}

TEST_F(SttngsTest, GenericIntegersOfTheSettingsSection)
{
    EXPECT_EQ(GtSttngsInt(kSttngsSctn, kCtgFrstTmKey, 1), 1);
    EXPECT_EQ(GtSttngsInt(kSttngsSctn, kCurPgKey, 0), 0);
    // StSttngsInt returns nonzero on success, and the written 0 then reads back in place of the
    // default 1.
    EXPECT_NE(StSttngsInt(kSttngsSctn, kKwdFrstTmKey, 0), 0);
    EXPECT_EQ(GtSttngsInt(kSttngsSctn, kKwdFrstTmKey, 1), 0);
    const struct {
        const char* stored;
        int got;
    } cases[] = {{"  12abc", 12}, {"abc", 0}, {"", 7}, {"-3", -3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sttngs().writeString(kSttngsSctn, kCurPgKey, c.stored));
        EXPECT_EQ(GtSttngsInt(kSttngsSctn, kCurPgKey, 7), c.got) << c.stored;
    }
}

TEST_F(SttngsTest, DestinationFolderList)
{
    // With no destfolders.dat the list reads as empty.
    EXPECT_EQ(RdDstFldrs(), "");
    const QString text = QString("/home/u/A") + kBB + "/home/u/B" + kBB;
    EXPECT_EQ(WrtDstFldrs(text), 1);
    // Two 9-character paths, each followed by kBB written as the single byte 0xBB, make 20 bytes,
    // and one zero byte follows them.
    EXPECT_EQ(tltest::readBytes(wrk + "destfolders.dat"), QByteArray("/home/u/A\xBB/home/u/B\xBB", 20) + '\0');
    EXPECT_EQ(RdDstFldrs(), text);
}
