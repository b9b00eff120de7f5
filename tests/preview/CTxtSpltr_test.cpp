/*
 * Tests the text splitter. The first tests compare cut sentences and paragraphs with fixed
 * expectations and probe each boundary test at its edges. The last runs random texts through a
 * rest kept across calls, a CSntRst, and checks every sentence against RefNxtSnt. RefNxtSnt asks
 * IsSntBndry again at each delimiter, using no state from earlier calls. Sentences and paragraphs
 * are compared as string_views, so a mismatch shows both texts.
 */
#include "preview/snippet/CTxtSpltr.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Views = std::vector<std::string_view>;

// Sentences as the builder cuts them: until the rest holds no ASCII letter or digit.
Views Snts(std::string_view para)
{
    const CTxtSpltr spl;
    CSntRst rst(para);
    Views out;
    // The loop stops once no letter or digit is left, so a tail of dots or blanks is dropped, and
    // blank-only text gives no sentence. For example, "Managed a team of ten. ..." keeps only its
    // first sentence.
    while (rst.HasAlnm())
        out.push_back(spl.SpltNxtSnt(rst));
    return out;
}

// The next sentence asking each delimiter's tests afresh, with nothing remembered.
std::string_view RefNxtSnt(const CTxtSpltr& spl, std::string_view& rst)
{
    // Trailing blanks are trimmed first, so the last delimiter sits at the end of the rest, and a
    // boundary test there ends nothing.
    while (!rst.empty() && std::string_view(" \t\n\v\f\r").find(rst.back()) != std::string_view::npos)
        rst.remove_suffix(1);
    // The search starts at byte 10, so a delimiter among the first ten bytes never ends a
    // sentence. In "Hi. This is a resume." the dot at byte 2 is skipped.
    for (std::size_t p = 10; p < rst.size(); ++p) {
        // Only . ? ! and ; are asked, and only a result of exactly 1 counts as a cut.
        if (std::string_view(".?!;").find(rst[p]) != std::string_view::npos && spl.IsSntBndry(rst, int(p)) == 1) {
            // The sentence keeps its delimiter, and the blank after it opens the next sentence, as
            // in " Then moved.".
            const std::string_view snt = rst.substr(0, p + 1);
            rst.remove_prefix(p + 1);
            return snt;
        }
    }
    // With no cut found, the whole remaining rest is one sentence, and emptying it ends the
    // callers' loops.
    const std::string_view snt = rst;
    rst.remove_prefix(rst.size());
    return snt;
}

}  // namespace

TEST(CTxtSpltr, SentencesEndOnlyWhereTheTestsAllow)
{
    const struct {
        const char* name;
        std::string para;
        Views snts;
    } cases[] = {
        {"initials, then a real end", "Worked at I.B.M. for ten years. Then moved.",
         {"Worked at I.B.M. for ten years.", " Then moved."}},
        {"a decimal number", "My expected salary is 3.5 lakhs.", {"My expected salary is 3.5 lakhs."}},
        {"a dot between lower-case letters", "Visit my page at home.example now; it is new.",
         {"Visit my page at home.example now;", " it is new."}},
        {"an address prefix", "I uploaded files to ftp. Then left.", {"I uploaded files to ftp. Then left."}},
        // The prefix piece is as long as the text after the next blank: too short here.
        {"a prefix with a short tail", "Send it to ftp. Ok.", {"Send it to ftp.", " Ok."}},
        {"under 10 bytes, and a last delimiter", "Hi. This is a resume.", {"Hi. This is a resume."}},
        {"no delimiter", "Java, C++ and SQL\r\nten years", {"Java, C++ and SQL\r\nten years"}},
        {"blanks only", "   \t ", {}},
        {"trailing dots dropped", "Managed a team of ten. ...", {"Managed a team of ten."}},
        {"an address", "Mail me at ann@x.io. Thanks a lot.", {"Mail me at ann@x.io. Thanks a lot."}},
        {"two capitals after it", "He holds an M.B.A. from a school.", {"He holds an M.B.A. from a school."}},
        // Bytes at or above 128 are no letters: the dot between two of them ends the sentence.
        {"bytes >= 128 around a dot", "Le grand caf\xe9.\xe9tait ouvert.", {"Le grand caf\xe9.", "\xe9tait ouvert."}},
        {"byte >= 128 before a dot and blank", "J'ai travaill\xe9. \xc0 Paris depuis.",
         {"J'ai travaill\xe9.", " \xc0 Paris depuis."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Snts(c.para), c.snts);
    }
}

TEST(CTxtSpltr, ParagraphsSplitAtBlankLines)
{
    const struct {
        const char* name;
        std::string txt;
        int rslt;
        Views paras;
    } cases[] = {
        {"empty text", "", -1, {}},
        {"line breaks only", "\r\n\r\n\r\n", 1, {}},
        {"two blank lines give no empty paragraph", "a\r\n\r\n\r\nb", 1, {"a", "b"}},
        {"blanks-only paragraph and single breaks kept", "\r\n  a\r\nb  \r\n\r\n   \r\n\r\nc\r\n \t", 1,
         {"  a\r\nb  ", "   ", "c"}},
        {"no separator", "one\r\ntwo", 1, {"one\r\ntwo"}},
    };
    const CTxtSpltr spl;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector starts with "kept" to show that SpltParas appends to it and never clears it.
        Views paras{"kept"};
        // The cases expect -1 for empty text and 1 otherwise, even when no paragraph comes out.
        EXPECT_EQ(spl.SpltParas(c.txt, paras), c.rslt);
        Views want{"kept"};
        want.insert(want.end(), c.paras.begin(), c.paras.end());
        EXPECT_EQ(paras, want);
    }
}

TEST(CTxtSpltr, SingleTestsAtTheirEdges)
{
    const CTxtSpltr spl;
    // A delimiter at 0 or at the end of the rest ends nothing.
    EXPECT_NE(spl.IsInWrdPnct(".abc def", 0), 0);
    EXPECT_NE(spl.IsInWrdPnct("abc def.", 7), 0);
    // Position 7 equals the length here, one past the last byte.
    EXPECT_NE(spl.IsInWrdPnct("abc def", 7), 0);
    EXPECT_EQ(spl.IsInWrdPnct("abc def. Ghi", 7), 0);
    // A negative position gives -1, not 0.
    EXPECT_EQ(spl.IsSntBndry("abc def. Ghi", -1), -1);
    EXPECT_EQ(spl.IsSntBndry("abc def. Ghi", 7), 1);

    EXPECT_EQ(spl.IsUrlPrfx("go to www.site and more text", 9), 1);
    EXPECT_EQ(spl.IsUrlPrfx("go to HTTP://site. and more text", 17), 1);  // the colon comes first
    EXPECT_EQ(spl.IsUrlPrfx("go to site. and more text", 10), 0);
    // A position past the end answers 0.
    EXPECT_EQ(spl.IsUrlPrfx("x", 5), 0);

    // A dot followed by a blank is no abbreviation. A dot between letters of either case is one.
    EXPECT_EQ(spl.IsAbbrOrAddr("abc. DE", 3), 0);
    EXPECT_EQ(spl.IsAbbrOrAddr("abc.DEF", 3), 1);
    EXPECT_EQ(spl.IsAbbrOrAddr("abC.Def", 3), 1);
    // Index 5 is the dot in "a.b,c"; a comma after the next piece still counts.
    EXPECT_EQ(spl.IsAbbrOrAddr("see a.b,c now", 5), 1);
    EXPECT_EQ(spl.IsAbbrOrAddr("see abcdefghijklmnopqrstuvwxyz.b@c now", 30), 0);  // 30 bytes or more
}

// A rest kept across calls remembers where blanks, colons and dots lie; the sentences must
// be those that asking every delimiter afresh gives.
TEST(CTxtSpltr, AKeptRestCutsLikeFreshQuestions)
{
    // The tokens mix prefixes, colons, initials, addresses, line breaks, a byte above 127 and a
    // real sentence end, to reach every boundary test.
    const char* const toks[] = {"ftp", "www", "http", ":", ".", ". ", " ", "  ", "Abc", "de", "7", "@", ",",
                                "\r\n", ";", "?", "x.org", "I.B.M.", "\t", "\xe9", "The end of it. "};
    // A fixed seed makes every run build the same 40 texts.
    std::mt19937 rnd(49);
    for (int round = 0; round < 40; ++round) {
        std::string txt;
        while (txt.size() < 2000)
            txt += toks[rnd() % std::size(toks)];
        const CTxtSpltr spl;
        CSntRst kept(txt);
        std::string_view fresh = txt;
        // Either side may still hold bytes the other has used up; looping until both are empty
        // catches any difference in length.
        while (!kept.Empty() || !fresh.empty()) {
            const std::string_view a = spl.SpltNxtSnt(kept);
            const std::string_view b = RefNxtSnt(spl, fresh);
            ASSERT_EQ(a, b) << "round " << round;
            // Equal start pointers show that both sides cut the same bytes of txt, not just equal
            // text.
            ASSERT_EQ(a.data(), b.data());
        }
    }
}
