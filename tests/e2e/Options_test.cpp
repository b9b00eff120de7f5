// The options sheet as a new user meets it: the tool menu's "&Options ..." opens it, a hot word
// is added and the splash box cleared with the keyboard, OK stores both; after a restart the
// splash shows and the sheet opens where it was left, its status page with both lists. The
// destination pages show, and an action removed from the destination lists stays removed.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include <QFile>
#include <QRegularExpression>

#include <thread>

using namespace std::chrono_literals;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr auto kShowLimit = 3000ms;
constexpr auto kExitLimit = 8000ms;
const QString kShtTtl = QStringLiteral("Talentra Options - ");

class Options : public e2e::E2eTest {
protected:
    // Ready, with its tool window in front for the keyboard.
    void waitStarted(Copy& c, e2e::ChildProcess& prog)
    {
        ASSERT_NO_FATAL_FAILURE(waitReady(c, prog, scaled(kShowLimit)));
        ASSERT_TRUE(activate(c.tool));
    }
    // The tool menu's first item, "&Options ...": the sheet once shown.
    std::optional<e2e::WindowInfo> opnSht(const e2e::WindowInfo& tool)
    {
        toolMenuItem(tool, 1);
        std::optional<e2e::WindowInfo> sht;
        EXPECT_TRUE(waitUntil(
            [&] {
                for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                    if (w.title.startsWith(kShtTtl)) sht = w;
                return sht.has_value();
            },
            scaled(4000ms), "the options sheet shown"));
        if (sht) {
            EXPECT_TRUE(waitUntilActive(*sht, scaled(3000ms)));
            EXPECT_TRUE(waitUntilPainted(sht->id, scaled(3000ms)));
        }
        return sht;
    }
    // Waits until the sheet shows the page of the caption.
    testing::AssertionResult onPg(const e2e::WindowInfo& sht, const QString& pg)
    {
        return waitUntil([&] { return x().info(sht.id).title == kShtTtl + pg; }, scaled(3000ms),
                         qPrintable(QStringLiteral("the page ") + pg));
    }
    bool keys(const QString& key, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (!x().key(key)) return false;
            std::this_thread::sleep_for(scaled(50ms));
        }
        return true;
    }
    QByteArray wrkFl(const QString& name) const
    {
        QFile f(workDir() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The tool window's close button; nothing to keep, so no question.
    void cls(const Copy& c)
    {
        const QRect at = x().info(c.tool.id).geometry;
        x().click(at.topLeft() + QPoint(at.width() - 9 - 8, 7));
        ASSERT_TRUE(waitForExit(*c.prog, scaled(kExitLimit)));
    }
};

}  // namespace

TEST_F(Options, ToolMenuOptionsStoresAHotWordAndTheSplashChoiceAndRemembersThePage)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, startProgram()));
    auto sht = opnSht(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Preferred State/City/Zip")));
    saveScreenshot(QStringLiteral("options-sheet"), x().info(sht->id).geometry);

    // The page list has the focus: the next link is Hot Resumes; its Add button lies past
    // OK, Cancel, Help and the word list.
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Hot Resumes")));
    ASSERT_TRUE(keys(QStringLiteral("Tab"), 5));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::optional<e2e::WindowInfo> nm;
    ASSERT_TRUE(waitUntil(
        [&] {
            nm = x().findOne({QStringLiteral("Enter the Keyword"), QString::fromLatin1(kWmClass), 0, true});
            return nm.has_value();
        },
        scaled(3000ms), "the name-entry dialog"));
    ASSERT_TRUE(waitUntilActive(*nm, scaled(3000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Java")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().findOne({QStringLiteral("Enter the Keyword"), QString::fromLatin1(kWmClass), 0, true}); },
                          scaled(3000ms), "the name-entry dialog closed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("hot-word-added"), x().info(sht->id).geometry);

    // Back to the page list (past the Select All box, shown now that the list has a word) and
    // on to Miscellaneous; its first box is the splash's.
    ASSERT_TRUE(keys(QStringLiteral("Shift+Tab"), 6));
    ASSERT_TRUE(keys(QStringLiteral("Down"), 2));
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Miscellaneous")));
    ASSERT_TRUE(keys(QStringLiteral("Tab"), 4));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("miscellaneous"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    EXPECT_TRUE(wrkFl(QStringLiteral("srchblacklist.ctg")).startsWith("Java\xBB" "1\r\n"));
    const QByteArray ini = wrkFl(QStringLiteral("TLSettings.ini"));
    EXPECT_TRUE(ini.contains("SHOW_SPLASH_SCREEN=0")) << ini.constData();
    EXPECT_TRUE(ini.contains("CurPage=3")) << ini.constData();
    ASSERT_NO_FATAL_FAILURE(cls(c));

    // The next start shows the splash before the tool window.
    e2e::ChildProcess& again = startProgram();
    std::optional<e2e::WindowInfo> splsh;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                if (w.title != QLatin1String(kToolTitle)) splsh = w;
            return splsh.has_value();
        },
        scaled(kShowLimit), "the splash shown"));
    if (splsh) saveScreenshot(QStringLiteral("splash"), splsh->geometry);
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, again));
    sht = opnSht(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Miscellaneous")));
    ASSERT_TRUE(x().key(QStringLiteral("Up")));
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Setup Status / Job Categories")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("status-page-both-lists"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by Escape"));
    EXPECT_TRUE(wrkFl(QStringLiteral("TLSettings.ini")).contains("CurPage=2"));
    ASSERT_NO_FATAL_FAILURE(cls(c));
}

TEST_F(Options, EditListOfTheStatusListOpensItsPageAloneAndTheNewStatusIsOffered)
{
    const QString cv = sampleCv();
    const auto peer = startEditor(cv);
    ASSERT_TRUE(peer);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *peer));
    const auto rw = waitForRow(c);
    ASSERT_TRUE(rw);
    const e2e::WindowInfo& mn = c.mn;
    // The status cell lies right of the row number and the seven mark columns.
    const QPoint sts = mn.geometry.topLeft() + QPoint(215, rw->y());
    const QRect cell(sts - QPoint(30, 6), QSize(80, 12));

    // Return on the status cell opens its list, the first Down picks its first item: the fifth
    // is "Edit List..." (after "<Select Status>" and the three fixed statuses), and once a
    // status is added, that status.
    const auto opnLst = [&] {
        x().click(sts);
        std::this_thread::sleep_for(scaled(300ms));
        EXPECT_TRUE(x().key(QStringLiteral("Return")));
        std::this_thread::sleep_for(scaled(500ms));
        EXPECT_TRUE(keys(QStringLiteral("Down"), 5));
        std::this_thread::sleep_for(scaled(300ms));
    };
    opnLst();
    saveScreenshot(QStringLiteral("status-list"), mn.geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    std::optional<e2e::WindowInfo> sht;
    ASSERT_TRUE(waitUntil(
        [&] {
            sht = x().findOne({kShtTtl + QStringLiteral("Setup Status / Job Categories"), QString::fromLatin1(kWmClass), 0, true});
            return sht.has_value();
        },
        scaled(4000ms), "the one-page sheet shown"));
    ASSERT_TRUE(waitUntilActive(*sht, scaled(3000ms)));
    ASSERT_TRUE(waitUntilPainted(sht->id, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("edit-list-sheet"), x().info(sht->id).geometry);

    // Past OK, Cancel, Help and the status list lies the status Add button.
    ASSERT_TRUE(keys(QStringLiteral("Tab"), 5));
    ASSERT_TRUE(x().key(QStringLiteral("space")));
    std::optional<e2e::WindowInfo> nm;
    ASSERT_TRUE(waitUntil(
        [&] {
            nm = x().findOne({QStringLiteral("Enter Recruitment Status"), QString::fromLatin1(kWmClass), 0, true});
            return nm.has_value();
        },
        scaled(3000ms), "the name-entry dialog"));
    ASSERT_TRUE(waitUntilActive(*nm, scaled(3000ms)));
    ASSERT_TRUE(x().type(QStringLiteral("Shortlisted")));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil(
        [&] { return !x().findOne({QStringLiteral("Enter Recruitment Status"), QString::fromLatin1(kWmClass), 0, true}); },
        scaled(3000ms), "the name-entry dialog closed"));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("status-added"), x().info(sht->id).geometry);
    const QRect at = x().info(sht->id).geometry;
    x().click(at.topLeft() + QPoint(at.width() - 45, 20));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));
    EXPECT_TRUE(wrkFl(QStringLiteral("myranks.ctg")).contains("Shortlisted\xBB" "1\r\n"));

    // The list offers the new status just above "Edit List...": chosen, it is the row's.
    const QImage before = x().grab(cell);
    opnLst();
    saveScreenshot(QStringLiteral("status-list-with-new-status"), mn.geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return x().grab(cell) != before; }, scaled(3000ms), "the row's status changed"));
    saveScreenshot(QStringLiteral("row-with-new-status"), mn.geometry);

    // Closing asks whether to save the grid's result: No.
    ASSERT_TRUE(closeKeepingNothing(c, scaled(kExitLimit)));
}

TEST_F(Options, TheDestinationPagesShowAndRemovingAnActionIsStoredByOk)
{
    Copy c;
    ASSERT_NO_FATAL_FAILURE(waitStarted(c, startProgram()));
    auto sht = opnSht(c.tool);
    ASSERT_TRUE(sht);
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Preferred State/City/Zip")));
    // Past Miscellaneous the "Options" group opens with Right; its pages follow.
    ASSERT_TRUE(keys(QStringLiteral("Down"), 4));
    ASSERT_TRUE(x().key(QStringLiteral("Right")));
    std::this_thread::sleep_for(scaled(200ms));
    QString pg;
    for (int i = 0; i < 3 && pg != QStringLiteral("Document Setup"); ++i) {
        ASSERT_TRUE(x().key(QStringLiteral("Down")));
        std::this_thread::sleep_for(scaled(200ms));
        pg = x().info(sht->id).title.mid(kShtTtl.size());
    }
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Document Setup")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("document-setup"), x().info(sht->id).geometry);
    ASSERT_TRUE(x().key(QStringLiteral("Down")));
    ASSERT_TRUE(onPg(*sht, QStringLiteral("Add / Remove Destination Options")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("add-remove-options"), x().info(sht->id).geometry);

    // Nothing stored: every action starts selected; "<< &Remove" moves the first one back.
    ASSERT_TRUE(x().key(QStringLiteral("Alt+r")));
    std::this_thread::sleep_for(scaled(300ms));
    saveScreenshot(QStringLiteral("action-removed"), x().info(sht->id).geometry);
    const QRect at = x().info(sht->id).geometry;
    x().click(at.topLeft() + QPoint(at.width() - 45, 20));
    ASSERT_TRUE(waitUntil([&] { return !x().info(sht->id).viewable; }, scaled(3000ms), "the sheet closed by OK"));

    const QString ini = settingsText();
    const QRegularExpression key(QStringLiteral("_KEY_ADD_HIDE_DEST_LIST=([^\r\n]*)"));
    const QRegularExpressionMatch m = key.match(ini);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(ini);
    EXPECT_FALSE(m.captured(1).contains(QStringLiteral("Add Contact + Resume (Biz)"))) << qPrintable(m.captured(1));
    EXPECT_TRUE(m.captured(1).contains(QStringLiteral("Add Contact (Biz)\u00BB"))) << qPrintable(m.captured(1));
    EXPECT_TRUE(m.captured(1).contains(QStringLiteral("Add Links + Notes\u00BB"))) << qPrintable(m.captured(1));
    ASSERT_NO_FATAL_FAILURE(cls(c));
}
