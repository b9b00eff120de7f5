#include "platform/BucketOrderMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename K, typename V>
std::vector<K> Keys(const BucketOrderMap<K, V>& m)
{
    std::vector<K> keys;
    for (const auto& [k, v] : m)
        keys.push_back(k);
    return keys;
}

using StrMap = BucketOrderMap<std::string, int>;
using Strs = std::vector<std::string>;

}  // namespace

// Orders worked out by hand from h = h * 33 + byte (32 bits), bucket h mod 17.
TEST(BucketOrderMap, StringKeysWalkBucketsInTurnNewestFirst)
{
    const struct {
        const char* name;
        Strs inserts;
        Strs order;
    } cases[] = {
        // "a" 97 and "r" 114 share bucket 12, "b" is 13, "ab" (3299) is 1.
        {"shared bucket", {"a", "b", "r"}, {"r", "a", "b"}},
        {"two bytes", {"a", "b", "r", "ab"}, {"ab", "r", "a", "b"}},
        // "caf\xe9" lands in bucket 10 beside "SQL" only when its last byte counts as 233.
        {"byte at or above 128", {"Java", "caf\xe9", "C++", "SQL"}, {"Java", "SQL", "caf\xe9", "C++"}},
        // Eight and more bytes wrap around 32 bits: "keywords" 5, "Oracle DBA" and "manager" 6.
        {"32-bit wrap", {"Oracle DBA", "keywords", "manager"}, {"keywords", "manager", "Oracle DBA"}},
        {"empty key is bucket 0", {"b", ""}, {"", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StrMap m;
        int v = 0;
        for (const std::string& k : c.inserts)
            m.insert(k, ++v);
        EXPECT_EQ(Keys(m), c.order);
        EXPECT_EQ(m.size(), c.order.size());
    }
}

TEST(BucketOrderMap, OverwriteKeepsThePlaceAndRemovalKeepsTheRest)
{
    StrMap m;
    m.insert("a", 1);
    m.insert("b", 2);
    m.insert("r", 3);
    m.insert("a", 10);  // older than "r" in bucket 12 and stays so
    m["b"] = 20;
    EXPECT_EQ(Keys(m), (Strs{"r", "a", "b"}));
    EXPECT_EQ(m.value("a"), 10);
    EXPECT_EQ(m.value("b"), 20);
    EXPECT_EQ(m.size(), 3u);

    EXPECT_TRUE(m.remove("r"));
    EXPECT_FALSE(m.remove("r"));
    EXPECT_EQ(Keys(m), (Strs{"a", "b"}));
    EXPECT_EQ(m.find("r"), nullptr);
    EXPECT_EQ(m.value("r", -1), -1);

    m["r"];  // a new key made by [] is the newest of its bucket
    EXPECT_EQ(Keys(m), (Strs{"r", "a", "b"}));
    EXPECT_EQ(m.value("r", -1), 0);

    m.clear();
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.begin(), m.end());
}

// Integer keys: bucket (key >> 4) mod 17 of the 32-bit pattern.
TEST(BucketOrderMap, IntegerKeysUseTheirHighBits)
{
    BucketOrderMap<int, std::string> m;
    for (const int k : {1, 16, 272, 2, -1, 288})
        m.insert(k, std::to_string(k));
    // Bucket 0: 1, 272, 2; bucket 1: 16, 288; bucket 15: -1 (0x0FFFFFFF).
    EXPECT_EQ(Keys(m), (std::vector<int>{2, 272, 1, 288, 16, -1}));
    EXPECT_EQ(m.value(272), "272");
    EXPECT_TRUE(m.contains(-1));
    EXPECT_FALSE(m.contains(17));
}
