// Destination product drivers: what the program asks at load, the information bits, the
// preparing per calling-application name, the record transfer and its answers, the end of a
// transfer, the check of the destination application, unloading, and the fixed answers of a
// library that is missing or lacks entry points.
#include "DrvTestKit.h"

#include "core/GlblSt.h"
#include "core/plugins/CPRDDll.h"
#include "core/plugins/CPRDDriver.h"
#include "core/plugins/CTrnDtaWrp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using drvtest::after;
using drvtest::PrgDir;

namespace {

// Passed to LdSeq by load(); it reappears verbatim in the logged SetQueryEx, nvCapSetActivity and
// nvSetExeInfo lines, so those expectations change with it.
const QString kApp = QStringLiteral("Talentra Pro v5.0");

// A product driver whose warning boxes are recorded instead of shown.
class TstPrd : public CPRDDriver {
public:
    // Every text ShWrnBx received, in order, so a test can check that exactly one box appeared and
    // which message it held.
    QStringList boxes;
    // GlblSt::MdlDlgOpnFlg as read at the moment of each box, kept parallel to boxes; the check
    // test expects 1 at the not-installed box, 0 at the not-running one, and 0 again after ChkApp.
    QList<int> modalFlags;

protected:
    void ShWrnBx(const QString& text) override
    {
        boxes << text;
        modalFlags << GlblSt::MdlDlgOpnFlg.load();
    }
};

// LdSeq must answer 0 even for a file that is no library, since the broken-library test loads
// through here; on any other answer the test fails, but the driver is still returned.
std::unique_ptr<TstPrd> load(const QString& path)
{
    auto d = std::make_unique<TstPrd>();
    d->StPth(path);
    d->StFlNme(QFileInfo(path).fileName());
    EXPECT_EQ(d->LdSeq(kApp), 0);
    return d;
}

// In a completed transfer the driver logs SetAllData as "2 1=Ann|2=Lee" and sends only the first
// of the two attachments.
void fill(CTrnDtaWrp& w)
{
    w.AdDtaEnt(1, QStringLiteral("Ann"));
    w.AdDtaEnt(2, QStringLiteral("Lee"));
    w.m_nAddActvty = 1;
    w.m_sNts = QStringLiteral("notes");
    w.m_aAttchs = QStringList{QStringLiteral("/cv/ann.doc"), QStringLiteral("/cv/other.doc")};
}

}  // namespace

TEST(CPRDDriver, LoadAsksIdentityCapabilitiesAndHandsOverTheProgramInformation)
{
    PrgDir dir;
    dir.addLib(QStringLiteral("qvw2k.so"));
    const QString p = dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd"),
                                 {QStringLiteral("LinkName=Acme CRM"), QStringLiteral("Capability=0x30"),
                                  QStringLiteral("CapabilityEx=7"), QStringLiteral("SupportOptions=3"),
                                  QStringLiteral("IsSource=1")});
    const auto d = load(p);
    EXPECT_EQ(d->GtLnkNme(), QStringLiteral("Acme CRM"));
    EXPECT_EQ(d->GtCap(), 0x30);
    EXPECT_EQ(d->GtCapEx(), 7);
    EXPECT_EQ(d->GtSpprtOpts(), 3);
    EXPECT_EQ(d->IsSrc(), 1);
    EXPECT_EQ(d->IsDst(), 1);
    EXPECT_EQ(d->IsCapSrc(), 0);
    EXPECT_EQ(d->GtKnd(), CDriver::kPrd);

    const QStringList log = dir.log(QStringLiteral("a.prd"));
    const QStringList expectedOrder = {QStringLiteral("GetLinkName"), QStringLiteral("GetCapability"),
                                       QStringLiteral("GetCapabilityEx"), QStringLiteral("nvGetPRDSupportOptions 0"),
                                       QStringLiteral("GetInfo 1")};
    // The five identity and capability queries come first, in exactly this order, before the
    // program information is handed over.
    EXPECT_EQ(log.mid(0, 5), expectedOrder);
    // after() keeps the log from the first matching entry on, that entry included, so three
    // entries mean nothing is asked after IsSource and IsDestination.
    const QStringList tail = after(log, QStringLiteral("nvSetExeInfo"));
    ASSERT_EQ(tail.size(), 3);
    EXPECT_EQ(tail[1], QStringLiteral("IsSource"));
    EXPECT_EQ(tail[2], QStringLiteral("IsDestination"));
    const QString prog = dir.path() + QLatin1Char('/');
    // worklen and proglen are the character counts of these two strings, trailing slash included;
    // the work folder is the data home plus the product folder written here.
    const QString work = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Talentra Pro 5.0/");
    EXPECT_EQ(tail[0], QStringLiteral("nvSetExeInfo 0 exe=%1|prod=Talentra Pro v5.0|ver=5.0|res=|v1=0|v2=0|worklen=%2|proglen=%3|work=%4|prog=%5")
                           .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                           .arg(work.size())
                           .arg(prog.size())
                           .arg(work, prog));
}

TEST(CPRDDriver, FoldersLongerThanTheInformationFieldsAreCut)
{
    // A program folder of more than 300 characters; pointing the data home at it makes the work
    // path longer still, so both exceed the 259 characters the fields hold.
    PrgDir dir(QString(150, QLatin1Char('d')) + QLatin1Char('/') + QString(150, QLatin1Char('e')));
    dir.addLib(QStringLiteral("qvw2k.so"));
    // A data folder as long as the program folder.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd")));
    // Restored at once, because nvSetExeInfo is sent inside LdSeq and the first test builds its
    // expected work folder from XDG_DATA_HOME.
    qputenv("XDG_DATA_HOME", savedData);
    const QString line = after(dir.log(QStringLiteral("a.prd")), QStringLiteral("nvSetExeInfo")).value(0);
    // Both lengths report 259, and the program path keeps its first 259 characters, losing the
    // trailing slash.
    EXPECT_TRUE(line.contains(QStringLiteral("|worklen=259|proglen=259|"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("|prog=") + (dir.path() + QLatin1Char('/')).left(259))) << line.toStdString();
}

TEST(CPRDDriver, InformationBitsFollowTheFirstTypeAnswered)
{
    const struct {
        int type;
        int bits;
    } cases[] = {{1, 0x10}, {2, 0x20}, {3, 0x40}, {4, 0x100}, {5, 0x80}, {0, 0}};
    PrgDir dir;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("info%1.prd").arg(c.type);
        const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), name, {QStringLiteral("Info=%1").arg(c.type)}));
        EXPECT_EQ(d->GtInfBits(), c.bits) << c.type;
        EXPECT_EQ(d->GtInfTxt(), c.type ? QStringLiteral("info %1").arg(c.type) : QString()) << c.type;
        // The types are asked in order and asking stops at the first answer.
        const int asked = c.type ? c.type : 5;
        EXPECT_EQ(dir.log(name).filter(QStringLiteral("GetInfo")).size(), asked) << c.type;
    }
}

TEST(CPRDDriver, BuffersFilledToTheirEndAreTerminated)
{
    PrgDir dir;
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd"),
                                   {QStringLiteral("Overfill=1"), QStringLiteral("Info=2")}));
    // Overfill makes the library fill each buffer up to its last byte, and that byte ends up NUL,
    // so 259 characters remain here and 15 of a 16-byte buffer below.
    EXPECT_EQ(d->GtLnkNme(), QString(259, QLatin1Char('X')));
    EXPECT_EQ(d->GtInfTxt(), QString(259, QLatin1Char('X')));
    std::array<char, 16> buf{};
    d->GtDta(1, buf.data(), static_cast<int>(buf.size()));
    EXPECT_EQ(std::strlen(buf.data()), 15u);
    // Zeroed so that the next check proves getTagDetails, called on the CPRDDll itself, wrote and
    // terminated the text rather than leaving GtDta's.
    buf.fill('\0');
    d->GtPRDDll()->getTagDetails(200, buf.data(), static_cast<int>(buf.size()));
    EXPECT_EQ(std::strlen(buf.data()), 15u);
}

TEST(CPRDDriver, PreparesOncePerCallingApplicationName)
{
    PrgDir dir;
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd")));
    for (int i = 0; i < 2; ++i) {
        CTrnDtaWrp w;
        fill(w);
        EXPECT_EQ(d->TrnRec(&w), 1);
    }
    EXPECT_EQ(dir.log(QStringLiteral("a.prd")).filter(QStringLiteral("SetQueryEx")),
              QStringList{QStringLiteral("SetQueryEx Talentra Pro v5.0 0")});

    // A new name makes the next Prpr send SetQueryEx again and its repeat does not, so the count
    // goes from 1 to 2, not 3.
    d->StClngAppNme(QStringLiteral("Other App"));
    EXPECT_EQ(d->Prpr(), 1);
    EXPECT_EQ(d->Prpr(), 1);
    EXPECT_EQ(dir.log(QStringLiteral("a.prd")).filter(QStringLiteral("SetQueryEx")).size(), 2);
    EXPECT_EQ(dir.log(QStringLiteral("a.prd")).filter(QStringLiteral("SetQueryEx")).last(),
              QStringLiteral("SetQueryEx Other App 0"));
}

TEST(CPRDDriver, TransferAnswers)
{
    // SetAllData's answer, TrnRec's answer, whether the record is completed.
    const struct {
        int setAll;
        int result;
        bool completed;
    } cases[] = {{1, 1, true}, {2, 1, true}, {-3, -3, false}, {-5, -5, false}, {0, 0, false}, {7, 7, false}};
    PrgDir dir;
    for (const auto& c : cases) {
        // Offset by 10 so every name is distinct and has no minus sign: -5 gives t5.prd, 7 gives
        // t17.prd.
        const QString name = QStringLiteral("t%1.prd").arg(c.setAll + 10);
        const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), name, {QStringLiteral("SetAllData=%1").arg(c.setAll)}));
        CTrnDtaWrp w;
        fill(w);
        EXPECT_EQ(d->TrnRec(&w), c.result) << c.setAll;
        QStringList expected = {QStringLiteral("SetQueryEx Talentra Pro v5.0 0"), QStringLiteral("CreateNewRecord"),
                                QStringLiteral("SetAllData 2 1=Ann|2=Lee")};
        if (c.completed)
            expected << QStringLiteral("nvCapSetActivity Talentra Pro v5.0 0") << QStringLiteral("SetNotes 5 notes")
                     << QStringLiteral("SetAttachment 11 /cv/ann.doc") << QStringLiteral("UpdateNewRecord");
        EXPECT_EQ(after(dir.log(name), QStringLiteral("SetQueryEx")), expected) << c.setAll;
    }
}

TEST(CPRDDriver, TransferWithoutActivityNotesOrAttachmentsSendsOnlyTheFields)
{
    PrgDir dir;
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd")));
    CTrnDtaWrp w;
    w.AdDtaEnt(39, QStringLiteral("ann@example.com"));
    w.AdDtaEnt(104, QStringLiteral("B"));
    EXPECT_EQ(d->TrnRec(&w), 1);
    // With no activity, notes or attachments the record is created, filled and updated with
    // nothing in between, and the field ids need not be small or consecutive.
    EXPECT_EQ(after(dir.log(QStringLiteral("a.prd")), QStringLiteral("CreateNewRecord")),
              (QStringList{QStringLiteral("CreateNewRecord"), QStringLiteral("SetAllData 2 39=ann@example.com|104=B"),
                           QStringLiteral("UpdateNewRecord")}));
    // A null transfer answers -2, unlike the -1 a driver with nothing loaded gives.
    EXPECT_EQ(d->TrnRec(nullptr), -2);
}

TEST(CPRDDriver, NotesAndAttachmentAloneGoToTheCurrentRecord)
{
    PrgDir dir;
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd")));
    dir.clearLog(QStringLiteral("a.prd"));
    CTrnDtaWrp w;
    fill(w);
    // Notes and the first attachment go to the current record; nothing is created or updated.
    EXPECT_EQ(d->StNtsNAttch(&w), 1);
    w.m_sNts.clear();
    w.m_aAttchs.clear();
    // With both emptied nothing is sent, yet the answer is still 1, so the log holds only the
    // first call's two entries.
    EXPECT_EQ(d->StNtsNAttch(&w), 1);
    EXPECT_EQ(dir.log(QStringLiteral("a.prd")),
              (QStringList{QStringLiteral("SetNotes 5 notes"), QStringLiteral("SetAttachment 11 /cv/ann.doc")}));
    EXPECT_EQ(d->StNtsNAttch(nullptr), -2);

    EXPECT_EQ(d->nvShSetAction(9, "Talentra Pro v5.0", 0), 1);
    EXPECT_EQ(dir.log(QStringLiteral("a.prd")).last(), QStringLiteral("nvShSetAction 9 Talentra Pro v5.0 0"));
    std::array<char, 260> buf{};
    // GtDta copies the library's text for index 6 into the caller's buffer and answers a positive
    // value.
    EXPECT_GT(d->GtDta(6, buf.data(), 260), 0);
    EXPECT_STREQ(buf.data(), "item 6");
}

TEST(CPRDDriver, EndOfTransfer)
{
    PrgDir dir;
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("a.prd")));
    dir.clearLog(QStringLiteral("a.prd"));
    EXPECT_EQ(d->EndTrn(1), 1);
    // EndTrn(1) brings the application to the front before ending; EndTrn(0) only ends.
    EXPECT_EQ(d->EndTrn(0), 1);
    EXPECT_EQ(dir.log(QStringLiteral("a.prd")),
              (QStringList{QStringLiteral("BringAppToFront"), QStringLiteral("TxEnd"), QStringLiteral("TxEnd")}));
}

TEST(CPRDDriver, CheckingTheDestinationApplication)
{
    const struct {
        const char* name;
        QStringList cfg;
        int result;
        const char* box;
        int modal;
        QStringList calls;
    } cases[] = {
        {"ok.prd", {}, 1, nullptr, 0, {QStringLiteral("IsInstalled"), QStringLiteral("IsAppActive"), QStringLiteral("Start 0")}},
        {"absent.prd", {QStringLiteral("Installed=0")}, -1, kPrdNtInstldMsg, 1, {QStringLiteral("IsInstalled")}},
        {"idle.prd", {QStringLiteral("Active=0")}, -1, kPrdNtRngMsg, 0,
         {QStringLiteral("IsInstalled"), QStringLiteral("IsAppActive"), QStringLiteral("RunApp")}},
    };
    PrgDir dir;
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), name, c.cfg));
        dir.clearLog(name);
        // Installed and active gives Start 0 and an answer of 1. Not installed stops after
        // IsInstalled with -1 and a box raised while the modal flag is set. Not active calls
        // RunApp, still answers -1, and raises the other box with the flag clear.
        EXPECT_EQ(d->ChkApp(), c.result) << c.name;
        EXPECT_EQ(dir.log(name), c.calls) << c.name;
        if (c.box) {
            EXPECT_EQ(d->boxes, QStringList{QString::fromLatin1(c.box)}) << c.name;
            EXPECT_EQ(d->modalFlags, QList<int>{c.modal}) << c.name;
        } else {
            EXPECT_TRUE(d->boxes.isEmpty()) << c.name;
        }
        EXPECT_EQ(GlblSt::MdlDlgOpnFlg.load(), 0);
    }
    EXPECT_EQ(QString::fromLatin1(kPrdNtRngMsg),
              QStringLiteral("Sorry! The destination application is currently not running.\r\nTalentra will try to launch "
                             "the application. Please transfer again."));
}

TEST(CPRDDriver, UnloadReleasesAHeldProductFirst)
{
    PrgDir dir;
    // With capability 0x20000, unloading first releases the held product; with 0x10000 it unloads
    // directly.
    for (const char* cap : {"0x20000", "0x10000"}) {
        const QString name = QStringLiteral("held%1.prd").arg(QLatin1String(cap));
        auto d = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), name, {QStringLiteral("Capability=") + QLatin1String(cap)}));
        dir.clearLog(name);
        // Resetting the pointer destroys the driver, which unloads; the cleared log holds only
        // these calls.
        d.reset();
        const QStringList expected = QLatin1String(cap) == QLatin1String("0x20000")
                                         ? QStringList{QStringLiteral("nvCapUnInitializeHeldPRD 0"), QStringLiteral("unload")}
                                         : QStringList{QStringLiteral("unload")};
        EXPECT_EQ(dir.log(name), expected) << cap;
    }
}

TEST(CPRDDriver, OlderDriversGetStartAndDoSetupInstead)
{
    PrgDir dir;
    const auto d = load(dir.addDrv(QStringLiteral("tlprd_old.prd"), QStringLiteral("old.prd")));
    dir.clearLog(QStringLiteral("old.prd"));
    // For tlprd_old, Prpr sends Start 0 where the full library gets SetQueryEx, and DoSetupEx
    // reaches DoSetup without its arguments; the full library receives both calls with their
    // arguments unchanged.
    EXPECT_EQ(d->Prpr(), 1);
    EXPECT_EQ(d->GtPRDDll()->DoSetupEx("Talentra Pro v5.0", 1), 1);
    EXPECT_EQ(dir.log(QStringLiteral("old.prd")), (QStringList{QStringLiteral("Start 0"), QStringLiteral("DoSetup")}));

    const auto full = load(dir.addDrv(QStringLiteral("tlprd_full.prd"), QStringLiteral("full.prd")));
    dir.clearLog(QStringLiteral("full.prd"));
    EXPECT_EQ(full->GtPRDDll()->DoSetupEx("Talentra Pro v5.0", 1), 1);
    EXPECT_EQ(full->GtPRDDll()->nvSetParentHwnd(77, 0), 1);
    EXPECT_EQ(dir.log(QStringLiteral("full.prd")),
              (QStringList{QStringLiteral("DoSetupEx Talentra Pro v5.0 1"), QStringLiteral("nvSetParentHwnd 77 0")}));
}

TEST(CPRDDriver, ALibraryThatCannotBeLoadedGivesTheFixedAnswers)
{
    PrgDir dir;
    for (const QByteArray& bytes : {QByteArray("not a library"), QByteArray()}) {
        const QString path = dir.addFile(QStringLiteral("broken.prd"), bytes);
        // For bytes that are no library, LdSeq still answers 0 and an unloaded CPRDDll exists, so
        // each call gives a fixed answer: -1 from ChkApp, GtDta and the three setup calls, 0 from
        // TrnRec and the two text getters, and 1 from EndTrn.
        const auto d = load(path);
        CPRDDll* dll = d->GtPRDDll();
        ASSERT_NE(dll, nullptr);
        EXPECT_FALSE(dll->IsLdd());
        EXPECT_TRUE(d->GtLnkNme().isEmpty());
        EXPECT_EQ(d->IsDst(), 0);
        EXPECT_EQ(d->GtInfBits(), 0);
        CTrnDtaWrp w;
        fill(w);
        EXPECT_EQ(d->TrnRec(&w), 0);
        // An unloaded library reads as not installed, so the not-installed box is shown.
        EXPECT_EQ(d->ChkApp(), -1);
        EXPECT_EQ(d->boxes, QStringList{QString::fromLatin1(kPrdNtInstldMsg)});
        EXPECT_EQ(d->EndTrn(1), 1);
        std::array<char, 260> buf{};
        EXPECT_EQ(d->GtDta(1, buf.data(), 260), -1);
        EXPECT_EQ(dll->DoSetupEx("x", 1), -1);
        EXPECT_EQ(dll->nvSetExeInfo(nullptr, 0), -1);
        EXPECT_EQ(dll->nvSetParentHwnd(0, 0), -1);
        EXPECT_EQ(dll->GetTemplateMenu(-1, buf.data(), 260), 0);
        EXPECT_EQ(dll->getTagDetails(1, buf.data(), 260), 0);
        QFile::remove(path);
    }
    // After unloading there is no table.
    CPRDDriver gone;
    // A driver that never loaded has no CPRDDll at all, and its answers differ from the unloaded
    // case: Unld 1, TrnRec -1, ChkApp 0 and EndTrn 0.
    EXPECT_EQ(gone.Unld(), 1);
    CTrnDtaWrp w;
    EXPECT_EQ(gone.TrnRec(&w), -1);
    EXPECT_EQ(gone.ChkApp(), 0);
    EXPECT_EQ(gone.EndTrn(1), 0);
    EXPECT_EQ(gone.StNtsNAttch(&w), -1);
    EXPECT_EQ(gone.nvShSetAction(9, "x", 0), -1);
}

TEST(CPRDDriver, TransferDataGrowsPastOneEntryPerFieldId)
{
    CTrnDtaWrp w;
    EXPECT_EQ(w.GtEnts(), nullptr);
    for (int i = 0; i < TL_PRD_MAX_FIELDS; ++i) ASSERT_EQ(w.AdDtaEnt(i, QStringLiteral("v%1").arg(i)), 1);
    // A row that names a field twice is not cut short, and the earlier entries stay valid.
    EXPECT_EQ(w.AdDtaEnt(1, QStringLiteral("more")), 1);
    // Adding never refuses; the indexes below take TL_PRD_MAX_FIELDS as 628, so the loop's last
    // entry sits at 627 and the extra one at 628.
    EXPECT_EQ(w.GtCnt(), TL_PRD_MAX_FIELDS + 1);
    EXPECT_STREQ(w.GtEnts()[0].text, "v0");
    EXPECT_STREQ(w.GtEnts()[627].text, "v627");
    EXPECT_EQ(w.GtEnts()[627].length, 4);
    EXPECT_STREQ(w.GtEnts()[628].text, "more");
    w.ClrEnts();
    EXPECT_EQ(w.GtCnt(), 0);
    // Texts go to the driver in Windows-1252.
    w.AdDtaEnt(1, QStringLiteral("Zoë €"));
    // Each of the five characters becomes one byte, the euro sign included, so the length is 5
    // where UTF-8 would need 8.
    EXPECT_EQ(w.GtEnts()[0].length, 5);
    EXPECT_EQ(QByteArray(w.GtEnts()[0].text), QByteArray("Zo\xEB \x80"));
}
