#include "core/CUtls.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(CUtlsWindows, APopupIsMovedBackInsideTheScreen)
{
    CUtls u;
    const QRect avl = QApplication::primaryScreen()->availableGeometry();
    const int right = avl.x() + avl.width();
    const int bottom = avl.y() + avl.height();
    QWidget w(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    w.resize(200, 100);

    w.move(avl.x() - 80, avl.y() - 40);
    u.KpWndOnScrn(&w);  // not yet shown: waits, then moves
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(std::max(avl.x(), 1), std::max(avl.y(), 1)));

    w.show();
    w.move(right - 50, bottom - 30);
    u.KpWndOnScrn(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(right - 200 - 1, bottom - 100 - 1));
    w.move(right - 50, bottom - 30);
    u.KpWndOnScrn2(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(right - 200 - 1, bottom - 100 - 25));

    const QPoint inside(avl.x() + 50, avl.y() + 60);
    w.move(inside);
    u.KpWndOnScrn(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), inside);
    u.KpWndOnScrn(nullptr);
}
