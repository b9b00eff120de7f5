// The program's host tells the page parsers apart by a browser's window title: the two sample
// parsers loaded from the program folder as the program loads them, a nameless library beside
// them, and the titles of the sample board's pages in a browser.
#include "../core/plugins/DrvTestKit.h"
#include "app/CAppHst.h"
#include "core/AppObjs.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CPPDDriver.h"
#include "platform/FakeDesktop.h"
#include "processing/CQueueMgr.h"
#include "processing/CSrcEnu.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class AppHstPpdTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        for (const char* f : {"CandidateCard.ppd", "ResultList.ppd"}) prg.addLib(QLatin1String(f));
        // Not a library: a page parser without names, which must not claim every title.
        prg.addFile(QStringLiteral("Nameless.ppd"), "not a library");
        DelDrvFctry();
        GtDrvFctry()->StDrvCrtr(CDriver::kPpd, [] { return std::make_unique<CPPDDriver>(); });
        ASSERT_EQ(GtDrvFctry()->LdDrvs(QStringLiteral("Talentra Pro v5.0")), 3);
        hst = std::make_unique<CAppHst>(std::make_unique<FakeDesktop>(), que);
    }
    void TearDown() override
    {
        hst.reset();
        DelDrvFctry();
        GlblSt::Rst();
    }

    // The grab source of the driver file in the capture list (loaded in the folder's order).
    int srcOf(const QString& file)
    {
        const CDrvLst* lst = GtDrvFctry()->GtCapSrcLst();
        for (int i = 0; i < lst->GtArrCnt(); ++i)
            if (lst->GtDrv(i)->GtFlNme() == file) return CSrcEnu::kPpdFrst + i;
        ADD_FAILURE() << "no driver " << file.toStdString();
        return -1;
    }

    drvtest::PrgDir prg;
    CQueueMgr que;
    std::unique_ptr<CAppHst> hst;
};

TEST_F(AppHstPpdTest, TheSampleBoardsPagesInABrowserNameTheirParser)
{
    struct Row {
        const char* name;
        QString title;
        QString driver;  // "" for none
    };
    const Row rows[] = {
        {"card page in Firefox", QStringLiteral("Candidate Card - Sample Talent Board - Mozilla Firefox"),
         QStringLiteral("CandidateCard.ppd")},
        {"card page named after the candidate, Linux Firefox's dash",
         QStringLiteral("Zo\u00eb Lef\u00e8vre - Candidate Card - Sample Talent Board \u2014 Mozilla Firefox"),
         QStringLiteral("CandidateCard.ppd")},
        {"result list page in Firefox", QStringLiteral("welder - Result List - Sample Talent Board - Mozilla Firefox"),
         QStringLiteral("ResultList.ppd")},
        {"result list, other case", QStringLiteral("RESULT LIST - SAMPLE TALENT BOARD - Mozilla Firefox"),
         QStringLiteral("ResultList.ppd")},
        {"the board's other pages", QStringLiteral("Sample Talent Board - Mozilla Firefox"), QString()},
        {"another site", QStringLiteral("Jobs - Example Board - Mozilla Firefox"), QString()},
    };
    CSrcEnu& enu = hst->GtSrcEnu();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int want = r.driver.isEmpty() ? -1 : srcOf(r.driver);
        // The automatic source choice for the window in front.
        EXPECT_EQ(enu.AtDetPPDItm(r.title), want);
        // A page handed over with that title sets the grab source, or leaves it alone.
        StGrbSrc(CSrcEnu::kSelTxt);
        EXPECT_EQ(enu.StSrcPpdFrmWndNme(r.title), want < 0 ? -1 : 1);
        EXPECT_EQ(GtGrbSrc(), want < 0 ? CSrcEnu::kSelTxt : want);
    }
}

}  // namespace
