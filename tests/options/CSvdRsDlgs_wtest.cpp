// The saved-results dialogs over a store of their own: the Save dialog's proposals and
// rules, the lists of the Open and maintenance dialogs, loading with its progress window and
// Abort, and deleting.
#include "options/CLdPrgsDlg.h"
#include "options/COpnSrchResDlg.h"
#include "options/CSrchResMntDlg.h"
#include "options/CSvSrchResDlg.h"

#include "../controls/BoxAnswrr.h"
#include "../stores/TlStrTest.h"
#include "TestSupport.h"
#include "controls/CEdtLstCtrl.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "processing/CBusLgc.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using tlstrfake::FakeBus;
using tlstrfake::FakeWnd;

namespace {

// The windows the store speaks to while it loads; at each new row the given step runs.
class StepWnd : public FakeWnd {
public:
    // The fake records the call before the step runs, so a step already sees the row counted.
    void PstRfrsGrd(int cnt) override
    {
        FakeWnd::PstRfrsGrd(cnt);
        if (onRow) onRow(cnt);
    }
    void OnGrbCmplt() override
    {
        FakeWnd::OnGrbCmplt();
        if (onCmplt) onCmplt();
    }
    std::function<void(int)> onRow;
    std::function<void()> onCmplt;
};

// The fixture's wnd is a StepWnd, so each test can hook a step into every loaded row or into
// completion.
class SvdRsDlgs : public tlstrfake::SavedSetsTest<StepWnd> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SavedSetsTest::SetUp());
        // Replaces the yes/no question. It records "text|caption|icon|check" and answers ysNo; the
        // delete test uses 1 for yes and 0 for no.
        GtUtls()->StYsNoDlgFn([this](QWidget*, const QString& txt, const QString& cptn, int icn, int chk) {
            asked << QStringLiteral("%1|%2|%3|%4").arg(txt, cptn).arg(icn).arg(chk);
            return ysNo;
        });
    }
    void TearDown() override
    {
        // Cleared because the function captures this fixture, which does not outlive the test.
        GtUtls()->StYsNoDlgFn({});
        SavedSetsTest::TearDown();
    }
    // n rows in the fake's own row table, saved under the name.
    void saveRows(const QString& nme, int n, const QString& dsc = QStringLiteral("d"))
    {
        // Each call swaps in a fresh row table under a new file name (rws_1.tmp, rws_2.tmp, ...)
        // with the old column count. With bus.cur cleared, the save reads these rows and no loaded
        // set.
        bus.cur = nullptr;
        bus.rws = std::make_unique<CGrdDbStr>(bus.rws->GtClCnt(), dir.filePath(QStringLiteral("rws_%1.tmp").arg(++tbls)));
        for (int i = 1; i <= n; ++i) {
            QStringList r(bus.rws->GtClCnt());
            // Column 0 holds the row number, columns 10 and 12 a first name and a mail address;
            // the rest stay empty.
            r[0] = QString::number(i);
            r[10] = QStringLiteral("First%1").arg(i);
            r[12] = QStringLiteral("c%1@example.org").arg(i);
            bus.rws->AddRw(r);
        }
        ASSERT_EQ(st.SaveSearchResultsInDB(nme, dsc, QStringLiteral("January 05,2026 14:03:07"), nullptr), 1);
        // The save leaves its name as the current saved-results name. Clearing it keeps later Save
        // dialogs from proposing it.
        StSvdSrchResNme(QString());
    }
    QString storedDesc(const QString& nme)
    {
        const auto r = rows(QStringLiteral("SELECT vDescription FROM TBL_MAP_NAME_STORE WHERE vMapName = ?"),
                            {QStringLiteral("vDescription")}, {nme});
        return r.isEmpty() ? QStringLiteral("<none>") : r.first().value(0);
    }
    static QStringList column(const CHScrlLstCtrl& l, int c)
    {
        QStringList out;
        for (int i = 0; i < l.topLevelItemCount(); ++i) out << l.topLevelItem(i)->text(c);
        return out;
    }
    // Nvg2AldOpnRsts over the application's result sets: a set loaded whole comes back (5),
    // one whose load was aborted is dropped.
    static int nvg(const QString& nme)
    {
        // Looks up a loaded store by file name; cd receives its load code. An aborted load has its
        // temp files deleted and returns 0, so the dialog loads the set anew. A set loaded whole
        // returns kNvgAldOpn, and an unknown name returns 0.
        CGrddbFctry* f = GtGrdDbFctryPtr();
        int cd = 0;
        const int idx = f->GtStrIdxByFlNme(nme, cd, 1);
        if (idx < 0) return 0;
        if (cd == CGrddbFctry::kLdAbrtCd) {
            f->DelGrdDbTmpFls(idx);
            return 0;
        }
        return CBusLgc::kNvgAldOpn;
    }
    void select(CHScrlLstCtrl& l, std::initializer_list<int> rws)
    {
        l.clearSelection();
        for (int r : rws) l.topLevelItem(r)->setSelected(true);
    }
    // A load is counted by its call to ShEmptRes on the fake window; a set brought back without
    // loading adds nothing.
    int loads() const { return int(wnd.calls.count(QStringLiteral("ShEmptRes"))); }

    QStringList asked;
    int ysNo = 1;
    int tbls = 0;
};

}  // namespace

TEST_F(SvdRsDlgs, AnEmptyStoreDisablesOpenAndDelete)
{
    COpnSrchResDlg opn(st, &nvg, nullptr);
    EXPECT_TRUE(opn.OnInitDialog());
    EXPECT_EQ(opn.windowTitle(), "Talentra Pro  - Open Search Results");
    EXPECT_EQ(opn.GtLst()->topLevelItemCount(), 0);
    EXPECT_FALSE(opn.GtOkBtn()->isEnabled());
    // Init of the Open dialog raises the modal flag and reject lowers it. The maintenance dialog
    // leaves the flag at 0.
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 1);
    opn.reject();
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);

    CSrchResMntDlg mnt(st, *GtGrdDbFctryPtr(), nullptr);
    EXPECT_TRUE(mnt.OnInitDialog());
    EXPECT_EQ(mnt.windowTitle(), "Talentra Pro  - Search Results Maintenance");
    EXPECT_FALSE(mnt.GtOkBtn()->isEnabled());
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
}

TEST_F(SvdRsDlgs, TheListsShowTheStoredSetsNumberedWithTheirDates)
{
    saveRows(QStringLiteral("First set"), 1, QStringLiteral("one"));
    saveRows(QStringLiteral("Second set"), 1, QStringLiteral("two"));
    COpnSrchResDlg opn(st, &nvg, nullptr);
    ASSERT_TRUE(opn.OnInitDialog());
    const CHScrlLstCtrl& l = *opn.GtLst();
    ASSERT_EQ(l.columnCount(), 4);
    EXPECT_EQ(l.headerItem()->text(0), "#");
    EXPECT_EQ(l.headerItem()->text(3), "Created Date");
    EXPECT_EQ(l.columnWidth(1), 150);
    // Sets are numbered "1.", "2." in save order. The stored "January 05,2026 14:03:07" is shown
    // as "Jan 05, 2026 14:03:07".
    EXPECT_EQ(column(l, 0), (QStringList{"1.", "2."}));
    EXPECT_EQ(column(l, 1), (QStringList{"First set", "Second set"}));
    EXPECT_EQ(column(l, 2), (QStringList{"one", "two"}));
    EXPECT_EQ(column(l, 3).value(0), "Jan 05, 2026 14:03:07");
    EXPECT_TRUE(opn.GtOkBtn()->isEnabled());
}

// Each list's dates and descriptions show whole on the desktop's font: the template's widths are
// only the least; a description longer than the list's room is cut there and shown whole in its tip.
TEST_F(SvdRsDlgs, TheListsShowDatesAndDescriptionsWhole)
{
    // The 51-character phrase repeated five times gives 255 characters; left(254) gives 254, the
    // longest description stored whole.
    const QString lng = QStringLiteral("22 rows after delete and reject of the duplicates, ").repeated(5).left(254);
    for (const QString& dsc : {QStringLiteral("22 rows after delete and reject"), lng}) {
        SCOPED_TRACE(dsc.size());
        // Deleted first so every pass saves under the same name into an otherwise empty store.
        st.DelSvdSrchRes(QStringLiteral("The set"));
        saveRows(QStringLiteral("The set"), 1, dsc);
        COpnSrchResDlg opn(st, &nvg, nullptr);
        CSrchResMntDlg mnt(st, *GtGrdDbFctryPtr(), nullptr);
        // Generic lambda, so one check covers both dialog types. Its ASSERTs leave only the
        // lambda, not the test.
        const auto chk = [&](auto* d) {
            ASSERT_TRUE(d->OnInitDialog());
            const CHScrlLstCtrl& l = *d->GtLst();
            ASSERT_EQ(l.topLevelItemCount(), 1);
            const QTreeWidgetItem& it = *l.topLevelItem(0);
            const QFontMetrics fm(l.font());
            EXPECT_GT(l.columnWidth(CSvdRsLstDlg::kClDt), fm.horizontalAdvance(it.text(CSvdRsLstDlg::kClDt)));
            EXPECT_GE(l.columnWidth(CSvdRsLstDlg::kClNme), 150);
            EXPECT_GE(l.columnWidth(CSvdRsLstDlg::kClDsc), 180);
            int all = 0;
            for (int c = 0; c < l.columnCount(); ++c) all += l.columnWidth(c);
            // A description too long for the list's room is cut so all columns fit the list's
            // width, and the tooltip carries the whole text. A short one gets a wider column and
            // no tooltip.
            if (dsc == lng) {
                EXPECT_LE(all, l.width()) << "the date lies in the list's room";
                EXPECT_EQ(it.toolTip(CSvdRsLstDlg::kClDsc), lng);
            } else {
                EXPECT_GT(l.columnWidth(CSvdRsLstDlg::kClDsc), fm.horizontalAdvance(dsc));
                EXPECT_EQ(it.toolTip(CSvdRsLstDlg::kClDsc), QString());
            }
            d->reject();
        };
        chk(&opn);
        chk(&mnt);
    }
}

TEST_F(SvdRsDlgs, AStoreThatCannotOpenLeavesTheListEmptyAndTheFlagDown)
{
    // A folder where the store file should be: it can never open.
    QTemporaryDir bad;
    // A directory takes the store file's name, so the store never opens.
    ASSERT_TRUE(QDir().mkpath(bad.filePath(QStringLiteral("TlStore.mdb"))));
    CTlStrAcc nope(bad.path() + QLatin1Char('/'));
    COpnSrchResDlg opn(nope, &nvg, nullptr);
    EXPECT_FALSE(opn.OnInitDialog());
    EXPECT_EQ(opn.GtLst()->topLevelItemCount(), 0);
    // Unlike an empty store, a store that fails to open leaves OK enabled, and the modal flag
    // stays down.
    EXPECT_TRUE(opn.GtOkBtn()->isEnabled());
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
    EXPECT_TRUE(lg().contains(QStringLiteral("Could not Open the database - Open Save Results")));
    // Nothing chosen: Open does nothing, Delete asks for a choice.
    opn.OnOK();
    EXPECT_EQ(loads(), 0);
    CSrchResMntDlg mnt(nope, *GtGrdDbFctryPtr(), nullptr);
    EXPECT_FALSE(mnt.OnInitDialog());
    // Collects the texts of the boxes shown while it lives.
    BoxAnswrr box;
    mnt.OnOK();
    EXPECT_EQ(box.txts, (std::vector<QString>{"Please select the item(s) to be deleted."}));
}

TEST_F(SvdRsDlgs, TheSaveDialogsRulesForNameAndDescription)
{
    struct Row {
        const char* name;
        QString nme;
        QString dsc;
        std::vector<QString> msgs;
        QString stored;  // "<none>": not saved
    };
    const QString trnc = QStringLiteral(
        "Description can support only 254 characters.  So the first 254 characters will be taken\n as description and rest "
        "will be truncated.");
    // Names are trimmed before lookup. Line breaks become single spaces, so "\n\n" gives two. The
    // 254-character limit counts after that join: 253 c's, a break and d make 255, cut to 253 c's
    // and a space, with the truncation notice.
    const Row rows[] = {
        {"BlanksOnly", QStringLiteral("   "), QStringLiteral("x"), {QStringLiteral("Enter a File Name.")}, QStringLiteral("<none>")},
        {"Exactly254", QStringLiteral("s254"), QString(254, QLatin1Char('a')), {}, QString(254, QLatin1Char('a'))},
        {"Of255", QStringLiteral("s255"), QString(255, QLatin1Char('b')), {trnc}, QString(254, QLatin1Char('b'))},
        {"LineBreaks", QStringLiteral("  brk  "), QStringLiteral("one\ntwo\n\nthree"), {}, QStringLiteral("one two  three")},
        {"BreaksCountAfterJoining", QStringLiteral("j"), QString(253, QLatin1Char('c')) + QStringLiteral("\nd"), {trnc},
         QString(253, QLatin1Char('c')) + QLatin1Char(' ')},
    };
    // One blank row, so each Save has a row to store.
    bus.rws->AddRw(QStringList(bus.rws->GtClCnt()));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StSvdSrchResNme(QString());
        CSvSrchResDlg dlg(st, nullptr);
        dlg.OnInitDialog();
        dlg.GtNmEdt()->setText(r.nme);
        dlg.GtDscEdt()->setPlainText(r.dsc);
        BoxAnswrr box;
        dlg.OnOK();
        EXPECT_EQ(box.txts, r.msgs);
        EXPECT_EQ(storedDesc(r.nme.trimmed()), r.stored);
        const bool saved = r.stored != QLatin1String("<none>");
        EXPECT_EQ(dlg.result(), saved ? QDialog::Accepted : QDialog::Rejected);
        // A refused name leaves the dialog as typed and the flag up.
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), saved ? 0 : 1);
        // A saved name becomes the current name, trimmed; a refused one stays in the edit exactly
        // as typed.
        EXPECT_EQ(saved ? GtSvdSrchResNme() : dlg.GtNmEdt()->text(), saved ? r.nme.trimmed() : r.nme);
    }
    EXPECT_EQ(CSvSrchResDlg(st, nullptr).GtNmEdt()->maxLength(), 100);
}

TEST_F(SvdRsDlgs, TheProposedNameIsTheTimeInEnglishAndAnOpenSetProposesItself)
{
    const QLocale prv;
    // A German default locale shows that the proposal is English anyway. 13 Dec 2026 23:05:09
    // gives "Dec1326_23:05:09", and SvTm writes the full month name: "March 04,2026 07:08:09".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime t(QDate(2026, 12, 13), QTime(23, 5, 9));
    // The third argument supplies the clock, so the proposed name is fixed.
    CSvSrchResDlg dlg(st, nullptr, [&] { return t; });
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GtNmEdt()->text(), "Dec1326_23:05:09");
    EXPECT_EQ(dlg.GtDscEdt()->toPlainText(), "");
    EXPECT_EQ(dlg.windowTitle(), "Talentra Pro - Save Search Results");
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 1);
    EXPECT_EQ(CSvSrchResDlg::SvTm(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9))), "March 04,2026 07:08:09");
    QLocale::setDefault(prv);

    saveRows(QStringLiteral("Java People"), 1, QStringLiteral("the java ones"));
    // The current name differs from the stored "Java People" only in case, yet its description is
    // found, and the edit keeps the name as given.
    StSvdSrchResNme(QStringLiteral("JAVA people"));
    CSvSrchResDlg opn(st, nullptr);
    opn.OnInitDialog();
    EXPECT_EQ(opn.GtNmEdt()->text(), "JAVA people");
    EXPECT_EQ(opn.GtDscEdt()->toPlainText(), "the java ones");
    opn.reject();
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
}

TEST_F(SvdRsDlgs, OpenLoadsTheChosenSetUnderTheModalFlagAndASetLoadedBeforeComesBackAtOnce)
{
    saveRows(QStringLiteral("Three"), 3);
    QList<int> flgs;
    QStringList txts;
    std::unique_ptr<COpnSrchResDlg> opn = std::make_unique<COpnSrchResDlg>(st, &nvg, nullptr);
    // Runs during the load: each row must see the modal flag up and the Open dialog disabled.
    wnd.onRow = [&](int) {
        flgs << GlblSt::MdlDlgOpnFlg.load();
        txts << (opn->GtPrgsDlg() ? opn->GtPrgsDlg()->GtTxt() : QStringLiteral("<no window>"));
        EXPECT_FALSE(opn->isEnabled());
    };
    ASSERT_TRUE(opn->OnInitDialog());
    select(*opn->GtLst(), {0});
    opn->OnOK();
    EXPECT_EQ(opn->result(), QDialog::Accepted);
    EXPECT_EQ(loads(), 1);
    ASSERT_TRUE(bus.cur);
    EXPECT_EQ(bus.cur->GtGrdDbStr()->GtRwCnt(), 3);
    EXPECT_EQ(flgs, (QList<int>{1, 1, 1}));
    // The text after each row: the first message before the rows showed 1 of 3.
    EXPECT_EQ(txts, (QStringList{"Loading resume result(s) 2 of 3...", "Loading resume result(s) 3 of 3...",
                                 "Loading resume result(s) 3 of 3..."}));
    EXPECT_EQ(opn->GtPrgsDlg(), nullptr);
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);

    // The same set again: brought back without reading the store or showing progress.
    wnd.onRow = nullptr;
    // nvg finds the set loaded whole, so OK brings it back without a second ShEmptRes.
    opn = std::make_unique<COpnSrchResDlg>(st, &nvg, nullptr);
    ASSERT_TRUE(opn->OnInitDialog());
    select(*opn->GtLst(), {0});
    opn->OnOK();
    EXPECT_EQ(opn->result(), QDialog::Accepted);
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
}

TEST_F(SvdRsDlgs, ADoubleClickOnARowOpensIt)
{
    saveRows(QStringLiteral("A"), 1);
    saveRows(QStringLiteral("B"), 2);
    COpnSrchResDlg opn(st, &nvg, nullptr);
    ASSERT_TRUE(opn.OnInitDialog());
    opn.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opn));
    QTreeWidget& l = *opn.GtLst();
    const QRect r = l.visualItemRect(l.topLevelItem(1));
    // The click makes row 1 (set "B") current; the double click then opens it.
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(opn.result(), QDialog::Accepted);
    EXPECT_EQ(GtSvdSrchResNme(), "B");
    ASSERT_TRUE(bus.cur);
    EXPECT_EQ(bus.cur->GtGrdDbStr()->GtRwCnt(), 2);
}

TEST_F(SvdRsDlgs, AbortStopsTheLoadAtTheNextRowAndTheNextOpenLoadsTheSetAnew)
{
    saveRows(QStringLiteral("Big"), 200);
    std::unique_ptr<COpnSrchResDlg> opn = std::make_unique<COpnSrchResDlg>(st, &nvg, nullptr);
    bool hiddenAfter = false;
    QString abrtTxt;
    wnd.onRow = [&](int cnt) {
        if (cnt == 50) {
            // The user's press arrives with the events the next row lets through; so does an
            // Open posted meanwhile, which must do nothing.
            QMetaObject::invokeMethod(opn->GtPrgsDlg()->GtAbrtBtn(), "click", Qt::QueuedConnection);
            // Both queued calls run only when the load next lets events through, that is, during
            // row 51. The Open queued during the load has no effect: loads() stays 1.
            QMetaObject::invokeMethod(opn.get(), [&] { opn->OnOK(); }, Qt::QueuedConnection);
        }
        if (cnt == 51) {
            hiddenAfter = !opn->GtPrgsDlg()->isVisible();
            abrtTxt = opn->GtPrgsDlg()->GtTxt();
        }
    };
    ASSERT_TRUE(opn->OnInitDialog());
    select(*opn->GtLst(), {0});
    opn->OnOK();
    EXPECT_EQ(loads(), 1);
    EXPECT_TRUE(hiddenAfter);
    EXPECT_EQ(abrtTxt, "Aborting... Please wait.");
    ASSERT_TRUE(bus.cur);
    // The row that let the Abort through is kept, so 51 of 200 rows are loaded, and the store
    // carries the abort flag.
    EXPECT_EQ(bus.cur->GtGrdDbStr()->GtRwCnt(), 51);
    EXPECT_EQ(bus.cur->GtLdAbrtFlg(), 1);

    wnd.onRow = nullptr;
    // nvg now sees the abort code, deletes that load's files and returns 0. The set loads in full
    // into the one remaining store.
    opn = std::make_unique<COpnSrchResDlg>(st, &nvg, nullptr);
    ASSERT_TRUE(opn->OnInitDialog());
    select(*opn->GtLst(), {0});
    opn->OnOK();
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(bus.cur->GtGrdDbStr()->GtRwCnt(), 200);
    EXPECT_EQ(bus.cur->GtLdAbrtFlg(), 0);
    EXPECT_EQ(GtGrdDbFctryPtr()->GtGrdDbCnt(), 1);
}

TEST(LdPrgsDlg, TheBarCountsMessagesUpToTheTotalAndIgnoresThemWhenHidden)
{
    GlblSt::LdAbrtFlg = 0;
    CLdPrgsDlg dlg(QStringLiteral("Loading saved result - X"));
    // UpdPrgs takes the total and steps one per call up to it, but only while the window is shown.
    dlg.UpdPrgs(3);  // not shown yet: ignored
    EXPECT_EQ(dlg.GtTxt(), "");
    dlg.show();
    QStringList txts;
    for (int i = 0; i < 4; ++i) {
        dlg.UpdPrgs(3);
        txts << dlg.GtTxt();
    }
    EXPECT_EQ(txts, (QStringList{"Loading resume result(s) 1 of 3...", "Loading resume result(s) 2 of 3...",
                                 "Loading resume result(s) 3 of 3...", "Loading resume result(s) 3 of 3..."}));
    EXPECT_EQ(dlg.GtBar()->maximum(), 3);
    EXPECT_EQ(dlg.GtBar()->value(), 3);
    EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg.windowModality(), Qt::ApplicationModal);
    // Esc is Abort too.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(GlblSt::LdAbrtFlg.load(), 1);
    dlg.UpdPrgs(3);
    EXPECT_EQ(dlg.GtTxt(), "Aborting... Please wait.");
    // The abort flag is global, so it is reset both before and after.
    GlblSt::LdAbrtFlg = 0;
}

TEST_F(SvdRsDlgs, ASetWithoutRowsShowsNoProgress)
{
    saveRows(QStringLiteral("Empty"), 0);
    COpnSrchResDlg opn(st, &nvg, nullptr);
    QString txt = QStringLiteral("<not seen>");
    int val = -1;
    // Reads the progress window at completion: a set with no rows leaves its text empty and its
    // bar at 0.
    wnd.onCmplt = [&] {
        txt = opn.GtPrgsDlg()->GtTxt();
        val = opn.GtPrgsDlg()->GtBar()->value();
    };
    ASSERT_TRUE(opn.OnInitDialog());
    select(*opn.GtLst(), {0});
    opn.OnOK();
    EXPECT_EQ(opn.result(), QDialog::Accepted);
    EXPECT_EQ(txt, "");
    EXPECT_EQ(val, 0);
}

TEST_F(SvdRsDlgs, DeleteWalksFromTheLastSelectedAndStopsAtASetOpenInThisRun)
{
    for (const char* n : {"A", "B", "C", "D"}) saveRows(QString::fromLatin1(n), 1);
    // "C" is loaded in this run.
    ASSERT_EQ(bus.AllGrdStrGrbPrc(0, 1), 1);
    bus.cur->StFlNme(QStringLiteral("c"));
    CSrchResMntDlg mnt(st, *GtGrdDbFctryPtr(), nullptr);
    ASSERT_TRUE(mnt.OnInitDialog());
    CHScrlLstCtrl& l = *mnt.GtLst();
    // With B, C and D selected, deletion goes from the last one: D goes, C is open so a box is
    // shown and the walk stops, and B stays.
    select(l, {1, 2, 3});
    {
        BoxAnswrr box;
        mnt.OnOK();
        EXPECT_EQ(box.txts, (std::vector<QString>{"The file is currently open. Cannot be deleted."}));
    }
    EXPECT_EQ(asked, (QStringList{"Are you sure you want to delete the selected saved result(s)?|Talentra Pro v5.0|369|0"}));
    EXPECT_EQ(column(l, 1), (QStringList{"A", "B", "C"}));
    // After a delete the rows are renumbered, without the dot the Open list shows.
    EXPECT_EQ(column(l, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(storedDesc(QStringLiteral("D")), "<none>");
    EXPECT_EQ(storedDesc(QStringLiteral("B")), "d");

    // No: nothing goes.
    ysNo = 0;
    select(l, {0, 1});
    mnt.OnOK();
    EXPECT_EQ(column(l, 1), (QStringList{"A", "B", "C"}));

    // A set the store cannot delete (gone behind the dialog's back) keeps its row; the
    // others go, and the question came once for the press.
    ysNo = 1;
    asked.clear();
    // Deletes A's row under the dialog, and moving bus.cur's name away frees C. The walk then
    // deletes C and B; A cannot be deleted, so its row stays and the failure is logged.
    ASSERT_EQ(st.GtDbAcc().ExecuteDDL(QStringLiteral("DELETE FROM TBL_MAP_NAME_STORE WHERE vMapName = 'A'")), 1);
    bus.cur->StFlNme(QStringLiteral("elsewhere"));
    select(l, {0, 1, 2});
    mnt.OnOK();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(column(l, 1), (QStringList{"A"}));
    EXPECT_EQ(column(l, 0), (QStringList{"1"}));
    // One row remains, so Delete stays enabled.
    EXPECT_TRUE(mnt.GtOkBtn()->isEnabled());
    EXPECT_TRUE(lg().contains(QStringLiteral("Could not delete the saved result A")));
}

TEST_F(SvdRsDlgs, DeletingTheLastSetDisablesDelete)
{
    saveRows(QStringLiteral("Only"), 1);
    CSrchResMntDlg mnt(st, *GtGrdDbFctryPtr(), nullptr);
    ASSERT_TRUE(mnt.OnInitDialog());
    ASSERT_TRUE(mnt.GtOkBtn()->isEnabled());
    select(*mnt.GtLst(), {0});
    mnt.OnOK();
    EXPECT_EQ(mnt.GtLst()->topLevelItemCount(), 0);
    // The last row gone disables Delete, like an empty store at Init.
    EXPECT_FALSE(mnt.GtOkBtn()->isEnabled());
    EXPECT_EQ(storedDesc(QStringLiteral("Only")), "<none>");
}

// The list makes its first row current when it takes the focus: that row is the chosen one.
TEST_F(SvdRsDlgs, EnterOpensTheRowTheListShowsAsCurrent)
{
    saveRows(QStringLiteral("Keys"), 1);
    COpnSrchResDlg opn(st, &nvg, nullptr);
    ASSERT_TRUE(opn.OnInitDialog());
    opn.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opn));
    // Activating the window puts focus on the list, which makes its first row current and
    // selected, so Return opens "Keys".
    QApplication::setActiveWindow(&opn);
    QWidget* fcs = QApplication::focusWidget();
    ASSERT_EQ(fcs, opn.GtLst());
    EXPECT_EQ(opn.GtLst()->selectedItems().size(), 1);
    QTest::keyClick(fcs, Qt::Key_Return);
    EXPECT_EQ(opn.result(), QDialog::Accepted);
    EXPECT_EQ(GtSvdSrchResNme(), "Keys");
}
