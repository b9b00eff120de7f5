/*
 * Tests the relay that turns a mouse move the page receives into a move over whichever listed
 * child lies under the point, and hands that move to the tooltip control. This lets even a
 * disabled button show its tip. Each test reads back the tooltip's current tool, its point and the
 * tip text that appears.
 */
#include "controls/CTipRly.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A property page that relays the mouse moves it receives, as the option pages do.
class Page : public QWidget {
public:
    Page()
    {
        // Lets real moves with no button held reach mouseMoveEvent.
        setMouseTracking(true);
        resize(300, 200);
        a->setGeometry(10, 10, 80, 24);
        b->setGeometry(10, 60, 80, 24);
        // Only b is disabled, so the tests show that a disabled tool still gets its tip.
        b->setEnabled(false);
        tip.AdTl(a, QStringLiteral("Add a keyword"));
        tip.AdTl(b, QStringLiteral("Remove the keyword"));
    }
    QPushButton* a = new QPushButton(QStringLiteral("A&dd"), this);
    QPushButton* b = new QPushButton(QStringLiteral("&Remove"), this);
    CTipCtl tip;
    CTipRly rly;
    // The window RlyEvnt returned for the latest move; it is checked after a move over the page
    // itself.
    QWidget* rtrnd = nullptr;
    TipMsg lst;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TipMsg m{this, QEvent::MouseMove, e->position().toPoint()};
        // Both buttons are passed with a count of 2, so the disabled b can be found under the
        // point.
        rtrnd = rly.RlyEvnt(m, this, {a, b}, 2, &tip);
        lst = m;
    }
};

TEST(TipRly, AMoveOverADisabledControlShowsThatControlsTip)
{
    Page pg;
    pg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pg));
    // A move the page receives itself over the disabled button is relayed as a move over it.
    TipMsg m{&pg, QEvent::MouseMove, QPoint(15, 66)};
    EXPECT_EQ(pg.rly.RlyEvnt(m, &pg, {pg.a, pg.b}, 2, &pg.tip), &pg);
    EXPECT_EQ(m.wnd, &pg);
    EXPECT_EQ(m.pt, QPoint(15, 66));
    EXPECT_EQ(pg.tip.CurTl(), pg.b);
    // The point is translated into b's coordinates: (15, 66) minus b's origin (10, 60) gives (5,
    // 6). The caller's message still names the page and the page point.
    EXPECT_EQ(pg.tip.CurPt(), QPoint(5, 6));
    EXPECT_TRUE(pg.tip.IsActv());
    // The tip appears only after a delay, so the wait is generous.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 30000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Remove the keyword"));

    // Over the page itself the tip goes.
    QMouseEvent off(QEvent::MouseMove, QPointF(200, 150), pg.mapToGlobal(QPointF(200, 150)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&pg, &off);
    EXPECT_EQ(pg.rtrnd, &pg);
    EXPECT_EQ(pg.tip.CurTl(), nullptr);
}

TEST(TipRly, TheTooltipSeesItsDisabledToolsOwnMoves)
{
    Page pg;
    pg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pg));
    QMouseEvent mv(QEvent::MouseMove, QPointF(7, 8), pg.b->mapToGlobal(QPointF(7, 8)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(pg.b, &mv);
    EXPECT_EQ(pg.tip.CurTl(), pg.b);
    EXPECT_EQ(pg.tip.CurPt(), QPoint(7, 8));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 30000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Remove the keyword"));
    QEvent lv(QEvent::Leave);
    QApplication::sendEvent(pg.b, &lv);
    EXPECT_EQ(pg.tip.CurTl(), nullptr);
}

TEST(TipRly, OnlyTheListedControlsUpToTheCountAreTested)
{
    Page pg;
    TipMsg m{&pg, QEvent::MouseMove, QPoint(15, 66)};
    // A count of 1 tests only a, so (15, 66), which lies over b, finds nothing. A count of 5, past
    // the two listed controls, still finds b.
    EXPECT_EQ(pg.rly.RlyEvnt(m, &pg, {pg.a, pg.b}, 1, &pg.tip), &pg);
    EXPECT_EQ(pg.tip.CurTl(), nullptr);
    EXPECT_EQ(pg.rly.RlyEvnt(m, &pg, {pg.a, pg.b}, 5, &pg.tip), &pg);
    EXPECT_EQ(pg.tip.CurTl(), pg.b);
    // A move to another window than the page goes on as it is.
    TipMsg onA{pg.a, QEvent::MouseMove, QPoint(3, 3)};
    // The message names a, not the page, so a comes back and becomes the tool at the unchanged
    // point (3, 3).
    EXPECT_EQ(pg.rly.RlyEvnt(onA, &pg, {pg.b}, 1, &pg.tip), pg.a);
    EXPECT_EQ(pg.tip.CurTl(), pg.a);
    EXPECT_EQ(pg.tip.CurPt(), QPoint(3, 3));
    // A press hides the tip; an inactive tooltip shows nothing.
    TipMsg prs{pg.a, QEvent::MouseButtonPress, QPoint(3, 3)};
    pg.rly.RlyEvnt(prs, &pg, {pg.a}, 1, &pg.tip);
    EXPECT_EQ(pg.tip.CurTl(), nullptr);
    // A null tooltip is accepted, and the page still comes back.
    EXPECT_EQ(pg.rly.RlyEvnt(m, &pg, {pg.a, pg.b}, 2, nullptr), &pg);
}

}  // namespace
