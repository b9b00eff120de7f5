// The built program closed through its tool window, as the desktop closes a window: the
// program runs its shut-down once, saves the window placements and ends.
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "platform/InstanceChannel.h"
#include "platform/WindowPlacement.h"
#include "PrgRun.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Long enough for a slow shut-down under the sanitizers, far shorter than the test's limit.
constexpr int kEndMs = 30000;

class ShtDwn : public tltest::PrgRun {
protected:
    // A placement the program saved in its registry file.
    QString plcmnt(const char* sctn, const char* entry) const
    {
        const QSettings reg(cfgDir() + "Talentra/registry.ini", QSettings::IniFormat);
        return reg.value(QStringLiteral("HKEY_CURRENT_USER/Software/Local AppWizard-Generated Applications/Talentra/%1/%2")
                             .arg(QLatin1String(sctn), QLatin1String(entry)))
            .toString();
    }

    QProcess m_prg;
};

}  // namespace

TEST_F(ShtDwn, ClosingTheToolWindowEndsTheProgramOnceWithItsPlacementsSaved)
{
    start(m_prg);
    ASSERT_TRUE(waitFor([&] { return log().contains("#### Init Instance Completed #### "); })) << qPrintable(log());
    EXPECT_TRUE(plcmnt(CTlDlg::kPlcmntSctn, CTlDlg::kPlcmntEntry).isEmpty());

    // The desktop's close of the tool window (its close command, as Alt+F4 gives it).
    InstanceChannel client(QStringLiteral("TalentraPro Map"));
    const auto answer = client.request("MSG TalentraToolDlgClass 0x0112 0xF060", 10000);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "1");

    ASSERT_TRUE(m_prg.waitForFinished(kEndMs)) << "the program did not end; its log:\n" << qPrintable(log());
    EXPECT_EQ(m_prg.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_prg.exitCode(), 0);

    const QString lg = log();
    EXPECT_EQ(lg.count("#### Exit Instance Called #### "), 1) << qPrintable(lg);
    EXPECT_EQ(lg.count("#### Exit Instance Ended #### "), 1) << qPrintable(lg);
    EXPECT_GT(lg.indexOf("#### Exit Instance Called #### "), lg.indexOf("#### Init Instance Completed #### "));
    EXPECT_GT(lg.indexOf("#### Exit Instance Ended #### "), lg.indexOf("#### Exit Instance Called #### "));
    EXPECT_TRUE(WindowPlacement::parse(plcmnt(CTlDlg::kPlcmntSctn, CTlDlg::kPlcmntEntry)).has_value());
    EXPECT_TRUE(WindowPlacement::parse(plcmnt(CMainFrame::kPlcmntSctn, CMainFrame::kPlcmntEntry)).has_value());
}
