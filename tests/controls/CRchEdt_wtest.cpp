/*
 * Exercises CRchEdt, a rich text box with case-insensitive highlighting and find, masked reading
 * of the selection's character format, and a right-click menu built on CIcnMnu. HltAllOcc marks
 * every match with a background colour and a protected flag, and leaves the last match selected.
 * FndNxt steps forward from a remembered find position, wraps once and tracks the line of the last
 * match. MnuDrvr records the menu that a call opens and picks an item by its cmdId property.
 */
#include "controls/CIcnMnu.h"
#include "controls/CRchEdt.h"
#include "platform/ColorRef.h"
#include "res/CmdIds.h"

#include "MdlBx.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>

namespace {

// In the ColorRef layout the red and green bytes are set and blue is zero, so this value is drawn
// as yellow.
constexpr quint32 kYllw = 0x00FFFF;

QTextCharFormat fmtAt(const CRchEdt& e, int pos)
{
    QTextCursor c(e.document());
    // A text cursor reports the format of the character before it, so the cursor goes one past pos
    // to read the character at pos.
    c.setPosition(pos + 1);
    return c.charFormat();
}

TEST(RchEdt, HighlightsEveryOccurrenceWithoutCaseAndCountsThem)
{
    struct Row {
        const char* name;
        QString text;
        QString find;
        int n;
    };
    const std::vector<Row> rows = {
        {"several, any case", QStringLiteral("Java and java and JAVAscript"), QStringLiteral("java"), 3},
        {"absent", QStringLiteral("Java"), QStringLiteral("Perl"), 0},
        // An empty text would match everywhere and never move on.
        {"empty text", QStringLiteral("Java"), QString(), 0},
        {"empty box", QString(), QStringLiteral("x"), 0},
        {"overlapping starts", QStringLiteral("aaaa"), QStringLiteral("aa"), 2},
    };
    // Matching resumes after the end of each match, so "aa" in "aaaa" is counted at 0 and 2 only.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRchEdt e;
        e.setPlainText(r.text);
        EXPECT_EQ(e.HltAllOcc(r.find, kYllw), r.n);
    }
}

TEST(RchEdt, HighlightedWordsKeepTheirTextColourAndBecomeProtected)
{
    CRchEdt e;
    e.setPlainText(QStringLiteral("C++ and Qt, qt again"));
    // The first "Qt" is red before it is found.
    QTextCursor c(e.document());
    // Positions 8 and 9 hold the first "Qt" of this text; the second, "qt", sits at 12 and 13.
    c.setPosition(8);
    c.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    c.mergeCharFormat(red);

    ASSERT_EQ(e.HltAllOcc(QStringLiteral("QT"), kYllw), 2);
    for (int pos : {8, 9, 12, 13}) {
        SCOPED_TRACE(pos);
        const QTextCharFormat f = fmtAt(e, pos);
        EXPECT_EQ(f.background().color(), ColorRef::toQColor(kYllw));
        EXPECT_TRUE(CRchEdt::IsPrtctd(f));
        // The mark does not make the words bold.
        EXPECT_NE(f.fontWeight(), QFont::Bold);
    }
    // Highlighting keeps the red foreground of the first word and does not pass that red to the
    // second.
    EXPECT_EQ(fmtAt(e, 8).foreground().color(), QColor(Qt::red));
    EXPECT_NE(fmtAt(e, 12).foreground().color(), QColor(Qt::red));
    // Text between the words is untouched; the last match stays selected.
    EXPECT_FALSE(CRchEdt::IsPrtctd(fmtAt(e, 4)));
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("qt"));
    // GtSelChrFmt2 with kCfmBkClr returns the highlight colour of the selected match.
    EXPECT_EQ(e.GtSelChrFmt2(CRchEdt::kCfmBkClr).background().color(), ColorRef::toQColor(kYllw));
    EXPECT_TRUE(CRchEdt::IsPrtctd(e.GtSelChrFmt(CRchEdt::kCfmPrtctd)));
    // The first form carries no back colour.
    EXPECT_FALSE(e.GtSelChrFmt(CRchEdt::kCfmBkClr | CRchEdt::kCfmBld).hasProperty(QTextFormat::BackgroundBrush));
}

TEST(RchEdt, FindNextWalksTheOccurrencesAndWrapsOnce)
{
    CRchEdt e;
    e.setPlainText(QStringLiteral("one sql\ntwo SQL\nthree"));
    std::vector<int> starts;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(e.FndNxt(QStringLiteral("sql"), kYllw), 1);
        starts.push_back(e.textCursor().selectionStart());
    }
    EXPECT_EQ(starts, (std::vector<int>{4, 12, 4}));
    EXPECT_EQ(e.FndPos(), 7);
    EXPECT_EQ(e.LstLn(), 0);
    ASSERT_EQ(e.FndNxt(QStringLiteral("sql"), kYllw), 1);
    EXPECT_EQ(e.LstLn(), 1);

    // Found nowhere: 0, the find position back at the top, the selection left alone.
    const int selBefore = e.textCursor().selectionStart();
    // A failed search resets the find position to 0 and keeps the selection; an empty search text
    // also returns 0.
    EXPECT_EQ(e.FndNxt(QStringLiteral("cobol"), kYllw), 0);
    EXPECT_EQ(e.FndPos(), 0);
    EXPECT_EQ(e.textCursor().selectionStart(), selBefore);
    EXPECT_EQ(e.FndNxt(QString(), kYllw), 0);

    // A new search text starts where the caller says.
    e.StFndPos(13);
    // From position 13, the next "t" is the start of "three" at 16; the "t" of "two" at 8 is
    // skipped.
    ASSERT_EQ(e.FndNxt(QStringLiteral("t"), kYllw), 1);
    EXPECT_EQ(e.textCursor().selectionStart(), 16);
}

TEST(RchEdt, FindNextBringsAFarMatchIntoView)
{
    CRchEdt e;
    e.resize(200, 80);
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
    lines << QStringLiteral("needle");
    e.setPlainText(lines.join(QLatin1Char('\n')));
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    // The 201st line holds the only match, so LstLn is 200 and the box must have scrolled the
    // cursor into view.
    ASSERT_EQ(e.FndNxt(QStringLiteral("needle"), kYllw), 1);
    EXPECT_EQ(e.LstLn(), 200);
    EXPECT_TRUE(e.viewport()->rect().contains(e.cursorRect().center()));
}

TEST(RchEdt, SelectionFormatHoldsOnlyTheMaskedProperties)
{
    CRchEdt e;
    e.setPlainText(QStringLiteral("bold text"));
    QTextCursor c(e.document());
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat b;
    b.setFontWeight(QFont::Bold);
    b.setFontItalic(true);
    c.mergeCharFormat(b);
    e.setTextCursor(c);
    // Only masked properties are copied: bold is kept, and the italic that the text also has is
    // absent.
    const QTextCharFormat f = e.GtSelChrFmt(CRchEdt::kCfmBld);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_FALSE(f.hasProperty(QTextFormat::FontItalic));
    const QTextCharFormat all = e.GtSelChrFmt(CRchEdt::kCfmBld | CRchEdt::kCfmItlc | CRchEdt::kCfmUndrln |
                                              CRchEdt::kCfmFce | CRchEdt::kCfmSz | CRchEdt::kCfmClr);
    EXPECT_TRUE(all.fontItalic());
    EXPECT_FALSE(all.fontUnderline());
    // Masked properties the text never set still appear with their current values, such as
    // underline off and a positive point size.
    EXPECT_GT(all.fontPointSize(), 0);
    EXPECT_TRUE(all.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(all.hasProperty(QTextFormat::FontFamilies));
}

// Drives the context menu that a call opens: records its items, then picks one.
struct MnuDrvr {
    QStringList items;
    std::vector<bool> enbld;
    int pick = 0;
    // Fills items with the texts ("-" for separators) and enbld with the enabled states, then
    // picks the action whose cmdId equals pick, and closes the menu when none matches.
    void run(const std::function<void()>& call)
    {
        tltest::actOnMenuOf(call, [this](QMenu& m) {
            for (QAction* a : m.actions()) {
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
                enbld.push_back(a->isEnabled());
            }
            QAction* chosen = nullptr;
            for (QAction* a : m.actions())
                if (a->property("cmdId").toInt() == pick) chosen = a;
            if (!chosen) {
                m.close();
                return;
            }
            m.setActiveAction(chosen);
            QTest::keyClick(&m, Qt::Key_Return);
        });
    }
};

TEST(RchEdt, RightClickMenuCopiesAndSelectsAll)
{
    CRchEdt e;
    e.setPlainText(QStringLiteral("Senior welder"));
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    QTextCursor c(e.document());
    c.setPosition(7);
    c.setPosition(13, QTextCursor::KeepAnchor);
    e.setTextCursor(c);

    MnuDrvr copy;
    copy.pick = CmdIds::ID_RCH_COPY;
    copy.run([&] {
        // A press and release at the same point on the viewport open the context menu.
        QTest::mousePress(e.viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(e.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    });
    EXPECT_EQ(copy.items, (QStringList{"Copy", "-", "Select All"}));
    EXPECT_EQ(copy.enbld, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("welder"));
    ASSERT_NE(e.CtxMnu(), nullptr);
    // The menu is kept after it closes, with one record per item, the separator included.
    EXPECT_EQ(e.CtxMnu()->RecCnt(), 3);

    MnuDrvr all;
    all.pick = CmdIds::ID_RCH_SELALL;
    // ShCtxMnu opens the same menu without a mouse event.
    all.run([&] { e.ShCtxMnu(); });
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("Senior welder"));
}

}  // namespace
