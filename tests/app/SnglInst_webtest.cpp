// Two copies of the built program on one user's private folders: the second asks the first
// to show its tool window and leaves without touching the working folder (the first's staging
// folder included), which a later first copy clears of a staging folder left behind.
#include "core/SttngsAcc.h"
#include "platform/InstanceChannel.h"
#include "PrgRun.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

class SnglInst : public tltest::PrgRun {
protected:
    // Every file and folder of the working folder with its size and time.
    QStringList snapshot() const
    {
        QStringList out;
        QDirIterator it(wrkDir(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo fi = it.fileInfo();
            out << fi.filePath() + ':' + QString::number(fi.size()) + ':' +
                       QString::number(fi.lastModified().toMSecsSinceEpoch());
        }
        out.sort();
        return out;
    }

    QProcess m_first;
    QProcess m_second;
};

}  // namespace

TEST_F(SnglInst, SecondCopyShowsTheFirstCopysToolWindowAndLeaves)
{
    StShwSplshScrn(1);
    start(m_first);
    ASSERT_TRUE(waitFor([&] { return log().contains("#### Init Instance Completed #### "); })) << qPrintable(log());

    // Another process hides the tool window (message 0x808, wParam 1).
    InstanceChannel client(QStringLiteral("TalentraPro Map"));
    const auto hidden = client.request("MSG TalentraToolDlgClass 0x808 1", 10000);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_EQ(*hidden, "1");

    // The first copy's staging folder, as an import at work holds it.
    ASSERT_TRUE(QDir().mkpath(wrkDir() + "Temp/arc/WORK"));
    ASSERT_TRUE(tltest::writeBytes(wrkDir() + "Temp/arc/WORK/myjobs.ctg", "j"));
    const QStringList before = snapshot();
    const QString logBefore = log();
    start(m_second);
    ASSERT_TRUE(m_second.waitForFinished(kStrtMs));
    EXPECT_EQ(m_second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_second.exitCode(), 0);
    EXPECT_EQ(m_first.state(), QProcess::Running);

    ASSERT_TRUE(waitFor([&] { return log().contains(" -- ActvtToolWnd -- Shown for another copy -- "); }, 10000));
    // The second copy wrote nothing and deleted nothing; only the first copy's log grew.
    EXPECT_EQ(log().count("#### Init Instance Called #### "), 1);
    EXPECT_EQ(log().count("#### Exit Instance Called #### "), 0);
    QStringList after = snapshot();
    after.removeIf([](const QString& s) { return s.contains("/Talentra.log:"); });
    QStringList was = before;
    was.removeIf([](const QString& s) { return s.contains("/Talentra.log:"); });
    EXPECT_EQ(after, was);
    EXPECT_TRUE(log().startsWith(logBefore));

    // wParam 0 closes the tool and main windows: the first copy ends normally.
    const auto closed = client.request("MSG TalentraToolDlgClass 0x808 0", 10000);
    ASSERT_TRUE(closed.has_value());
    ASSERT_TRUE(m_first.waitForFinished(kStrtMs));
    EXPECT_EQ(m_first.exitCode(), 0);
    EXPECT_TRUE(log().contains("#### Exit Instance Ended #### "));

    // With the first copy gone the name is free: the next start is a first copy, which removes
    // the staging folder a run the system ended would have left.
    ASSERT_TRUE(QFileInfo(wrkDir() + "Temp/arc/WORK/myjobs.ctg").exists());
    start(m_second);
    ASSERT_TRUE(waitFor([&] { return log().count("#### Init Instance Completed #### ") == 2; })) << qPrintable(log());
    EXPECT_FALSE(QFileInfo::exists(wrkDir() + "Temp"));
    ASSERT_TRUE(client.request("MSG TalentraToolDlgClass 0x808 0", 10000).has_value());
    ASSERT_TRUE(m_second.waitForFinished(kStrtMs));
    EXPECT_EQ(m_second.exitCode(), 0);
}
