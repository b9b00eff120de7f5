/*
 * Checks DynLib and Paths. DynLib::fileFor turns a library name into a file in the program folder:
 * a .dll ending of any case becomes .so, other endings are kept, and a name with a folder, a
 * parent step or no text gives an empty path. A loaded DynLib is then checked for finding entries
 * by name and by ordinal. A move hands the loaded library to the new object, and unload ends all
 * lookups.
 */
#include "platform/DynLib.h"
#include "platform/Paths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(DynLib, MapsLibraryNamesToFilesInTheProgramFolderOnly)
{
    EXPECT_EQ(DynLib::fileFor("QvSearcher.dll", "/opt/tl"), "/opt/tl/QvSearcher.so");
    EXPECT_EQ(DynLib::fileFor("Spreadsheet.prd", "/opt/tl"), "/opt/tl/Spreadsheet.prd");
    EXPECT_EQ(DynLib::fileFor("A.DLL", "/opt/tl/"), "/opt/tl/A.so");
    // Each of these names has a folder part, a parent step or no name at all, so the one-argument
    // call gives an empty path rather than a file.
    for (const char* bad : {"", "../x.dll", "/usr/lib/x.so", "sub\\x.dll", ".."}) EXPECT_EQ(DynLib::fileFor(bad), "") << bad;
}

TEST(DynLib, LoadsByNameAndOrdinalAndReportsMissingOnes)
{
    const QString saved = Paths::programDir();
    // load finds its file through Paths::programDir, so the program folder points at the test
    // binaries only for the load and is restored at once. The library stays loaded after the
    // restore.
    Paths::setProgramDir(tltest::testBinDir());
    DynLib lib;
    ASSERT_TRUE(lib.load("TlTestLib.dll")) << qPrintable(lib.errorText());
    Paths::setProgramDir(saved);

    auto answer = lib.function<int (*)()>("TlAnswer");
    auto triple = lib.functionAt<int (*)(int)>(3);
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(triple, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(triple(5), 15);
    EXPECT_EQ(lib.symbol("NoSuchEntry"), nullptr);
    EXPECT_EQ(lib.ordinal(4), nullptr);

    DynLib moved = std::move(lib);
    EXPECT_FALSE(lib.isLoaded());
    EXPECT_TRUE(moved.isLoaded());
    moved.unload();
    EXPECT_EQ(moved.symbol("TlAnswer"), nullptr);

    DynLib missing;
    EXPECT_FALSE(missing.load("NotThere.dll"));
    EXPECT_EQ(missing.ordinal(1), nullptr);
    EXPECT_FALSE(missing.loadFile("relative/TlTestLib.so"));
}

TEST(Paths, JoinAndBackslashRule)
{
    EXPECT_EQ(Paths::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(Paths::join("/a", "b"), "/a/b");
    EXPECT_EQ(Paths::join("", "b"), "b");
    EXPECT_EQ(Paths::fromWinRel("Images\\x.gif"), "Images/x.gif");
    EXPECT_EQ(Paths::withSlash("/a"), "/a/");
    EXPECT_EQ(Paths::withSlash("/a/"), "/a/");
}
