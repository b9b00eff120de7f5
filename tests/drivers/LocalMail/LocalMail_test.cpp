/*
 * Runs the LocalMail capture driver end to end against Maildir and mbox fixtures. Each test writes
 * the driver's settings file, and optionally a selection file, into the driver's data folder. It
 * then starts a run through CEPNDriver, and MnWnd, which the fixture points the driver windows at,
 * turns each delivered e-mail into queue records. run() waits for the end marker and drains the
 * queue into Rec values. The last tests load the driver through CDriverFactory or ask it directly
 * whether a folder is set.
 */
#include "../../core/plugins/DrvTestKit.h"
#include "TestSupport.h"
#include "core/CMailHdr.h"
#include "core/GlblSt.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CEPNDll.h"
#include "core/plugins/CEPNDriver.h"
#include "core/plugins/CEmlHldr.h"
#include "platform/IniFile.h"
#include "platform/WinMsg.h"
#include "processing/CQueueMgr.h"
#include "processing/CQueueRec.h"
#include "res/MsgIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// SetUp deletes this folder, so each test starts without an ini file, a selection file or saved
// attachments.
QString ownDir() { return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("LocalMail")); }

void setFolder(const QString& folder, const QString& selection = {})
{
    QDir().mkpath(ownDir());
    // Writes Folder into section LocalMail of LocalMail.ini. The selection file is written only
    // when a selection is given.
    IniFile ini(QDir(ownDir()).filePath(QStringLiteral("LocalMail.ini")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("LocalMail"), QStringLiteral("Folder"), folder));
    if (!selection.isEmpty()) {
        const QString sel = QDir(ownDir()).filePath(QStringLiteral("Selection.txt"));
        tltest::writeBytes(sel, selection.toUtf8());
    }
}

// The main window as the e-mail road needs it: opens the run, and turns each delivered e-mail
// into queue records on the worker's queue, one per attachment or else one for the body.
class MnWnd : public QObject {
public:
    explicit MnWnd(CQueueMgr& q) : m_q(q) {}
    int returned = 0;
    int ended = 0;
    int stopAfter = -1;  // press Stop once this many e-mails were taken
    int taken = 0;
    QStringList statuses;

    // Events that are not WinMsg events go on to QObject; every WinMsg event is reported as
    // handled.
    bool event(QEvent* ev) override
    {
        if (ev->type() != WinMsgEvent::eventType()) return QObject::event(ev);
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_TL_GRBSTRT) GlblSt::GrbBsyFlg = 1;
        if (m->msg() == MsgIds::WM_TL_DRVDN) ++returned;
        // The status text arrives as a pointer to a QString in lParam.
        if (m->msg() == MsgIds::WM_TL_EPNSTS) statuses << *reinterpret_cast<const QString*>(m->lParam());
        if (m->msg() == MsgIds::WM_TL_EPNEML) {
            // A message with lParam 0 marks the run's end. It still goes to PrcEmlMsg, and the
            // result is set either way.
            if (!m->lParam()) ++ended;
            m->setResult(PrcEmlMsg(m->lParam(), [this](const QString& hdr, const QString& body, const QStringList& atts) {
                const CMailHdr h(hdr);
                // Every record carries the e-mail's subject, sender and message id, and the body
                // goes into each one, so an e-mail with three attachments yields three records
                // with the same body.
                auto add = [&](const QString& path, const QString& text) {
                    CQueueRec r;
                    r.StFld(CQueueRec::kFlPth, path);
                    r.StFld(CQueueRec::kSrcKnd, QStringLiteral("1"));
                    r.StFld(49, text);
                    r.StFld(55, h.GtSbj());
                    r.StFld(58, h.GtFrm());
                    r.StFld(60, h.GtMsgId());
                    m_q.Add(r);
                };
                for (const QString& a : atts) add(a, body);
                if (atts.isEmpty()) add(QString(), body);
                // Sets the abort flag from inside the callback while the stopAfter-th e-mail is
                // handed over. The default -1 never matches, because taken is at least 1 here.
                if (++taken == stopAfter) StDrvAbrtFlg(1);
                return 1;
            }));
        }
        return true;
    }

private:
    CQueueMgr& m_q;
};

// The field order matches how run() reads records back: path, body, subject, sender, message id.
struct Rec {
    QString path, body, subject, from, id;
};

class LocalMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Global state is reset before and after each test, so a flag such as DrvRunDnFlg left by
        // one run cannot end the next run's wait early.
        GlblSt::Rst();
        StDrvAbrtFlg(0);
        QDir(ownDir()).removeRecursively();
        // The window exists before the driver windows point at it, and TearDown clears those
        // pointers before the fixture destroys it.
        wnd = std::make_unique<MnWnd>(queue);
        StDrvTrgtWnd(wnd.get());
        StDrvStsWnd(wnd.get());
    }
    void TearDown() override
    {
        StDrvTrgtWnd(nullptr);
        StDrvStsWnd(nullptr);
        StDrvAbrtFlg(0);
        GlblSt::Rst();
    }

    // One run of the sample driver, as the program starts it; the records it queued.
    std::vector<Rec> run(int folderItem)
    {
        CEPNDriver d([this] { return static_cast<QObject*>(wnd.get()); });
        d.StPth(QDir(tltest::programDir()).filePath(QStringLiteral("LocalMail.epn")));
        // LdSeq gets the program's name and version text and must answer 1.
        EXPECT_EQ(d.LdSeq(QStringLiteral("Talentra Pro v5.0")), 1);
        EXPECT_EQ(d.GtLnkNme(), QStringLiteral("Local Mail"));
        // Set before starting. 1 fetches the whole folder and 0 only the messages the selection
        // file lists, as the tests below expect.
        GlblSt::EmlFldrItmFlg = folderItem;
        EXPECT_EQ(d.StrtPrcEmls(), 1);
        // Waits up to 60 s for both the empty end message and the run-done flag. Exactly one end
        // message and one done notice must have arrived by then.
        EXPECT_TRUE(drvtest::waitFor([&] { return wnd->ended != 0 && GlblSt::DrvRunDnFlg != 0; }, 60000));
        EXPECT_EQ(wnd->ended, 1);
        EXPECT_EQ(wnd->returned, 1);
        // The driver's previous thread is waited for before the queue is drained. Pop answers 1
        // while records remain.
        d.Wt4PrvThr2Cls();
        std::vector<Rec> out;
        CQueueRec r;
        while (queue.GtInQ().Pop(r) == 1)
            out.push_back({r.GtFld(CQueueRec::kFlPth), r.GtFld(49), r.GtFld(55), r.GtFld(58), r.GtFld(60)});
        return out;
    }

    CQueueMgr queue;
    std::unique_ptr<MnWnd> wnd;
};

// The Maildir fixture yields a plain e-mail, one with three attachments and an HTML one, and the
// records follow that order.
TEST_F(LocalMail, AWholeMaildirBecomesOneRecordPerAttachmentOrElseOneForTheBody)
{
    setFolder(tltest::fixture(QStringLiteral("mail/Maildir")));
    const std::vector<Rec> recs = run(1);
    ASSERT_EQ(recs.size(), 5u);

    // Each SCOPED_TRACE stays in force to the end of the test, so later failures show every label
    // given so far.
    SCOPED_TRACE("quoted-printable Latin-1 body with a soft line break, encoded subject");
    EXPECT_EQ(recs[0].path, QString());
    EXPECT_EQ(recs[0].body, QStringLiteral("Dear recruiter, \nI managed a caf\u00e9 for five years, and this long line is broken softly.\n"));
    EXPECT_EQ(recs[0].subject, QStringLiteral("Caf\u00e9 manager"));
    EXPECT_EQ(recs[0].from, QStringLiteral("Ann Baker <ann@example.org>"));
    EXPECT_EQ(recs[0].id, QStringLiteral("<one@example.org>"));

    SCOPED_TRACE("multipart with a base64 UTF-8 body and three attachments");
    const QString attDir = QDir(ownDir()).filePath(QStringLiteral("Attachments"));
    const QStringList names{QStringLiteral("resume.txt"), QStringLiteral("cv final.pdf"), QStringLiteral("evil.doc")};
    for (int i = 0; i < 3; ++i) {
        const Rec& r = recs[std::size_t(1 + i)];
        EXPECT_EQ(QFileInfo(r.path).fileName(), names[i]);
        // Saved inside the driver's own folder, whatever name the sender gave.
        EXPECT_TRUE(QFileInfo(r.path).absoluteFilePath().startsWith(attDir + QLatin1Char('/'))) << r.path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(r.path));
        // Outside Windows-1252 becomes "?"; the euro sign is in it.
        EXPECT_EQ(r.body, QStringLiteral("Price 5 \u20ac ? ok\r\nSee my r\u00e9sum\u00e9.\r\n"));
        EXPECT_EQ(r.subject, QStringLiteral("Application"));
    }
    // Only the first and third attachments are compared byte for byte, and both keep their CR LF
    // line ends.
    EXPECT_EQ(tltest::readBytes(recs[1].path), QByteArray("John Smith\r\nSoftware Engineer\r\njohn@example.net\r\n"));
    EXPECT_EQ(tltest::readBytes(recs[3].path), QByteArray("Not a real doc\r\n"));

    SCOPED_TRACE("HTML body in Windows-1252, encoded sender name, from new/");
    EXPECT_EQ(recs[4].body, QStringLiteral("<html><body>Zo\u00eb Lee, designer</body></html>\n"));
    EXPECT_EQ(recs[4].from, QStringLiteral("Zo\u00eb Lee <zoe@example.com>"));
    EXPECT_FALSE(wnd->statuses.isEmpty());
}

// A local window replaces the target window to capture the raw headers, while the fixture window
// still receives the run's done notice.
TEST_F(LocalMail, HeadersReachTheProgramWithCrLfLineEnds)
{
    setFolder(tltest::fixture(QStringLiteral("mail/Maildir")));
    QStringList hdrs;
    // Look at the raw header through a data window of its own.
    class HdrWnd : public QObject {
    public:
        QStringList* out;
        bool event(QEvent* ev) override
        {
            if (ev->type() != WinMsgEvent::eventType()) return QObject::event(ev);
            auto* m = static_cast<WinMsgEvent*>(ev);
            if (m->msg() == MsgIds::WM_TL_EPNEML)
                PrcEmlMsg(m->lParam(), [this](const QString& h, const QString&, const QStringList&) {
                    *out << h;
                    return 1;
                });
            return true;
        }
    } hw;
    hw.out = &hdrs;
    StDrvTrgtWnd(&hw);
    CEPNDriver d([this] { return static_cast<QObject*>(wnd.get()); });
    d.StPth(QDir(tltest::programDir()).filePath(QStringLiteral("LocalMail.epn")));
    ASSERT_EQ(d.LdSeq(QStringLiteral("Talentra Pro v5.0")), 1);
    GlblSt::EmlFldrItmFlg = 1;
    ASSERT_EQ(d.StrtPrcEmls(), 1);
    // Waits on the done count, because the end marker now goes to the local window.
    EXPECT_TRUE(drvtest::waitFor([&] { return wnd->returned != 0 && GlblSt::DrvRunDnFlg != 0; }, 60000));
    d.Wt4PrvThr2Cls();
    // One header per e-mail in the fixture.
    ASSERT_EQ(hdrs.size(), 3);
    for (const QString& h : hdrs) {
        EXPECT_TRUE(h.endsWith(QStringLiteral("\r\n")));
        // Every LF must follow a CR, and there must be no blank line, so the header ends before
        // the separating empty line.
        EXPECT_EQ(h.count(QLatin1Char('\n')), h.count(QStringLiteral("\r\n")));
        EXPECT_FALSE(h.contains(QStringLiteral("\r\n\r\n")));
    }
}

TEST_F(LocalMail, ModeZeroHandsOverOnlyTheMessagesOfTheSelectionFile)
{
    // One selection line names a message file and the other gives a Message-ID; the two records
    // show that either way selects a message.
    setFolder(tltest::fixture(QStringLiteral("mail/Maildir")), QStringLiteral("1700000003.M3P1.host\n<one@example.org>\n"));
    const std::vector<Rec> recs = run(0);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].id, QStringLiteral("<one@example.org>"));
    EXPECT_EQ(recs[1].id, QStringLiteral("<three@example.com>"));
}

TEST_F(LocalMail, AnMboxFileIsSplitAtItsFromLinesAndUnquoted)
{
    setFolder(tltest::fixture(QStringLiteral("mail/local.mbox")));
    const std::vector<Rec> recs = run(1);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].subject, QStringLiteral("First"));
    // Only the start of the first body is checked, and it keeps the body's "From" lines as text.
    EXPECT_TRUE(recs[0].body.startsWith(QStringLiteral("Line one\nFrom the start of a line\n>From quoted twice\n")))
        << recs[0].body.toStdString();
    EXPECT_EQ(recs[1].subject, QStringLiteral("Second"));
    EXPECT_EQ(recs[1].body, QStringLiteral("Second body\n"));
}

TEST_F(LocalMail, SameNamedAndOverLongAttachmentsEachBecomeARecord)
{
    QTemporaryDir md;
    QDir().mkpath(md.filePath(QStringLiteral("cur")));
    // A name of 300 bytes in UTF-8 (150 characters), sent in RFC 2231 form.
    const QByteArray longName = QByteArray("%C3%A9").repeated(148) + ".pdf";
    const QByteArray att = "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; ";
    // A minimal Maildir: one message in cur/ with three base64 attachments, two of whose names
    // differ only in letter case.
    tltest::writeBytes(md.filePath(QStringLiteral("cur/1.x:2,S")),
                       "From: a@example.org\r\nMessage-ID: <a@x>\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                       "--b\r\n" + att + "filename=\"cv.pdf\"\r\n\r\nb25l\r\n"
                       "--b\r\n" + att + "filename=\"CV.pdf\"\r\n\r\ndHdv\r\n"
                       "--b\r\n" + att + "filename*=utf-8''" + longName + "\r\n\r\ndGhyZWU=\r\n--b--\r\n");
    setFolder(md.path());
    const std::vector<Rec> recs = run(1);
    ASSERT_EQ(recs.size(), 3u);
    QSet<QString> paths;
    for (const Rec& r : recs) paths.insert(r.path);
    // Three distinct paths show that neither the case-only difference nor the long name made one
    // saved file overwrite another.
    EXPECT_EQ(paths.size(), 3);
    // Records follow attachment order, and the saved files are expected to read back as "one",
    // "two" and "three".
    EXPECT_EQ(tltest::readBytes(recs[0].path), QByteArray("one"));
    EXPECT_EQ(tltest::readBytes(recs[1].path), QByteArray("two"));
    EXPECT_EQ(tltest::readBytes(recs[2].path), QByteArray("three"));
    EXPECT_TRUE(recs[2].path.endsWith(QStringLiteral(".pdf")));
    // The long name keeps its decoded é characters at the front.
    EXPECT_TRUE(QFileInfo(recs[2].path).fileName().startsWith(QChar(0xE9)));
}

TEST_F(LocalMail, StopEndsTheFetchAtTheNextEMail)
{
    setFolder(tltest::fixture(QStringLiteral("mail/Maildir")));
    // Stop is pressed while the first e-mail is handed over, so that e-mail's one record is kept
    // and no further e-mail is taken.
    wnd->stopAfter = 1;
    const std::vector<Rec> recs = run(1);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(wnd->taken, 1);
}

TEST_F(LocalMail, IsOfferedAsACaptureSourceWhileAFileThatIsNoDriverIsDropped)
{
    // A temporary program folder means the factory sees only the two files placed in it.
    drvtest::PrgDir prg;
    ASSERT_TRUE(QFile::copy(QDir(tltest::programDir()).filePath(QStringLiteral("LocalMail.epn")), prg.file(QStringLiteral("LocalMail.epn"))));
    // A file with the driver extension that is not a library must not make the load fail.
    prg.addFile(QStringLiteral("broken.epn"), "not a library");
    CDriverFactory f;
    f.StDrvCrtr(CDriver::kEpn, [] { return std::make_unique<CEPNDriver>(); });
    // Only the EPN creator is registered.
    EXPECT_EQ(f.LdDrvs(QStringLiteral("Talentra Pro v5.0")), 1);
    ASSERT_EQ(f.GtCapSrcLst()->GtArrCnt(), 1);
    EXPECT_EQ(CDriverFactory::GtDrv(f.GtCapSrcLst(), 0)->GtLnkNme(), QStringLiteral("Local Mail"));
    EXPECT_EQ(CDriverFactory::GtDrv(f.GtCapSrcLst(), 0)->GtKnd(), CDriver::kEpn);
    // The capture driver must not also appear as a destination.
    EXPECT_EQ(f.GtDstLst()->GtArrCnt(), 0);
}

TEST_F(LocalMail, WithoutAChosenFolderTheClientCountsAsNotRunning)
{
    // SetUp removed the driver's folder, so the first query runs without any settings file.
    CEPNDriver d([this] { return static_cast<QObject*>(wnd.get()); });
    d.StPth(QDir(tltest::programDir()).filePath(QStringLiteral("LocalMail.epn")));
    ASSERT_EQ(d.LdSeq(QStringLiteral("Talentra Pro v5.0")), 1);
    EXPECT_EQ(d.GtEPNDll()->nvEPNIsAppActive(0), 0);
    setFolder(QDir(ownDir()).filePath(QStringLiteral("missing")));
    // A folder that is set but missing also answers 0. Once the fixture folder is set, the same
    // loaded driver answers 1 without being reloaded.
    EXPECT_EQ(d.GtEPNDll()->nvEPNIsAppActive(0), 0);
    setFolder(tltest::fixture(QStringLiteral("mail/Maildir")));
    EXPECT_EQ(d.GtEPNDll()->nvEPNIsAppActive(0), 1);
}

}  // namespace
