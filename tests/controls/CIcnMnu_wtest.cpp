/*
 * Exercises CIcnMnu, which converts a QMenu tree into owner-drawn items with one record per
 * action, along with the free functions that add command items and update their enabled state from
 * a command target. CnvrtToOwnrDrw walks the menu and its submenus recursively and creates records
 * that mark separators, top-level submenu entries and deeper submenu entries; a second pass leaves
 * converted items alone. The drawing tests pop the menu up, grab it and count non-background
 * pixels in fixed areas of an item's rectangle. The last test opens the menu through TrckPpMnu and
 * checks that the chosen command reaches the owner as WM_COMMAND.
 */
#include "MdlBx.h"
#include "MsgRcvr.h"
#include "controls/CCmdUI.h"
#include "controls/CIcnMnu.h"
#include "res/MsgIds.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that handles command 5001 (disabled for now) and 5003.
class Trgt : public MsgRcvr, public ICmdUITrgt {
public:
    // Handles 5001 by disabling it and claims 5003 without changing it; every other id returns
    // false, meaning unhandled.
    bool OnUpdCmdUI(CCmdUI& ui) override
    {
        if (ui.Id() == 5001) {
            ui.Enable(false);
            return true;
        }
        return ui.Id() == 5003;
    }
};

TEST(IcnMnu, ConvertsEveryItemOnceAndKeepsItsRecord)
{
    CIcnMnu m;
    AdCmdItm(m.Mnu(), QStringLiteral("&Add"), 5001);
    m.Mnu()->addSeparator();
    QMenu* sub = m.Mnu()->addMenu(QStringLiteral("More"));
    AdCmdItm(sub, QStringLiteral("Deep"), 7);
    QMenu* sub2 = sub->addMenu(QStringLiteral("Deeper"));
    AdCmdItm(sub2, QStringLiteral("X"), 8);
    m.CnvrtToOwnrDrw(m.Mnu());
    // Six records: Add, the separator, the More entry, Deep, the Deeper entry and X, which shows
    // that conversion reaches the second submenu level.
    EXPECT_EQ(m.RecCnt(), 6);
    m.CnvrtToOwnrDrw(m.Mnu());  // already owner-drawn items are left alone
    EXPECT_EQ(m.RecCnt(), 6);
    const QList<QAction*> a = m.Mnu()->actions();
    EXPECT_EQ(m.RecOf(a[0])->id, 5001);
    EXPECT_EQ(m.RecOf(a[1])->id, CIcnMnuRec::kSprtr);
    EXPECT_EQ(m.RecOf(a[1])->text, QStringLiteral("--"));
    EXPECT_EQ(m.RecOf(a[2])->id, CIcnMnuRec::kSbMnTp);
    EXPECT_EQ(m.RecOf(sub->actions()[1])->id, CIcnMnuRec::kSbMnDp);
    // An item added without an image has image index -1.
    EXPECT_EQ(m.GtImgIdx(5001), -1);
    // Item texts are cut at 127 characters.
    EXPECT_EQ(m.AdItmRec(QString(200, QLatin1Char('t')), 1)->text.size(), 127);
}

TEST(IcnMnu, CommandStatesDisableUnhandledCommandsOrLeaveThemEnabled)
{
    Trgt t;
    QMenu menu;
    QAction* add = AdCmdItm(&menu, QStringLiteral("&Add"), 5001);
    QAction* rmv = AdCmdItm(&menu, QStringLiteral("&Remove"), 5003);
    QAction* none = AdCmdItm(menu.addMenu(QStringLiteral("Sub")), QStringLiteral("Other"), 5099);
    // UpdItmsCmdUI reaches into submenus and disables 5099, which the target does not handle.
    // UpdMnuCmdUI, run after the item is re-enabled, leaves the unhandled command as it is.
    UpdItmsCmdUI(&menu, &t);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(rmv->isEnabled());
    EXPECT_FALSE(none->isEnabled());
    none->setEnabled(true);
    UpdMnuCmdUI(&t, &menu);
    EXPECT_TRUE(none->isEnabled());
}

TEST(IcnMnu, DrawsCheckMarksBoldDefaultsAndTabbedTexts)
{
    CIcnMnu m;
    QAction* plain = AdCmdItm(m.Mnu(), QStringLiteral("Plain"), 1);
    QAction* chkd = AdCmdItm(m.Mnu(), QStringLiteral("Checked"), 2);
    chkd->setCheckable(true);
    chkd->setChecked(true);
    AdCmdItm(m.Mnu(), QStringLiteral("Copy\tCtrl+C"), 3);
    QAction* off = AdCmdItm(m.Mnu(), QStringLiteral("Off"), 4);
    off->setEnabled(false);
    m.Mnu()->setDefaultAction(plain);
    m.CnvrtToOwnrDrw(m.Mnu());
    // The menu has to be shown and exposed before grab() returns its drawn items.
    m.Mnu()->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.Mnu()));
    const QImage img = m.Mnu()->grab().toImage();
    const QRect rp = m.Mnu()->actionGeometry(plain);
    const QRect rc = m.Mnu()->actionGeometry(chkd);
    // The image square of the checked item carries a mark; the plain item's is empty.
    auto inked = [&](const QRect& sq) {
        // The background is sampled one pixel inside the square's corner; any other colour inside
        // the square counts as ink.
        const QColor bg = img.pixelColor(sq.left() + 1, sq.top() + 1);
        for (int y = sq.top(); y <= sq.bottom(); ++y)
            for (int x = sq.left(); x <= sq.right(); ++x)
                if (img.pixelColor(x, y) != bg) return true;
        return false;
    };
    // The image square has a side of the item height minus 4 and is inset 2 pixels from the item's
    // top-left corner.
    EXPECT_TRUE(inked(QRect(rc.left() + 2, rc.top() + 2, rc.height() - 4, rc.height() - 4)));
    EXPECT_FALSE(inked(QRect(rp.left() + 2, rp.top() + 2, rp.height() - 4, rp.height() - 4)));
    EXPECT_TRUE(m.MnuFnt(true).bold());
    EXPECT_FALSE(m.MnuFnt(false).bold());
    // The accelerator sits at the right of the text area.
    const QRect rt = m.Mnu()->actionGeometry(m.Mnu()->actions()[2]);
    // A strip 20 pixels wide that ends 15 pixels from the item's right edge must hold the "Ctrl+C"
    // part that follows the tab.
    EXPECT_TRUE(inked(QRect(rt.right() - 15 - 20, rt.top() + 2, 20, rt.height() - 4)));
    m.Mnu()->hide();
}

// A pop-up menu's submenu entries, at its first level and deeper, are menu items like the
// others: their text starts at the left of the text area and their arrow sits at the right.
TEST(IcnMnu, SubmenuEntriesShowTheirTextAtTheLeftAndAnArrowAtTheRight)
{
    CIcnMnu m;
    QAction* plain = AdCmdItm(m.Mnu(), QStringLiteral("Options"), 1);
    QMenu* sub = m.Mnu()->addMenu(QStringLiteral("Sample"));
    AdCmdItm(sub, QStringLiteral("Rich Text Resume"), 2);
    QMenu* deep = sub->addMenu(QStringLiteral("More"));
    AdCmdItm(deep, QStringLiteral("X"), 3);
    m.CnvrtToOwnrDrw(m.Mnu());
    // The pixels of the area (from the item's rectangle) that differ from the item's ground.
    const auto inkIn = [](QMenu* mnu, QAction* a, const std::function<QRect(const QRect&)>& area) {
        // Each call pops the menu up anew and hides it afterwards, so a submenu is measured on its
        // own without its parent being open.
        mnu->popup(QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mnu));
        const QImage img = mnu->grab().toImage();
        const QRect r = mnu->actionGeometry(a);
        // The item's ground is sampled near its top-right corner, inside the item but outside the
        // arrow strip.
        const QColor bg = img.pixelColor(r.right() - 1, r.top() + 1);
        // The area is clipped to the item minus its top and bottom rows, so neighbouring items
        // cannot add ink.
        const QRect ar = area(r) & r.adjusted(0, 1, 0, -1);
        int ink = 0;
        for (int y = ar.top(); y <= ar.bottom(); ++y)
            for (int x = ar.left(); x <= ar.right(); ++x)
                if (img.pixelColor(x, y) != bg) ++ink;
        mnu->hide();
        return ink;
    };
    struct Row {
        const char* name;
        QMenu* mnu;
        QAction* act;
        bool arrow;
    };
    for (const Row& row : {Row{"first level", m.Mnu(), m.Mnu()->actions()[1], true},
                           Row{"deeper", sub, sub->actions()[1], true}, Row{"a command", m.Mnu(), plain, false}}) {
        // The command row is the control case: its right margin must stay empty, while both
        // submenu rows must show an arrow there.
        SCOPED_TRACE(row.name);
        // The right margin beyond the text area holds the arrow.
        EXPECT_EQ(inkIn(row.mnu, row.act, [](const QRect& r) { return QRect(r.right() - 12, r.top(), 7, r.height()); }) > 0,
                  row.arrow);
        // The text begins right of the image square, as a command's does.
        EXPECT_GT(inkIn(row.mnu, row.act, [](const QRect& r) { return QRect(r.left() + r.height() + 2, r.top(), 8, r.height()); }),
                  0);
    }
}

TEST(IcnMnu, TrackingSendsTheChosenCommandToTheOwner)
{
    MsgRcvr owner;
    CIcnMnu m;
    QAction* rmv = nullptr;
    AdCmdItm(m.Mnu(), QStringLiteral("&Add"), 5011);
    rmv = AdCmdItm(m.Mnu(), QStringLiteral("&Remove"), 5013);
    m.CnvrtToOwnrDrw(m.Mnu());
    int chsn = 0;
    // actOnMenuOf runs the blocking TrckPpMnu call and acts on the menu while it is shown;
    // choosing Remove with Return ends the tracking.
    tltest::actOnMenuOf([&] { chsn = m.TrckPpMnu(QPoint(5, 5), &owner); },
                        [&](QMenu& shwn) {
                            EXPECT_EQ(&shwn, m.Mnu());
                            shwn.setActiveAction(rmv);
                            QTest::keyClick(&shwn, Qt::Key_Return);
                        });
    EXPECT_EQ(chsn, 5013);
    // The choice is both returned and sent to the owner exactly once, with the command id in
    // wParam.
    ASSERT_EQ(owner.Cnt(MsgIds::WM_COMMAND), 1);
    EXPECT_EQ(owner.msgs.back().wParam, 5013u);
}

}  // namespace
