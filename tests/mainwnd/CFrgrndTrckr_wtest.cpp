// The automatic choice of the grab source from the window in front, on a fake desktop: one
// table over the step, the program's own windows, the switches, and the timer's life.
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "mainwnd/CFrgrndTrckr.h"
#include "mainwnd/CLocastraBar.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "FakeDesktop.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Fake ids given to the tracker as the main and tool windows; rows make them active to show the
// step skips them.
constexpr WndId kMn = 0x50;
constexpr WndId kTl = 0x51;

// Each test builds a tracker over the FakeDesktop with hooks. The two parser hooks map titles to
// source ids, slSrc records every choice in chosen, and ownWnds returns whatever the test put in
// own.
class Tracker : public testing::Test {
public:
    void SetUp() override
    {
        // Globals reset, then both switches turned on so that a step may act.
        GlblSt::Rst();
        GlblSt::AutoSrcTrckFlg = 1;
        StAutoSrcSel(1);
        CFrgrndTrckr::Hst h;
        // The e-mail hook answers 15625 only for titles with that word, and the page hook answers
        // 15551 only for its word; both give -1 otherwise.
        h.epn = [](const QString& t) { return t.contains(QLatin1String("Thunderbird")) ? 15625 : -1; };
        h.ppd = [](const QString& t) { return t.contains(QLatin1String("JobBoard")) ? 15551 : -1; };
        h.slSrc = [this](int id) { chosen.push_back(id); };
        h.ownWnds = [this] { return own; };
        h.mnWnd = [] { return kMn; };
        h.tlWnd = [] { return kTl; };
        // The tracker refers to dsk and to lambdas that capture this, so TearDown drops it first,
        // before restoring the setting and the globals.
        trk = std::make_unique<CFrgrndTrckr>(dsk, h);
    }
    void TearDown() override
    {
        trk.reset();
        StAutoSrcSel(1);
        GlblSt::Rst();
    }
    // Each added window gets pid 4242 rather than this process's id and is made active, so the
    // last window added is the one in front.
    WndId add(const QString& cls, const QString& ttl)
    {
        FakeDesktop::Window w = FakeDesktop::Window::of(cls);
        w.title = ttl;
        w.pid = 4242;
        const WndId id = dsk.addWindow(w);
        dsk.setActive(id);
        return id;
    }

    CTlAppBs app;
    FakeDesktop dsk;
    QList<COwnWnd> own;
    QList<int> chosen;
    std::unique_ptr<CFrgrndTrckr> trk;
};

}  // namespace

TEST_F(Tracker, TheStepChoosesBySourceKindAndLeavesOwnAndOddWindowsAlone)
{
    QTemporaryDir fldr;
    struct Row {
        const char* name;
        std::function<void(Tracker&)> mk;
        int want;
    };
    // Each row sets up the front window and names the source the step must pick, or -1 for none.
    // The browser rows show that the page hook's id is used only when the title carries a browser
    // suffix after an em dash or a hyphen. A known page without the suffix, or an unknown page
    // with it, falls back to selected text.
    const Row rows[] = {
        {"desktop window, no client area",
         [](Tracker& t) {
             const WndId w = t.add("Xfdesktop", "Desktop");
             t.dsk.window(w).desktop = true;
             // An invalid client size does not block the desktop case, unlike the zero-width
             // editor row further down.
             t.dsk.window(w).client = QSize();
         },
         CFrgrndTrckr::kSelAll},
        {"desktop by its type only",
         [](Tracker& t) { t.dsk.window(t.add("somedesk", "x")).desktop = true; }, CFrgrndTrckr::kSelAll},
        {"file manager", [](Tracker& t) { t.dsk.window(t.add("Nautilus", "Documents")).fileList = true; },
         CFrgrndTrckr::kSelFl},
        {"file manager reporting a folder",
         [&fldr](Tracker& t) {
             const WndId w = t.add("Thunar", "Home");
             t.dsk.window(w).fileList = true;
             // firstSelected names an existing folder, which turns kSelFl into kSelFldr.
             t.dsk.window(w).firstSelected = fldr.path();
         },
         CFrgrndTrckr::kSelFldr},
        {"browser, Linux suffix", [](Tracker& t) { t.add("firefox", QStringLiteral(u"JobBoard \u2014 Mozilla Firefox")); },
         15551},
        {"browser, dash suffix", [](Tracker& t) { t.add("firefox", "JobBoard - Mozilla Firefox"); }, 15551},
        {"browser without the suffix", [](Tracker& t) { t.add("firefox", "JobBoard"); }, CFrgrndTrckr::kSelTxt},
        {"browser the parsers do not know", [](Tracker& t) { t.add("firefox", "News - Mozilla Firefox"); },
         CFrgrndTrckr::kSelTxt},
        {"e-mail title", [](Tracker& t) { t.add("Thunderbird", "Inbox - Thunderbird"); }, 15625},
        {"editor", [](Tracker& t) { t.add("Gedit", "notes.txt"); }, CFrgrndTrckr::kSelTxt},
        {"zero client size", [](Tracker& t) { t.dsk.window(t.add("Gedit", "x")).client = QSize(0, 300); }, -1},
        {"minimised", [](Tracker& t) { t.dsk.window(t.add("Gedit", "x")).shown = false; }, -1},
        {"busy dialog class", [](Tracker& t) { t.add("TL Busy(Dialog)", "x"); }, -1},
        {"own window by its process", [](Tracker& t) { t.dsk.window(t.add("Talentra", "x")).pid = long(::getpid()); },
         -1},
        {"no window in front", [](Tracker& t) { t.dsk.setActive(0); }, -1},
        {"the main window in front", [](Tracker& t) { t.dsk.setActive(kMn); }, -1},
        {"the tool window in front", [](Tracker& t) { t.dsk.setActive(kTl); }, -1},
        {"a title-list window open",
         [](Tracker& t) {
             t.add("Gedit", "x");
             // The two-space form before the dash is the title that blocks the step; the one-space
             // form at the next row does not.
             t.own.push_back({0x60, QStringLiteral("Talentra Pro  - Destination Selection")});
         },
         -1},
        {"the one-space form is not on the list",
         [](Tracker& t) {
             t.add("Gedit", "x");
             t.own.push_back({0x60, QStringLiteral("Talentra Pro - Destination Selection")});
         },
         CFrgrndTrckr::kSelTxt},
        {"options sheet open behind another program",
         [](Tracker& t) {
             t.add("Gedit", "x");
             // An open options sheet of the program blocks the step even while another program's
             // window is in front.
             t.own.push_back({0x61, QStringLiteral("Talentra Options - Keyword Setup")});
         },
         -1},
        {"own dialog in front",
         [](Tracker& t) {
             t.own.push_back({0x62, QStringLiteral("Talentra - Add Links/Notes")});
             t.dsk.setActive(0x62);
         },
         -1},
        {"tracking flag 0", [](Tracker& t) { t.add("Gedit", "x"), GlblSt::AutoSrcTrckFlg = 0; }, -1},
        {"setting 0", [](Tracker& t) { t.add("Gedit", "x"), StAutoSrcSel(0); }, -1},
    };
    // Rows change own, chosen and both switches, so each row starts again from empty lists with
    // both switches on.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        own.clear();
        chosen.clear();
        GlblSt::AutoSrcTrckFlg = 1;
        StAutoSrcSel(1);
        r.mk(*this);
        // Stp1 returns the chosen id and also passes it to slSrc exactly once; -1 means slSrc was
        // not called.
        EXPECT_EQ(trk->Stp1(), r.want);
        // Compared by hand: Qt compares two empty lists through a null pointer.
        ASSERT_EQ(chosen.size(), r.want < 0 ? 0 : 1);
        if (r.want >= 0) {
            EXPECT_EQ(chosen.first(), r.want);
        }
    }
}

TEST_F(Tracker, NothingIsAskedOfTheDesktopWhileTrackingIsOff)
{
    add("Gedit", "x");
    for (int flg : {0, 1}) {
        SCOPED_TRACE(flg);
        GlblSt::AutoSrcTrckFlg = flg;
        // activeQueries counts the tracker's requests for the front window; with the flag at 0,
        // the step must return before asking.
        const int before = dsk.activeQueries();
        trk->Stp1();
        EXPECT_EQ(dsk.activeQueries() > before, flg == 1);
    }
}

TEST_F(Tracker, RunsEveryStepUntilTheMainWindowEndsAndNeverStartsWithoutX11)
{
    add("Gedit", "x");
    // Strt starts a timer that runs the step repeatedly. Two choices within 5 s show that more
    // than one step ran.
    ASSERT_TRUE(trk->Strt());
    QElapsedTimer t;
    t.start();
    while (chosen.size() < 2 && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(chosen.size(), 2);
    // The main window's end clears the flag: the next tick stops the timer.
    GlblSt::TrckThrdRunFlg = 0;
    t.restart();
    while (trk->IsRnng() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(trk->IsRnng());

    // With the desktop unavailable, Strt refuses, nothing runs, and IsAvl reports the state.
    dsk.setAvailable(false);
    EXPECT_FALSE(trk->Strt());
    EXPECT_FALSE(trk->IsRnng());
    EXPECT_FALSE(trk->IsAvl());
}

TEST_F(Tracker, TheToolWindowPostsToItsGrabBarOnlyOnAChange)
{
    // Here a real tool window and its grab bar take the place of the recording hook.
    CMainFrame mn;
    CTlDlg tl;
    tl.StMnFrm(&mn);
    tl.Crt();
    QApplication::processEvents();
    int posts = 0;
    // Counts the WM_COMMAND WinMsgEvents that reach the grab bar, and returns false so the bar
    // still handles them.
    struct Cnt : QObject {
        int* n;
        explicit Cnt(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == WinMsgEvent::eventType() && static_cast<WinMsgEvent*>(e)->msg() == MsgIds::WM_COMMAND) ++*n;
            return false;
        }
    } cnt(&posts);
    tl.GrbBr()->installEventFilter(&cnt);
    CFrgrndTrckr::Hst h;
    // Both parser hooks give -1, so only the file-manager and editor kinds can be chosen.
    h.epn = h.ppd = [](const QString&) { return -1; };
    h.slSrc = [&tl](int id) { tl.SlSrcByCmd(id); };
    h.ownWnds = [] { return QList<COwnWnd>{}; };
    h.mnWnd = [] { return kMn; };
    h.tlWnd = [] { return kTl; };
    CFrgrndTrckr real(dsk, h);
    const WndId ed = add("Gedit", "x");
    const WndId fm = add("Nautilus", "Documents");
    dsk.window(fm).fileList = true;
    const struct {
        WndId w;
        int src;
        int posts;
    } steps[] = {{fm, CFrgrndTrckr::kSelFl, 1}, {fm, CFrgrndTrckr::kSelFl, 1}, {ed, CFrgrndTrckr::kSelTxt, 2},
                 {ed, CFrgrndTrckr::kSelTxt, 2}};
    for (const auto& s : steps) {
        dsk.setActive(s.w);
        real.Stp1();
        // Delivers the posted command before the bar's source and the count are checked.
        QApplication::processEvents();
        EXPECT_EQ(tl.GrbBr()->GtSrcId(), s.src);
        EXPECT_EQ(posts, s.posts);
    }
}
