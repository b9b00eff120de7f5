// An e-mail grab through the sample mail driver as a new user meets it: the source menu's
// "Local Mail Folder", a first Grab that finds no mail folder chosen (the driver's folder
// choice opens, and the user picks the Maildir), a second Grab that reads it. The one message
// carries two resumes of one name and one whose name is 300 bytes long: three rows.
#include "E2eTest.h"
#include "ToolWndPts.h"

#include "mainwnd/CLocastraBar.h"
#include "mainwnd/CTlDlg.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <thread>

using namespace std::chrono_literals;
using e2e::kDstBox;
using e2e::kGrabBtn;
using e2e::scaled;
using e2e::waitUntil;

namespace {

constexpr QPoint kSrcBox(e2e::kBarLeft + CLocastraBar::kBxW / 2, CTlDlg::kBarY + CLocastraBar::kBxH / 2);

class MailGrab : public e2e::E2eTest {
protected:
    // A Maildir with one message: three text resumes, two named "cv.txt" (as two senders'
    // files often are) and one whose RFC 2231 name is 300 bytes of UTF-8.
    QString mailDir()
    {
        const QString md = homeDir() + QStringLiteral("/Mail");
        QDir().mkpath(md + QStringLiteral("/cur"));
        QDir().mkpath(md + QStringLiteral("/new"));
        const QStringList cvs = QDir(tltest::fixture(QStringLiteral("resumes"))).entryList({QStringLiteral("r*.txt")}, QDir::Files, QDir::Name);
        QByteArray msg = "From: Agency <jobs@example.org>\r\nTo: recruiter@example.com\r\nSubject: Three candidates\r\n"
                         "Message-ID: <three@example.org>\r\nMIME-Version: 1.0\r\n"
                         "Content-Type: multipart/mixed; boundary=\"part\"\r\n\r\n"
                         "--part\r\nContent-Type: text/plain\r\n\r\nThree resumes attached.\r\n";
        const QByteArray names[] = {"filename=\"cv.txt\"", "filename=\"cv.txt\"",
                                    "filename*=utf-8''" + QByteArray("%C3%A9").repeated(148) + ".txt"};
        for (int i = 0; i < 3; ++i)
            msg += "--part\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; " +
                   names[i] + "\r\n\r\n" +
                   tltest::readBytes(tltest::fixture(QStringLiteral("resumes/") + cvs.value(i))).toBase64() + "\r\n";
        msg += "--part--\r\n";
        tltest::writeBytes(md + QStringLiteral("/cur/1700000100.M1P1.host:2,S"), msg);
        return md;
    }

    // A Maildir of n messages, each with one text resume attached.
    QString manyMails(int n)
    {
        const QString md = homeDir() + QStringLiteral("/ManyMail");
        QDir().mkpath(md + QStringLiteral("/cur"));
        QDir().mkpath(md + QStringLiteral("/new"));
        const QDir fx(tltest::fixture(QStringLiteral("resumes")));
        const QStringList cvs = fx.entryList({QStringLiteral("r*.txt")}, QDir::Files, QDir::Name);
        for (int i = 0; i < n; ++i) {
            const QByteArray msg = "From: Agency <jobs@example.org>\r\nTo: recruiter@example.com\r\nSubject: Candidate " +
                                   QByteArray::number(i) + "\r\nMessage-ID: <c" + QByteArray::number(i) +
                                   "@example.org>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"part\"\r\n\r\n"
                                   "--part\r\nContent-Type: text/plain\r\n\r\nA resume attached.\r\n--part\r\n"
                                   "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n"
                                   "Content-Disposition: attachment; filename=\"cv.txt\"\r\n\r\n" +
                                   tltest::readBytes(fx.filePath(cvs.value(i % cvs.size()))).toBase64() + "\r\n--part--\r\n";
            tltest::writeBytes(md + QStringLiteral("/cur/17000002%1.M1P1.host:2,S").arg(i, 2, 10, QLatin1Char('0')), msg);
        }
        return md;
    }
    // A Maildir whose first message carries a resume and whose second carries large files the
    // driver takes seconds to read, hearing a Stop only once it has read them: a mail program
    // slow to answer.
    QString slowMail(int mb)
    {
        const QString md = homeDir() + QStringLiteral("/SlowMail");
        QDir().mkpath(md + QStringLiteral("/cur"));
        QDir().mkpath(md + QStringLiteral("/new"));
        const QByteArray hdr = "From: Agency <jobs@example.org>\r\nTo: recruiter@example.com\r\nMIME-Version: 1.0\r\n"
                               "Content-Type: multipart/mixed; boundary=\"part\"\r\n";
        const QByteArray cv = tltest::readBytes(tltest::fixture(QStringLiteral("resumes/r01_classic.txt")));
        tltest::writeBytes(md + QStringLiteral("/cur/1700000301.M1P1.host:2,S"),
                           "Subject: A candidate\r\nMessage-ID: <s1@example.org>\r\n" + hdr +
                               "\r\n--part\r\nContent-Type: text/plain\r\n\r\nA resume attached.\r\n--part\r\n"
                               "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n"
                               "Content-Disposition: attachment; filename=\"cv.txt\"\r\n\r\n" +
                               cv.toBase64() + "\r\n--part--\r\n");
        QByteArray big = "Subject: Scans\r\nMessage-ID: <s2@example.org>\r\n" + hdr +
                         "\r\n--part\r\nContent-Type: text/plain\r\n\r\nScans attached.\r\n";
        QByteArray blk(mb * 1024 * 1024 / 4, Qt::Uninitialized);
        for (qsizetype i = 0; i < blk.size(); ++i) blk[i] = char((i * 7919 + i / 977) & 0xFF);
        QByteArray b64 = blk.toBase64();
        for (int i = 0; i < 4; ++i)
            big += "--part\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                   "Content-Disposition: attachment; filename=\"scan" +
                   QByteArray::number(i) + ".bin\"\r\n\r\n" + b64 + "\r\n";
        big += "--part--\r\n";
        tltest::writeBytes(md + QStringLiteral("/cur/1700000302.M1P1.host:2,S"), big);
        return md;
    }

    // The first Grab from the mail driver's folder: no folder chosen yet, the driver's client
    // counts as not running; the box says so and the folder choice opens, where the user picks md.
    void chooseMailFolder(const e2e::WindowInfo& tool, const QString& md)
    {
        x().click(tool.geometry.topLeft() + kGrabBtn);
        e2e::WindowQuery box{QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true};
        std::optional<e2e::WindowInfo> warn;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto& w : x().find(box))
                    if (w.id != tool.id && w.geometry.width() < tool.geometry.width() + 200 && w.geometry.height() < 300) warn = w;
                return warn.has_value();
            },
            scaled(10000ms), "the not-running box"));
        saveScreenshot(QStringLiteral("not-running"));
        x().requestActivate(warn->id);
        ASSERT_TRUE(waitUntilActive(*warn, scaled(3000ms)));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::optional<e2e::WindowInfo> dlg;
        ASSERT_TRUE(waitUntil(
            [&] { return (dlg = x().findOne({QStringLiteral("Choose the mail folder (Maildir)"), QString(), 0, true})).has_value(); },
            scaled(10000ms), "the folder choice"));
        ASSERT_TRUE(waitUntilActive(*dlg, scaled(3000ms)));
        std::this_thread::sleep_for(scaled(500ms));
        ASSERT_TRUE(x().type(md));
        std::this_thread::sleep_for(scaled(300ms));
        saveScreenshot(QStringLiteral("folder-choice"));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return !x().findOne({QStringLiteral("Choose the mail folder (Maildir)"), QString(), 0, true}); },
                              scaled(5000ms), "the folder choice closed"));
    }

    // The program started with the results going to the grid and the mail driver's folder item
    // as the source; its first Grab has chosen md as the mail folder and ended.
    void startOnMailFolder(Copy& c, const QString& md)
    {
        ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
        const QPoint o = c.tool.geometry.topLeft();
        ASSERT_TRUE(activate(c.tool));
        ASSERT_NO_FATAL_FAILURE(chooseFromBox(o + kDstBox, 1));
        ASSERT_NO_FATAL_FAILURE(chooseFromBox(o + kSrcBox, 6));
        ASSERT_NO_FATAL_FAILURE(chooseMailFolder(c.tool, md));
        ASSERT_TRUE(waitUntil([&] { return programLog().count(kGrabDone) >= 1; }, scaled(10000ms), "the first run's end"));
    }

    // The main window's Stop while it is enabled: the one red picture of the window's bars (the
    // top band, above the grid), its middle; nothing while it is greyed.
    std::optional<QPoint> stopAt(const QRect& wnd)
    {
        const QRect band(wnd.topLeft(), QSize(wnd.width() * 2 / 3, 100));
        const QImage img = x().grab(band).convertToFormat(QImage::Format_RGB32);
        QPoint sum;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int xx = 0; xx < img.width(); ++xx) {
                const QRgb p = img.pixel(xx, y);
                if (qRed(p) > 180 && qGreen(p) < 110 && qBlue(p) < 110) {
                    sum += QPoint(xx, y);
                    ++n;
                }
            }
        if (n < 8) return std::nullopt;
        return band.topLeft() + sum / n;
    }

    // Chooses the n-th item (from 1) of a grab-bar box's menu with the keyboard.
    void chooseFromBox(QPoint box, int n)
    {
        x().click(box);
        std::this_thread::sleep_for(scaled(300ms));
        for (int i = 0; i < n; ++i) ASSERT_TRUE(x().key(QStringLiteral("Down")));
        ASSERT_TRUE(x().key(QStringLiteral("Return")));
        std::this_thread::sleep_for(scaled(300ms));
    }
};

}  // namespace

TEST_F(MailGrab, SameNamedAndOverLongResumeAttachmentsGiveOneRowEach)
{
    const QString md = mailDir();
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(3000ms)));
    const e2e::WindowInfo& tool = c.tool;
    const QPoint o = tool.geometry.topLeft();

    // Results to the grid; the source is the mail driver's whole folder (the menu's four
    // fixed sources, then the driver's "Email" and "Folder" items).
    ASSERT_NO_FATAL_FAILURE(chooseFromBox(o + kDstBox, 1));
    ASSERT_NO_FATAL_FAILURE(chooseFromBox(o + kSrcBox, 6));
    saveScreenshot(QStringLiteral("source-chosen"), x().info(tool.id).geometry);

    // No mail folder yet: the driver's client counts as not running; the box says so and
    // then the driver's folder choice opens.
    ASSERT_NO_FATAL_FAILURE(chooseMailFolder(tool, md));
    ASSERT_TRUE(waitUntil([&] { return programLog().count(kGrabDone) >= 1; }, scaled(10000ms), "the first run's end"));

    // The second Grab reads the folder.
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(kGrabDone) >= 2; }, scaled(60000ms), "the second run's end"));
    EXPECT_TRUE(logCountIs(kRowBegun, 3));

    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
    std::this_thread::sleep_for(scaled(500ms));
    saveScreenshot(QStringLiteral("three-rows"), x().info(c.mn.id).geometry);
    EXPECT_TRUE(logCountIs(kGrabDone, 2)) << "each run completes once";

    // The end: the rows are not kept (the save question answered No).
    ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
    ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
}

// A mail grab into the grid stopped on the main window while it reads a folder of many
// messages, and a file Grab at once: the file run is neither ended nor cut short by the mail
// driver's end, which comes after the Stop; every run completes once.
TEST_F(MailGrab, AStoppedMailGrabLeavesTheFileGrabThatFollowsWhole)
{
    const QString md = manyMails(150);
    QStringList fls;
    QDir().mkpath(homeDir() + QStringLiteral("/resumes"));
    for (const char* nm : {"r01_classic.txt", "r02_caps_pipes.txt", "r03_lastfirst.txt"}) {
        fls << homeDir() + QStringLiteral("/resumes/") + QLatin1String(nm);
        ASSERT_TRUE(QFile::copy(tltest::fixture(QStringLiteral("resumes/") + QLatin1String(nm)), fls.last()));
    }
    const auto fm = startPeer(QStringList{QStringLiteral("files"), QStringLiteral("Resumes - File Manager")} + fls);
    ASSERT_TRUE(fm);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startOnMailFolder(c, md));
    const e2e::WindowInfo& tool = c.tool;
    const QPoint o = tool.geometry.topLeft();

    // The mail grab, stopped on the main window while the messages are read.
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    const auto mn = shownMainWindow(tool);
    ASSERT_TRUE(mn);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kRowBegun)) >= 2; }, scaled(30000ms),
                          "the mail run under way"));
    std::optional<QPoint> stp;
    ASSERT_TRUE(waitUntil([&] { return bool(stp = stopAt(x().info(mn->id).geometry)); }, scaled(10000ms), "Stop enabled"));
    saveScreenshot(QStringLiteral("mail-run"));
    x().click(*stp);
    ASSERT_TRUE(waitForLog(QStringLiteral(" -- OnStpBtnClk -- STOP BUTTON CLICK PROCESS END -- "), scaled(10000ms)));
    EXPECT_LT(programLog().count(QString::fromLatin1(kRowBegun)), 150) << "Stop came after the run";

    // The file grab at once.
    x().requestActivate(fm->id);
    ASSERT_TRUE(waitUntilActive(*fm, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(600ms));
    x().click(o + kGrabBtn);
    const QString lck = QStringLiteral(" -- GRAB LOCK RESOURCE -- ");
    const auto fileRun = [&] {
        const QString lg = programLog();
        return lg.mid(lg.lastIndexOf(lck));
    };
    ASSERT_TRUE(waitUntil([&] { return programLog().count(lck) >= 3 && fileRun().count(kGrabDone) == 1; }, scaled(60000ms),
                          "the file run's end"));
    std::this_thread::sleep_for(scaled(1000ms));
    saveScreenshot(QStringLiteral("file-run"));
    EXPECT_EQ(fileRun().count(QString::fromLatin1(kRowAdded)), 3) << "the file run lost rows";
    EXPECT_EQ(programLog().count(kGrabDone), 3) << "each run completes once";

    ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
    ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
}

// A mail grab stopped on the main window while it reads a folder of many messages; Grab again
// at once and Stop as soon as the main window offers it. No fetch starts after that Stop, no
// run is left open (Stop greyed, every run completed once), and the program ends cleanly.
TEST_F(MailGrab, AStoppedMailGrabGrabbedAgainAndStoppedAtOnceLeavesNothingOpen)
{
    const QString md = manyMails(150);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startOnMailFolder(c, md));
    const e2e::WindowInfo& tool = c.tool;
    const QPoint o = tool.geometry.topLeft();

    // The mail grab, stopped while the messages are read.
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    const auto mn = shownMainWindow(tool);
    ASSERT_TRUE(mn);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kRowBegun)) >= 2; }, scaled(30000ms),
                          "the mail run under way"));
    std::optional<QPoint> stp;
    ASSERT_TRUE(waitUntil([&] { return bool(stp = stopAt(x().info(mn->id).geometry)); }, scaled(10000ms), "Stop enabled"));
    x().click(*stp);
    const QString stpEnd = QStringLiteral(" -- OnStpBtnClk -- STOP BUTTON CLICK PROCESS END -- ");
    ASSERT_TRUE(waitForLog(stpEnd, scaled(10000ms)));

    // Grab again, and Stop at once.
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    ASSERT_TRUE(waitUntil([&] { return bool(stp = stopAt(x().info(mn->id).geometry)); }, scaled(10000ms), "Stop enabled again"));
    x().click(*stp);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(stpEnd) >= 2; }, scaled(10000ms), "the second Stop"));
    const QString fetchBgn = QStringLiteral(" -- CEpnThrd -- IntIns -- ");
    ASSERT_TRUE(waitUntil([&] { return programLog().count(QStringLiteral(" -- CEpnThrd -- ExtIns -- ")) == programLog().count(fetchBgn); },
                          scaled(30000ms), "every fetch returned"));
    std::this_thread::sleep_for(scaled(1500ms));
    saveScreenshot(QStringLiteral("stopped-twice"));
    const QString lg = programLog();
    EXPECT_LT(lg.lastIndexOf(fetchBgn), lg.lastIndexOf(stpEnd)) << "a fetch started after the Stop";
    EXPECT_GT(lg.lastIndexOf(QString::fromLatin1(kGrabDone)), lg.lastIndexOf(QStringLiteral(" -- GRAB LOCK RESOURCE -- ")))
        << "a run was opened after the last run's end";
    EXPECT_FALSE(stopAt(x().info(mn->id).geometry)) << "Stop is still offered: a run is open";
    EXPECT_LT(lg.count(QString::fromLatin1(kRowBegun)), 300) << "the stopped fetches went on";

    ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
    ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
}

// A mail grab stopped while the mail program is slow to answer (a message of large files being
// read); Grab again, whose start waits for the mail program; Stop during that wait, and Grab once
// more: the box a Grab in progress shows comes. Once the mail program has answered, nothing was
// fetched after the Stop, each Stop completed its run once and no run is left open.
TEST_F(MailGrab, AGrabPressedWhileAStoppedMailGrabStillWaitsForTheMailProgramIsRefused)
{
    const QString md = slowMail(120);
    Copy c;
    ASSERT_NO_FATAL_FAILURE(startOnMailFolder(c, md));
    const e2e::WindowInfo& tool = c.tool;
    const QPoint o = tool.geometry.topLeft();

    // The mail grab, stopped once its first message is in and the large one is being read.
    const QString fetchBgn = QStringLiteral(" -- CEpnThrd -- IntIns -- ");
    const QString fetchEnd = QStringLiteral(" -- CEpnThrd -- ExtIns -- ");
    const QString stpEnd = QStringLiteral(" -- OnStpBtnClk -- STOP BUTTON CLICK PROCESS END -- ");
    const QString wtBgn = QStringLiteral(" -- StrtPrcEmls -- Going to wait till previous thread ends  -- ");
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    const auto mn = shownMainWindow(tool);
    ASSERT_TRUE(mn);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(QString::fromLatin1(kRowBegun)) >= 1; }, scaled(30000ms),
                          "the first message's row"));
    std::optional<QPoint> stp;
    ASSERT_TRUE(waitUntil([&] { return bool(stp = stopAt(x().info(mn->id).geometry)); }, scaled(10000ms), "Stop enabled"));
    x().click(*stp);
    ASSERT_TRUE(waitForLog(stpEnd, scaled(10000ms)));

    // Grab: its start waits for the mail program. Stop during the wait, then Grab again.
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(wtBgn) >= 3; }, scaled(10000ms), "the second Grab's start"));
    ASSERT_TRUE(waitUntil([&] { return bool(stp = stopAt(x().info(mn->id).geometry)); }, scaled(10000ms), "Stop enabled again"));
    x().click(*stp);
    ASSERT_TRUE(waitUntil([&] { return programLog().count(stpEnd) >= 2; }, scaled(10000ms), "the second Stop"));
    ASSERT_TRUE(activate(tool));
    x().click(o + kGrabBtn);
    e2e::WindowQuery boxQ{QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true};
    std::optional<e2e::WindowInfo> box;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find(boxQ))
                if (w.id != tool.id && w.id != mn->id && w.geometry.height() < 300) box = w;
            return box.has_value();
        },
        scaled(10000ms), "the box of a Grab in progress"));
    const QString atBox = programLog();
    EXPECT_GT(atBox.count(fetchBgn), atBox.count(fetchEnd)) << "the mail program answered before the third Grab";
    x().requestActivate(box->id);
    ASSERT_TRUE(waitUntilActive(*box, scaled(3000ms)));
    ASSERT_TRUE(waitUntilPainted(box->id, scaled(3000ms)));
    std::this_thread::sleep_for(scaled(1000ms));
    saveScreenshot(QStringLiteral("refused"));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));

    // The mail program answers; the waiting start ends with nothing started.
    ASSERT_TRUE(waitUntil([&] { return programLog().count(fetchEnd) == programLog().count(fetchBgn); }, scaled(60000ms),
                          "the mail program's answer"));
    ASSERT_TRUE(waitForLog(QStringLiteral(" -- Wt4PrvThr2Cls -- Stop pressed while the previous driver call ended; nothing started -- "),
                           scaled(10000ms)));
    std::this_thread::sleep_for(scaled(1000ms));
    saveScreenshot(QStringLiteral("after-the-wait"));
    const QString lg = programLog();
    EXPECT_EQ(lg.count(fetchBgn), 2) << "a fetch started after the Stop";
    EXPECT_EQ(lg.count(kGrabDone), 3) << "each Stop completes its run once";
    EXPECT_GT(lg.lastIndexOf(QString::fromLatin1(kGrabDone)), lg.lastIndexOf(QStringLiteral(" -- GRAB LOCK RESOURCE -- ")))
        << "a run was opened after the last run's end";
    EXPECT_FALSE(stopAt(x().info(mn->id).geometry)) << "Stop is still offered: a run is open";

    ASSERT_TRUE(requestOverChannel("MSG TalentraProClass 10060 0").value_or("0") == "1");
    ASSERT_TRUE(waitForExitKeepingNothing(*c.prog, scaled(8000ms)));
}
