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
    x().click(o + kGrabBtn);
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
