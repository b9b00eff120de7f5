// A grab handed over by another program: the main window takes only a bare name of a safe
// file in its hand-over folder, answers before any box opens, keeps the file while a run is
// busy, starts each hand-over from an empty record, and closes the run it opened when no
// page parser starts.
#include "core/CTlAppBs.h"
#include "core/GlblSt.h"
#include "mainwnd/CGrbDta.h"
#include "mainwnd/CMainFrame.h"
#include "FakeDesktop.h"
#include "platform/Win1252.h"
#include "MdlBx.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class HndOvr : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        dir = GrbDtaFl::Dir();
        ASSERT_FALSE(dir.isEmpty());
        mn.StDsk(&dsk);
    }
    void TearDown() override
    {
        for (const char* f : {"g1.txt", "g2.txt", "link.txt", "big.txt"}) QFile::remove(dir + "/" + f);
        GlblSt::Rst();
    }
    QString put(const QString& nme, const QString& txt)
    {
        EXPECT_TRUE(tltest::writeBytes(dir + "/" + nme, Win1252::fromUnicode(txt)));
        return dir + "/" + nme;
    }

    CTlAppBs app;
    FakeDesktop dsk;
    CMainFrame mn;
    QString dir;
};

}  // namespace

TEST_F(HndOvr, UnsafeNamesAndFilesAreRefusedBeforeAnythingHappens)
{
    put("g1.txt", "<HTMLText>x</HTMLText>");
    ASSERT_EQ(::symlink("g1.txt", QFile::encodeName(dir + "/link.txt").constData()), 0);
    {
        QFile big(dir + "/big.txt");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(GrbDtaFl::kMaxSz + 1));
    }
    const QStringList bad{"sub/g1.txt", "../g1.txt", "..", "link.txt", "big.txt", "none.txt", dir + "/g1.txt"};
    for (const QString& nme : bad) {
        SCOPED_TRACE(nme.toStdString());
        EXPECT_EQ(mn.OnCpyDtaReq(nme), 0);
        QApplication::processEvents();
        EXPECT_EQ(GlblSt::GrbHndOvrFlg.load(), 0);
    }
    EXPECT_TRUE(QFile::exists(dir + "/g1.txt"));
}

TEST_F(HndOvr, ATakenHandOverOpensAndClosesItsRunAndDeletesTheFile)
{
    const WndId brw = dsk.addWindow(FakeDesktop::Window::of("firefox"));
    put("g1.txt", QStringLiteral("<WindowTitle>Board</WindowTitle><HTMLText>p</HTMLText><WindowHandle>%1</WindowHandle>")
                      .arg(brw));
    EXPECT_EQ(mn.OnCpyDtaReq(QStringLiteral("g1.txt")), 1);
    // Nothing happens before the sender has its answer.
    EXPECT_EQ(GlblSt::GrbHndOvrFlg.load(), 0);
    QApplication::processEvents();
    EXPECT_EQ(GlblSt::GrbHndOvrFlg.load(), 1);
    EXPECT_EQ(mn.GtGrbDta().GtWndTtl(), "Board");
    EXPECT_EQ(WndId(mn.GtGrbDta().m_hWnd), brw);
    // No page parser here: the run the hand-over opened is closed again.
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 0);
    EXPECT_EQ(GlblSt::AutoSrcTrckFlg.load(), 1);
    EXPECT_FALSE(QFile::exists(dir + "/g1.txt"));
}

TEST_F(HndOvr, BusyKeepsTheFileAndWarnsAfterTheAnswer)
{
    GlblSt::GrbBsyFlg = 1;
    put("g1.txt", "<HTMLText>x</HTMLText>");
    EXPECT_EQ(mn.OnCpyDtaReq(QStringLiteral("g1.txt")), 1);
    const tltest::ModalSeen box = tltest::closeModalOf(tltest::MsgBox(), [] { QApplication::processEvents(); });
    EXPECT_EQ(box.text, QString::fromLatin1(CMainFrame::kBsyMsg));
    EXPECT_TRUE(QFile::exists(dir + "/g1.txt"));
    EXPECT_EQ(GlblSt::GrbBsyFlg.load(), 1);
}

TEST_F(HndOvr, EachHandOverStartsFromAnEmptyRecordAndUnknownWindowsGiveNoHandle)
{
    mn.PrcGrbDtaFl(put("g1.txt", "<WindowTitle>First</WindowTitle><HTMLText>a</HTMLText><WindowHandle>777</WindowHandle>"));
    EXPECT_EQ(mn.GtGrbDta().GtWndTtl(), "First");
    EXPECT_EQ(mn.GtGrbDta().m_hWnd, 0);
    mn.PrcGrbDtaFl(put("g2.txt", "<HTMLText>b</HTMLText>"));
    EXPECT_TRUE(mn.GtGrbDta().GtWndTtl().isEmpty());
    EXPECT_EQ(mn.GtGrbDta().GtHtmlTxt(), "b");
    EXPECT_FALSE(QFile::exists(dir + "/g1.txt"));
    EXPECT_FALSE(QFile::exists(dir + "/g2.txt"));
    // A file outside the hand-over folder is neither read nor deleted.
    const QString out = QDir::tempPath() + QStringLiteral("/tl-grab-outside.txt");
    ASSERT_TRUE(tltest::writeBytes(out, "<HTMLText>c</HTMLText>"));
    mn.PrcGrbDtaFl(out);
    EXPECT_TRUE(mn.GtGrbDta().GtHtmlTxt().isEmpty());
    EXPECT_TRUE(QFile::exists(out));
    QFile::remove(out);
}
