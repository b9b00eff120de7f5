/*
 * Checks that the address-verification record trims each part and joins the two street lines with
 * one 0xC4 character, then splits them back apart. It also checks that Vrfy sends components to
 * the injected entry table in a fixed order and reads them back in that order. FakeDomicor keeps
 * every call and every part in static members, and it returns each part upper-cased, so the
 * results show both the call order and which values came back from the library. gtAddr gathers the
 * six parts from GtAddr into one struct.
 */
#include "core/plugins/CAddrVrfRec.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A fake library: records the calls and upper-cases every component it gives back.
struct FakeDomicor {
    // Static, so it is shared by every test in this file and keeps growing across them; the order
    // check clears it first.
    static inline std::vector<std::string> calls;
    // Keyed by component index. get uses operator[], so reading an index that was never set adds
    // an empty entry and returns an empty string.
    static inline std::map<int, std::string> parts;
    // Static as well: once a test sets it to 12, later tests in the same run keep getting 12 from
    // verify.
    static inline int answer = 1;

    static int set(int idx, const char* text)
    {
        calls.push_back("set" + std::to_string(idx));
        parts[idx] = text;
        return 1;
    }
    static int verify()
    {
        calls.emplace_back("verify");
        return answer;
    }
    static int get(int idx, char* buf, int size)
    {
        calls.push_back("get" + std::to_string(idx));
        std::string s = parts[idx];
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // snprintf writes at most size-1 characters plus the terminator, so a long component is
        // cut off rather than overrunning buf.
        std::snprintf(buf, static_cast<std::size_t>(size), "%s", s.c_str());
        return 1;
    }
    static CAddrVrfFns fns() { return {set, verify, get}; }
};

struct Parts {
    QString l1, l2, third, city, state, zip;
};
Parts gtAddr(CAddrVrfRec& r)
{
    Parts p;
    r.GtAddr(p.l1, p.l2, p.third, p.city, p.state, p.zip);
    return p;
}

}  // namespace

TEST(CAddrVrfRec, StreetJoinsBothLinesWithOneC4AndSplitsBack)
{
    CAddrVrfRec r(FakeDomicor::fns());
    // Each part has spaces around it. The third line is only a space and must come back empty; the
    // street keeps just "12 Main St" and "Apt 4" around the separator.
    r.StAddr("  12 Main St ", " Apt 4 ", " ", " Boston", "MA ", " 02110 ");
    EXPECT_EQ(r.GtStrt(), QStringLiteral("12 Main St") + QChar(0xC4) + QStringLiteral("Apt 4"));
    const Parts p = gtAddr(r);
    EXPECT_EQ(p.l1, "12 Main St");
    EXPECT_EQ(p.l2, "Apt 4");
    EXPECT_EQ(p.third, "");
    EXPECT_EQ(p.city, "Boston");
    EXPECT_EQ(p.state, "MA");
    EXPECT_EQ(p.zip, "02110");

    // After Clr the joined street and every part read back empty.
    r.Clr();
    EXPECT_EQ(r.GtStrt(), "");
    const Parts e = gtAddr(r);
    EXPECT_EQ(e.l1 + e.l2 + e.city + e.state + e.zip, "");
}

TEST(CAddrVrfRec, VerifySendsAndReadsComponentsInTheFixedOrder)
{
    FakeDomicor::calls.clear();
    FakeDomicor::answer = 12;
    CAddrVrfRec r(FakeDomicor::fns());
    r.StAddr("1 elm st", "", "x", "austin", "tx", "78701");
    EXPECT_EQ(r.Vrfy(), 12);
    // Index 1 is never set or read: the library is given component 0 and components 2 to 5, verify
    // runs, and they are read back in the same order.
    EXPECT_EQ(FakeDomicor::calls, (std::vector<std::string>{"set0", "set2", "set3", "set4", "set5", "verify", "get0",
                                                            "get2", "get3", "get4", "get5"}));
    // With an empty second line the street is still sent with a trailing separator, here the
    // single byte 0xC4 after "1 elm st".
    EXPECT_EQ(FakeDomicor::parts[2], "1 elm st\xC4");
    const Parts p = gtAddr(r);
    EXPECT_EQ(p.l1, "1 ELM ST");
    EXPECT_EQ(p.l2, "");
    EXPECT_EQ(p.third, "X");
    EXPECT_EQ(p.city, "AUSTIN");
    EXPECT_EQ(p.zip, "78701");
}

TEST(CAddrVrfRec, StreetWithoutSeparatorComesBackAsLineOne)
{
    CAddrVrfFns f = FakeDomicor::fns();
    // Replaces only the read entry, so the street comes back with no separator. The next check
    // expects the whole street in line one and an empty line two.
    f.GtCmp = [](int idx, char* buf, int size) {
        std::snprintf(buf, static_cast<std::size_t>(size), "%s", idx == DMC_STREET ? "500 Oak Ave Ste 2" : "");
        return 1;
    };
    CAddrVrfRec r(f);
    r.StAddr("500 oak ave", "ste 2", "", "", "", "");
    r.Vrfy();
    const Parts p = gtAddr(r);
    EXPECT_EQ(p.l1, "500 Oak Ave Ste 2");
    EXPECT_EQ(p.l2, "");
}

TEST(CAddrVrfRec, MissingEntriesAnswerZeroAndKeepTheParts)
{
    // A table with no entries makes Vrfy answer 0 and leaves the stored parts as they were set.
    CAddrVrfRec r(CAddrVrfFns{});
    r.StAddr("1 Elm St", "", "", "Austin", "TX", "78701");
    EXPECT_EQ(r.Vrfy(), 0);
    EXPECT_EQ(gtAddr(r).city, "Austin");
}

TEST(CAddrVrfRec, BoundLibraryCorrectsAWholeAddress)
{
    // A default-built record binds the real library. The expected results show runs of spaces
    // collapsed, a state name turned into its code, and "20500 0003" rewritten as "20500-0003".
    CAddrVrfRec r;
    r.StAddr(" 1600  Pennsylvania Ave NW ", "  Suite   1 ", "", " Washington ", "district of columbia", "20500 0003");
    EXPECT_EQ(r.Vrfy(), DMC_ACCEPTED);
    const Parts p = gtAddr(r);
    EXPECT_EQ(p.l1, "1600 Pennsylvania Ave NW");
    EXPECT_EQ(p.l2, "Suite 1");
    EXPECT_EQ(p.city, "Washington");
    EXPECT_EQ(p.state, "DC");
    EXPECT_EQ(p.zip, "20500-0003");
}
