/*
 * Checks the process-wide state in GlblSt: trimming of the keyword text, the open flag for a saved
 * result set, the start values that Rst sets, and counters that several threads bump at once.
 */
#include "core/GlblSt.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(GlblSt, KeywordTextIsTrimmedOnCheck)
{
    // Rst comes first because GlblSt is shared, so values left by an earlier test would otherwise
    // leak into this one.
    GlblSt::Rst();
    StKwdStr("   ");
    EXPECT_EQ(ChkKwdStr(), 0);
    EXPECT_EQ(GtKwdStr(), "");
    StKwdStr("  java  ");
    EXPECT_EQ(ChkKwdStr(), 1);
    EXPECT_EQ(GtKwdStr(), "java");
}

TEST(GlblSt, SavedSetNameAndStartValues)
{
    GlblSt::Rst();
    EXPECT_EQ(IsSvdSrchResOpn(), 0);
    StSvdSrchResNme("Monday");
    EXPECT_EQ(IsSvdSrchResOpn(), 1);
    StSvdSrchResNme("");
    EXPECT_EQ(IsSvdSrchResOpn(), 0);
    EXPECT_EQ(GlblSt::DrvRunDnFlg.load(), 1);
    EXPECT_EQ(GlblSt::AbrtFlg.load(), 0);
}

TEST(GlblSt, CountersHaveNoBoundsAndCountEveryThreadsIncrements)
{
    GlblSt::Rst();
    DecGrdResCnt();
    EXPECT_EQ(GlblSt::GrdResCnt.load(), -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 10000; ++i) {
                IncGrdResCnt();
                IncPrcsdFlCnt();
            }
        });
    for (auto& th : threads) th.join();
    // One decrement, then 4 threads each doing 10000 increments: -1 + 40000 = 39999. This also
    // shows there is no floor at zero and no increment is lost.
    EXPECT_EQ(GlblSt::GrdResCnt.load(), 39999);
    EXPECT_EQ(GlblSt::PrcsdFlCnt.load(), 40000);
    GlblSt::Rst();
    EXPECT_EQ(GlblSt::GrdResCnt.load(), 0);
}
