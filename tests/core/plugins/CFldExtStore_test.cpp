/*
 * Checks that CFldExtStore turns a field type into one call through its function table. The test
 * hands the store a table of fakes that log their ordinal and flag. Each fake records its call in
 * g_calls and copies g_answer into the store's buffer. A test can then compare which slot a type
 * reached and what text came back to the caller's own buffer. The last test builds the store with
 * its default table and only checks that the same ordinals are bound and that a field comes back.
 */
#include "core/plugins/CFldExtStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<std::string> g_calls;
const char* g_answer = "";

int answer(char* buf, int size)
{
    // The store hands a 256-byte buffer that starts empty.
    EXPECT_EQ(size, 256);
    EXPECT_EQ(buf[0], '\0');
    // Writes at most size - 1 bytes, so the buffer's last byte is left untouched.
    std::strncpy(buf, g_answer, static_cast<std::size_t>(size) - 1);
    return 1;
}

// Each ordinal gets its own instantiation, so a recorded call names the table slot it came
// through.
template <int Ord>
int two(char* buf, int size)
{
    g_calls.push_back(std::to_string(Ord));
    return answer(buf, size);
}
template <int Ord>
int three(char* buf, int size, int flag)
{
    g_calls.push_back(std::to_string(Ord) + "/" + std::to_string(flag));
    return answer(buf, size);
}

// The fold fills one slot per listed ordinal. A call recorded as "24/1" therefore went through
// fn3[24] with flag 1.
template <int... Ords>
void addTwo(CFldExtStore::Tbl& t, std::integer_sequence<int, Ords...>)
{
    ((t.fn2[Ords] = &two<Ords>), ...);
}
template <int... Ords>
void addThree(CFldExtStore::Tbl& t, std::integer_sequence<int, Ords...>)
{
    ((t.fn3[Ords] = &three<Ords>), ...);
}

CFldExtStore::Tbl fakeTbl()
{
    CFldExtStore::Tbl t;
    addTwo(t, std::integer_sequence<int, 5, 6, 8, 9>{});
    addThree(t, std::integer_sequence<int, 11, 12, 15, 16, 17, 18, 21, 24, 27, 28, 73, 74>{});
    return t;
}
}  // namespace

TEST(CFldExtStore, FieldTypesCallTheirOrdinals)
{
    CFldExtStore s(fakeTbl());
    // Indexed by field type. Type 12 must reach fn3[24] with flag 1, and type 4 reuses fn2[5] just
    // like type 1.
    const char* want[] = {"8",    "5",    "6",    "9",    "5",    "11/0", "12/0", "15/0", "16/0", "17/0",
                          "18/0", "24/0", "24/1", "27/0", "73/0", "74/0", "21/0", "21/1", "28/0"};
    g_answer = "";
    for (int typ = 0; typ <= 18; ++typ) {
        g_calls.clear();
        char buf[16];
        EXPECT_EQ(s.GtFld(typ, buf, sizeof buf), 1);
        EXPECT_EQ(g_calls, std::vector<std::string>{want[typ]}) << typ;
    }
    g_calls.clear();
    char buf[4] = "abc";
    // Type 19 returns 1 yet calls nothing and leaves "abc" in place. Types 20 and -1 give -1.
    EXPECT_EQ(s.GtFld(19, buf, sizeof buf), 1);
    EXPECT_EQ(s.GtFld(20, buf, sizeof buf), -1);
    EXPECT_EQ(s.GtFld(-1, buf, sizeof buf), -1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(s.Init(), 1);
    EXPECT_EQ(s.Term(), 1);
}

TEST(CFldExtStore, CopiesAtMostSizeBytesAndAlwaysTerminates)
{
    CFldExtStore s(fakeTbl());
    g_answer = "Springfield";
    char small[6];
    // Without a terminator in the fill, the STREQ below passes only if the store writes one
    // itself.
    std::memset(small, '#', sizeof small);
    // Type 7 goes to fn3[15]. With 6 bytes only "Sprin" plus a terminator fits.
    EXPECT_EQ(s.GtFld(7, small, sizeof small), 1);
    EXPECT_STREQ(small, "Sprin");
    char big[32];
    EXPECT_EQ(s.GtFld(7, big, sizeof big), 1);
    EXPECT_STREQ(big, "Springfield");
    // A null buffer of size 0 still reports success.
    EXPECT_EQ(s.GtFld(7, nullptr, 0), 1);
}

TEST(CFldExtStore, BindsTheLibraryTheProgramWasLinkedWithWhichFindsNothing)
{
    CFldExtStore s;
    for (int o : {5, 6, 8, 9}) EXPECT_NE(s.GtTbl().fn2[static_cast<std::size_t>(o)], nullptr) << o;
    for (int o : {11, 12, 15, 16, 17, 18, 21, 24, 27, 28, 73, 74})
        EXPECT_NE(s.GtTbl().fn3[static_cast<std::size_t>(o)], nullptr) << o;
    char buf[8] = "stale";
    // The stale text is overwritten with an empty field.
    EXPECT_EQ(s.GtFld(0, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
}
