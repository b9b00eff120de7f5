/*
 * Tests the folder dialog against a temporary tree that holds folders with spaces, folders sharing
 * the prefixes "Pro" and "Mai", and the file Mailbox.txt. Most tests set the path text and call
 * OnOpnBtn directly, then check result() and GtFldr(). GtFldr() returns the accepted folder with a
 * trailing separator, and it keeps the folder shown before while a text is refused. BoxAnswrr
 * answers each message box from a queue of buttons and records the box texts and captions, so
 * asking and refusing can be checked without a user. Other tests cover completion while typing,
 * moving into folders without closing, and a modal exec().
 */
#include "BoxAnswrr.h"
#include "controls/CFldrDlg.h"
#include "core/SttngsAcc.h"
#include "res/CtrlIds.h"
#include "TestSupport.h"
#include "Unprivileged.h"

#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FldrDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        // canonicalPath resolves links in the temporary path, so the expected strings match the
        // paths the dialog reports.
        ASSERT_TRUE(tmp.isValid());
        root = QDir(tmp.path()).canonicalPath();
        QDir(root).mkpath(QStringLiteral("Program Files/Common"));
        QDir(root).mkpath(QStringLiteral("Projects Old"));
        QDir(root).mkpath(QStringLiteral("Music"));
        QDir(root).mkpath(QStringLiteral("Mail"));
        QFile f(root + QStringLiteral("/Mailbox.txt"));
        // Opening with WriteOnly creates an empty file, which is closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString p(const QString& rel) const { return root + QLatin1Char('/') + rel; }

    // Types text into the path edit key by key, as the user would.
    static void type(CFldrDlg& d, const QString& text)
    {
        // Each character goes through key handling, so completion runs just as it does for a user.
        // toLatin1 limits the typed text to Latin-1 characters.
        for (const QChar c : text) QTest::keyClick(d.Wnd()->PthEdt(), c.toLatin1());
    }
    static void open(CFldrDlg& d, const QString& text)
    {
        // Calls the Open button's handler without a click, so the dialog need not be shown.
        d.Wnd()->PthEdt()->setText(text);
        d.Wnd()->OnOpnBtn();
    }

    QTemporaryDir tmp;
    QString root;
};

TEST_F(FldrDlgTest, OpensOnTheInitialFolderWithItsControls)
{
    CFldrDlg d(p(QStringLiteral("Music")));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Folder"));
    // The folder comes back with a trailing separator even though the constructor was given none.
    EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Music/")));
    EXPECT_EQ(d.Wnd()->PthEdt()->text(), p(QStringLiteral("Music/")));
    EXPECT_EQ(d.Wnd()->FldLbl()->text(), QStringLiteral("Folder:"));
    EXPECT_EQ(d.Wnd()->PthEdt()->property("ctrlId").toInt(), CtrlIds::IDC_FLD_PTHEDT);
    EXPECT_EQ(d.Wnd()->OpnBtn()->text(), QStringLiteral("Open"));
    EXPECT_TRUE(d.Wnd()->OpnBtn()->isDefault());
    // Both callers pass an empty filter: the one entry that shows only folders.
    const QString none;
    CFldrDlg d2(root, &none);
    // The filter is the description, a NUL, ".", and a final NUL.
    EXPECT_EQ(d2.Fltr(), QStringLiteral("Show Folders Only") + QChar(0) + QLatin1Char('.') + QChar(0));
    EXPECT_EQ(d2.Wnd()->TypCmb()->count(), 1);
    QStringList shown;
    for (int i = 0; i < d2.Wnd()->FldrLst()->count(); ++i) shown << d2.Wnd()->FldrLst()->item(i)->text();
    // Only the root's folders are listed, in name order. Mailbox.txt is a file and "Common" lies
    // one level down.
    EXPECT_EQ(shown, (QStringList{"Mail", "Music", "Program Files", "Projects Old"}));
}

TEST_F(FldrDlgTest, AcceptedTextsAndTheFolderTheyReturn)
{
    struct Row {
        const char* name;
        QString typed;
        QString result;
    };
    // The expected results always end in a separator, except "/", which already is one. "../Mail"
    // is resolved against the shown folder, Music.
    const std::vector<Row> rows = {
        {"empty: the shown folder", QString(), p(QStringLiteral("Music/"))},
        {"absolute", p(QStringLiteral("Program Files")), p(QStringLiteral("Program Files/"))},
        {"with a trailing separator", p(QStringLiteral("Program Files/")), p(QStringLiteral("Program Files/"))},
        {"relative to the shown folder", QStringLiteral("../Mail"), p(QStringLiteral("Mail/"))},
        {"the root", QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Given no answers, so ans.txts stays empty only if no message box was shown.
        BoxAnswrr ans;
        CFldrDlg d(p(QStringLiteral("Music")));
        open(d, r.typed);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.GtFldr(), r.result);
        EXPECT_TRUE(ans.txts.empty());
    }
}

TEST_F(FldrDlgTest, RefusedTextsKeepTheDialogOpenWithTheirMessage)
{
    const QString prdct = GtPrdctNme();
    struct Row {
        const char* name;
        QString typed;
        std::deque<QMessageBox::StandardButton> answers;
        QStringList msgs;
    };
    // 31 characters, one more than the 30 allowed by the message.
    const QString lng = QString(31, QLatin1Char('n'));
    const std::vector<Row> rows = {
        {"a file", p(QStringLiteral("Mailbox.txt")), {}, {p(QStringLiteral("Mailbox.txt")) + "\nThis is a file not a directory."}},
        {"missing, not created", p(QStringLiteral("New")), {QMessageBox::No},
         {p(QStringLiteral("New")) + "\nThis folder does not exist.\n\nDo you want to create it?"}},
        {"missing, name too long", p(lng), {QMessageBox::Yes},
         {p(lng) + "\nThis folder does not exist.\n\nDo you want to create it?",
          "You cannot create this folder.\nFolder name more than 30 characters is not allowed."}},
        // A file stands where a folder would have to be made.
        {"cannot be created", p(QStringLiteral("Mailbox.txt/New")), {QMessageBox::Yes},
         {p(QStringLiteral("Mailbox.txt/New")) + "\nThis folder does not exist.\n\nDo you want to create it?",
          "You do not have permission\nto create this folder."}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CFldrDlg d(p(QStringLiteral("Music")));
        d.show();
        // Answers are used in order, one for each message box.
        BoxAnswrr ans(r.answers);
        open(d, r.typed);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.isVisible());
        // Never the folder shown before: nothing is given back until one is accepted.
        EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Music/")));
        EXPECT_EQ(QStringList(ans.txts.begin(), ans.txts.end()), r.msgs);
        // Every message box carries the product name as its caption.
        for (const QString& c : ans.cptns) EXPECT_EQ(c, prdct);
        // No row, whatever its answer, may leave a folder behind.
        EXPECT_FALSE(QFileInfo::exists(p(QStringLiteral("New"))));
        EXPECT_FALSE(QFileInfo::exists(p(lng)));
    }
}

TEST_F(FldrDlgTest, CreatesEveryMissingFolderTestingOnlyTheLastName)
{
    // The first name has 40 characters, over the limit, yet creation succeeds because only the
    // last name, "three", is checked.
    const QString lng = QString(40, QLatin1Char('m'));
    const QString path = p(lng + QStringLiteral("/two/three"));
    CFldrDlg d(root);
    BoxAnswrr ans({QMessageBox::Yes});
    // The trailing separator is typed, but the question shows the path without it.
    open(d, path + QLatin1Char('/'));
    ASSERT_EQ(ans.txts.size(), 1u);
    EXPECT_EQ(ans.txts[0], path + QStringLiteral("\nThis folder does not exist.\n\nDo you want to create it?"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GtFldr(), path + QLatin1Char('/'));
}

TEST_F(FldrDlgTest, FoldersTheUserMayNotEnterOrWriteAreRefused)
{
    if (tltest::ranUnprivileged()) return;
    QDir(root).mkpath(QStringLiteral("Locked"));
    // Locked can be read but not entered, because it has no execute bit. Music can be entered but
    // not written, so Jazz cannot be created inside it.
    QFile::setPermissions(p(QStringLiteral("Locked")), QFileDevice::ReadOwner);
    QFile::setPermissions(p(QStringLiteral("Music")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        CFldrDlg d(root);
        BoxAnswrr ans;
        open(d, p(QStringLiteral("Locked")));
        EXPECT_NE(d.result(), QDialog::Accepted);
        // After the refusal, GtFldr still reports the starting folder.
        EXPECT_EQ(d.GtFldr(), root + QLatin1Char('/'));
        ASSERT_EQ(ans.txts.size(), 1u);
        EXPECT_EQ(ans.txts[0], p(QStringLiteral("Locked")) + "\nThis is not a valid folder.");
    }
    {
        CFldrDlg d(root);
        BoxAnswrr ans({QMessageBox::Yes});
        open(d, p(QStringLiteral("Music/Jazz")));
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(ans.txts.size(), 2u);
        // The first text is the question that Yes answered. The refusal follows as the second.
        EXPECT_EQ(ans.txts[1], QStringLiteral("You do not have permission\nto create this folder."));
    }
    // Restores the write and execute bits, which lets QTemporaryDir remove the tree.
    QFile::setPermissions(p(QStringLiteral("Locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(p(QStringLiteral("Music")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FldrDlgTest, TypingCompletesTheOneMatchingFolderAndSelectsTheAddedPart)
{
    struct Row {
        const char* name;
        QString typed;
        QString text;
        QString sel;
    };
    // Completion happens only when exactly one folder begins with the typed text. It appends the
    // rest of the name and selects the added part. "Pro" matches two folders, a differently cased
    // "PROG" matches none, and "Mu" is completed relative to the shown folder.
    const std::vector<Row> rows = {
        {"one folder", p(QStringLiteral("Prog")), p(QStringLiteral("Program Files")), QStringLiteral("ram Files")},
        {"two folders match", p(QStringLiteral("Pro")), p(QStringLiteral("Pro")), QString()},
        // Mailbox.txt is a file: only the folder counts.
        {"a file beside the folder", p(QStringLiteral("Mai")), p(QStringLiteral("Mail")), QStringLiteral("l")},
        // The file system tells case apart: a completion must name a real folder.
        {"other case", p(QStringLiteral("PROG")), p(QStringLiteral("PROG")), QString()},
        {"relative", QStringLiteral("Mu"), QStringLiteral("Music"), QStringLiteral("sic")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CFldrDlg d(root);
        // The edit starts out holding the initial folder, so it is cleared before typing.
        d.Wnd()->PthEdt()->clear();
        type(d, r.typed);
        EXPECT_EQ(d.Wnd()->PthEdt()->text(), r.text);
        EXPECT_EQ(d.Wnd()->PthEdt()->selectedText(), r.sel);
        // Typing alone never changes the folder GtFldr returns.
        EXPECT_EQ(d.GtFldr(), root + QLatin1Char('/'));
    }
    // Typing over the completed part goes on completing; Backspace never completes.
    CFldrDlg d(root);
    d.Wnd()->PthEdt()->clear();
    // After "Progr", the selected "am Files" is completed. The first Backspace removes the
    // selection, and the second deletes the "r" without completing again.
    type(d, p(QStringLiteral("Progr")));
    EXPECT_EQ(d.Wnd()->PthEdt()->text(), p(QStringLiteral("Program Files")));
    QTest::keyClick(d.Wnd()->PthEdt(), Qt::Key_Backspace);
    EXPECT_EQ(d.Wnd()->PthEdt()->text(), p(QStringLiteral("Progr")));
    QTest::keyClick(d.Wnd()->PthEdt(), Qt::Key_Backspace);
    EXPECT_EQ(d.Wnd()->PthEdt()->text(), p(QStringLiteral("Prog")));
    EXPECT_FALSE(d.Wnd()->PthEdt()->hasSelectedText());
}

TEST_F(FldrDlgTest, SeparatorEnterAndDeleteGoIntoFoldersWithoutClosing)
{
    CFldrDlg d(root);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    CFldrPthEdt* e = d.Wnd()->PthEdt();
    e->clear();
    // Typing the separator after a folder name moves into that folder. The list then holds its one
    // subfolder, Common.
    type(d, p(QStringLiteral("Program Files/")));
    EXPECT_EQ(d.Wnd()->ShwnFldr(), p(QStringLiteral("Program Files")));
    EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Program Files/")));
    EXPECT_EQ(d.Wnd()->FldrLst()->count(), 1);

    e->setText(p(QStringLiteral("Music")));
    // Enter on an existing folder moves into it instead of accepting. It also adds the separator
    // and puts the cursor at the end.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Music/")));
    EXPECT_EQ(e->text(), p(QStringLiteral("Music/")));
    EXPECT_EQ(e->cursorPosition(), e->text().size());

    // Delete leaving an existing folder with its separator goes there.
    e->setText(p(QStringLiteral("Mail/x")));
    // Puts the cursor before the "x", so Delete leaves "Mail/", which exists.
    e->setCursorPosition(int(e->text().size()) - 1);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Mail/")));

    // Enter on a missing folder asks; Yes creates it and goes there, still open.
    BoxAnswrr ans({QMessageBox::Yes});
    e->setText(p(QStringLiteral("Mail/Archive")));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_TRUE(QFileInfo(p(QStringLiteral("Mail/Archive"))).isDir());
    EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Mail/Archive/")));
    EXPECT_TRUE(d.isVisible());

    // Tab moves to the "Open" button.
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), d.Wnd()->OpnBtn());
}

TEST_F(FldrDlgTest, RunsModallyAndAnswersOkWithTheTypedFolder)
{
    CFldrDlg d(root);
    // exec() runs a modal loop, and this timer fires inside it. Clicking Open accepts the dialog
    // and ends the loop.
    QTimer::singleShot(0, &d, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.Wnd()->PthEdt()->setText(p(QStringLiteral("Projects Old")));
        QTest::mouseClick(d.Wnd()->OpnBtn(), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.GtFldr(), p(QStringLiteral("Projects Old/")));
}

}  // namespace
