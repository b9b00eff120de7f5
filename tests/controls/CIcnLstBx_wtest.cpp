/*
 * Exercises CIcnLstBx, a list widget that keeps a record (text and icon) and an optional numeric
 * id for each row, separate from the widget's own rows. The tests add rows with AdItm, pair each
 * one with an id through AdItmId, and then check text truncation, id lookup, deleting one row and
 * deleting everything. They also check the painted pixels, and whether the selection remembered by
 * GtCurSel/StCurSel follows clicks, arrow keys and deletions.
 */
#include "controls/CIcnLstBx.h"
#include "platform/ColorRef.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a 16x16 icon filled with one colour, so a painted pixel inside the icon can be matched
// against that colour.
QIcon icn(const QColor& c)
{
    QPixmap pm(16, 16);
    pm.fill(c);
    return QIcon(pm);
}

// Masks off the alpha byte so that pixels compare as plain 0xRRGGBB values.
QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

TEST(IcnLstBx, ItemsIdsAndTheirDeletion)
{
    CIcnLstBx l;
    EXPECT_EQ(l.AdItm(QStringLiteral("Mailbox"), icn(Qt::red)), 0);
    l.AdItmId(700);
    // A 300-character text is stored cut down to CIcnLstRec::kMxTxt characters, as the record
    // check below confirms.
    EXPECT_EQ(l.AdItm(QString(300, QLatin1Char('x')), icn(Qt::blue)), 1);
    l.AdItmId(701);
    EXPECT_EQ(l.AdItm(QStringLiteral("Folder"), QIcon()), 2);
    l.AdItmId(702);
    EXPECT_EQ(l.RecAt(1)->text.size(), CIcnLstRec::kMxTxt);
    EXPECT_EQ(l.GtItmId(2), 702u);
    // Ids past the end or at a negative index read as 0 instead of failing.
    EXPECT_EQ(l.GtItmId(3), 0u);
    EXPECT_EQ(l.GtItmId(-1), 0u);

    // Out-of-range indexes return -1 and delete nothing. After row 1 is deleted, the widget rows
    // and the records both drop to two, and the later id (702) and record ("Folder") move down one
    // place.
    EXPECT_EQ(l.DelItm(-1), -1);
    EXPECT_EQ(l.DelItm(7), -1);
    EXPECT_EQ(l.DelItm(1), 1);
    EXPECT_EQ(l.count(), 2);
    EXPECT_EQ(l.RecCnt(), 2);
    EXPECT_EQ(l.GtItmId(1), 702u);
    EXPECT_EQ(l.RecAt(1)->text, QStringLiteral("Folder"));
}

TEST(IcnLstBx, DeletingAllFreesEachRecordOnceAndLeavesTheItemsBlank)
{
    auto l = std::make_unique<CIcnLstBx>();
    l->resize(200, 120);
    for (int i = 0; i < 3; ++i) {
        l->AdItm(QStringLiteral("Item %1").arg(i), icn(Qt::green));
        l->AdItmId(quint32(i));
    }
    // Records and ids are freed, but the widget keeps its three rows, so RecAt must return null
    // for rows that no longer have a record.
    l->DelAllItms();
    EXPECT_EQ(l->RecCnt(), 0);
    EXPECT_EQ(l->IdCnt(), 0);
    EXPECT_EQ(l->count(), 3);  // the list's own items are the caller's
    EXPECT_EQ(l->RecAt(0), nullptr);
    // Painting and destroying afterwards touch no freed record (ASan watches).
    const QImage img = l->grab().toImage();
    EXPECT_FALSE(img.isNull());
    l->DelAllItms();
    l.reset();
}

TEST(IcnLstBx, DrawsTheSelectedItemOutlinedInItsColours)
{
    CIcnLstBx l;
    l.resize(200, 120);
    // Colours here are ColorRef values with red in the low byte, so 0x800000 is painted as QRgb
    // 0x000080, which is the value the selected-background pixel check expects.
    l.StSelBkClr(0x800000);
    l.AdItm(QStringLiteral("A"), icn(Qt::red));
    l.AdItm(QStringLiteral("B"), icn(Qt::red));
    l.StCurSel(1);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    const QRect r0 = l.visualItemRect(l.item(0));
    const QRect r1 = l.visualItemRect(l.item(1));
    // Rows are laid out at the fixed height kItmH.
    EXPECT_EQ(r0.height(), CIcnLstBx::kItmH);
    const QImage img = l.viewport()->grab().toImage();
    EXPECT_EQ(px(img, r0.right() - 5, r0.top() + 5), 0xFFFFFFu);   // background
    EXPECT_EQ(px(img, r1.left(), r1.top() + 5), 0x000000u);         // outline
    EXPECT_EQ(px(img, r1.right() - 5, r1.top() + 5), 0x000080u);    // selected background
    EXPECT_EQ(px(img, r0.left() + 5, r0.top() + 5), 0xFF0000u);     // the icon
    EXPECT_EQ(px(img, r0.right() - 5, r0.bottom()), 0xFFFFFFu);     // the sunken edge's bottom line
}

TEST(IcnLstBx, TwoListsKeepTheirOwnSelections)
{
    QWidget page;
    auto* sel = new CIcnLstBx(&page);
    auto* avl = new CIcnLstBx(&page);
    avl->move(0, 150);
    for (CIcnLstBx* l : {sel, avl})
        for (int i = 0; i < 4; ++i) l->AdItm(QStringLiteral("Option %1").arg(i), QIcon());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(sel->GtCurSel(), -1);
    sel->StCurSel(2);
    avl->StCurSel(0);
    EXPECT_EQ(sel->GtCurSel(), 2);
    EXPECT_EQ(avl->GtCurSel(), 0);
    // A click on the fourth row of the second list must change only that list's remembered
    // selection.
    QTest::mouseClick(avl->viewport(), Qt::LeftButton, {}, avl->visualItemRect(avl->item(3)).center());
    EXPECT_EQ(avl->GtCurSel(), 3);
    EXPECT_EQ(sel->GtCurSel(), 2);
    EXPECT_EQ(sel->currentRow(), 2);
}

TEST(IcnLstBx, TheRememberedSelectionFollowsTheKeys)
{
    CIcnLstBx l;
    for (int i = 0; i < 4; ++i) l.AdItm(QStringLiteral("Option %1").arg(i), QIcon());
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    l.setFocus();
    l.StCurSel(1);
    QTest::keyClick(&l, Qt::Key_Down);
    EXPECT_EQ(l.GtCurSel(), 2);
    QTest::keyClick(&l, Qt::Key_Up);
    QTest::keyClick(&l, Qt::Key_Up);
    EXPECT_EQ(l.GtCurSel(), 0);
    QTest::keyClick(&l, Qt::Key_Up);
    // Up at the first row stays at 0; it does not wrap or drop to -1.
    EXPECT_EQ(l.GtCurSel(), 0);
    // A deleted item before the selection moves the remembered index with its item.
    l.StCurSel(3);
    l.DelItm(1);
    EXPECT_EQ(l.GtCurSel(), 2);
    EXPECT_EQ(l.currentRow(), 2);
}

}  // namespace
