/*
 * Checks the business-logic object `bus` from the BusFx fixture through its single-threaded
 * services. These cover the user-field map kept for the destination driver, the filling and
 * refreshing of user columns in the current result set, and address formatting through an injected
 * function table. They also cover per-driver destination options, capture-source menu maps, the
 * field-tag menu and the options sheet, result-set bookkeeping and use counts. The fixture's fake
 * views `vws` record each call as a line of text, and `log()` holds the logged messages, so most
 * checks compare those texts. Tests share `GlblSt` globals and the set store behind `fct()`, so
 * each test sets the flags it reads before calling.
 */
#include "BusFakes.h"

#include "core/CUtls.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CDrvLst.h"
#include "processing/CDstTplMnu.h"
#include "processing/COptSht.h"
#include "stores/CKwdDta.h"
#include "stores/CTlStrAcc.h"

#include <QFileInfo>
#include <cstring>

using namespace bustest;

namespace {

// An address-format library that upper-cases fields and builds e-mails from the names it gets.
int FmtFld(int, char* buf, int size, int)
{
    // Upper-cases in place up to `size` bytes or the first NUL, whichever comes first. The cast to
    // unsigned char keeps `toupper`'s argument in range for bytes above 127.
    for (int i = 0; i < size && buf[i]; ++i) buf[i] = char(std::toupper(static_cast<unsigned char>(buf[i])));
    return 1;
}
int FmtEml(int, char* eml, const char* frst, const char* lst, int size, int)
{
    const std::string out = std::string(eml) + "|" + frst + "|" + lst;
    // `strncpy` leaves no terminator when it truncates, so the last byte is set to 0 by hand to
    // keep `eml` a C string of at most size-1 characters.
    std::strncpy(eml, out.c_str(), std::size_t(size) - 1);
    eml[size - 1] = 0;
    return 1;
}
// Accepts any call mode.
int CllMd(int, int) { return 1; }

// Bundles the three fakes for `StAddrFmtFns`, which later formatting calls go through.
CAddrFmtFns FakeFmt()
{
    CAddrFmtFns f;
    f.FrFormatField = &FmtFld;
    f.FrFormatEmail = &FmtEml;
    f.FrSetCallMode = &CllMd;
    return f;
}

// Fixture helpers: choose a destination driver, load its map with known lines, and read a cell of
// the current set.
class BusSvcTest : public BusFx {
protected:
    // The destination: the first sample product driver, its map file in the working folder.
    void UsDrv()
    {
        // Loads the driver lists for that product name; the assertion after it stops the test when
        // no destination driver exists.
        GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
        ASSERT_GT(GtDrvFctry()->GtDstLst()->GtArrCnt(), 0);
        // Index 0 of the destination list becomes the current destination, which `LdUsrFlds` and
        // `GtLnkNme` read.
        GlblSt::CurDstDrvIdx = 0;
    }
    // Map lines: cap id 5 fixed text, 6 not mapped from column 0, 7 from column 9, 8 from 10.
    void Mp()
    {
        // `LdUsrFlds(1)` must succeed before `StFldInf`. Its arguments are cap id, caption,
        // default text and source column, with -1 meaning the default text is used as fixed text.
        UsDrv();
        ASSERT_EQ(bus->LdUsrFlds(1), 1);
        ASSERT_EQ(bus->StFldInf(5, QStringLiteral("Source"), QStringLiteral("Talentra"), -1), 1);
        // A placeholder text with column 0 counts as unmapped: cap id 6 fills cells with empty
        // text in the next test.
        ASSERT_EQ(bus->StFldInf(6, QStringLiteral("Notes"), QStringLiteral("-Click Here To Map-"), 0), 1);
        ASSERT_EQ(bus->StFldInf(7, QStringLiteral("Status"), QString(), 9), 1);
        ASSERT_EQ(bus->StFldInf(8, QStringLiteral("First"), QString(), 10), 1);
    }
    // A cell of the current set.
    QString cl(int rw, int c) const
    {
        // With no current set, the helper returns "<no set>" instead of dereferencing null, so a
        // missing set shows up in the failed comparison.
        CGrdDbStr* r = nullptr;
        bus->GtTLGrdDBPtr(r);
        return r ? r->GtClTxt(rw, c) : QStringLiteral("<no set>");
    }
};

}  // namespace

TEST_F(BusSvcTest, TheMapFileIsNamedAfterTheDestinationDriver)
{
    UsDrv();
    const QString lnk = bus->GtLnkNme();
    ASSERT_TRUE(lnk.endsWith(QStringLiteral(".prd")));
    ASSERT_EQ(bus->LdUsrFlds(0), 1);
    // Derives the map file from the link name: for example, "Foo.prd" becomes "foo.cap", looked
    // for in the working folder.
    QString cap = lnk.toLower();
    cap.replace(QStringLiteral(".prd"), QStringLiteral(".cap"));
    EXPECT_TRUE(QFileInfo::exists(GtUtls()->GtWrkDir() + cap)) << cap.toStdString();

    ASSERT_EQ(bus->StFldInf(5, QStringLiteral("Source"), QStringLiteral("Talentra"), -1), 1);
    ASSERT_EQ(bus->SvMpngs(), 1);
    QString val;
    int col = 0;
    // The lookup is by name; "source" finds the field stored as "Source".
    ASSERT_EQ(bus->GtFldInf(QStringLiteral("source"), val, col), 1);
    EXPECT_EQ(val, QStringLiteral("Talentra")) << "found by its name in any case, the default text as stored";
    EXPECT_EQ(col, -1);

    // Ties grid column 28 to a caption and cap id; removal takes the same three values.
    ASSERT_EQ(bus->StFldUiSts(28, QStringLiteral("Source"), 5), 1);
    QString cptn;
    int id = 0;
    ASSERT_EQ(bus->GtFldUiSts(28, cptn, id), 1);
    EXPECT_EQ(cptn, QStringLiteral("Source"));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(bus->IsAlrdyStsLdd(), 1);
    ASSERT_EQ(bus->RmvFldUiSts(28, QStringLiteral("Source"), 5), 1);
    cptn.clear();
    bus->GtFldUiSts(28, cptn, id);
    EXPECT_EQ(cptn, QString());
    // `UsFldsRmvUiStsInfo` drops every column's entry, so column 29 reads back empty too.
    bus->StFldUiSts(29, QStringLiteral("X"), 1);
    EXPECT_EQ(bus->UsFldsRmvUiStsInfo(), 1);
    bus->GtFldUiSts(29, cptn, id);
    EXPECT_EQ(cptn, QString());

    // Without a destination there is no map to load.
    GlblSt::CurDstDrvIdx = -1;
    EXPECT_EQ(bus->LdUsrFlds(1), 0);
}

TEST_F(BusSvcTest, AUserColumnIsFilledByTheMappingRule)
{
    Mp();
    // A set of two rows; each row is checked so that the fill is seen to reach every row.
    CGrdDb* db = mkSet(QString(), 2);
    ASSERT_NE(db, nullptr);
    db->GtGrdDbStr()->StClVal(0, 9, QStringLiteral("<Select Status>"));
    db->GtGrdDbStr()->StClVal(1, 9, QStringLiteral("Hired"));
    struct Row {
        const char* name;
        int id;
        const char* row0;
        const char* row1;
    };
    const Row rows[] = {
        {"fixed text", 5, "Talentra", "Talentra"},
        {"not mapped, no column", 6, "", ""},
        {"status column copied as it is", 7, "<Select Status>", "Hired"},
        {"another column", 8, "F0", "F1"},
        {"an id without a mapping", 9, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString txt = QStringLiteral("x");
        // The arguments are row, column, text, cap id and a single-row flag. With flag 0 every row
        // is filled and `txt` stays unchanged; with flag 1 only the given row is filled and its
        // value comes back in `txt`.
        ASSERT_EQ(bus->AssgnNwClmnDtaInGrdDb(0, 30, txt, r.id, 0), 1);
        EXPECT_EQ(txt, QStringLiteral("x")) << "handed out for a single row only";
        EXPECT_EQ(cl(0, 30), QString::fromLatin1(r.row0));
        EXPECT_EQ(cl(1, 30), QString::fromLatin1(r.row1));
    }
    QString txt;
    ASSERT_EQ(bus->AssgnNwClmnDtaInGrdDb(1, 31, txt, 5, 1), 1);
    EXPECT_EQ(txt, QStringLiteral("Talentra"));
    EXPECT_EQ(cl(1, 31), QStringLiteral("Talentra"));
    // Cells never written read "0" in the fixture's sets.
    EXPECT_EQ(cl(0, 31), QStringLiteral("0")) << "only that row";
    // Both an id beyond the known ones and -1 are refused with 0 and an "Invalid cap id" log line.
    EXPECT_EQ(bus->AssgnNwClmnDtaInGrdDb(0, 31, txt, 628, 0), 0);
    EXPECT_EQ(bus->AssgnNwClmnDtaInGrdDb(0, 31, txt, -1, 0), 0);
    EXPECT_TRUE(log().contains(" -- AssgnNwClmnDtaInGrdDb -- Invalid cap id -- "));

    // The grid's refresh of a row after a mapping change goes by the column captions.
    bus->StFldUiSts(28, QStringLiteral("Status"), 7);
    bus->StFldUiSts(29, QStringLiteral("Notes"), 6);
    // Refreshes row 0 by looking up each column's caption. "Status" gives id 7 and copies column
    // 9; "Notes" gives id 6 and empties the cell; column 32 has no caption.
    bus->UpdCurRsmUsrFlds(0);
    EXPECT_EQ(cl(0, 28), QStringLiteral("<Select Status>")) << "copied unchanged";
    EXPECT_EQ(cl(0, 29), QString());
    EXPECT_EQ(cl(0, 32), QStringLiteral("0")) << "no caption, left alone";
}

TEST_F(BusSvcTest, RefreshFormatsContactCellsAndEmptiesSelectTexts)
{
    Mp();
    bus->StAddrFmtFns(FakeFmt());
    CGrdDb* db = mkSet(QString(), 1);
    ASSERT_NE(db, nullptr);
    CGrdDbStr* r = db->GtGrdDbStr();
    r->StClVal(0, 9, QStringLiteral("<select STATUS>"));
    r->StClVal(0, 11, QStringLiteral("doe"));
    r->StClVal(0, 12, QStringLiteral("Jo Doe <jo@d.org>"));
    r->StClVal(0, 13, QStringLiteral("austin"));
    r->StClVal(0, 30, QStringLiteral("old"));
    // Each pair is (grid column, cap id). Columns 10–13 are formatted through the fake library as
    // well, whatever the pairs say.
    bus->RefFrmDtaInGrd({{28, 7}, {29, 8}, {30, 6}, {31, 5}, {36, 5}});
    EXPECT_EQ(cl(0, 10), QStringLiteral("F0")) << "formatted";
    EXPECT_EQ(cl(0, 11), QStringLiteral("DOE"));
    // The address inside the angle brackets is kept, then `FmtEml` appends the row's already
    // formatted first and last names.
    EXPECT_EQ(cl(0, 12), QStringLiteral("jo@d.org|F0|DOE")) << "the address alone, with the row's names";
    EXPECT_EQ(cl(0, 13), QStringLiteral("AUSTIN"));
    // Column 28 maps to id 7 (column 9). Its "<select STATUS>" text is emptied whatever its case.
    EXPECT_EQ(cl(0, 28), QString()) << "a select text counts as empty here";
    EXPECT_EQ(cl(0, 29), QStringLiteral("F0"));
    EXPECT_EQ(cl(0, 30), QStringLiteral("old")) << "a column mapped to nothing keeps its text";
    EXPECT_EQ(cl(0, 31), QStringLiteral("Talentra"));
    EXPECT_EQ(cl(0, 36), QStringLiteral("0")) << "not a user column";
    // An empty column map is accepted with 1.
    EXPECT_EQ(bus->AssgnNwClmnMp({}), 1);

    // An empty map with the set's clear flag: user cells emptied and the change recorded.
    fct()->StClrUsfldInfoFlg(1);
    vws.l.clear();
    bus->RefFrmDtaInGrd({});
    EXPECT_EQ(cl(0, 31), QString());
    EXPECT_EQ(vws.join(), QStringLiteral("modified 100 0 /r/0 0"));
    EXPECT_EQ(fct()->CnVClrUsfldInfoFlg(), 0);
}

TEST_F(BusSvcTest, AddressFormattingByColumn)
{
    bus->StAddrFmtFns(FakeFmt());
    struct Row {
        const char* name;
        int col;
        const char* in;
        const char* out;
    };
    // In ascending column order, as a row is formatted: the names reach the e-mail.
    const Row rows[] = {
        {"first name", 10, " ann ", "ANN"},
        {"last name", 11, "lee", "LEE"},
        {"display name and address", 12, "Ann Lee <ann@x.org>>", "ann@x.org|ANN|LEE"},
        {"names forgotten after an e-mail", 12, " plain@x.org ", "plain@x.org||"},
        {"column not formatted", 17, " 12 ", "12"},
        {"second e-mail column", 44, "<b@x.org>", "b@x.org||"},
    };
    CBusLgc::CAddrFmtNms nms;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString t = QString::fromLatin1(r.in);
        bus->GtAddrFmtDta(r.col, t, nms);
        EXPECT_EQ(t, QString::fromLatin1(r.out));
    }
    QString t = QStringLiteral("kim");
    // The form without `nms` keeps the names inside `bus` between calls, so "kim" from column 10
    // reaches the e-mail of the next call.
    bus->GtAddrFmtDta(10, t);
    t = QStringLiteral("k@x.org");
    bus->GtAddrFmtDta(12, t);
    EXPECT_EQ(t, QStringLiteral("k@x.org|KIM|")) << "the kept names of the one-row form";

    const std::pair<int, int> ids[] = {{10, 1}, {11, 2}, {12, 39}, {16, 26}, {22, 9}, {23, 10}, {24, 16}, {25, 27},
                                       {26, 31}, {42, 28}, {43, 29}, {44, 112}, {46, 35}, {17, 0}, {45, 0}, {0, 0}};
    // Pins the column-to-library field id table. Columns not formatted, such as 17, 45 and 0, give
    // 0.
    for (const auto& [c, f] : ids) EXPECT_EQ(CBusLgc::GtFmtFldId(c), f) << c;
}

TEST_F(BusSvcTest, SelectedDestinationOptionsAreASetKeptPerDriver)
{
    UsDrv();
    bus->ClrSelDstOpts();
    // Adding the same text twice keeps one entry, so the count is 2. Lookups compare with case.
    bus->AddSelDstOpt(QStringLiteral("Add Contact (Biz)"));
    bus->AddSelDstOpt(QStringLiteral("Add Contact (Biz)"));
    bus->AddSelDstOpt(QStringLiteral("Add Note"));
    EXPECT_EQ(bus->GtSelDstOptCnt(), 2);
    EXPECT_EQ(bus->IsSelDstOpt(QStringLiteral("add note")), 0) << "with case";
    bus->RmvSelDstOpt(QStringLiteral("Add Note"));
    EXPECT_EQ(bus->IsSelDstOpt(QStringLiteral("Add Note")), 0);
    bus->SvSelDstOpts();
    bus->ClrSelDstOpts();
    EXPECT_EQ(bus->GtSelDstOptCnt(), 0);
    bus->LdSelDstOpts();
    EXPECT_EQ(bus->GtSelDstOptCnt(), 1);
    EXPECT_EQ(bus->IsSelDstOpt(QStringLiteral("Add Contact (Biz)")), 1);

    // An index one past the end of the destination list loads a different (empty) option set, so
    // options are stored per destination.
    GlblSt::CurDstDrvIdx = GtDrvFctry()->GtDstLst()->GtArrCnt();
    bus->LdSelDstOpts();
    EXPECT_EQ(bus->GtSelDstOptCnt(), 0) << "another destination, another set";
}

TEST_F(BusSvcTest, CaptureSourceMenuMapsAndDriverAbort)
{
    // The arguments are menu position, driver index and folder flag. A position never set reads as
    // driver 0 and not a folder.
    bus->StEpnMnuItm(3, 2, 0);
    bus->StEpnMnuItm(4, 2, 1);
    EXPECT_EQ(bus->GtEpnDrvIdx(3), 2);
    EXPECT_EQ(bus->GtEpnDrvIdx(9), 0) << "a position not in the map: the first driver";
    EXPECT_EQ(bus->IsEpnFldrItm(3), 0);
    EXPECT_EQ(bus->IsEpnFldrItm(4), 1);
    bus->ClrEpnMnuMps();
    EXPECT_EQ(bus->GtEpnDrvIdx(3), 0);
    EXPECT_EQ(bus->IsEpnFldrItm(4), 0);

    GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0"));
    // Runs only when capture-source drivers were loaded. `StAbrtSts4Drvrs` sets the flag that
    // `GtDrvAbrtFlg` reads.
    if (GtDrvFctry()->GtCapSrcLst()->GtArrCnt() > 0) {
        bus->StAbrtSts4Drvrs(1);
        EXPECT_EQ(GtDrvAbrtFlg(), 1);
        bus->StAbrtSts4Drvrs(0);
        EXPECT_EQ(GtDrvAbrtFlg(), 0);
    }
}

namespace {
// The business logic keeps its menu until the application object goes: the calls are kept
// where both can reach them.
struct FakeMnu : CDstTplMnu {
    // Shared ownership keeps the recorded list alive after `bus` destroys the menu, so the test
    // can still read it.
    std::shared_ptr<QStringList> p;
    // `l` is bound to `*p` in the initializer list. This works because `p` is declared first and
    // so is set before `l`.
    QStringList& l;
    explicit FakeMnu(std::shared_ptr<QStringList> l) : p(std::move(l)), l(*p) {}
    void CrtPopup() override { l << "create"; }
    void DstryMnu() override { l << "destroy"; }
    // The comma operator appends, then returns 1 for success.
    int LdTgs() override { return l << "load tags", 1; }
    int BldMnu(CPRDDll* d) override { return l << QStringLiteral("build ") + QLatin1String(d ? "drv" : "none"), 1; }
    int ClrTgs() override { return l << "clear tags", 1; }
    // Only item 1600 has text, and only that text maps to tag id 77, so a popup choice can be
    // traced from id to text to tag.
    QString GtItmTxt(int id) const override { return id == 1600 ? QStringLiteral("First Name") : QString(); }
    int GtTgId(const QString& t) const override { return t == QStringLiteral("First Name") ? 77 : 0; }
    std::uintptr_t GtMnu() const override { return 1; }
    void StPrdDll(CPRDDll* d) override { l << QStringLiteral("drv ") + QLatin1String(d ? "set" : "none"); }
    void StAppNme(const QString& t) override { l << QStringLiteral("app '%1'").arg(t); }
};
}  // namespace

TEST_F(BusSvcTest, FieldTagMenuFollowsTheDestinationDriver)
{
    const auto mlp = std::make_shared<QStringList>();
    QStringList& ml = *mlp;
    bus->StDstTplMnu(std::make_unique<FakeMnu>(mlp));
    // Without a destination, modes 2 (create) and 1 (rebuild) both fail and log, and the menu is
    // torn down with the driver cleared.
    GlblSt::CurDstDrvIdx = -1;
    EXPECT_EQ(bus->ShTmpMnu(2, nullptr, 0, 0), 0);
    EXPECT_EQ(bus->ShTmpMnu(1, nullptr, 0, 0), 0);
    EXPECT_TRUE(log().contains(" -- ShTmpMnu -- Init -- Prd class pointer invalid -- "));
    EXPECT_TRUE(log().contains(" -- ShTmpMnu -- REF -- Prd class pointer invalid -- "));
    EXPECT_EQ(GlblSt::FldTgMnuFlg.load(), 0);
    EXPECT_EQ(ml.join('|'), QStringLiteral("drv none|clear tags|destroy"));
    ml.clear();

    UsDrv();
    ASSERT_EQ(bus->ShTmpMnu(2, nullptr, 0, 0), 1);
    // Mode 2 with a destination hands over the driver and application name, creates the popup,
    // loads tags and raises `FldTgMnuFlg`.
    EXPECT_EQ(ml.join('|'), QStringLiteral("drv set|app 'Talentra Pro v5.0'|create|load tags"));
    EXPECT_EQ(GlblSt::FldTgMnuFlg.load(), 1);
    // `vws.ppId` is the item the fake popup reports as chosen; 0 means nothing was chosen, which
    // resets the selected tag id to 0.
    vws.ppId = 1600;
    ASSERT_EQ(bus->ShTmpMnu(0, nullptr, 5, 6), 1);
    EXPECT_EQ(vws.join(), QStringLiteral("activate|popup 5 6"));
    EXPECT_EQ(bus->GtSelTgTxt(), QStringLiteral("First Name"));
    EXPECT_EQ(bus->GtSelTgId(), 77);
    vws.ppId = 0;
    bus->ShTmpMnu(0, nullptr, 5, 6);
    EXPECT_EQ(bus->GtSelTgId(), 0) << "nothing chosen";
    ml.clear();
    ASSERT_EQ(bus->ShTmpMnu(1, nullptr, 0, 0), 1);
    EXPECT_EQ(ml.join('|'), QStringLiteral("build drv"));
    ml.clear();
    // Mode 3 tears the menu down, clears the application name and lowers the flag. Mode 9 is
    // answered with 1.
    ASSERT_EQ(bus->ShTmpMnu(3, nullptr, 0, 0), 1);
    EXPECT_EQ(ml.join('|'), QStringLiteral("drv none|clear tags|destroy|app ''"));
    EXPECT_EQ(GlblSt::FldTgMnuFlg.load(), 0);
    EXPECT_EQ(bus->ShTmpMnu(9, nullptr, 0, 0), 1);

    // A build for a destination without a product driver (the system folders) leaves no menu
    // of the driver before it to be offered.
    ASSERT_EQ(bus->ShTmpMnu(2, nullptr, 0, 0), 1);
    ml.clear();
    // One past the end of the list is a destination with no product driver. Building there fails
    // and also destroys the menu built for the previous driver.
    GlblSt::CurDstDrvIdx = GtDrvFctry()->GtDstLst()->GtArrCnt();
    EXPECT_EQ(bus->ShTmpMnu(2, nullptr, 0, 0), 0);
    EXPECT_EQ(ml.join('|'), QStringLiteral("drv none|clear tags|destroy"));
    EXPECT_EQ(GlblSt::FldTgMnuFlg.load(), 0);
}

namespace {
struct FakeSht : COptSht {
    // The value `RunSht` returns: 1 means accepted, 0 cancelled.
    int ans = 1;
    QStringList l;
    int RunSht(CBusLgc&, int md, const QString& cptn, QWidget*, QWidget*) override
    {
        // Records the mode, caption and both globals as they stand while the sheet runs.
        l << QStringLiteral("%1 %2 halves %3 modal %4").arg(md).arg(cptn).arg(GlblSt::OptShwChc.load()).arg(
            GlblSt::MdlDlgOpnFlg.load());
        return ans;
    }
};
}  // namespace

TEST_F(BusSvcTest, OptionsSheetOpensOnlyWhenNoOtherDialogIs)
{
    QWidget* prnt = reinterpret_cast<QWidget*>(this);  // never used by the fake sheet
    bus->StOptSht(nullptr);
    bus->ShOptSht(prnt);
    EXPECT_TRUE(log().contains(" -- ShOptSht -- Invalid Sheet -- ")) << "no sheet yet: nothing shown";

    FakeSht sht;
    bus->StOptSht(&sht);
    // A null parent is refused and logged. A set modal flag also refuses, without reaching the
    // sheet.
    bus->ShOptSht(nullptr);
    GlblSt::MdlDlgOpnFlg = 1;
    bus->ShOptSht(prnt);
    EXPECT_TRUE(sht.l.isEmpty());
    const QByteArray lg = log();
    EXPECT_TRUE(lg.contains(" -- Busn -- ShOptSht -- Invalid parent -- "));
    EXPECT_TRUE(lg.contains(" -- Busn -- ShOptSht -- Already some dlg opened, so returning without popping up"));

    GlblSt::MdlDlgOpnFlg = 0;
    GlblSt::OptShwChc = 0;  // as a grid's "Edit List..." leaves it
    vws.l.clear();
    bus->ShOptSht(prnt);
    // While the sheet runs, `OptShwChc` reads 2 and the modal flag 1. The flag is 0 again
    // afterwards.
    EXPECT_EQ(sht.l, QStringList{QStringLiteral("1 Talentra - Setup Keywords halves 2 modal 1")});
    // Acceptance reloads the user and destination views before reactivating; cancelling only
    // reactivates and reselects the row.
    EXPECT_EQ(vws.join(), QStringLiteral("reload user 1|reload dst|activate|sel row"));
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
    sht.ans = 0;
    vws.l.clear();
    bus->ShOptSht(prnt);
    EXPECT_EQ(vws.join(), QStringLiteral("activate|sel row")) << "cancelled";
    bus->StOptSht(nullptr);
}

// ---- Result-set bookkeeping ----------------------------------------------------------------

TEST_F(BusSvcTest, TheGridStateIsKeptWithTheSetItLeavesAndRestored)
{
    bus->SveLstSelRwInfInGrdStr();  // no set: nothing
    CGrdDb* db = mkSet(QString(), 1);
    ASSERT_NE(db, nullptr);
    vws.curRec = 9;
    vws.kwdSel = 2;
    vws.hdngs = {{28, QStringLiteral("Company")}};
    GlblSt::PpdGrdFlg = 1;
    StSvdSrchResNme(QStringLiteral("Nurses"));
    // Stores into the current set the view's current record, keyword selection and heading
    // captions, the saved search name as file name, and `PpdGrdFlg` as run state.
    bus->SveLstSelRwInfInGrdStr();
    EXPECT_EQ(db->GtLstSelRec(), 9);
    EXPECT_EQ(db->GtKwdLstSel(), 2);
    EXPECT_EQ(db->GtFlNme(), QStringLiteral("Nurses"));
    EXPECT_EQ(db->GtRunSt(), 1);
    CUsrClmnMap mp;
    db->GtUsrClmnMap(mp);
    EXPECT_EQ(mp.value(28), QStringLiteral("Company"));

    vws.hdr = false;
    vws.kwdSel = 5;
    vws.hdngs.clear();
    bus->SveLstSelRwInfInGrdStr();
    // With no header bar the keyword selection is left alone. Empty headings leave the stored
    // captions as they were.
    EXPECT_EQ(db->GtKwdLstSel(), 2) << "no header bar, selection kept";
    db->GtUsrClmnMap(mp);
    EXPECT_EQ(mp.value(28), QStringLiteral("Company")) << "empty headings keep the captions";

    GlblSt::PpdGrdFlg = 0;
    StSvdSrchResNme(QString());
    // Copies the run state and name back from the current set into the globals.
    bus->RstrFlgs4mGrdDbStr();
    EXPECT_EQ(GlblSt::PpdGrdFlg.load(), 1);
    EXPECT_EQ(GtSvdSrchResNme(), QStringLiteral("Nurses"));
    StSvdSrchResNme(QStringLiteral("Saved B"));
    bus->SvCurRsFlNme();
    EXPECT_EQ(db->GtFlNme(), QStringLiteral("Saved B"));

    // Without a grid view nothing is stored and the call is logged.
    vws.grd = false;
    db->StLstSelRec(0);
    bus->SveLstSelRwInfInGrdStr();
    EXPECT_EQ(db->GtLstSelRec(), 0);
    EXPECT_TRUE(log().contains(" -- SveLstSelRwInfInGrdStr -- Invalid Grid view Pointer -- "));
}

TEST_F(BusSvcTest, ARunThatFoundNothingDropsItsSet)
{
    struct Row {
        const char* name;
        int rows;
        int fresh;
        int shwPrv;
        int cnt;
        int cur;
        int shown;
    };
    // Fields: rows in the new set, `NwRsFlg`, the argument to `DelCurEmptGrdDb`, and the expected
    // set count, current index and number of "show 0 0 0" calls. For example, an empty run drops
    // its 0-row set and leaves 1 set at index 0.
    const Row rows[] = {
        {"empty run", 0, 0, 0, 1, 0, 0},
        {"empty run, previous shown", 0, 0, 1, 1, 0, 1},
        {"fresh set of New stays", 0, 1, 0, 2, 1, 0},
        {"set with rows stays", 2, 0, 0, 2, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fct()->DelAllGrdStr();
        ASSERT_NE(mkSet(QStringLiteral("java"), 1), nullptr);
        ASSERT_NE(mkSet(QString(), r.rows), nullptr);
        GlblSt::NwRsFlg = r.fresh;
        GlblSt::PrvFndCnt = 4;
        GlblSt::RsltsAvlFlg = 0;
        vws.l.clear();
        bus->DelCurEmptGrdDb(r.shwPrv);
        EXPECT_EQ(fct()->GtGrdDbCnt(), r.cnt);
        EXPECT_EQ(fct()->GtCurIdx(), r.cur);
        EXPECT_EQ(vws.count("show 0 0 0"), r.shown) << vws.join().toStdString();
        // `PrvFndCnt` is reset to 0 in every case, whether or not the set was dropped.
        EXPECT_EQ(GlblSt::PrvFndCnt.load(), 0);
        if (r.cnt == 1) {
            EXPECT_EQ(GlblSt::RsltsAvlFlg.load(), 1) << "the previous set has rows";
        }
    }

    // The only set dropped with the previous one to show: nothing is left to show.
    fct()->DelAllGrdStr();
    GlblSt::NwRsFlg = 0;
    ASSERT_NE(mkSet(QString(), 0), nullptr);
    vws.l.clear();
    // Dropping the only set leaves nothing to show. The back-button step logs an invalid index,
    // and no "prep 1" is sent.
    bus->DelCurEmptGrdDb(1);
    EXPECT_EQ(fct()->GtGrdDbCnt(), 0);
    EXPECT_EQ(vws.count("prep 1"), 0);
    EXPECT_TRUE(log().contains(" -- HndBckBtn -- Invalid Action Type or given Grid db store index -- "));
}

TEST_F(BusSvcTest, WithoutGridFirstTheDroppedSetGivesWayToThePreviousIndex)
{
    for (int i = 0; i < 3; ++i) ASSERT_NE(mkSet(QString(), 1), nullptr);
    fct()->StCurIdx(0);
    StShwGrdBfrTrnsfr(0);
    // The grab adds a fourth set at index 3. Dropping it returns to the remembered index 0 instead
    // of the last set.
    ASSERT_EQ(bus->AllGrdStrGrbPrc(0, 0), 1);  // remembers index 0 as the previous set
    ASSERT_EQ(fct()->GtCurIdx(), 3);
    bus->DelCurEmptGrdDb(0);
    EXPECT_EQ(fct()->GtGrdDbCnt(), 3);
    EXPECT_EQ(fct()->GtCurIdx(), 0);
}

TEST_F(BusSvcTest, AGrabAddsToTheCurrentSetOnlyWithTheSameKeywords)
{
    CGrdDb* db = mkSet(QStringLiteral("Java"), 1);
    ASSERT_NE(db, nullptr);
    QStringList kwds;
    db->GtKwdDta()->GtFndKwds(kwds);
    struct Row {
        const char* name;
        const char* tool;
        const char* setNme;
        const char* svd;
        int htChg;
        int abrt;
        int web;
        int want;
    };
    // Accumulation needs the tool's keyword text to equal the set's keywords ignoring case, an
    // unnamed set, no saved set open, unchanged hot words and no abort. With `PpdGrdFlg` set, the
    // current keyword text is taken instead of the tool's.
    const Row rows[] = {
        {"same text in another case", "JAVA", "", "", 0, 0, 0, 1},
        {"other text", "java, sql", "", "", 0, 0, 0, 0},
        {"the set has a name", "java", "Saved", "", 0, 0, 0, 0},
        {"a saved set is open", "java", "", "Saved", 0, 0, 0, 0},
        {"hot words changed", "java", "", "", 1, 0, 0, 0},
        {"aborted", "java", "", "", 0, 1, 0, 0},
        {"web results take the current keyword text", "sql", "", "", 0, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        vws.tlKwd = QString::fromLatin1(r.tool);
        db->StFlNme(QString::fromLatin1(r.setNme));
        StSvdSrchResNme(QString::fromLatin1(r.svd));
        GlblSt::HtWrdChgdFlg = r.htChg;
        GlblSt::AbrtFlg = r.abrt;
        GlblSt::PpdGrdFlg = r.web;
        StKwdStr(QStringLiteral("java"));
        GlblSt::SrchTrmCnt = -1;
        EXPECT_EQ(bus->CnAccmlteRslts(), r.want);
        // On acceptance `SrchTrmCnt` becomes the set's keyword count; otherwise it keeps the -1
        // set before the call.
        EXPECT_EQ(GlblSt::SrchTrmCnt.load(), r.want ? int(kwds.size()) : -1);
    }
    vws.tl = false;
    StKwdStr(QString());
    vws.tlKwd = QStringLiteral("java");
    GlblSt::PpdGrdFlg = 0;
    GlblSt::HtWrdChgdFlg = 0;
    GlblSt::AbrtFlg = 0;
    StSvdSrchResNme(QString());
    db->StFlNme(QString());
    EXPECT_EQ(bus->CnAccmlteRslts(), 0) << "no tool window";
}

TEST_F(BusSvcTest, OpeningASavedSetThatIsAlreadyOpen)
{
    CGrdDb* a = mkSet(QString(), 1);
    CGrdDb* b = mkSet(QString(), 1);
    ASSERT_TRUE(a && b);
    a->StFlNme(QStringLiteral("Nurses"));
    b->StFlNme(QStringLiteral("Drivers"));
    EXPECT_EQ(bus->Nvg2AldOpnRsts(QStringLiteral("Welders")), 0);

    vws.l.clear();
    // A match by name ignoring case gives 5. If that set is already current nothing is prepared;
    // otherwise it becomes current with one "prep 1".
    EXPECT_EQ(bus->Nvg2AldOpnRsts(QStringLiteral("drivers")), 5) << "the current set";
    EXPECT_EQ(vws.count("prep 1"), 0) << "nothing changes";
    EXPECT_EQ(fct()->GtCurIdx(), 1);

    EXPECT_EQ(bus->Nvg2AldOpnRsts(QStringLiteral("Nurses")), 5);
    EXPECT_EQ(fct()->GtCurIdx(), 0);
    EXPECT_EQ(vws.count("prep 1"), 1);

    b->StLdAbrtFlg(1);
    // A set whose load was aborted answers 0 and is removed from the store.
    EXPECT_EQ(bus->Nvg2AldOpnRsts(QStringLiteral("Drivers")), 0);
    EXPECT_EQ(fct()->GtGrdDbCnt(), 1) << "a set whose loading was aborted is dropped";
}

TEST_F(BusSvcTest, UseCountsOfStatusesAndJobCategories)
{
    bus->IncRcrtStsUse(QStringLiteral("Hired"));
    bus->IncRcrtStsUse(QStringLiteral("Hired"));
    bus->DecRcrtStsUse(QStringLiteral("Hired"));
    // Counts are kept per exact text. Decreasing a text that was never counted leaves no negative
    // count, and empty text is never counted.
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("Hired")), 1) << "counted twice, decreased once";
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("hired")), 0) << "with case";
    bus->DecRcrtStsUse(QStringLiteral("Hired"));
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("Hired")), 0);
    bus->DecRcrtStsUse(QStringLiteral("Never"));
    bus->IncRcrtStsUse(QStringLiteral("Never"));
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("Never")), 1) << "an earlier decrease left nothing behind";
    bus->IncRcrtStsUse(QString());
    EXPECT_EQ(bus->IsRcrtStsUsd(QString()), 0);

    bus->IncJbCtgUse(QStringLiteral("Nurse"));
    EXPECT_EQ(bus->IsJbCtgUsd(QStringLiteral("Nurse")), 1);
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("Nurse")), 0) << "two separate maps";
    bus->DecJbCtgUse(QStringLiteral("Nurse"));
    EXPECT_EQ(bus->IsJbCtgUsd(QStringLiteral("Nurse")), 0);

    // The preview lowers the use of the status the current row shows before it changes it.
    CGrdDb* db = mkSet(QString(), 2);
    ASSERT_NE(db, nullptr);
    db->GtGrdDbStr()->StClVal(1, 9, QStringLiteral("Hired"));
    db->GtGrdDbStr()->StClVal(0, 9, QStringLiteral("<SELECT status>"));
    bus->IncRcrtStsUse(QStringLiteral("Hired"));
    bus->IncRcrtStsUse(QStringLiteral("<SELECT status>"));
    vws.curRw = 0;
    // Lowers the use of the status that column 9 of the current row shows. The select text is
    // skipped, so its count stays 1.
    bus->UpdRecrtStsMpInfo(9);
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("<SELECT status>")), 1) << "the select text is never counted down";
    vws.curRw = 1;
    bus->UpdRecrtStsMpInfo(9);
    EXPECT_EQ(bus->IsRcrtStsUsd(QStringLiteral("Hired")), 0);
}
