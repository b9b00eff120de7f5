// Editing, clipboard, find and the built-in cell types of a shown grid.
#include "grid/CGrdCellTypes.h"
#include "grid/CGrdEdit.h"
#include "grid/CGrdDataSrc.h"
#include "grid/CGrdFndDlg.h"
#include "grid/CGrdWnd.h"
#include "MdlBx.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// This test grid supplies "row N" text for column 7 of data rows through the notify hook, without
// storing it. It also records each cell type event as "message(col,row)=value", where the value is
// kept only for message 53.
class EdGrd : public CGrdWnd {
public:
    using CGrdWnd::CGrdWnd;
    QStringList evts;
    void NfyGetCell(int col, int row, CGrdCell& cell) override
    {
        if (col == 7 && row >= 0) cell.StTxt(QStringLiteral("row %1").arg(row));
    }
    int NfyCellTypeEvt(int, int col, int row, int msg, qintptr prm) override
    {
        evts << QStringLiteral("%1(%2,%3)=%4").arg(msg).arg(col).arg(row).arg(msg == 53 ? int(prm) : 0);
        return 1;
    }
};

class EditTest : public ::testing::Test {
protected:
    // The grid sits in a shown, active window next to a separate line edit. Focus and key tests
    // need a real window, and the line edit gives focus somewhere to go away to.
    void SetUp() override
    {
        auto* lyt = new QVBoxLayout(&top);
        g = new EdGrd(&top);
        othr = new QLineEdit(&top);
        lyt->addWidget(g);
        lyt->addWidget(othr);
        top.resize(700, 500);
        g->StNumCols(8, 0);
        g->StNumRws(50, 0);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        QApplication::setActiveWindow(&top);
        // Layout is adjusted only after the window is exposed, and pending events are run so later
        // geometry checks see the final sizes.
        g->AdjLyt();
        QApplication::processEvents();
    }
    CGrdEdit& Ed() { return *static_cast<CGrdEdit*>(g->GtPrt(CGrdPrtKnd::Edt)); }
    // Keys go straight to the edit widget, so the grid sees them the way a user typing in the cell
    // would.
    void Typ(const QString& t) { QTest::keyClicks(&Ed(), t); }
    void Ky(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(&Ed(), k, m);
        QApplication::processEvents();
    }
    QWidget top;
    EdGrd* g = nullptr;
    QLineEdit* othr = nullptr;
};

// Tab from the last column, 7, stores the text and goes on editing at column 3 of the next row;
// Backtab goes back to column 7 of row 0.
TEST_F(EditTest, TabInTheLastColumnWrapsToColumnThreeOfTheNextRow)
{
    ASSERT_EQ(g->StrtEdt(7, 0, 0), 0);
    ASSERT_TRUE(Ed().hasFocus());
    Typ(QStringLiteral("x"));
    Ky(Qt::Key_Tab);
    EXPECT_EQ(g->QckGtTxt(7, 0), QStringLiteral("x"));
    EXPECT_TRUE(g->IsEdtng());
    EXPECT_EQ(g->GtEdtCol(), 3);
    EXPECT_EQ(g->GtEdtRw(), 1);
    Ky(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g->GtEdtCol(), 7);
    EXPECT_EQ(g->GtEdtRw(), 0);
}

TEST_F(EditTest, UpAndDownMoveOnlyWhileOneLineTall)
{
    // Down moves the edit a row only while the edit is one line tall. Once the long text has
    // wrapped, Up stays on row 6 and focus stays in the edit.
    ASSERT_EQ(g->StrtEdt(1, 5, 0), 0);
    Ky(Qt::Key_Down);
    EXPECT_EQ(g->GtEdtRw(), 6);
    // Wider than the whole visible area: the edit widens to its edge, then grows down.
    Typ(QStringLiteral("many words that will need more than one line ").repeated(4));
    ASSERT_FALSE(Ed().IsOneLn());
    Ky(Qt::Key_Up);
    EXPECT_EQ(g->GtEdtRw(), 6);
    EXPECT_TRUE(Ed().hasFocus());
}

// Escape and a move of focus to another widget both end editing without storing the typed text,
// and the edit is hidden.
TEST_F(EditTest, EscAndAClickElsewhereStoreNothing)
{
    ASSERT_EQ(g->StrtEdt(2, 2, 0), 0);
    Typ(QStringLiteral("abc"));
    Ky(Qt::Key_Escape);
    EXPECT_FALSE(g->IsEdtng());
    EXPECT_TRUE(g->QckGtTxt(2, 2).isEmpty());

    ASSERT_EQ(g->StrtEdt(2, 3, 0), 0);
    Typ(QStringLiteral("zz"));
    othr->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(g->IsEdtng());
    EXPECT_TRUE(g->QckGtTxt(2, 3).isEmpty());
    EXPECT_FALSE(Ed().isVisible());
}

// The limit of five holds for typed keys, for a paste over a selection and for text set directly.
TEST_F(EditTest, LengthLimitHoldsForTypingAndPasting)
{
    Ed().StMaxLen(5);
    ASSERT_EQ(g->StrtEdt(1, 1, 0), 0);
    Typ(QStringLiteral("abcdefgh"));
    EXPECT_EQ(Ed().toPlainText(), QStringLiteral("abcde"));
    Ed().selectAll();
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    Ed().paste();
    EXPECT_EQ(Ed().toPlainText(), QStringLiteral("01234"));
    Ed().setPlainText(QStringLiteral("far too long"));
    EXPECT_EQ(Ed().toPlainText().size(), 5);
}

TEST_F(EditTest, CopyTwoByTwoAndPasteClipsAtTheLastColumn)
{
    g->StMltSel(1);
    g->QckStTxt(0, 0, "a");
    g->QckStTxt(1, 0, "b");
    g->QckStTxt(0, 1, "c");
    g->QckStTxt(1, 1, "d");
    g->GotoCell(0, 0);
    g->SelRng(0, 0, 1, 1);
    QString t;
    g->GtSelTxt(t, 0);
    // Copied text joins cells with tabs and rows with line feeds.
    EXPECT_EQ(t, QStringLiteral("a\tb\nc\td"));

    g->ClrSel();
    g->GotoCell(6, 4);
    // Pasting three fields at column 6 stores x and y, and z falls past the last column, 7. The
    // selected block still reaches column 8.
    g->Pst(QStringLiteral("x\ty\tz"));
    EXPECT_EQ(g->QckGtTxt(6, 4), QStringLiteral("x"));
    EXPECT_EQ(g->QckGtTxt(7, 4), QStringLiteral("y"));
    int l = 0, tp = 0, r = 0, b = 0;
    g->GtSht().sel.GtTtlRng(l, tp, r, b);
    EXPECT_EQ(r, 8) << "the block reaches the third field's column";

    g->GotoCell(0, 10);
    // CR LF counts as one line break, so "2" lands on row 11. The leading tab puts "3" in column 1
    // of row 12.
    g->Pst(QStringLiteral("1\r\n2\n\t3"));
    EXPECT_EQ(g->QckGtTxt(0, 11), QStringLiteral("2"));
    EXPECT_EQ(g->QckGtTxt(1, 12), QStringLiteral("3"));
}

TEST_F(EditTest, FindMatchesCaseAndEntireCellAndTheTextAsShown)
{
    g->QckStTxt(0, 1, "Alpha");
    g->QckStTxt(0, 2, "alpha beta");
    g->QckStTxt(0, 3, "ALPHA");
    struct Case {
        const char* nm;
        int flgs;
        int row;
    } cases[] = {
        {"case, part", CGrdDataSrc::kFndPart, 2},
        {"case, entire", 0, -1},
        {"no case, entire", CGrdDataSrc::kFndNoCase, 1},
        {"no case, part, backwards", CGrdDataSrc::kFndNoCase | CGrdDataSrc::kFndPart | CGrdDataSrc::kFndBack, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nm);
        int col = 0, row = 0;
        const int res = g->FndNxt(QStringLiteral("alpha"), col, row, c.flgs);
        if (c.row < 0) EXPECT_EQ(res, 1);
        else EXPECT_EQ(row, c.row);
    }
    int col = 0, row = 0;
    // Searching all columns looks at the text shown through NfyGetCell, so column 7's unstored
    // "row 42" is found.
    ASSERT_EQ(g->FndNxt(QStringLiteral("row 42"), col, row, CGrdDataSrc::kFndAllCols), 0);
    EXPECT_EQ(col, 7);
    EXPECT_EQ(row, 42);
}

TEST_F(EditTest, FindDialogOpensOnceAndSaysWhenNothingIsFound)
{
    // The first call opens the dialog and answers 0; a second call while it is open answers 1.
    EXPECT_EQ(g->ShFndDlg(), 0);
    EXPECT_EQ(g->ShFndDlg(), 1);
    g->GtFndDlg()->TxtEdt()->setText(QStringLiteral("nowhere"));
    const QString shwn = tltest::closeModalOf(tltest::MsgBox(), [&] { g->OnFndRplc(); }).text;
    EXPECT_EQ(shwn, QStringLiteral("Keyword not found."));
    g->GtFndDlg()->TxtEdt()->setText(QStringLiteral("row 9"));
    // Searching all columns is turned on so that "row 9", which only column 7 shows, moves the
    // current row to 9.
    g->StFndAllCols(1);
    g->OnFndRplc();
    EXPECT_EQ(g->GtCurRw(), 9);
    g->GtFndDlg()->reject();
    EXPECT_FALSE(g->IsFndOpn());
}

TEST_F(EditTest, CheckBoxTogglesUnderTwelvePixelsButNotWhenReadOnly)
{
    auto* cb = static_cast<CGrdChkBoxType*>(g->GtCellTyp(2));
    const QRect rct(0, 0, 60, 11);
    // At 11 pixels high the box is at most 5 wide, and the click at 5,5 still toggles it.
    EXPECT_LE(CGrdChkBoxType::BxSz(rct.height()), 5);
    g->QckStCellTyp(1, 1, 2);
    EXPECT_EQ(cb->OnLClk(1, 1, 0, rct, QPoint(5, 5)), 1);
    EXPECT_EQ(g->QckGtTxt(1, 1).toDouble(), 1.0);
    unsigned sp = ' ';
    EXPECT_EQ(cb->OnChr(1, 1, sp), 1);
    EXPECT_EQ(g->QckGtTxt(1, 1).toDouble(), 0.0);
    // Each toggle sends message 53 carrying the new value, first 1 for the click and then 0 for
    // the space.
    EXPECT_EQ(g->evts, (QStringList{"53(1,1)=1", "53(1,1)=0"}));

    CGrdCell cell;
    g->GtCell(1, 2, cell);
    cell.StCellTyp(2);
    // The cell is made read-only; clicks and spaces are then refused with 0 and no text is stored.
    cell.StRdOnly(1);
    g->StCell(1, 2, cell);
    EXPECT_EQ(cb->OnLClk(1, 2, 0, rct, QPoint(5, 5)), 0);
    EXPECT_EQ(cb->OnChr(1, 2, sp), 0);
    EXPECT_TRUE(g->QckGtTxt(1, 2).isEmpty());
}

class DropListTest : public EditTest {
protected:
    // Each test starts with the cell area focused and current cell 1,1 set to a drop list of three
    // items.
    void SetUp() override
    {
        EditTest::SetUp();
        typ = static_cast<CGrdDropListType*>(g->GtCellTyp(1));
        Ca()->setFocus();
        ASSERT_EQ(g->GotoCell(1, 1), 0);
        MkLst(1, 1, QStringLiteral("red\ngreen\nblue\n"));
        QApplication::processEvents();
    }
    QWidget* Ca() { return g->GtPrt(CGrdPrtKnd::CellArea)->Wdgt(); }
    void MkLst(int col, int row, const QString& lbl)
    {
        CGrdCell cell;
        g->GtCell(col, row, cell);
        cell.StCellTyp(1);
        cell.StLbl(lbl);
        g->StCell(col, row, cell);
    }
    void CaKy(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(Ca(), k, m);
        QApplication::processEvents();
    }
    bool Opn() const { return typ->GtLst() && typ->GtLst()->isVisible(); }
    // A left button click on the cell's drop button, as the cell area hands it to the type.
    int BtnClk()
    {
        // The point is 2 pixels inside the cell's right edge, at its vertical centre. The result
        // of the first of the two calls is returned.
        QRect rct;
        g->GtCellRct(1, 1, rct);
        const QPoint pt(rct.right() - 2, rct.center().y());
        const int prc = typ->OnLClk(1, 1, 1, rct, pt);
        typ->OnLClk(1, 1, 0, rct, pt);
        QApplication::processEvents();
        return prc;
    }
    CGrdDropListType* typ = nullptr;
};

TEST_F(DropListTest, EnterOpensTheListAndEscClosesItChangingNothing)
{
    CaKy(Qt::Key_Return);
    ASSERT_TRUE(Opn());
    CGrdDropListBox& lst = *typ->GtLst();
    EXPECT_EQ(lst.count(), 3);
    EXPECT_TRUE(lst.hasFocus());
    // Three items plus one make 4 heights of 12, plus 2, which gives 50.
    EXPECT_EQ(lst.height(), (3 + 1) * 12 + 2) << "items + 1 heights of 12 without fonts, + 2";
    QRect cell;
    g->GtCellRct(1, 1, cell);
    // The list opens 10 pixels right of the cell's left edge and one pixel below its bottom.
    EXPECT_EQ(lst.geometry().topLeft(), QPoint(cell.left() + 10, cell.bottom() + 1));
    EXPECT_EQ(g->evts, (QStringList{"100(1,1)=0"}));

    QTest::keyClick(&lst, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Opn());
    EXPECT_TRUE(Ca()->hasFocus());
    EXPECT_TRUE(g->QckGtTxt(1, 1).isEmpty());
    // Right after closing, a click on the button only forgets the list; the next opens it.
    EXPECT_EQ(BtnClk(), 1);
    EXPECT_FALSE(Opn());
    EXPECT_EQ(BtnClk(), 1);
    EXPECT_TRUE(Opn());
}

TEST_F(DropListTest, AChoiceWritesTheItemAndAClickOutsideWritesNothing)
{
    CaKy(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_TRUE(Opn());
    CGrdDropListBox& lst = *typ->GtLst();
    // The first Down picks the first item, as nothing is chosen when the list opens.
    QTest::keyClick(&lst, Qt::Key_Down);
    QTest::keyClick(&lst, Qt::Key_Down);
    QTest::keyClick(&lst, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(Opn());
    EXPECT_EQ(g->QckGtTxt(1, 1), QStringLiteral("green"));
    EXPECT_EQ(g->evts.last(), QStringLiteral("101(1,1)=0"));
    // A choice leaves the open column at -1, while a close caused by focus loss leaves it at -2.
    EXPECT_EQ(typ->m_opnCol, -1);

    CaKy(Qt::Key_Return);
    ASSERT_TRUE(Opn());
    EXPECT_TRUE(lst.hasFocus());
    // The list holds the mouse: a press anywhere outside it closes it and goes no further.
    QMouseEvent prs(QEvent::MouseButtonPress, QPointF(5, 5), Ca()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ca(), &prs);
    QApplication::processEvents();
    EXPECT_FALSE(Opn());
    EXPECT_EQ(g->QckGtTxt(1, 1), QStringLiteral("green"));
    EXPECT_EQ(typ->m_opnCol, -2) << "closed by the focus loss: the next button click must not reopen";
    EXPECT_EQ(g->GtCurCol(), 1) << "the press that closed the list moved nothing";
    EXPECT_EQ(g->GtCurRw(), 1);

    // Both markers are reset to -1 so the next Return opens the list again.
    typ->m_opnCol = typ->m_opnRw = -1;
    CaKy(Qt::Key_Return);
    ASSERT_TRUE(Opn());
    // A click on an item reaches the list while it holds the mouse.
    QTest::mouseClick(lst.viewport(), Qt::LeftButton, Qt::NoModifier, lst.visualItemRect(lst.item(2)).center());
    QApplication::processEvents();
    EXPECT_FALSE(Opn());
    EXPECT_EQ(g->QckGtTxt(1, 1), QStringLiteral("blue"));
}

TEST_F(DropListTest, TwentyItemsOpenSixteenHeightsTallAndScroll)
{
    QString lbl;
    for (int i = 0; i < 20; ++i) lbl += QStringLiteral("item %1\n").arg(i);
    MkLst(1, 1, lbl);
    CaKy(Qt::Key_Return);
    ASSERT_TRUE(Opn());
    CGrdDropListBox& lst = *typ->GtLst();
    EXPECT_EQ(lst.count(), 20);
    // Twenty items are capped at 16 heights, 16 × 12 + 2 = 194, and the rest scroll.
    EXPECT_EQ(lst.height(), 16 * 12 + 2);
    EXPECT_GT(lst.verticalScrollBar()->maximum(), 0);
}

TEST_F(EditTest, HeadingCellsAreEditedInTheirHeading)
{
    struct Case {
        const char* nm;
        int col, row;
        CGrdPrtKnd prt;
    };
    // Heading cells are edited inside their own heading widget, and Return stores the text and
    // ends editing instead of moving on.
    for (const Case& c : {Case{"top heading", 2, -1, CGrdPrtKnd::TopHdg}, Case{"side heading", -1, 4, CGrdPrtKnd::SdHdg}}) {
        SCOPED_TRACE(c.nm);
        ASSERT_EQ(g->StrtEdt(c.col, c.row, 0), 0);
        CGrdPrt* part = g->GtPrt(c.prt);
        EXPECT_EQ(Ed().parentWidget(), part->Wdgt());
        QRect rct;
        ASSERT_EQ(part->CellRct(c.col, c.row, rct), 0);
        EXPECT_EQ(Ed().geometry().topLeft(), rct.topLeft());
        // The edit takes the cell rectangle's top left and is one pixel shorter than the
        // rectangle.
        EXPECT_EQ(Ed().height(), rct.height() - 1);
        Typ(QStringLiteral("Title"));
        Ky(Qt::Key_Return);
        EXPECT_FALSE(g->IsEdtng()) << "moving on is for the cell area only";
        EXPECT_EQ(g->QckGtTxt(c.col, c.row), QStringLiteral("Title"));
    }
}

TEST(DropListType, ItemsEndAtTheLastLineFeed)
{
    EXPECT_EQ(CGrdDropListType::Itms(QStringLiteral("a\nb\nc\n")), (QStringList{"a", "b", "c"}));
    // Text after the last line feed is not an item, so "a\nb\nc" gives only a and b.
    EXPECT_EQ(CGrdDropListType::Itms(QStringLiteral("a\nb\nc")), (QStringList{"a", "b"}));
    EXPECT_TRUE(CGrdDropListType::Itms(QString()).isEmpty());
}

TEST(GrdFnt, HeightsAndWeights)
{
    CGrdLogFnt lf;
    // A negative height of -13 becomes a pixel size of 13, and a weight of 12 still maps to
    // Normal.
    lf.hght = -13;
    lf.wght = 12;
    const QFont f = GrdFnt::ToQFont(lf);
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_EQ(f.weight(), QFont::Normal) << "small weights are no Thin face";
    lf.hght = 20;
    lf.wght = 700;
    const QFont b = GrdFnt::ToQFont(lf);
    EXPECT_EQ(b.weight(), QFont::Bold);
    // A positive height of 20 gives a line height of 20 within 2 pixels, and weight 700 is Bold.
    EXPECT_NEAR(QFontMetrics(b).height(), 20, 2);
}

TEST_F(EditTest, FontsAreSharedByDescription)
{
    const int a = g->AdFnt(-12, 400, QStringLiteral("Arial"));
    // The same description gives back the same index, while a face name differing only in case
    // gets a new one.
    EXPECT_EQ(g->AdFnt(-12, 400, QStringLiteral("Arial")), a);
    EXPECT_NE(g->AdFnt(-12, 400, QStringLiteral("arial")), a);
    CGrdLogFnt lf;
    lf.fc = QString(32, QLatin1Char('F'));
    const int e = g->AdFntIndrct(lf);
    // The 32-character face name is dropped, so the font matches an empty description with height
    // and weight 0.
    EXPECT_EQ(g->AdFnt(0, 0, QString()), e) << "a face name of 32 characters is dropped";
    // An unknown index, 999, is refused with 1, and an existing one is accepted with 0.
    EXPECT_EQ(g->StDefFnt(999), 1);
    EXPECT_EQ(g->StDefFnt(a), 0);
}

}  // namespace
