// The resume parser's work on hostile text, read from the work meter its text keeps: every
// step must stay linear in the text, so doubling a hostile text at most doubles the work.
// A step that grew faster (a duplicate check by linear search, a phrase search that restarts
// on each near match) shows here as work four times larger, without timing anything.
#include "ResumeParser.h"
#include "ResumeText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Work of one resume test and one parse of the same text, per byte of it.
struct Work {
    std::size_t steps = 0;
    std::size_t bytes = 0;
};

Work workOf(const std::string& raw)
{
    const zrd::ResumeText text(raw);
    zrd::detectResume(text);
    zrd::parseResume(text, {2024, 6}, "Jane_Doe_Resume");
    return {text.work(), raw.size()};
}

std::string repeat(std::size_t bytes, const std::function<std::string(std::size_t)>& piece)
{
    std::string out;
    for (std::size_t i = 0; out.size() < bytes; ++i) out += piece(i);
    return out;
}

TEST(ParserWork, StaysLinearOnHostileText)
{
    const struct {
        const char* name;
        std::function<std::string(std::size_t)> piece;
    } cases[] = {
        // 55,000 different addresses in a megabyte once took ten seconds to check for duplicates.
        // Appended, not `"a" + str`: GCC 12's optimiser takes that for an oversized copy.
        {"distinct addresses", [](std::size_t i) { return std::string("a").append(std::to_string(i)).append("@x.example.com\n"); }},
        {"one address repeated", [](std::size_t) { return std::string("jane.doe@example.com\n"); }},
        {"bare at signs", [](std::size_t) { return std::string("@.@-@\n"); }},
        {"phone numbers", [](std::size_t i) { return std::string("(212) 555-").append(std::to_string(1000 + i % 9000)).append(" x12\n"); }},
        {"digit runs", [](std::size_t) { return std::string("(((+1 212 555 0134 99999999999\n"); }},
        {"city lines", [](std::size_t) { return std::string("Austin, TX 78701 Ohio, OH, IN, ME Georgia State\n"); }},
        // A line is cut at its limit, so an endless line costs what the limit does.
        {"one long line", [](std::size_t) { return std::string("Jane Doe, TX 78701 | "); }},
        {"date ranges", [](std::size_t) { return std::string("Jan 2001 - Present, 03/2005 to 04/2006 - 2007\n"); }},
        {"phrase starts", [](std::size_t) { return std::string("equal equal opportunit apply appl to whom it may\n"); }},
        {"name lines", [](std::size_t i) { return (i % 2 ? "JANE\nDOE\n" : "Name:\nFirst Name:\tLast Name:\n"); }},
        {"letter spacing", [](std::size_t) { return std::string("J A N E   D O E\n"); }},
        {"web addresses", [](std::size_t) { return std::string("www.www.http://https://linkedin.com/\n"); }},
        {"empty lines", [](std::size_t) { return std::string("\r\n\r\n\n\n"); }},
        {"headings", [](std::size_t) { return std::string("EXPERIENCE\nSkills: a\nREFERENCES\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Work small = workOf(repeat(32 * 1024, c.piece));
        const Work large = workOf(repeat(64 * 1024, c.piece));
        ASSERT_GT(small.steps, 0u);
        // Twice the text, about twice the work; a quadratic step would make it four times.
        EXPECT_LE(static_cast<double>(large.steps) / static_cast<double>(small.steps),
                  2.4 * static_cast<double>(large.bytes) / (2.0 * static_cast<double>(small.bytes)));
        // And a bounded number of steps per byte.
        EXPECT_LE(large.steps, 80 * large.bytes);
    }
}

TEST(ParserWork, ReadsOnlyTheStartOfAHugeText)
{
    // Beyond the read limit the text is not looked at: a text of four limits costs what one does.
    const std::string piece = "a1@x.example.com (212) 555-0134 Austin, TX 78701\n";
    std::string one, four;
    while (one.size() < zrd::kMaxTextBytes) one += piece;
    while (four.size() < 4 * zrd::kMaxTextBytes) four += piece;
    const std::size_t limit = workOf(one).steps;
    EXPECT_LE(workOf(four).steps, limit + limit / 10);
}

}  // namespace
