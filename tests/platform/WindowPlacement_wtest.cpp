/*
 * Tests WindowPlacement's ten-number text form, whose last four numbers are the normal rectangle's
 * edges, and the clamp that pulls a window back onto a screen of a given size. It also tests the
 * round trip through a QWidget by applyTo and of.
 */
#include "platform/WindowPlacement.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPlacement, OnlyTenNumbersMakeAPlacement)
{
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,410,320", true},
        {" 2,3,-32000,-32000,-1,-1,0,0,800,600 trailing", true},
        {"0,1,-1,-1,-1,-1,10,20,410", false},
        {"", false},
        {"0;1;-1;-1;-1;-1;10;20;410;320", false},
        {"0,1,-1,-1,-1,x,10,20,410,320", false},
    };
    // Leading blanks and trailing text still parse, while fewer than ten numbers, another
    // separator or a non-number fails.
    for (const Case& c : cases) EXPECT_EQ(WindowPlacement::parse(QString::fromLatin1(c.text)).has_value(), c.ok) << c.text;

    const auto wp = WindowPlacement::parse("0,1,-1,-1,-1,-1,10,20,410,320");
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->format(), "0,1,-1,-1,-1,-1,10,20,410,320");
    // The last four numbers are edges, not a size: 10,20,410,320 gives a 400 by 300 rectangle.
    EXPECT_EQ(wp->normalRect(), QRect(10, 20, 400, 300));
}

TEST(WindowPlacement, AnEdgeBeyondTheScreenIsPulledBackKeepingTheSize)
{
    auto wp = WindowPlacement::parse("0,1,-1,-1,-1,-1,5000,3000,5400,3300");
    ASSERT_TRUE(wp);
    wp->clampTo(QSize(1024, 768));
    // Left 5000 lies past the 1024-wide screen, so it is pulled to 1024 - 32 = 992 while the width
    // stays 400.
    EXPECT_EQ(wp->left, 1024 - 32);
    EXPECT_EQ(wp->top, 768 - 32);
    EXPECT_EQ(wp->normalRect().size(), QSize(400, 300));

    auto inside = WindowPlacement::parse("0,1,-1,-1,-1,-1,991,735,1391,1035");
    ASSERT_TRUE(inside);
    inside->clampTo(QSize(1024, 768));
    // 991 and 735 are already within 992 and 736, so they are kept.
    EXPECT_EQ(inside->left, 991);
    EXPECT_EQ(inside->top, 735);
}

TEST(WindowPlacement, AWindowGoesAndComesBackWhereItWas)
{
    QWidget w;
    const auto wp = WindowPlacement::parse("0,3,-1,-1,-1,-1,30,40,530,440");
    ASSERT_TRUE(wp);
    wp->applyTo(&w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(30, 40, 500, 400));
    // Show command 3 maximizes the widget without showing it, and the normal geometry is still
    // applied.
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));

    const WindowPlacement back = WindowPlacement::of(&w);
    EXPECT_EQ(back.flags, 0u);
    EXPECT_EQ(back.showCmd, WindowPlacement::SW_SHOWMAXIMIZED);
    EXPECT_EQ(back.normalRect(), QRect(30, 40, 500, 400));
}
