// The preview's comments window and context menu on a real result set: comments are written
// only when changed, and to the record they were typed for; the window's place comes from the
// profile or the page; the menu is none without rows, dispatches by text first and counts a use
// only for a change that was made.
#include "../grid/GrdFakes.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTlAppBs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/WindowPlacement.h"
#include "preview/CCmntsWnd.h"
#include "preview/CPrevwHdrBar.h"
#include "preview/CPrevwPg.h"
#include "preview/CTLPreviewView.h"
#include "processing/CBusLgc.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"

#include "PumpWait.h"
#include "TestSupport.h"

#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineScript>
#include <gtest/gtest.h>

namespace {

using tltest::pumpUntil;

// Fixture with a shown preview view on a fresh bus object, with the log, work folder and stored
// window place reset before each test and the factory's result sets dropped after it.
class CmntsWeb : public testing::Test {
protected:
    void SetUp() override
    {
        // Shared state from an earlier test is cleared before anything is created.
        GlblSt::Rst();
        StLgFlPth(tmp.filePath(QStringLiteral("Talentra.log")));
        QDir().mkpath(GtUtls()->GtWrkDir());
        // An empty stored place makes the comments window start at its default place unless a test
        // stores one.
        StPrfl(QString());
        bus = std::make_unique<CBusLgc>();
        vw = std::make_unique<CTLPreviewView>();
        vw->StBusLgc(bus.get());
        vw->resize(700, 500);
        vw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vw.get()));
        // While this flag is 0, ShCmntsWnd(1) leaves the window hidden.
        GlblSt::RsltsAvlFlg = 1;
    }
    void TearDown() override
    {
        // The view is told to drop the grid view before that grid view is destroyed.
        vw->StGrdVw(nullptr);
        gv.reset();
        vw.reset();
        bus.reset();
        GtGrdDbFctryPtr()->DelAllGrdStr();
        GlblSt::Rst();
        // The yes/no hook set by mkGrd captures this fixture, so it is cleared before the next
        // test.
        GtUtls()->StYsNoDlgFn({});
        StLstSvdVw(0);
    }
    QByteArray log()
    {
        // The log object is released first, and only then is the file read.
        DelLgPtr();
        return tltest::readBytes(tmp.filePath(QStringLiteral("Talentra.log")));
    }
    // n rows of the current result set: record number 100 + r, candidate "Jane<r> Doe", a
    // resume file that exists.
    void mkSet(int n)
    {
        db = GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
        ASSERT_NE(db, nullptr);
        const QString pth = tmp.filePath(QStringLiteral("cv.txt"));
        ASSERT_TRUE(tltest::writeBytes(pth, "Jane Doe, Java developer"));
        for (int r = 0; r < n; ++r) {
            CMlMsg m;
            m.StBdy(QStringLiteral("Jane Doe, Java developer"));
            // Each row has one cell per column of the store: column 0 holds the record number, 10
            // and 11 the names, 37 the resume path, and 61 the id of the message holding the body.
            QStringList row(db->GtGrdDbStr()->GtClCnt(), QString());
            row[0] = QString::number(100 + r);
            row[10] = QStringLiteral("Jane%1").arg(r);
            row[11] = QStringLiteral("Doe");
            row[37] = pth;
            // AddMsg appends a message, and msgs() counts them, so each comment save shows up as
            // one more.
            row[61] = QString::number(db->GtMlDbStr()->AddMsg(m, 0));
            db->GtGrdDbStr()->AddRw(row);
        }
    }
    static void StPrfl(const QString& v)
    {
        // Writes under the section and entry the comments window itself uses for its place.
        TlAppBs()->WrtPrflStr(QString::fromLatin1(CCmntsWnd::kSctn), QString::fromLatin1(CCmntsWnd::kEntry), v);
    }
    static QString prfl()
    {
        return TlAppBs()->GtPrflStr(QString::fromLatin1(CCmntsWnd::kSctn), QString::fromLatin1(CCmntsWnd::kEntry));
    }
    CGrdDbStr& rws() { return *db->GtGrdDbStr(); }
    int msgs() { return db->GtMlDbStr()->GtMsgCnt(); }
    CCmntsWnd& wnd() { return *vw->GtCmntsWnd(); }
    // The rows the comments went to, as "record: comments".
    QStringList cmnts()
    {
        QStringList l;
        for (int r = 0; r < rws().GtRwCnt(); ++r) {
            // Rows without comments are left out, so the list names only the records that got
            // some.
            const QString c = bus->GtCmtRResByIdx(r, CBusLgc::kSelCmnts);
            if (!c.isEmpty()) l << rws().GtClTxt(r, 0) + QStringLiteral(": ") + c;
        }
        return l;
    }
    // A grid view on the same rows, with the lists of the menu.
    void mkGrd()
    {
        f = std::make_unique<grdtest::FakeSvcs>();
        // The fake bus works on the same table, so menu choices change the rows the test reads.
        f->bus.tbl = db->GtGrdDbStr();
        // "select all" is a job category named like a page command, used by the dispatch-by-text
        // case.
        f->jbs = {QStringLiteral("Welder"), QStringLiteral("select all")};
        gv = std::make_unique<CTLGridView>(nullptr, f->Svcs());
        gv->StGrdRwCnt(rws().GtRwCnt());
        vw->StGrdVw(gv.get());
        // The yes/no prompt returns the fixture's answer, so a row of a test can decline a
        // confirmation.
        GtUtls()->StYsNoDlgFn([this](QWidget*, const QString&, const QString&, int, int) { return answer; });
    }
    // The id of a menu entry by its text.
    int idOf(const QString& txt)
    {
        int id = 0;
        // The search goes into submenus, keeps the first match and reads the command id from the
        // action's cmdId property.
        const std::function<void(const QMenu*)> fnd = [&](const QMenu* m) {
            for (const QAction* a : m->actions()) {
                if (a->menu())
                    fnd(a->menu());
                else if (a->text() == txt && id == 0)
                    id = a->property("cmdId").toInt();
            }
        };
        if (vw->GtCntxtMnu()) fnd(vw->GtCntxtMnu());
        return id;
    }
    QString selTxt()
    {
        QString out;
        bool dn = false;
        // runJavaScript answers later, so the event loop is pumped until the callback sets dn, for
        // up to 10 seconds.
        vw->GtPg()->runJavaScript(QStringLiteral("window.getSelection().toString()"), QWebEngineScript::ApplicationWorld,
                                  [&](const QVariant& v) {
                                      out = v.toString();
                                      dn = true;
                                  });
        pumpUntil([&] { return dn; }, 10000);
        return out;
    }

    QTemporaryDir tmp;
    std::unique_ptr<CBusLgc> bus;
    std::unique_ptr<CTLPreviewView> vw;
    std::unique_ptr<grdtest::FakeSvcs> f;
    std::unique_ptr<CTLGridView> gv;
    CGrdDb* db = nullptr;
    // 1 accepts confirmations and 0 declines them.
    int answer = 1;
};

TEST_F(CmntsWeb, BrowsingWritesNoCommentAndAChangeGoesOnceToItsRecord)
{
    mkSet(10);
    const int n0 = msgs();
    for (int r = 0; r < 10; ++r) vw->ShCurrRes(r, 2, 1);
    EXPECT_EQ(msgs(), n0) << "ten rows browsed write nothing";
    // The title carries the shown candidate's name in capitals, and row 9 holds "Jane9 Doe".
    EXPECT_EQ(wnd().windowTitle(), QStringLiteral("Add/Edit Comments - JANE9 DOE"));

    vw->ShCurrRes(3, 2, 1);
    // The change is typed while record 103 is shown.
    wnd().GtEdt()->setPlainText(QStringLiteral("Call back on Monday"));
    // The record moves: a row above it goes, so row 3 now holds another candidate.
    ASSERT_EQ(rws().DelRw(0), 1);
    vw->ShCurrRes(5, 2, 1);
    // Moving to another row saves the change once, to record 103 rather than to whatever now sits
    // at row 3.
    EXPECT_EQ(msgs(), n0 + 1) << "one message appended";
    EXPECT_EQ(cmnts(), QStringList{"103: Call back on Monday"});
    EXPECT_EQ(wnd().GtTxt(), QString()) << "the next row has no comments";

    for (int r = 0; r < 9; ++r) vw->ShCurrRes(r, 2, 1);
    EXPECT_EQ(msgs(), n0 + 1) << "browsing on writes nothing more";
    EXPECT_EQ(wnd().GtTxt(), QStringLiteral(""));

    // Shown again, the comments come back; a row shown without saving drops a change.
    vw->ShCurrRes(2, 2, 1);
    EXPECT_EQ(wnd().GtTxt(), QStringLiteral("Call back on Monday"));
    wnd().GtEdt()->setPlainText(QStringLiteral("dropped"));
    // The count staying at n0 + 1 below shows the edit was dropped when row 4 was shown with 0 as
    // its last argument.
    vw->ShCurrRes(4, 2, 0);
    vw->ShCurrRes(1, 2, 1);
    EXPECT_EQ(msgs(), n0 + 1);

    // A change whose record left the result set is not written anywhere else.
    vw->ShCurrRes(1, 2, 1);
    wnd().GtEdt()->setPlainText(QStringLiteral("lost with its record"));
    // The shown record is deleted while its edit is pending, so the next show only logs.
    ASSERT_EQ(rws().DelRw(1), 1);
    vw->ShCurrRes(1, 2, 1);
    EXPECT_EQ(msgs(), n0 + 1);
    EXPECT_TRUE(log().contains(" -- SvCmntsOfRec -- The record of the comments is no longer shown -- "));

    // The main window's save before it switches result sets, and the close box.
    vw->ShCurrRes(0, 2, 1);
    wnd().GtEdt()->setPlainText(QStringLiteral("saved by the menu"));
    // Saves record 101's edit and empties the window, whose title then has no name.
    vw->SvPndngCmts(1);
    EXPECT_EQ(wnd().GtTxt(), QString()) << "emptied";
    EXPECT_EQ(wnd().windowTitle(), QStringLiteral("Add/Edit Comments - "));
    vw->ShCurrRes(5, 2, 1);
    vw->ShCmntsWnd(1);
    ASSERT_TRUE(wnd().isVisible());
    wnd().GtEdt()->setPlainText(QStringLiteral("saved on close"));
    QTest::keyClick(wnd().GtEdt(), Qt::Key_Escape);
    EXPECT_TRUE(wnd().isVisible()) << "Escape leaves the window open";
    // Closing saves the pending text for record 107 and keeps the window's place in the profile.
    EXPECT_TRUE(wnd().close());
    EXPECT_FALSE(wnd().isVisible());
    // Two saves since the last check: one by SvPndngCmts and one on close.
    EXPECT_EQ(msgs(), n0 + 3);
    EXPECT_TRUE(cmnts().contains(QStringLiteral("101: saved by the menu")));
    EXPECT_TRUE(cmnts().contains(QStringLiteral("107: saved on close")));
    EXPECT_TRUE(WindowPlacement::parse(prfl()).has_value()) << "the place is kept";
}

TEST_F(CmntsWeb, PlaceFromTheProfileOrBesideThePage)
{
    mkSet(1);
    const QSize scr = WindowPlacement::screenSize();
    struct Row {
        const char* name;
        QString stored;
        bool rstrd;
        QPoint at;  // (-1, -1): the default place beside the page
    };
    // Nine numbers do not parse, so that row falls back to the default place. A place beyond the
    // right and bottom edges is clamped to 32 pixels inside the screen.
    const Row rows[] = {
        {"nothing stored", QString(), false, {-1, -1}},
        {"nine numbers", QStringLiteral("0,1,-1,-1,-1,-1,40,50,340"), false, {-1, -1}},
        {"ten numbers", QStringLiteral("0,1,-1,-1,-1,-1,40,50,340,250"), true, {40, 50}},
        {"beyond the screen's right and bottom",
         QStringLiteral("0,1,-1,-1,-1,-1,%1,%2,%3,%4").arg(scr.width() + 10).arg(scr.height()).arg(scr.width() + 310).arg(scr.height() + 200),
         true, {scr.width() - 32, scr.height() - 32}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The view is rebuilt for each row because IsPlcmntRstrd is checked right after creation,
        // against the place stored just before.
        vw.reset();
        StPrfl(r.stored);
        vw = std::make_unique<CTLPreviewView>();
        vw->StBusLgc(bus.get());
        vw->resize(700, 500);
        vw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vw.get()));
        EXPECT_EQ(wnd().IsPlcmntRstrd(), r.rstrd ? 1 : 0);
        vw->ShCurrRes(0, 2, 1);
        vw->ShCmntsWnd(1);
        ASSERT_TRUE(wnd().isVisible());
        if (r.at == QPoint(-1, -1)) {
            QWidget* pg = vw->GtBrwsr();
            // The default place comes from DfltRct, given the browser widget's global rectangle
            // and the window's width.
            const QRect want = CCmntsWnd::DfltRct(QRect(pg->mapToGlobal(QPoint(0, 0)), pg->size()), wnd().width());
            EXPECT_EQ(wnd().geometry(), want);
        } else {
            EXPECT_EQ(wnd().geometry().topLeft(), r.at);
        }
        // The window keeps its place to the view's bottom-right corner as the view grows.
        const QPoint p0 = wnd().pos();
        vw->resize(vw->width() + 50, vw->height() + 30);
        // The window must move by the same 50 and 30 the view grew, keeping its offset to the
        // view's bottom-right corner.
        EXPECT_TRUE(pumpUntil([&] { return wnd().pos() == p0 + QPoint(50, 30); }, 30000)) << wnd().pos().x();
        // Without results on display the window stays hidden.
        vw->ShCmntsWnd(0);
        // With the flag cleared, asking to show the window leaves it hidden.
        GlblSt::RsltsAvlFlg = 0;
        vw->ShCmntsWnd(1);
        EXPECT_FALSE(wnd().isVisible());
        GlblSt::RsltsAvlFlg = 1;
    }
}

TEST_F(CmntsWeb, ContextMenuNeedsRowsAndOpensBelowTheViewsCornerFromTheKeyboard)
{
    // With no rows, ShCntxtMnu returns -1 and builds no menu.
    EXPECT_EQ(vw->ShCntxtMnu(QPoint(-1, -1)), -1);
    EXPECT_EQ(vw->GtCntxtMnu(), nullptr) << "no rows, no menu";

    mkSet(2);
    vw->ShCurrRes(0, 2, 1);
    // (-1, -1) asks for the keyboard place, so the menu opens at the view's (5, 5) in global
    // coordinates.
    ASSERT_EQ(vw->ShCntxtMnu(QPoint(-1, -1)), 1);
    QMenu* m = vw->GtCntxtMnu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return m->isVisible(); }, 30000));
    EXPECT_EQ(m->pos(), vw->mapToGlobal(QPoint(5, 5)));
    QStringList top;
    for (const QAction* a : m->actions()) top << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(top, QStringList({"Copy", "Select All", "-", "Report as Bug...", "-", "&Job Category", "&Recuitment Status"}));
    // Copy, Select All and Report as Bug... carry icons.
    for (int i : {0, 1, 3}) EXPECT_FALSE(m->actions().at(i)->icon().isNull()) << i;
    m->close();
}

TEST_F(CmntsWeb, MenuChoicesSetTheRowAndCountOnlyChangesMade)
{
    mkSet(2);
    mkGrd();
    const QString pg = tmp.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(tltest::writeBytes(pg, "<html><body><p>Jane Doe, Java developer</p></body></html>"));
    struct Row {
        const char* name;
        const char* entry;
        int answer;
        const char* sts;   // the row's status and job category afterwards
        const char* jb;
        QStringList uses;
        bool sel;          // the page's text selected
    };
    const Row rows[] = {
        {"a status", "Interested", 1, "Interested", "", {"+S Interested"}, false},
        {"the status list's editor", "Edit List...", 1, "", "", {}, false},
        {"a declined rejection", CTLGridView::kRjctd, 0, "", "", {}, false},
        {"a job category", "Welder", 1, "", "Welder", {"+J Welder"}, false},
        {"a category named like a page command runs it", "select all", 1, "", "", {}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Status (column 9) and job category (column 20) are cleared first, so each row's result
        // stands alone.
        rws().StClVal(0, 9, QString());
        rws().StClVal(0, 20, QString());
        f->bus.uses.clear();
        answer = r.answer;
        bool ldd = false;
        // Disconnected after the wait because the lambda refers to this pass's ldd.
        const auto c = QObject::connect(vw->GtPg(), &QWebEnginePage::loadFinished, [&](bool) { ldd = true; });
        vw->GtPg()->Nvgt(pg, 1);
        ASSERT_TRUE(pumpUntil([&] { return ldd; }, 15000));
        QObject::disconnect(c);
        // Points the menu at row 0, whose cells are checked below.
        vw->StCurRecIdx(0);
        ASSERT_EQ(vw->BldCntxtMnu(), 1);
        const int id = idOf(QString::fromLatin1(r.entry));
        ASSERT_NE(id, 0);
        // A status or category is set only when chosen and confirmed. Edit List... and a declined
        // rejection change nothing, and "select all" runs the page command because dispatch by
        // text comes first.
        vw->OnCntxtMnuCmd(id);
        EXPECT_EQ(rws().GtClTxt(0, 9), QLatin1String(r.sts));
        EXPECT_EQ(rws().GtClTxt(0, 20), QLatin1String(r.jb));
        // A use is counted as "+S" for a status or "+J" for a category, and only for a change that
        // was made.
        EXPECT_EQ(f->bus.uses, r.uses);
        if (r.sel) {
            EXPECT_TRUE(pumpUntil([&] { return selTxt().contains(QStringLiteral("Java developer")); }, 30000));
        } else {
            // Without the page command, the page's selection stays empty.
            EXPECT_EQ(selTxt(), QString());
        }
    }
}

}  // namespace
