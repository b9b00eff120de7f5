/*
 * Checks the mail header reader against fixed header text. A field is found only where its name
 * starts a line, in any case; its value is trimmed, and lines continued with a tab are joined with
 * a space. Further tests cover the raw To block and high priority from X-Priority. They also cover
 * the date, taken from the first Received line or else the Date line and then normalised, the
 * replacement of the driver line, and the string-between helpers.
 */
#include "core/CMailHdr.h"

#include <gtest/gtest.h>

namespace {

const QString kHdr = QStringLiteral(
    "Return-Path: <ann@x.com>\r\n"
    "Delivery-date: Mon, 1 Jan 2001 01:01:01 +0000\r\n"
    "FROM: Ann Lee <ann@x.com>\r\n"
    "To: Bob <bob@y.com>,\r\n"
    "\tCarl <carl@y.com>\r\n"
    "cc:  dee@y.com \r\n"
    "Subject: Senior Java\r\n"
    "  developer wanted\r\n"
    "Message-ID: <123@x.com>\r\n"
    "X-Mailer: Resent-From: nobody\r\n");

}  // namespace

TEST(CMailHdr, FieldsMatchAtLineStartInAnyCaseAndUnfoldTabsOnly)
{
    const CMailHdr h(kHdr);
    EXPECT_EQ(h.GtFrm(), "Ann Lee <ann@x.com>");
    // The CR LF before the tab is unfolded, so both recipients end up on one line joined by a
    // single space.
    EXPECT_EQ(h.GtTo(), "Bob <bob@y.com>, Carl <carl@y.com>");
    EXPECT_EQ(h.GtCc(), "dee@y.com");
    // A line continued with spaces instead of a tab is left out of the value.
    EXPECT_EQ(h.GtSbj(), "Senior Java");  // a blank-continued line is not joined
    EXPECT_EQ(h.GtMsgId(), "<123@x.com>");
    EXPECT_EQ(h.GtEpnPrsn(), "");
    EXPECT_EQ(h.GtFld("Return-Path:"), "<ann@x.com>");  // the first line counts as a line start
    EXPECT_EQ(h.GtFld("Resent-From:"), "");           // not at the start of a line
    EXPECT_EQ(h.GtFld("Date:"), "");                  // "Delivery-date:" is another field
}

TEST(CMailHdr, RecipientBlockKeepsContinuationLinesUpToTheNextField)
{
    // The block drops the line breaks but keeps the tab that starts each continuation line.
    EXPECT_EQ(CMailHdr(kHdr).GtToBlk(), "Bob <bob@y.com>,\tCarl <carl@y.com>");
    // Here To is on the first line, with no line break before it, so the block comes back empty.
    EXPECT_EQ(CMailHdr("To: first@line.com\r\nX: y").GtToBlk(), "");  // needs a line before it
    EXPECT_EQ(CMailHdr("A: b\r\nTo: last@x.com\r\n").GtToBlk(), "last@x.com");
    // A bare LF also ends a line, and the value runs untrimmed to the end of the text.
    EXPECT_EQ(CMailHdr("A: b\nTo: open end ").GtToBlk(), " open end ");
}

TEST(CMailHdr, HighPriorityFromXPriorityOneOrTwo)
{
    const struct {
        const char* hdr;
        int hgh;
    } cases[] = {
        {"X-Priority: 1 (Highest)\r\n", 1}, {"x-priority: 2\r\n", 1}, {"X-Priority: 3 (Normal)\r\n", 0},
        {"X-Priority: 0\r\n", 0},           {"X-Priority: \r\n", 0},  {"X-Priority: (1)\r\n", 0},
        {"Subject: x\r\n", 0},
    };
    // Only a value that starts with 1 or 2 counts; an empty value or a parenthesised 1 does not.
    for (const auto& c : cases) EXPECT_EQ(CMailHdr(c.hdr).IsHghPrty(), c.hgh) << c.hdr;
}

TEST(CMailHdr, DateFromFirstReceivedLineElseDateLine)
{
    // The first Received line wins over Date and over later Received lines. Its date is read
    // behind the semicolon, even on a tab-continued line. With no semicolon, or nothing behind it,
    // the Date line is used.
    const struct {
        const char* hdr;
        const char* dt;
    } cases[] = {
        {"Received: from a by b; Tue, 12 Dec 2006 10:11:12 +0000\r\nDate: Wed, 1 Jan 2003 00:00:00 +0000\r\n",
         "12 Dec 2006 10:11:12"},
        {"Received: from a\r\n\tby b; Tue, 12 Dec 2006 10:11:12 +0000\r\n"
         "Received: from c by d; Fri, 1 Dec 2006 01:00:00 +0000\r\n",
         "12 Dec 2006 10:11:12"},
        {"Received: from a by b (no date)\r\nDate: Tue, 12 Dec 2006 10:11:12 -0800 (PST)\r\n",
         "12 Dec 2006 10:11:12"},
        {"Received: from a by b; \r\nDate: 12 Dec 2006 10:11:12 -0800\r\n", "12 Dec 2006 10:11:12"},
        // Names inside other fields or values do not count.
        {"Delivery-date: Mon, 1 Jan 2001 01:01:01 +0000\r\nSubject: date: received: x; y\r\n"
         "DATE: Tue 12 Dec 2006 10:11:12 GMT\r\n",
         "12 Dec 2006 10:11:12"},
        {"Subject: no date\r\n", ""},
        {"Date: Tue, 12 Dec 2006 10:11:12 -0800", "12 Dec 2006 10:11:12"},  // last line, no CR LF
    };
    for (const auto& c : cases) EXPECT_EQ(CMailHdr(c.hdr).GtDt(), c.dt) << c.hdr;
}

TEST(CMailHdr, DateNormalisation)
{
    // A leading weekday and a trailing zone offset, zone name or comment are dropped. For example,
    // "Tue, 12 Dec 2006 10:11:12 -0800 (PST)" becomes "12 Dec 2006 10:11:12", and blanks alone
    // give an empty string.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Tue, 12 Dec 2006 10:11:12 -0800 (PST)", "12 Dec 2006 10:11:12"},
        {"Tue 12 Dec 2006 10:11:12 GMT", "12 Dec 2006 10:11:12"},
        {"12 Dec 2006 10:11:12 -0800", "12 Dec 2006 10:11:12"},
        {"2006-12-12 10:11:12", "2006"},
        {"12 Dec 2006 10:11:12 GMT+0100", "12 Dec 2006 10:11:12 GMT"},
        {"Tue, 12 Dec 2006 10:11:12 Pacific Standard Time", "12 Dec 2006 10:11:12"},
        {"Tue, 12 Dec 2006 10:11:12 EST", "12 Dec 2006 10:11:12"},
        {"Tue, 12 Dec 2006 10:11:12 \"GMT\"", "12 Dec 2006 10:11:12"},
        {"12Dec2006", "12Dec2006"},
        {"Tuesday", "Tuesday"},
        {"Tue GMT", "Tue"},
        {"  ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CMailHdr::NrmlzDt(c.in), c.out) << c.in;
}

TEST(CMailHdr, ReplaceTextAfterConstruction)
{
    CMailHdr h;
    EXPECT_EQ(h.GtFrm(), "");
    h.StTxt("From: a@b.c\r\n");
    EXPECT_EQ(h.GtFrm(), "a@b.c");
}

TEST(CMailHdr, OutsideDriverLineIsDroppedBeforeTheProgramAddsItsOwn)
{
    const QString in = QStringLiteral("From: a@b.c\r\nwtl-epnperson: Forged\r\n\tcontinued\r\nSubject: s");
    const QString out = CMailHdr::StEpnPrsn(in, QStringLiteral("Local Mail\r\nX: y"));
    // Every existing driver line, in any case, is removed together with its tab continuation. The
    // new value's line break becomes a space, and the line goes at the end with a CR LF; a last
    // line that lacked one gets it too.
    EXPECT_EQ(out, "From: a@b.c\r\nSubject: s\r\nWTL-EPNPerson: Local Mail X: y\r\n");
    EXPECT_EQ(CMailHdr(out).GtEpnPrsn(), "Local Mail X: y");
    EXPECT_EQ(CMailHdr::StEpnPrsn("", "D"), "WTL-EPNPerson: D\r\n");
    EXPECT_EQ(CMailHdr::StEpnPrsn("A: b\r\nWTL-EPNPerson: old", "D"), "A: b\r\nWTL-EPNPerson: D\r\n");
}

TEST(StrBtwn, FirstMarkersFromTheStart)
{
    EXPECT_EQ(GtStrBtwn("x<a>mid</a>y<a>2</a>", "<a>", "</a>"), "mid");
    EXPECT_EQ(GtStrBtwn("</a> x <a>mid", "<a>", "</a>"), "");  // end only before the start
    EXPECT_EQ(GtStrBtwn("no markers", "<a>", "</a>"), "no markers");
    // With no end marker after the start, the whole input comes back.
    EXPECT_EQ(GtStrBtwn("<a>open", "<a>", "</a>"), "<a>open");
    EXPECT_EQ(GtStrBtwn("abc", "", "c"), "ab");
}

TEST(StrBtwn, AllGoesOnBehindEachEndMarker)
{
    QStringList out{"stale"};
    // The list is cleared first, and a start marker with no end behind it is not counted.
    EXPECT_EQ(GtAllStrBtwn("<a>1</a> <a>2</a><a>3", "<a>", "</a>", out), 2);
    EXPECT_EQ(out, QStringList({"1", "2"}));
    // An end marker before the first start gives an empty entry, while text with no start marker
    // at all yields nothing.
    EXPECT_EQ(GtAllStrBtwn("</a><a>1</a>", "<a>", "</a>", out), 2);
    EXPECT_EQ(out, QStringList({"", "1"}));
    EXPECT_EQ(GtAllStrBtwn("nothing </a>", "<a>", "</a>", out), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(GtAllStrBtwn("<a>x<a>y", "<a>", "", out), 0);  // an empty end marker never loops
    EXPECT_EQ(GtAllStrBtwn("ab", "", "b", out), 1);
    EXPECT_EQ(out, QStringList({"a"}));
}
