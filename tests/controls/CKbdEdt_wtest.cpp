/*
 * Exercises CKbdEdt, which binds to an edit box through SbclsCtl and filters the box's key presses
 * in PrTrnsltMsg before the window's shortcuts see them. KbdWnd holds a line edit and a plain text
 * edit next to window-wide actions on Ctrl+A, C, V, X and Z, which count every key they catch in
 * stolen. The tests check that Enter runs a command only in the two keyword boxes, that the Ctrl
 * editing keys act on the box and not the window, and when the filter declines a key.
 */
#include "controls/CKbdEdt.h"
#include "res/CtrlIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window that binds the same keys as shortcuts of its own, as the main window's menus do.
class KbdWnd : public QWidget {
public:
    KbdWnd()
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(le);
        l->addWidget(pe);
        for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_C),
                                      QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X),
                                      QKeySequence(Qt::CTRL | Qt::Key_Z)}) {
            auto* a = new QAction(this);
            a->setShortcut(k);
            a->setShortcutContext(Qt::WindowShortcut);
            // Any shortcut that fires in place of the box's own editing raises this count, which
            // must stay at 0.
            connect(a, &QAction::triggered, this, [this] { ++stolen; });
            addAction(a);
        }
    }
    QLineEdit* le = new QLineEdit;
    QPlainTextEdit* pe = new QPlainTextEdit;
    int stolen = 0;
};

TEST(KbdEdt, EnterInTheKeywordBoxesRunsTheirCommandAndStillReachesTheBox)
{
    struct Row {
        const char* name;
        int id;
        bool actn;
        int runs;
    };
    const std::vector<Row> rows = {
        {"main window's box", CtrlIds::IDC_MN_KWDEDT, true, 1},
        {"tool window's box", CtrlIds::IDC_TL_KWDEDT, true, 1},
        {"tool window's box without a tool window", CtrlIds::IDC_TL_KWDEDT, false, 0},
        {"another box", 1012, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        KbdWnd w;
        // The box's identity comes from its ctrlId property; only the two keyword box ids run the
        // entry action.
        w.le->setProperty("ctrlId", r.id);
        CKbdEdt ke;
        ke.SbclsCtl(w.le);
        int runs = 0;
        if (r.actn) ke.StEntrActn([&] { ++runs; });
        QSignalSpy rtrn(w.le, &QLineEdit::returnPressed);
        QTest::keyClick(w.le, Qt::Key_Return);
        EXPECT_EQ(runs, r.runs);
        // Whether or not the action runs, the box still emits returnPressed once, so Enter is
        // never swallowed.
        EXPECT_EQ(rtrn.count(), 1);
    }
}

TEST(KbdEdt, CtrlKeysEditTheBoxNotTheWindow)
{
    KbdWnd w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (QWidget* box : {static_cast<QWidget*>(w.le), static_cast<QWidget*>(w.pe)}) {
        SCOPED_TRACE(box->metaObject()->className());
        CKbdEdt ke;
        ke.SbclsCtl(box);
        auto text = [box] {
            if (auto* le = qobject_cast<QLineEdit*>(box)) return le->text();
            return static_cast<QPlainTextEdit*>(box)->toPlainText();
        };
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("welder"));
        // Select all followed by copy must put the whole typed text on the clipboard; cut empties
        // the box, two pastes double the text, and one undo removes the last paste.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("welder"));
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(text(), QString());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), QStringLiteral("welderwelder"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), QStringLiteral("welder"));
        EXPECT_EQ(w.stolen, 0);
    }
}

TEST(KbdEdt, CtrlAOnAnEmptyBoxAndCtrlZWithNothingToUndoFallBack)
{
    QLineEdit le;
    CKbdEdt ke;
    ke.SbclsCtl(&le);
    const QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    const QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    // With nothing to select or undo, the filter returns false and leaves the key to normal
    // handling.
    EXPECT_FALSE(ke.PrTrnsltMsg(ctrlA));
    EXPECT_FALSE(ke.PrTrnsltMsg(ctrlZ));
    le.setText(QStringLiteral("x"));
    EXPECT_TRUE(ke.PrTrnsltMsg(ctrlA));
    EXPECT_EQ(le.selectedText(), QStringLiteral("x"));
    // A plain key is the box's own.
    EXPECT_FALSE(ke.PrTrnsltMsg(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier)));
    // Only edit boxes are bound.
    QWidget other;
    CKbdEdt none;
    none.SbclsCtl(&other);
    // Binding to a widget that is not an edit box leaves Box() null.
    EXPECT_EQ(none.Box(), nullptr);
}

}  // namespace
