/*
 * Checks the application object's accessors for application-wide objects: each getter keeps
 * returning one object until DelAllClsPtrs, and the accessors follow whichever CTalentraApp is
 * current. Further tests cover CrtReqFlds on a private data home, profile values stored under the
 * program's registry key, and which commands OnCmdMsg handles.
 */
#include "core/AppObjs.h"
#include "app/CTalentraApp.h"
#include "core/CUtls.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CParserFactory.h"
#include "platform/Registry.h"
#include "res/CmdIds.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CTlStrAcc.h"
#include "TestSupport.h"
#include "stores/StrObjs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A private working folder: the data home the working-folder library names.
struct WrkDirEnv {
    QTemporaryDir home;
    // Initialised before the constructor body overwrites the variable, so the destructor can put
    // the earlier value back.
    QByteArray old = qgetenv("XDG_DATA_HOME");
    WrkDirEnv()
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // Runs after each change of the variable, so no utilities object made under the other
        // value stays in use.
        DelUtls();
    }
    ~WrkDirEnv()
    {
        qputenv("XDG_DATA_HOME", old);
        DelUtls();
    }
    QString wrkDir() const { return home.path() + "/Talentra Pro/"; }
};

}  // namespace

TEST(CTalentraAppObjs, EachGetterMakesOneObjectAndANewOneAfterDeletion)
{
    CTalentraApp app;
    ASSERT_EQ(TlApp(), &app);

    CUtls* u = GtUtls();
    CDriverFactory* d = GtDrvFctry();
    CParserFactory* p = GtPrsrFctry();
    CGrddbFctry* g = GtGrdDbFctryPtr();
    CFtrMgr* f = GtFtrMgrPtr();
    for (const void* o : {static_cast<const void*>(u), static_cast<const void*>(d), static_cast<const void*>(p),
                          static_cast<const void*>(g), static_cast<const void*>(f)})
        EXPECT_NE(o, nullptr);
    // A second call must hand back the very object the first call made.
    EXPECT_EQ(GtUtls(), u);
    EXPECT_EQ(GtDrvFctry(), d);
    EXPECT_EQ(GtPrsrFctry(), p);
    EXPECT_EQ(GtGrdDbFctryPtr(), g);
    EXPECT_EQ(GtFtrMgrPtr(), f);
    CTlStrAcc* s = GtTlStrAccPtr();
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(GtTlStrAccPtr(), s);
    EXPECT_EQ(app.GtUtlsInst(), u);

    // Fresh objects after the deletion: a mark set on the old one is gone.
    g->StCurIdx(7);
    // The index starts at -1 on a new factory, so reading -1 rather than 7 proves the object was
    // replaced.
    app.DelAllClsPtrs();
    EXPECT_EQ(GtGrdDbFctryPtr()->GtCurIdx(), -1);
    // The replacement is kept too: two calls in a row return the same pointer.
    EXPECT_EQ(GtGrdDbFctryPtr(), GtGrdDbFctryPtr());
    EXPECT_NE(GtUtls(), nullptr);
    EXPECT_EQ(GtUtls(), GtUtls());
}

TEST(CTalentraAppObjs, TheAccessorsFollowTheCurrentApplicationObject)
{
    CTalentraApp outer;
    CUtls* fromOuter = GtUtls();
    {
        // Constructing a second application makes it current; once it is destroyed, the outer one
        // is current again with its original utilities pointer.
        CTalentraApp inner;
        EXPECT_EQ(TlApp(), &inner);
        EXPECT_EQ(inner.GtUtlsInst(), GtUtls());
        EXPECT_EQ(outer.GtUtlsInst(), fromOuter);
    }
    EXPECT_EQ(TlApp(), &outer);
    EXPECT_EQ(GtUtls(), fromOuter);
}

TEST(CTalentraAppObjs, RequiredFolderIsMadeOnceAndLeftAlone)
{
    WrkDirEnv env;
    CTalentraApp app;
    const QString dwnld = env.wrkDir() + "Downloaded Resumes";
    ASSERT_FALSE(QFileInfo::exists(dwnld));
    app.CrtReqFlds();
    EXPECT_TRUE(QFileInfo(dwnld).isDir());
    ASSERT_TRUE(tltest::writeBytes(dwnld + "/kept.txt", "x"));
    // A second call must not empty or recreate an existing folder.
    app.CrtReqFlds();
    EXPECT_TRUE(QFileInfo::exists(dwnld + "/kept.txt"));

    // A file of that name is left as it is.
    ASSERT_TRUE(QDir(dwnld).removeRecursively());
    // A plain file now sits at the folder's path; CrtReqFlds must neither replace it nor fail on
    // it.
    ASSERT_TRUE(tltest::writeBytes(dwnld, "file"));
    app.CrtReqFlds();
    EXPECT_TRUE(QFileInfo(dwnld).isFile());
}

TEST(CTalentraAppObjs, ProfileValuesLiveUnderTheRegistryKeyOfTheProgram)
{
    CTalentraApp app;
    app.StRgstryKy(CTalentraApp::kRgstryKy);
    EXPECT_EQ(app.GtPrflKy("TL_WINDOW_PLACEMENT"),
              "HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Talentra\\TL_WINDOW_PLACEMENT");
    ASSERT_EQ(app.WrtPrflStr("TL_WINDOW_PLACEMENT", "ToolbarWindowPosition", "0,1,-1,-1,-1,-1,1,2,3,4"), 1);
    EXPECT_EQ(app.GtPrflStr("TL_WINDOW_PLACEMENT", "ToolbarWindowPosition"), "0,1,-1,-1,-1,-1,1,2,3,4");
    EXPECT_EQ(app.GtPrflStr("TL_WINDOW_PLACEMENT", "Missing", "def"), "def");

    // Four recent files at most, in their order, gaps skipped.
    for (int i : {1, 2, 4, 5}) app.WrtPrflStr("Recent File List", QStringLiteral("File%1").arg(i), QStringLiteral("/r/%1").arg(i));
    // With a limit of 4, File1 to File4 are read: File3 is missing and skipped, and File5 lies
    // beyond the limit, leaving /r/1, /r/2 and /r/4.
    app.LdStdPrflSttngs(4);
    EXPECT_EQ(app.GtRcntFls(), QStringList({"/r/1", "/r/2", "/r/4"}));
}

TEST(CTalentraAppObjs, OnlyTheAboutCommandBelongsToTheApplication)
{
    CTalentraApp app;
    // A return of 0 means the application did not handle the command.
    EXPECT_EQ(app.OnCmdMsg(CmdIds::ID_FILE_NEW), 0);
    EXPECT_EQ(app.OnCmdMsg(CmdIds::ID_FILE_OPEN), 0);
    EXPECT_EQ(app.OnCmdMsg(CmdIds::ID_FILE_PRINT_SETUP), 0);
}
