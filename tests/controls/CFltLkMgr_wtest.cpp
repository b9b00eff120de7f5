/*
 * Tests CFltLkMgr, which installs one CFltLkStl as the application style with InstHk and removes
 * it with RmvHk. The fixture installs it in mode 1 and builds a dialog holding a 24-pixel edit, an
 * 80-pixel list, a check box, a push button and a flat button. Frame tests grab each widget and
 * compare pixels with system colours taken from the widget's palette through FltLk::GtSysClr.
 * Hover is faked by setting Qt::WA_UnderMouse, so no real cursor movement is needed. TearDown
 * destroys the dialog before removing the style.
 */
#include "controls/CFltLkMgr.h"
#include "controls/FltLkDrw.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using S = FltLk::SysClr;

namespace {

class FltLkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The second argument is the mode that Stl()->Mode() reports.
        mgr.InstHk(-1, 1);
        dlg = std::make_unique<QDialog>();
        auto* lay = new QVBoxLayout(dlg.get());
        edt = new QLineEdit(dlg.get());
        // Heights of 24 and 80 pixels put the edit and the list on opposite sides of the
        // small-control rule: at (1,1) the edit shows BtnHighlight while the list shows Light3d.
        edt->setFixedHeight(24);
        tall = new QListWidget(dlg.get());
        tall->setFixedHeight(80);
        chk = new QCheckBox(QStringLiteral("Box"), dlg.get());
        btn = new QPushButton(QStringLiteral("Push"), dlg.get());
        flat = new QPushButton(QStringLiteral("Flat"), dlg.get());
        flat->setFlat(true);
        for (QWidget* w : {static_cast<QWidget*>(edt), static_cast<QWidget*>(tall), static_cast<QWidget*>(chk),
                           static_cast<QWidget*>(btn), static_cast<QWidget*>(flat)})
            lay->addWidget(w);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void TearDown() override
    {
        // Destroys the restyled widgets while the style is still installed.
        dlg.reset();
        mgr.RmvHk(-1);
    }
    // Grabs a fresh render on every call, so an attribute change shows in the very next pixel
    // read.
    static QRgb px(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y); }
    // The expected pixel colour, resolved from the same widget's palette.
    static QRgb sys(QWidget* w, S c) { return FltLk::GtSysClr(w->palette(), c).rgb(); }

    CFltLkMgr mgr;
    std::unique_ptr<QDialog> dlg;
    QLineEdit* edt = nullptr;
    QListWidget* tall = nullptr;
    QCheckBox* chk = nullptr;
    QPushButton* btn = nullptr;
    QPushButton* flat = nullptr;
};

TEST_F(FltLkTest, InstallsOneApplicationStyleAndRemovesIt)
{
    ASSERT_TRUE(mgr.IsInstld());
    EXPECT_EQ(QApplication::style(), mgr.Stl());
    mgr.InstHk(-1, 2);  // a second call only changes the mode
    EXPECT_EQ(QApplication::style(), mgr.Stl());
    EXPECT_EQ(mgr.Stl()->Mode(), 2);
    mgr.RmvHk(-1);
    EXPECT_FALSE(mgr.IsInstld());
    EXPECT_EQ(qobject_cast<CFltLkStl*>(QApplication::style()), nullptr);
}

TEST_F(FltLkTest, RestylesTheStandardControlsOfDialogsOnly)
{
    const CFltLkStl* st = mgr.Stl();
    EXPECT_TRUE(st->IsRstyld(edt));
    EXPECT_TRUE(st->IsRstyld(chk));
    EXPECT_TRUE(st->IsRstyld(btn));
    EXPECT_FALSE(st->IsRstyld(flat));  // flat buttons keep their own look
    QLineEdit noFrm(dlg.get());
    noFrm.setFrame(false);
    // An edit without a frame is left in the standard style.
    EXPECT_FALSE(st->IsRstyld(&noFrm));
    // A window that is no dialog keeps the standard look in mode 1, not in the others.
    QWidget plain;
    QLineEdit inPlain(&plain);
    EXPECT_FALSE(st->IsRstyld(&inPlain));
    // Switching to mode 0 keeps the same style object but also restyles widgets outside dialogs.
    mgr.InstHk(-1, 0);
    EXPECT_TRUE(st->IsRstyld(&inPlain));
}

TEST_F(FltLkTest, ThinFrameWhenIdleSunkenWhenHotOrFocused)
{
    // Idle: outer ring shadow / highlight, thin inner ring; small controls lighter top-left.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    // Moves focus to the check box, so the edit is idle for the first checks.
    chk->setFocus();
    QTRY_VERIFY(chk->hasFocus());
    EXPECT_EQ(px(edt, 0, 0), sys(edt, S::BtnShadow));
    EXPECT_EQ(px(edt, 1, 1), sys(edt, S::BtnHighlight));
    EXPECT_EQ(px(tall, 1, 1), sys(tall, S::Light3d));

    edt->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(px(edt, 1, 1), sys(edt, S::DkShadow3d));
    edt->setAttribute(Qt::WA_UnderMouse, false);

    // A focused edit stays sunken while the cursor is elsewhere.
    edt->setFocus();
    QTRY_VERIFY(edt->hasFocus());
    EXPECT_EQ(px(edt, 1, 1), sys(edt, S::DkShadow3d));

    // A read-only edit without focus shows BtnFace as its inner ring.
    edt->setReadOnly(true);
    edt->clearFocus();
    EXPECT_EQ(px(edt, 1, 1), sys(edt, S::BtnFace));
}

TEST_F(FltLkTest, CheckBoxIsHotOnlyUnderTheCursor)
{
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    chk->setFocus();
    QTRY_VERIFY(chk->hasFocus());
    EXPECT_FALSE(CFltLkStl::IsHot(chk, FltLkKnd::Chk));
    chk->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_TRUE(CFltLkStl::IsHot(chk, FltLkKnd::Chk));
    chk->setAttribute(Qt::WA_UnderMouse, false);
    // For an edit, being hot follows keyboard focus, whatever the cursor does.
    EXPECT_TRUE(CFltLkStl::IsHot(edt, FltLkKnd::Edt) == edt->hasFocus());
}

TEST_F(FltLkTest, PushButtonRingsFollowTheState)
{
    // Clearing default and auto-default gives the idle rings: highlight at top-left and shadow at
    // bottom-right. Hover turns the bottom-right dark, and becoming the default turns the top-left
    // dark.
    btn->setDefault(false);
    btn->setAutoDefault(false);
    EXPECT_EQ(px(btn, 0, 0), sys(btn, S::BtnHighlight));
    EXPECT_EQ(px(btn, btn->width() - 1, btn->height() - 1), sys(btn, S::BtnShadow));
    btn->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(px(btn, btn->width() - 1, btn->height() - 1), sys(btn, S::DkShadow3d));
    btn->setAttribute(Qt::WA_UnderMouse, false);
    btn->setDefault(true);
    EXPECT_EQ(px(btn, 0, 0), sys(btn, S::DkShadow3d));
}

TEST(FltLkDrw, ThreeDRectangleLeavesTheLastPixelOfTopAndLeftToTheOtherColour)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Draws a 4 by 4 rectangle with red top and left edges and blue bottom and right edges. Top
    // and left stop at index 2, so (3,0) and (0,3) are blue. The interior pixel (1,1) stays white.
    FltLk::Drw3dRct(p, 0, 0, 4, 4, Qt::red, Qt::blue);
    p.end();
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(3, 0), QColor(Qt::blue));  // top edge stops one short
    EXPECT_EQ(img.pixelColor(0, 3), QColor(Qt::blue));  // left edge stops one short
    EXPECT_EQ(img.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
}

}  // namespace
