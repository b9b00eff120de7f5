/*
 * Loads Fieldex.dll by name and calls exports by ordinal: 5, 6, 8 and 9 as FldxFn2 and twelve more
 * as FldxFn3. Each must answer 0 and leave an empty string in a buffer that held text, and the
 * ordinals listed last must not exist.
 */
#include "Fieldex/Fieldex.h"
#include "platform/DynLib.h"

#include <gtest/gtest.h>

TEST(Fieldex, SixteenEntriesEachFindNothingAndLeaveAnEmptyText)
{
    DynLib lib;
    ASSERT_TRUE(lib.load("Fieldex.dll")) << qPrintable(lib.errorText());
    for (int o : {5, 6, 8, 9}) {
        auto f = lib.functionAt<FldxFn2>(o);
        ASSERT_NE(f, nullptr) << o;
        char buf[FLDX_BUF_SIZE] = "stale";
        EXPECT_EQ(f(buf, FLDX_BUF_SIZE), 0) << o;
        EXPECT_STREQ(buf, "") << o;
        // A null buffer of size 0 is answered with 0 as well.
        EXPECT_EQ(f(nullptr, 0), 0) << o;
    }
    for (int o : {11, 12, 15, 16, 17, 18, 21, 24, 27, 28, 73, 74}) {
        auto f = lib.functionAt<FldxFn3>(o);
        ASSERT_NE(f, nullptr) << o;
        char buf[FLDX_BUF_SIZE] = "stale";
        EXPECT_EQ(f(buf, FLDX_BUF_SIZE, 1), 0) << o;
        EXPECT_STREQ(buf, "") << o;
    }
    // No other ordinals.
    for (int o : {1, 2, 3, 4, 7, 10, 13, 14, 19, 20, 22, 23, 25, 26, 29, 72, 75}) EXPECT_EQ(lib.ordinal(o), nullptr) << o;
}
