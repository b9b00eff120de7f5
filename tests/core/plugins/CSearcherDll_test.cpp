/*
 * Checks CSearcherDll, which guards each call and forwards it to a CSrchrFns table. The tests
 * either install recording entries with StFns, leave the table unset, or load the real library
 * from Paths::programDir with Ld and release it with Free. On empty or null input the guards
 * answer -1, or null for GtFndKwd, without reaching the library. An unset table gives the same
 * defaults, except that RunSrch answers 0.
 */
#include "core/plugins/CSearcherDll.h"
#include "platform/Paths.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every fake entry records its call so the guards can be checked for "not called".
std::vector<std::string> g_calls;

// Returns the sum of its numbers so the test sees each argument arrive, for example 4+0+5 for java
// with a reserve of 5.
int fkFndKwds(const char*, int len, const char* const*, int cnt, int rsv)
{
    g_calls.push_back("FndKwds");
    return len + cnt + rsv;
}
int fkStOwnrWnd(void* const*, int) { return g_calls.push_back("StOwnrWnd"), 7; }
int fkStSrchTxt(const char*, const char*, int) { return g_calls.push_back("StSrchTxt"), 1; }
// Writes 3 into the block and returns it, so the test checks both the answer and that the block
// reached the library.
int fkSrchKwd(const char*, QvHitBlock* b, int) { return g_calls.push_back("SrchKwd"), b->count = 3; }
const char* fkGtFndKwd(int) { return g_calls.push_back("GtFndKwd"), "java"; }
void fkStp() { g_calls.push_back("Stp"); }
int fkFndKwdInTxt(const char*, const int*, const char*, const int*, int) { return g_calls.push_back("FndKwdInTxt"), 2; }
int fkGtMtchPos(QvHitBlock*, int) { return g_calls.push_back("GtMtchPos"), 2; }
int fkRunSrch(int mode, int) { return g_calls.push_back("RunSrch"), mode + 10; }

CSrchrFns fakes()
{
    CSrchrFns f;
    f.FndKwds = fkFndKwds;
    f.StOwnrWnd = fkStOwnrWnd;
    f.StSrchTxt = fkStSrchTxt;
    f.SrchKwd = fkSrchKwd;
    f.GtFndKwd = fkGtFndKwd;
    f.Stp = fkStp;
    f.FndKwdInTxt = fkFndKwdInTxt;
    f.GtMtchPos = fkGtMtchPos;
    f.RunSrch = fkRunSrch;
    return f;
}

}  // namespace

TEST(CSearcherDll, GuardsAnswerDefaultsWithoutCallingTheLibrary)
{
    CSearcherDll s;
    s.StFns(fakes());
    g_calls.clear();
    QvHitBlock blk{};
    void* noWnd = nullptr;
    const int len = 4;

    EXPECT_EQ(s.FndKwds("", 0, nullptr, 0), -1);
    EXPECT_EQ(s.FndKwds(nullptr, 0, nullptr, 0), -1);
    EXPECT_EQ(s.StOwnrWnd(nullptr), -1);
    // A window pointer that points to null is refused just like a null one.
    EXPECT_EQ(s.StOwnrWnd(&noWnd), -1);
    // The second text must be non-empty; a null first argument is accepted, as the next test
    // shows.
    EXPECT_EQ(s.StSrchTxt("a.doc", ""), -1);
    EXPECT_EQ(s.StSrchTxt("a.doc", nullptr), -1);
    EXPECT_EQ(s.SrchKwd("", &blk), -1);
    EXPECT_EQ(s.SrchKwd("java", nullptr), -1);
    EXPECT_EQ(s.GtFndKwd(-1), nullptr);
    // A text with a length is empty when the length says so (it may start with a NUL byte).
    const int none = 0;
    // The length pointers decide emptiness: a zero length refuses either text, and an empty text
    // with no length pointer is refused as well.
    EXPECT_EQ(s.FndKwdInTxt("", &none, "text", &len), -1);
    EXPECT_EQ(s.FndKwdInTxt("java", &len, "", &none), -1);
    EXPECT_EQ(s.FndKwdInTxt("", nullptr, "text", &len), -1);
    EXPECT_EQ(s.GtMtchPos(nullptr), -1);
    EXPECT_TRUE(g_calls.empty());
}

TEST(CSearcherDll, PassesArgumentsOnAndAnswersTheLibrarysResult)
{
    CSearcherDll s;
    s.StFns(fakes());
    g_calls.clear();
    const char* hot[] = {"sql"};
    QvHitBlock blk{};
    int wndValue = 0;
    void* wnd = &wndValue;
    const int len = 4;

    // Empty keywords are accepted when a hot word is given; the answer 1 is 0+1+0, so the reserve
    // defaults to 0.
    EXPECT_EQ(s.FndKwds("", 0, hot, 1), 1);  // hot words alone are enough
    EXPECT_EQ(s.FndKwds("java", 4, nullptr, 0, 5), 9);
    EXPECT_EQ(s.StOwnrWnd(&wnd), 7);
    EXPECT_EQ(s.StSrchTxt(nullptr, "/tmp/t.txt"), 1);
    EXPECT_EQ(s.SrchKwd("java", &blk), 3);
    EXPECT_EQ(blk.count, 3);
    EXPECT_STREQ(s.GtFndKwd(0), "java");
    // Stp has no answer; only its log entry shows that it ran.
    s.Stp();
    EXPECT_EQ(s.FndKwdInTxt("java", &len, "java", &len), 2);
    EXPECT_EQ(s.GtMtchPos(&blk), 2);
    EXPECT_EQ(s.RunSrch(1), 11);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"FndKwds", "FndKwds", "StOwnrWnd", "StSrchTxt", "SrchKwd", "GtFndKwd",
                                                 "Stp", "FndKwdInTxt", "GtMtchPos", "RunSrch"}));
}

TEST(CSearcherDll, MissingEntriesGiveTheDefaults)
{
    CSearcherDll s;  // never loaded
    QvHitBlock blk{};
    int wndValue = 0;
    void* wnd = &wndValue;
    const int len = 4;
    EXPECT_EQ(s.IsLdd(), 0);
    EXPECT_EQ(s.FndKwds("java", 4, nullptr, 0), -1);
    EXPECT_EQ(s.StOwnrWnd(&wnd), -1);
    EXPECT_EQ(s.StSrchTxt("a", "b"), -1);
    EXPECT_EQ(s.SrchKwd("java", &blk), -1);
    EXPECT_EQ(s.GtFndKwd(0), nullptr);
    s.Stp();
    EXPECT_EQ(s.FndKwdInTxt("java", &len, "java", &len), -1);
    EXPECT_EQ(s.GtMtchPos(&blk), -1);
    // Without a library RunSrch answers 0, unlike the -1 of the other calls, and Stp does nothing.
    EXPECT_EQ(s.RunSrch(1), 0);
    EXPECT_EQ(s.Free(), -1);
}

TEST(CSearcherDll, LoadsFromTheProgramFolderAndRetriesAfterAFailedLoad)
{
    const QString realDir = Paths::programDir();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());

    CSearcherDll s;
    // The program folder is process-wide; only non-fatal checks follow until it is set back, so
    // the restore always runs.
    Paths::setProgramDir(empty.path());
    // A load that finds nothing still answers 1 but leaves every entry null, and a later Ld tries
    // again.
    EXPECT_EQ(s.Ld(), 1);
    EXPECT_EQ(s.IsLdd(), 0);
    EXPECT_EQ(s.GtFns().FndKwds, nullptr);
    EXPECT_EQ(s.FndKwds("java", 4, nullptr, 0), -1);

    Paths::setProgramDir(realDir);
    EXPECT_EQ(s.Ld(), 1);
    ASSERT_EQ(s.IsLdd(), 1);
    const CSrchrFns& f = s.GtFns();
    for (const void* e : {(const void*)f.FndKwds, (const void*)f.StOwnrWnd, (const void*)f.StSrchTxt,
                          (const void*)f.SrchKwd, (const void*)f.GtFndKwd, (const void*)f.Stp, (const void*)f.ClrSrch,
                          (const void*)f.FndKwdInTxt, (const void*)f.GtMtchPos, (const void*)f.RunSrch})
        EXPECT_NE(e, nullptr);
    // The real library answers 2 for this pair of keywords.
    EXPECT_EQ(s.FndKwds("java, sql", 9, nullptr, 0), 2);
    int wndValue = 0;
    void* wnd = &wndValue;
    EXPECT_EQ(s.StOwnrWnd(&wnd), 1);

    // Free unloads and clears the table, so calls fall back to the defaults and a second Free
    // answers -1.
    EXPECT_EQ(s.Free(), 1);
    EXPECT_EQ(s.IsLdd(), 0);
    EXPECT_EQ(s.FndKwds("java", 4, nullptr, 0), -1);
    EXPECT_EQ(s.Free(), -1);
}
