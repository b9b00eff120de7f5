// The address-verification library through its three entries.
#include "Domicor/Domicor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Address {
    std::string street, city, state, zip;
};

// Sets the four fields by index with ordinal_1, runs the check with ordinal_2, then reads each
// field back with ordinal_3 into the caller's struct. The struct ends normalised and the answer
// returned is ordinal_2's.
int verify(Address& a)
{
    // DMC_THIRD is set empty on every call and never read back.
    ordinal_1(DMC_THIRD, "");
    ordinal_1(DMC_STREET, a.street.c_str());
    ordinal_1(DMC_CITY, a.city.c_str());
    ordinal_1(DMC_STATE, a.state.c_str());
    ordinal_1(DMC_ZIP, a.zip.c_str());
    const int r = ordinal_2();
    char buf[DMC_BUF_SIZE];
    // One buffer serves all four reads; each pair names the index and the member it refills.
    for (auto [idx, out] : {std::pair{DMC_STREET, &a.street}, {DMC_CITY, &a.city}, {DMC_STATE, &a.state}, {DMC_ZIP, &a.zip}}) {
        ordinal_3(idx, buf, sizeof buf);
        *out = buf;
    }
    return r;
}

struct Case {
    Address in;
    int answer;
    Address out;
};

}  // namespace

TEST(Domicor, VerifiesStateAndZipAndNormalisesTheRest)
{
    // State names and forms like "tx" or "T.X." become "TX", "787011234" becomes "78701-1234", and
    // a blank state is filled from the ZIP, as "02110" gives "MA". A case answered 0 keeps its
    // state and ZIP as given.
    const std::vector<Case> cases = {
        {{" 12  Main St \xC4 Apt  4 ", " New   York ", "new york", "10001"}, 1, {"12 Main St\xC4" "Apt 4", "New York", "NY", "10001"}},
        {{"1 Elm St", "Austin", "Texas", "78701-1234"}, 1, {"1 Elm St", "Austin", "TX", "78701-1234"}},
        {{"1 Elm St", "Austin", "tx", "787011234"}, 1, {"1 Elm St", "Austin", "TX", "78701-1234"}},
        {{"1 Elm St", "Austin", "T.X.", " 78701 "}, 1, {"1 Elm St", "Austin", "TX", "78701"}},
        {{"1 Elm St", "Boston", "", "02110"}, 1, {"1 Elm St", "Boston", "MA", "02110"}},
        {{"1 Elm St", "Boston", "MA", ""}, 1, {"1 Elm St", "Boston", "MA", ""}},
        {{"1 Elm St", "Boston", "Massachusets", "02110"}, 0, {"1 Elm St", "Boston", "Massachusets", "02110"}},
        {{"1 Elm St", "Boston", "MA", "90210"}, 0, {"1 Elm St", "Boston", "MA", "90210"}},
        {{"1 Elm St", "Boston", "MA", "0211"}, 0, {"1 Elm St", "Boston", "MA", "0211"}},
        {{"1 Elm St", "Boston", "MA", "02110-12"}, 0, {"1 Elm St", "Boston", "MA", "02110-12"}},
        {{"1 Elm St", "Boston", "MA", "021A0"}, 0, {"1 Elm St", "Boston", "MA", "021A0"}},
        {{"1 Elm St", "Boston", "", ""}, 0, {"1 Elm St", "Boston", "", ""}},
        {{"1 Elm St", "Honolulu", "", "96799"}, 0, {"1 Elm St", "Honolulu", "", "96799"}},  // shared ZIP area
        {{"1 Elm St", "Honolulu", "Hawaii", "96813"}, 1, {"1 Elm St", "Honolulu", "HI", "96813"}},
    };
    for (const Case& c : cases) {
        Address a = c.in;
        EXPECT_EQ(verify(a), c.answer) << c.in.state << " " << c.in.zip;
        EXPECT_EQ(a.street, c.out.street);
        EXPECT_EQ(a.city, c.out.city);
        EXPECT_EQ(a.state, c.out.state);
        EXPECT_EQ(a.zip, c.out.zip);
    }
}

TEST(Domicor, RefusesUnknownIndexesAndCutsToTheBuffer)
{
    // Indexes 1, 6 and -1 are refused with 0. A null text is accepted and leaves the field empty,
    // as the next read shows.
    EXPECT_EQ(ordinal_1(1, "x"), 0);
    EXPECT_EQ(ordinal_1(6, "x"), 0);
    EXPECT_EQ(ordinal_1(-1, "x"), 0);
    EXPECT_EQ(ordinal_1(DMC_CITY, nullptr), 1);
    // A 4-byte buffer holds three characters and the NUL, so "Springfield" reads back as "Spr".
    char buf[4] = "zzz";
    EXPECT_EQ(ordinal_3(DMC_CITY, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
    ordinal_1(DMC_CITY, "Springfield");
    EXPECT_EQ(ordinal_3(DMC_CITY, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "Spr");
    EXPECT_EQ(ordinal_3(DMC_CITY, nullptr, 4), 0);
    EXPECT_EQ(ordinal_3(1, buf, sizeof buf), 0);
}
