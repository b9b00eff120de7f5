/*
 * Checks two plugin wrappers that either bind their entries from a library in the program folder
 * or take an injected table of function pointers. With no library, each call answers 0 and leaves
 * its buffer and page pointer untouched. With an injected table, each call passes its arguments
 * straight on and returns the entry's answer. withoutLibraries saves the program folder, points it
 * at an empty temporary folder, runs the body and then restores the saved folder. The temporary
 * folder is removed only when the helper returns, after the restore.
 */
#include "core/plugins/CAddressFormatDll.h"
#include "core/plugins/CPhoneParserDll.h"
#include "platform/Paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every fake appends one line here. The log is cleared after the wrapper is built and compared in
// call order at the end.
std::vector<std::string> g_calls;

// The comma operator logs the call first and then yields 1 as the entry's answer.
int fkInit(int r) { return g_calls.push_back("FrInit " + std::to_string(r)), 1; }
// Points the page at any non-null address, so the caller can see that the wrapper passed its
// pointer-to-pointer through unchanged.
int fkGetPage(void** page, int) { return g_calls.push_back("FrGetPage"), *page = &g_calls, 1; }
int fkSetCallMode(int mode, int r) { return g_calls.push_back("FrSetCallMode " + std::to_string(mode) + " " + std::to_string(r)), 1; }
// Sets the page back to null, as a real release would.
int fkFreePage(void** page, int) { return g_calls.push_back("FrFreePage"), *page = nullptr, 1; }
int fkFormatField(int id, char* buf, int size, int)
{
    // Logs the buffer's text and size, which shows that the caller's buffer itself was passed and
    // not a copy of a different size.
    g_calls.push_back("FrFormatField " + std::to_string(id) + " " + buf + " " + std::to_string(size));
    return 1;
}
int fkFormatEmail(int id, char* eml, const char* first, const char* last, int size, int)
{
    g_calls.push_back("FrFormatEmail " + std::to_string(id) + " " + eml + " " + first + " " + last + " " +
                      std::to_string(size));
    // Answers 2 instead of 1, so the expected result shows that the wrapper returns the entry's
    // value rather than a fixed success code.
    return 2;
}

// Runs a body with the program folder pointed at an empty folder.
template <class F>
void withoutLibraries(F body)
{
    const QString saved = Paths::programDir();
    QTemporaryDir empty;
    Paths::setProgramDir(empty.path());
    body();
    Paths::setProgramDir(saved);
}

}  // namespace

TEST(CAddressFormatDll, MissingLibraryLeavesEveryEntryEmptyAndAnswersZero)
{
    withoutLibraries([] {
        CAddressFormatDll a;
        EXPECT_FALSE(a.IsLdd());
        // Prefilled with "john", so the final check can show that none of the empty entries wrote
        // to the buffer.
        char buf[CAddressFormatDll::kBufSz] = "john";
        void* page = nullptr;
        EXPECT_EQ(a.FrInit(0), 0);
        EXPECT_EQ(a.FrGetPage(&page, 0), 0);
        // With no entry bound, FrGetPage must leave the page pointer null.
        EXPECT_EQ(page, nullptr);
        EXPECT_EQ(a.FrSetCallMode(8, 0), 0);
        EXPECT_EQ(a.FrFreePage(&page, 0), 0);
        EXPECT_EQ(a.FrFormatField(1, buf, sizeof buf), 0);
        EXPECT_EQ(a.FrFormatEmail(39, buf, "a", "b", sizeof buf), 0);
        EXPECT_STREQ(buf, "john");
    });
}

TEST(CAddressFormatDll, CallThroughsPassTheirArgumentsOn)
{
    CAddrFmtFns f;
    f.FrInit = fkInit;
    f.FrGetPage = fkGetPage;
    f.FrSetCallMode = fkSetCallMode;
    f.FrFreePage = fkFreePage;
    f.FrFormatField = fkFormatField;
    f.FrFormatEmail = fkFormatEmail;
    CAddressFormatDll a(f);
    g_calls.clear();
    char buf[CAddressFormatDll::kBufSz] = "x@y.com";
    void* page = nullptr;
    EXPECT_EQ(a.FrInit(0), 1);
    EXPECT_EQ(a.FrGetPage(&page, 0), 1);
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(a.FrSetCallMode(8, 0), 1);
    EXPECT_EQ(a.FrFreePage(&page, 0), 1);
    EXPECT_EQ(a.FrFormatField(13, buf, sizeof buf), 1);
    EXPECT_EQ(a.FrFormatEmail(39, buf, "Ann", "Lee", sizeof buf), 2);
    // sizeof buf equals CAddressFormatDll::kBufSz, which the log shows as 260 for both format
    // calls.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"FrInit 0", "FrGetPage", "FrSetCallMode 8 0", "FrFreePage",
                                                 "FrFormatField 13 x@y.com 260", "FrFormatEmail 39 x@y.com Ann Lee 260"}));
}

TEST(CAddressFormatDll, LoadsTheLibraryFromTheProgramFolder)
{
    CAddressFormatDll a;
    ASSERT_TRUE(a.IsLdd());
    const CAddrFmtFns& f = a.GtFns();
    EXPECT_NE(f.FrInit, nullptr);
    EXPECT_NE(f.FrGetPage, nullptr);
    EXPECT_NE(f.FrFormatField, nullptr);
    EXPECT_NE(f.FrFormatEmail, nullptr);
    EXPECT_NE(f.FrSetCallMode, nullptr);
    EXPECT_NE(f.FrFreePage, nullptr);
    // The real library formats field 14 from "  new york " to "NY" in place and answers 1.
    char buf[CAddressFormatDll::kBufSz] = "  new york ";
    EXPECT_EQ(a.FrFormatField(14, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "NY");
}

TEST(CPhoneParserDll, LoadsItsFiveEntriesOrLeavesThemEmpty)
{
    {
        CPhoneParserDll p;
        ASSERT_TRUE(p.IsLdd());
        const CPhnPrsrFns& f = p.GtFns();
        for (const void* e : {(const void*)f.phParsePhone, (const void*)f.phParsePhoneWrtState,
                              (const void*)f.phSetDefaultCountry, (const void*)f.phExtractExtn,
                              (const void*)f.phFormatPhoneNumber})
            EXPECT_NE(e, nullptr);
    }
    // The same wrapper built with an empty program folder binds nothing, and its entries stay
    // null.
    withoutLibraries([] {
        CPhoneParserDll p;
        EXPECT_FALSE(p.IsLdd());
        EXPECT_EQ(p.GtFns().phParsePhone, nullptr);
        EXPECT_EQ(p.GtFns().phFormatPhoneNumber, nullptr);
    });
    CPhnPrsrFns injected;
    // Only one entry is filled. GtFns returns the injected table, so calling that entry answers
    // the lambda's 1.
    injected.phSetDefaultCountry = [](const char*) { return 1; };
    EXPECT_EQ(CPhoneParserDll(injected).GtFns().phSetDefaultCountry("GB"), 1);
}
