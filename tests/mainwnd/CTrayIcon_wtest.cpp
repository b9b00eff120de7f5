/*
 * Tests CTrayIcon against FakeTray, which records each add, modify and delete call with its flags
 * and tip, can fail the next call, and can simulate clicks. Setting an icon while none is shown
 * adds it, changing it modifies it, and an empty icon deletes it. A failed call makes the icon
 * forget it is shown. The Tip and Message flags are sent only when a tip and an owner window are
 * given, and clicks reach the owner as posted messages. The CTrayMnu tests check item order, the
 * show/hide captions, the update pass through a target, and the commands a chosen item sends.
 */
#include "../controls/MsgRcvr.h"
#include "controls/CCmdUI.h"
#include "mainwnd/CTrayIcon.h"
#include "mainwnd/CTrayMnu.h"
#include "FakeTray.h"
#include "res/MsgIds.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QIcon icn(Qt::GlobalColor c = Qt::blue)
{
    // A 16 by 16 icon of one colour; a different colour gives a different icon and so forces a
    // modify.
    QPixmap pm(16, 16);
    pm.fill(c);
    return QIcon(pm);
}

class TrayIcon : public ::testing::Test {
protected:
    // The tray and the receiver are fixture members, so they outlive every CTrayIcon a test
    // declares, whose destructor still calls the tray.
    FakeTray tray;
    MsgRcvr wnd;
};

}  // namespace

TEST_F(TrayIcon, AddThenModifyThenDeleteAndNoCallWhenRemovingNothing)
{
    // 157 is the id that comes back as wParam of each click message.
    CTrayIcon ti(tray, 157);
    ti.StNtfyWnd(&wnd, MsgIds::WM_TL_TRAY);
    // An empty icon while none is shown returns 1 and makes no call.
    EXPECT_EQ(ti.StIcn(QIcon()), 1) << "nothing to remove";
    EXPECT_TRUE(tray.calls().empty());

    EXPECT_EQ(ti.StIcn(icn(), QStringLiteral("Talentra Pro v5.0")), 1);
    EXPECT_EQ(ti.StTip(QStringLiteral("Click to show Talentra Pro toolbar")), 1);
    EXPECT_EQ(ti.StIcn(icn(Qt::red)), 1);
    EXPECT_EQ(ti.StIcn(QIcon()), 1);
    EXPECT_FALSE(tray.shown());
    // A second removal makes no call either, which is why exactly four calls are recorded below.
    EXPECT_EQ(ti.StIcn(QIcon()), 1);

    const struct {
        Tray::Cmd cmd;
        unsigned flags;
        const char* tip;
    } want[] = {
        {Tray::Cmd::Add, Tray::Icon | Tray::Tip | Tray::Message, "Talentra Pro v5.0"},
        {Tray::Cmd::Modify, Tray::Tip, "Click to show Talentra Pro toolbar"},
        {Tray::Cmd::Modify, Tray::Icon | Tray::Tip | Tray::Message, "Click to show Talentra Pro toolbar"},
        {Tray::Cmd::Delete, Tray::Tip | Tray::Message, "Click to show Talentra Pro toolbar"},
    };
    ASSERT_EQ(tray.calls().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tray.calls()[i].cmd, want[i].cmd);
        EXPECT_EQ(tray.calls()[i].data.flags, want[i].flags);
        EXPECT_EQ(tray.calls()[i].data.tip, QString::fromLatin1(want[i].tip));
    }
}

TEST_F(TrayIcon, WithoutOwnerWindowTheCallsCarryNoMessageAndClicksGoNowhere)
{
    CTrayIcon ti(tray, 157);
    ti.StIcn(icn());
    // With no owner and no tip, only the Icon flag is sent.
    EXPECT_EQ(tray.calls().back().data.flags, unsigned(Tray::Icon)) << "no tip, no message";
    tray.click(Tray::Click::Left);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wnd.msgs.empty());
}

TEST_F(TrayIcon, AFailedCallForgetsTheIconSoTheNextOneAddsAgain)
{
    CTrayIcon ti(tray, 157);
    tray.failNext();
    // A failed call returns 0 and leaves nothing remembered, so the next StIcn adds again.
    EXPECT_EQ(ti.StIcn(icn(), QStringLiteral("tip")), 0);
    EXPECT_FALSE(ti.HsIcn());
    EXPECT_EQ(ti.StIcn(icn()), 1);
    EXPECT_EQ(tray.calls().back().cmd, Tray::Cmd::Add);
    EXPECT_TRUE(tray.shown());

    // A failed modify also forgets it: the desktop may have lost the icon (a restarted panel).
    tray.failNext();
    EXPECT_EQ(ti.StIcn(icn(Qt::red)), 0);
    EXPECT_FALSE(ti.HsIcn());
    // With nothing remembered, the removal makes no call and the last call stays the failed
    // Modify.
    EXPECT_EQ(ti.StIcn(QIcon()), 1) << "nothing remembered: no delete call";
    EXPECT_EQ(tray.calls().back().cmd, Tray::Cmd::Modify);
}

TEST_F(TrayIcon, TipsAreCutToSixtyThreeCharacters)
{
    CTrayIcon ti(tray, 157);
    const QString s63(63, QLatin1Char('a'));
    const QString s64 = s63 + QLatin1Char('b');
    const QString s200(200, QLatin1Char('c'));
    // 63 characters pass whole, 64 lose the trailing 'b', and 200 are cut to 63, by StIcn, StTip
    // and GtTip alike.
    for (const QString& tip : {s63, s64, s200}) {
        SCOPED_TRACE(tip.size());
        ti.StIcn(icn(), tip);
        EXPECT_EQ(tray.calls().back().data.tip, tip.left(63));
        ti.StTip(tip);
        EXPECT_EQ(tray.calls().back().data.tip, tip.left(63));
        EXPECT_EQ(ti.GtTip(), tip.left(63));
    }
}

TEST_F(TrayIcon, ClicksReachTheOwnerAsItsMessageAndDestructionRemovesTheIcon)
{
    {
        // The inner scope lets the test check what the destructor does once it ends.
        CTrayIcon ti(tray, 157);
        ti.StNtfyWnd(&wnd, MsgIds::WM_TL_TRAY);
        ASSERT_EQ(ti.StIcnRes(128), 1) << "the program icon is a resource";
        EXPECT_FALSE(tray.current().icon.isNull());
        const struct {
            Tray::Click c;
            unsigned ms;
        } rows[] = {{Tray::Click::Left, MsgIds::WM_LBUTTONDOWN}, {Tray::Click::Right, MsgIds::WM_RBUTTONDOWN},
                    {Tray::Click::Double, MsgIds::WM_LBUTTONDBLCLK}};
        for (const auto& r : rows) {
            wnd.msgs.clear();
            tray.click(r.c);
            // A click message only arrives after events are processed; lParam carries the mouse
            // message.
            EXPECT_TRUE(wnd.msgs.empty()) << "posted, not sent";
            QCoreApplication::processEvents();
            ASSERT_EQ(wnd.msgs.size(), 1u);
            EXPECT_EQ(wnd.msgs[0].msg, MsgIds::WM_TL_TRAY);
            EXPECT_EQ(wnd.msgs[0].wParam, WPARAM(157));
            EXPECT_EQ(wnd.msgs[0].lParam, LPARAM(r.ms));
        }
        EXPECT_TRUE(tray.shown());
    }
    // Destroying the icon sent a Delete call.
    EXPECT_FALSE(tray.shown());
    EXPECT_EQ(tray.calls().back().cmd, Tray::Cmd::Delete);
}

namespace {

QStringList texts(const QMenu* m)
{
    // Flattens a menu for one comparison: "-" for a separator, a submenu as its text with its
    // items in brackets joined by "|", and any other item as "id text".
    QStringList out;
    for (const QAction* a : m->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->text() + QStringLiteral(" [") + texts(a->menu()).join(QLatin1Char('|')) + QStringLiteral("]");
        else
            out << QStringLiteral("%1 %2").arg(GtCmdId(a)).arg(a->text());
    }
    return out;
}

QAction* itm(QMenu* m, int id)
{
    // Searches only the top level and returns the first match, or nullptr.
    for (QAction* a : m->actions())
        if (GtCmdId(a) == id) return a;
    return nullptr;
}

// Enables everything but Options.
class Trgt : public MsgRcvr, public ICmdUITrgt {
public:
    bool OnUpdCmdUI(CCmdUI& ui) override
    {
        // Returning false for 32814 leaves that item's state as the menu had it.
        ui.Enable(ui.Id() != 32826);
        return ui.Id() != 32814;  // Demo: unhandled, left as it is
    }
};

}  // namespace

TEST(CTrayMnu, ItemsInOrderAndTheShowHideCaptionsFollowTheWindows)
{
    Trgt trgt;
    CTrayMnu mnu(&trgt);
    EXPECT_EQ(texts(mnu.Mnu()), QStringList({"32826 Options...",
                                             "Sample [32879 Rich Text Resume|32880 HTML Resume|32881 More Resumes...]",
                                             "-", "32792 Show &Toolbar", "32893 Show &Grid", "-", "32813 &Help...",
                                             "32814 Talentra De&mo...", "32815 &Live Update...", "-",
                                             "32816 &About Talentra...", "32795 E&xit Talentra"}));
    const struct {
        bool tl, mn;
        const char* tlTxt;
        const char* mnTxt;
    } rows[] = {{false, false, "Show &Toolbar", "Show &Grid"},
                {true, false, "Hide &Toolbar", "Show &Grid"},
                {false, true, "Show &Toolbar", "Hide &Grid"},
                {true, true, "Hide &Toolbar", "Hide &Grid"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tlTxt);
        SCOPED_TRACE(r.mnTxt);
        // The two flags are the toolbar's and the grid's visibility; each caption says Show when
        // its window is hidden and Hide when shown, and both items keep an icon in every state.
        mnu.Upd(r.tl, r.mn);
        EXPECT_EQ(itm(mnu.Mnu(), 32792)->text(), QString::fromLatin1(r.tlTxt));
        EXPECT_EQ(itm(mnu.Mnu(), 32893)->text(), QString::fromLatin1(r.mnTxt));
        EXPECT_FALSE(itm(mnu.Mnu(), 32792)->icon().isNull());
        EXPECT_FALSE(itm(mnu.Mnu(), 32893)->icon().isNull());
    }
    // The target's update pass ran during Upd.
    EXPECT_FALSE(itm(mnu.Mnu(), 32826)->isEnabled()) << "the target's update ran";
    EXPECT_TRUE(itm(mnu.Mnu(), 32814)->isEnabled()) << "an unhandled item stays enabled";
}

TEST(CTrayMnu, AChosenItemReachesTheTargetAsACommand)
{
    Trgt trgt;
    CTrayMnu mnu(&trgt);
    QMenu* smpl = mnu.Mnu()->actions().at(1)->menu();
    ASSERT_NE(smpl, nullptr);
    // Qt reports a chosen item of a pop-up on the top menu too.
    emit mnu.Mnu()->triggered(itm(smpl, 32881));
    // Each emitted item reaches the target as a WM_COMMAND carrying its id, in the order chosen.
    emit mnu.Mnu()->triggered(itm(mnu.Mnu(), 32795));
    ASSERT_EQ(trgt.Cnt(MsgIds::WM_COMMAND), 2);
    EXPECT_EQ(trgt.msgs[0].wParam, WPARAM(32881));
    EXPECT_EQ(trgt.msgs[1].wParam, WPARAM(32795));
}
