// The driver factory: choosing the driver class by extension, loading every driver of the
// program folder into the main, destination and capture-source lists, and shut-down.
#include "DrvTestKit.h"

#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CPRDDriver.h"

#include "core/CLogFile.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

using drvtest::PrgDir;

namespace {

// Records each "wait" and "delete" in order. The shut-down check clears it just before destroying
// the factory.
std::vector<QString> gEvents;

// Stands in for the page-parser and e-mail driver classes: loads unless its file name
// says "down" (a mail client that is not installed), offers itself as a capture source,
// and records when the factory waits for its thread and when it is deleted.
class CapDrv : public CDriver {
public:
    // Logs its file name when deleted, so the order in which the factory deletes drivers can be
    // checked.
    ~CapDrv() override { gEvents.push_back(QStringLiteral("delete ") + GtFlNme()); }
    int PreLoad(const QString&) override { return -1; }
    int Load(const QString&) override
    {
        // A name containing "down" fails to load, which keeps "down.epn" out of every list.
        if (GtFlNme().contains(QLatin1String("down"))) return -1;
        StLnkNme(QStringLiteral("cap ") + GtFlNme());
        return 1;
    }
    int IsSrc() override { return 0; }
    int IsDst() override { return 0; }
    // A capture source only. Because it is neither a source nor a destination, it never enters the
    // destination list.
    int IsCapSrc() override { return 1; }
    int Prpr() override { return 1; }
    int Unld() override { return 1; }
    void Wt4DrvThrd() override { gEvents.push_back(QStringLiteral("wait ") + GtFlNme()); }
};

std::unique_ptr<CDriverFactory> makeFactory()
{
    auto f = std::make_unique<CDriverFactory>();
    // Registers CapDrv as the class for the page-parser and e-mail kinds. Product drivers (.prd)
    // need no registration, since plain CDriverFactory objects load them below.
    for (int kind : {CDriver::kPpd, CDriver::kEpn}) f->StDrvCrtr(kind, [] { return std::make_unique<CapDrv>(); });
    return f;
}

QStringList names(const CDrvLst* lst)
{
    QStringList out;
    // Names come out in list order, which follows the order the drivers were loaded.
    for (int i = 0; i < lst->GtArrCnt(); ++i) out << lst->GtDrv(i)->GtFlNme();
    return out;
}

}  // namespace

// The text after the last dot is searched without regard to case for "prd", then "ppd", then
// "epn", and the first match decides. For example, "y.prdppd" contains both and gets 0, "z.ppdepn"
// gets 1, "a.b.Epn" gets 2, and "prd" with no dot gets -1.
TEST(CDriverFactory, KindByExtension)
{
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"a.prd", 0},      {"b.PPD", 1},       {"c.epn", 2},   {"x.xprd", 0},     {"y.prdppd", 0},
        {"z.ppdepn", 1},   {"d.exe", -1},      {"e.dll", -1},  {"readme.txt", -1}, {"prd", -1},
        {"prd.txt", -1},   {"a.b.Epn", 2},     {".prd", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDriverFactory::GtDrvKnd(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(CDriverFactory, CreatesOneDriverPerKindForExistingFilesOnly)
{
    PrgDir dir;
    const auto f = makeFactory();
    // Only these files exist. "missing.prd" is never created, so asking for it must give null even
    // though its extension is valid.
    for (const char* n : {"a.prd", "b.PPD", "c.epn", "x.xprd", "y.prdppd", "d.exe", "readme.txt"}) dir.addFile(QString::fromLatin1(n));

    const struct {
        const char* name;
        int kind;
    } cases[] = {{"a.prd", 0}, {"b.PPD", 1}, {"c.epn", 2}, {"x.xprd", 0}, {"y.prdppd", 0}, {"d.exe", -1}, {"readme.txt", -1}};
    for (const auto& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name));
        const std::unique_ptr<CDriver> drv = f->CrtDrvFrFl(path);
        if (c.kind < 0) {
            EXPECT_EQ(drv, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(drv, nullptr) << c.name;
        EXPECT_EQ(drv->GtKnd(), c.kind) << c.name;
        // The driver keeps the full path it was created from.
        EXPECT_EQ(drv->GtPth(), path);
    }
    EXPECT_EQ(f->CrtDrvFrFl(QString()), nullptr);
    EXPECT_EQ(f->CrtDrvFrFl(dir.file(QStringLiteral("missing.prd"))), nullptr);
    // Without a page-parser class registered, a page parser gets no object.
    EXPECT_EQ(CDriverFactory().CrtDrvFrFl(dir.file(QStringLiteral("b.PPD"))), nullptr);
}

TEST(CDriverFactory, LoadsTheProgramFolderIntoItsLists)
{
    PrgDir dir;
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("first.prd"),
               {QStringLiteral("IsDestination=0"), QStringLiteral("LinkName=First")});
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("second.prd"), {QStringLiteral("LinkName=Second")});
    dir.addFile(QStringLiteral("b.PPD"));
    dir.addFile(QStringLiteral("c.epn"));
    dir.addFile(QStringLiteral("down.epn"));
    dir.addFile(QStringLiteral("bad.prd"), "not a library");
    dir.addFile(QStringLiteral("d.exe"));
    dir.addFile(QStringLiteral("e.dll"));
    dir.addFile(QStringLiteral("readme.txt"));

    const auto f = makeFactory();
    // Five drivers load: first, second, b.PPD, c.epn and bad.prd. down.epn fails in Load, and the
    // .exe, .dll and .txt files have no kind.
    EXPECT_EQ(f->LdDrvs(QStringLiteral("Talentra Pro v5.0")), 5);

    CDrvLst* mn = f->GtMnLst();
    QStringList all = names(mn);
    QStringList sorted = all;
    // Sorted before comparing, because the main list follows load order, which this code does not
    // fix.
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("b.PPD"), QStringLiteral("bad.prd"), QStringLiteral("c.epn"),
                                   QStringLiteral("first.prd"), QStringLiteral("second.prd")}));
    for (int i = 0; i < mn->GtArrCnt(); ++i) {
        CDriver* d = mn->GtDrv(i);
        EXPECT_EQ(d->GtPth(), dir.file(d->GtFlNme()));
        // Every loaded driver has been given the calling application name.
        EXPECT_EQ(d->GtClngAppNme(), QStringLiteral("Talentra Pro v5.0"));
    }

    // Only the second product driver answers IsDestination: it is destination 0.
    CDrvLst* dst = f->GtDstLst();
    ASSERT_EQ(dst->GtArrCnt(), 1);
    EXPECT_EQ(CDriverFactory::GtDrv(dst, 0)->GtLnkNme(), QStringLiteral("Second"));
    EXPECT_EQ(CDriverFactory::GtDrv(dst, 0)->GtKnd(), CDriver::kPrd);

    // Capture sources keep the main list's order; the uninstalled mail client is nowhere.
    CDrvLst* cap = f->GtCapSrcLst();
    QStringList capExpected;
    for (const QString& n : all)
        if (n == QLatin1String("b.PPD") || n == QLatin1String("c.epn")) capExpected << n;
    EXPECT_EQ(names(cap), capExpected);
    // Finds where b.PPD sits in the capture list from its position in the main list, then checks
    // that it kept the page-parser kind.
    EXPECT_EQ(cap->GtDrv(all.indexOf(QStringLiteral("b.PPD")) < all.indexOf(QStringLiteral("c.epn")) ? 0 : 1)->GtKnd(),
              CDriver::kPpd);

    // A file that is no library stays only in the main list, with no name.
    CDriver* bad = mn->GtDrv(static_cast<int>(all.indexOf(QStringLiteral("bad.prd"))));
    EXPECT_TRUE(bad->GtLnkNme().isEmpty());
    EXPECT_EQ(bad->IsDst(), 0);

    // GtDrv answers null for index -1, for an index equal to the count, and for a null list.
    for (const CDrvLst* l : {static_cast<const CDrvLst*>(mn), static_cast<const CDrvLst*>(dst), static_cast<const CDrvLst*>(cap)}) {
        EXPECT_EQ(CDriverFactory::GtDrv(l, -1), nullptr);
        EXPECT_EQ(CDriverFactory::GtDrv(l, l->GtArrCnt()), nullptr);
    }
    EXPECT_EQ(CDriverFactory::GtDrv(nullptr, 0), nullptr);
}

TEST(CDriverFactory, LoadsOnlyDriversNobodyElseCouldHavePlaced)
{
    PrgDir dir;
    QTemporaryDir logDir;
    // Sends the log to a temporary file so the refusal lines can be counted afterwards.
    StLgFlPth(logDir.filePath(QStringLiteral("Talentra.log")));
    const QString mod = QDir(tltest::testBinDir()).filePath(QStringLiteral("tlprd_full.prd"));
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("good.prd"));
    // A versioned name that links to a driver of the same folder is fine.
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("good.prd")), dir.file(QStringLiteral("alias.prd"))));
    ASSERT_TRUE(QFile::link(mod, dir.file(QStringLiteral("outside.prd"))));
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("world.prd"));
    QFile::setPermissions(dir.file(QStringLiteral("world.prd")), QFile::permissions(dir.file(QStringLiteral("world.prd"))) | QFile::WriteOther);
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("group.prd"));
    QFile::setPermissions(dir.file(QStringLiteral("group.prd")), QFile::permissions(dir.file(QStringLiteral("group.prd"))) | QFile::WriteGroup);
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("Contacts.prd~"));
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral(".hidden.prd"));
    QStringList refused = {QStringLiteral("outside.prd"), QStringLiteral("world.prd"), QStringLiteral("group.prd"),
                           QStringLiteral("Contacts.prd~"), QStringLiteral(".hidden.prd")};
    // Only root can hand a file to another user; elsewhere that row is left out.
    const QString foreign = dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("foreign.prd"));
    // chown to id 4242 works only with root rights. If it fails, or the current user already is
    // 4242, the file is removed so that it neither loads nor adds a refusal.
    if (::chown(QFile::encodeName(foreign).constData(), 4242, 4242) == 0 && ::getuid() != 4242)
        refused << QStringLiteral("foreign.prd");
    else
        QFile::remove(foreign);

    {
        CDriverFactory f;
        // Only good.prd and its alias load. Each refused file is neither counted nor placed in the
        // main list.
        EXPECT_EQ(f.LdDrvs(QStringLiteral("Talentra Pro v5.0")), 2);
        QStringList loaded = names(f.GtMnLst());
        loaded.sort();
        EXPECT_EQ(loaded, (QStringList{QStringLiteral("alias.prd"), QStringLiteral("good.prd")}));
    }
    // An empty driver log means the refused file's code never ran.
    for (const QString& n : refused) EXPECT_TRUE(dir.log(n).isEmpty()) << qPrintable(n) << " ran";
    const QString logPath = logDir.filePath(QStringLiteral("Talentra.log"));
    QString log = QString::fromLatin1(tltest::readBytes(logPath));
    for (const QString& n : refused)
        EXPECT_EQ(log.count(QStringLiteral(" -- LdDrvs -- Driver Refused -- ") + n + QStringLiteral(" -- ")), 1) << qPrintable(n);
    // Exactly one refusal line for each refused name, and no refusal lines beyond them.
    EXPECT_EQ(log.count(QStringLiteral(" -- LdDrvs -- Driver Refused -- ")), refused.size()) << qPrintable(log);

    // A program folder others may write is no place to take code from.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::WriteOther);
    {
        CDriverFactory f;
        EXPECT_EQ(f.LdDrvs(QStringLiteral("Talentra Pro v5.0")), 0);
    }
    // Puts the folder back to owner-only permissions.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DelLgPtr();
    log = QString::fromLatin1(tltest::readBytes(logPath));
    // The folder refusal is logged once, naming good.prd.
    EXPECT_EQ(log.count(QStringLiteral(" -- good.prd -- program folder writable by other users")), 1) << qPrintable(log);
}

TEST(CDriverFactory, ListsExistEmptyBeforeLoading)
{
    CDriverFactory f;
    ASSERT_NE(f.GtDstLst(), nullptr);
    ASSERT_NE(f.GtCapSrcLst(), nullptr);
    // The destination list is one object that exists before any load, so repeated calls return the
    // same pointer.
    EXPECT_EQ(f.GtDstLst(), f.GtDstLst());
    EXPECT_EQ(f.GtDstLst()->GtArrCnt(), 0);
    EXPECT_EQ(f.GtCapSrcLst()->GtArrCnt(), 0);
}

TEST(CDriverFactory, ShutDownWaitsForDriverThreadsThenDeletesInListOrder)
{
    PrgDir dir;
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("p.prd"));
    dir.addFile(QStringLiteral("b.ppd"));
    dir.addFile(QStringLiteral("c.epn"));
    auto f = makeFactory();
    ASSERT_EQ(f->LdDrvs(QStringLiteral("Talentra Pro v5.0")), 3);
    QStringList capOrder;
    for (const QString& n : names(f->GtMnLst()))
        if (n != QLatin1String("p.prd")) capOrder << n;

    gEvents.clear();
    f.reset();
    // Destroying the factory first waits on each capture driver's thread in main-list order, then
    // deletes them in that same order. The product driver's own log ends with "unload".
    const std::vector<QString> expected = {QStringLiteral("wait ") + capOrder[0], QStringLiteral("wait ") + capOrder[1],
                                           QStringLiteral("delete ") + capOrder[0], QStringLiteral("delete ") + capOrder[1]};
    EXPECT_EQ(gEvents, expected);
    EXPECT_EQ(dir.log(QStringLiteral("p.prd")).last(), QStringLiteral("unload"));
}

TEST(CDriverFactory, IconsComeFromTheImageBesideTheDriver)
{
    PrgDir dir;
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("icon.prd"));
    dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("plain.prd"));
    QImage img(48, 48, QImage::Format_ARGB32);
    img.fill(QColor(10, 120, 200));
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("icon.prd.png"))));

    CDriverFactory f;
    ASSERT_EQ(f.LdDrvs(QStringLiteral("Talentra Pro v5.0")), 2);
    for (int i = 0; i < 2; ++i) {
        CDriver* d = f.GtMnLst()->GtDrv(i);
        if (d->GtFlNme() == QLatin1String("icon.prd")) {
            // The 48 by 48 "icon.prd.png" beside the driver becomes a 32 by 32 large icon and a 16
            // by 16 small icon, and the fill colour survives the scaling.
            EXPECT_EQ(d->GtLrgIcn().size(), QSize(32, 32));
            EXPECT_EQ(d->GtSmlIcn().size(), QSize(16, 16));
            EXPECT_EQ(d->GtSmlIcn().pixelColor(8, 8), QColor(10, 120, 200));
        } else {
            EXPECT_TRUE(d->GtLrgIcn().isNull());
            EXPECT_TRUE(d->GtSmlIcn().isNull());
        }
    }
}

TEST(CDriverFactory, CallingApplicationNameClearsThePreparedFlagOnlyWhenItChanges)
{
    CPRDDriver d;
    d.StClngAppNme(QStringLiteral("Talentra Pro v5.0"));
    d.StPrprd(1);
    // The name comparison ignores case. The prepared flag stays 1, and the stored name keeps its
    // first spelling.
    d.StClngAppNme(QStringLiteral("TALENTRA PRO V5.0"));
    EXPECT_EQ(d.GtPrprd(), 1);
    EXPECT_EQ(d.GtClngAppNme(), QStringLiteral("Talentra Pro v5.0"));
    // A different name clears the prepared flag and replaces the stored name.
    d.StClngAppNme(QStringLiteral("Other"));
    EXPECT_EQ(d.GtPrprd(), 0);
    EXPECT_EQ(d.GtClngAppNme(), QStringLiteral("Other"));

    d.StKnd(2);
    d.StKnd(3);
    d.StKnd(-1);
    // Once the kind is 2, setting 3 or -1 leaves it at 2.
    EXPECT_EQ(d.GtKnd(), 2);
}

TEST(CDriverFactory, ApplicationFactoryIsMadeOnceUntilDeleted)
{
    CDriverFactory* a = GtDrvFctry();
    EXPECT_EQ(GtDrvFctry(), a);
    // After DelDrvFctry, the next GtDrvFctry makes a new factory. The last DelDrvFctry leaves none
    // behind for later tests.
    DelDrvFctry();
    EXPECT_NE(GtDrvFctry(), nullptr);
    DelDrvFctry();
}

TEST(CDriverFactory, DriverGlobals)
{
    QObject wnd;
    StDrvTrgtWnd(&wnd);
    StDrvStsWnd(&wnd);
    EXPECT_EQ(GtDrvTrgtWnd(), &wnd);
    EXPECT_EQ(GtDrvStsWnd(), &wnd);
    StDrvTrgtWnd(nullptr);
    StDrvStsWnd(nullptr);
    StDrvAbrtFlg(1);
    EXPECT_EQ(GtDrvAbrtFlg(), 1);
    // Every new driver starts with the abort flag cleared.
    CPRDDriver d;
    // Building a CPRDDriver resets the global abort flag from 1 to 0.
    EXPECT_EQ(GtDrvAbrtFlg(), 0);
}
