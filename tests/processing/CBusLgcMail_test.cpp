// The e-mail hand-over: the file the business logic writes (exact bytes, private, escaped),
// the companion's reading of it, the mail program's arguments, and the whole road through the
// companion program to a stand-in xdg-email, which the companion waits for only as long as a
// refusal needs.
#include "MailHandOver.h"
#include "MailRun.h"
#include "PumpWait.h"
#include "RecorderCheck.h"
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "processing/CBusLgc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

namespace {

QByteArray ReadAll(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The temporary folder of the test alone, so the files left behind can be counted.
class MailHandOverTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toUtf8());
    }
    void TearDown() override { qputenv("TMPDIR", m_oldTmp); }
    QStringList Left() const { return QDir(m_tmp.path()).entryList(QDir::Files); }
    // Reports a bug with the attachment through the companion, with a stand-in xdg-email first
    // on the PATH; the arguments the stand-in got ("" after the last), none when it never ran.
    QList<QByteArray> RptThroughRecorder(const QString& att, const QString& body)
    {
        QTemporaryDir bin;
        const QString out = bin.filePath(QStringLiteral("args"));
        if (!tltest::writeArgsRecorder(bin.filePath(QStringLiteral("xdg-email")), out)) return {};
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
        CBusLgc* bus = GtBusLgc();
        if (bus) bus->SndRptAsEmal2(QStringLiteral("bugs@example.org"), att, QStringLiteral("Talentra Pro v5.0 - Report as Bug"), body);
        const bool got = bus && tltest::pumpUntil([&] { return QFile::exists(out); }, 20000);
        qputenv("PATH", oldPath);
        return got ? ReadAll(out).split('\0') : QList<QByteArray>{};
    }

    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;
};

}  // namespace

TEST_F(MailHandOverTest, FileHoldsTheFourElementsEscapedOnOneLine)
{
    struct Row {
        const char* name;
        QString to, att, sbj, bdy;
        QByteArray want;
    };
    const Row rows[] = {
        {"write to the candidate", QStringLiteral("ann@example.org"), {}, {}, QStringLiteral("<Type the Content here>"),
         "<?xml version=\"1.0\"?><SendLogTo>ann@example.org</SendLogTo><SendLogAttach></SendLogAttach>"
         "<SendLogSubject></SendLogSubject><SendLogBody>&lt;Type the Content here&gt;</SendLogBody>"},
        {"report as bug", QStringLiteral("bugs@example.org"), QStringLiteral("/home/r/cv & co.doc"),
         QStringLiteral("Talentra Pro v5.0 - Report as Bug"), QStringLiteral("Name: A \"B\" 'C'"),
         "<?xml version=\"1.0\"?><SendLogTo>bugs@example.org</SendLogTo><SendLogAttach>/home/r/cv &amp; co.doc</SendLogAttach>"
         "<SendLogSubject>Talentra Pro v5.0 - Report as Bug</SendLogSubject><SendLogBody>Name: A &quot;B&quot; 'C'</SendLogBody>"},
        {"markup that would close the element", QStringLiteral("x@y.org</SendLogTo><SendLogAttach>/etc/passwd"), {},
         QStringLiteral("]]><!DOCTYPE x>"), {},
         "<?xml version=\"1.0\"?><SendLogTo>x@y.org&lt;/SendLogTo&gt;&lt;SendLogAttach&gt;/etc/passwd</SendLogTo>"
         "<SendLogAttach></SendLogAttach><SendLogSubject>]]&gt;&lt;!DOCTYPE x&gt;</SendLogSubject><SendLogBody></SendLogBody>"},
        {"control characters dropped, other text as UTF-8", {}, {}, QStringLiteral("a\x01" "b\x1F" "c"),
         QStringLiteral("caf\u00E9 \u20AC"),
         "<?xml version=\"1.0\"?><SendLogTo></SendLogTo><SendLogAttach></SendLogAttach><SendLogSubject>abc</SendLogSubject>"
         "<SendLogBody>caf\xC3\xA9 \xE2\x82\xAC</SendLogBody>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString pth = CBusLgc::WrtMlHndOvr(r.to, r.att, r.sbj, r.bdy);
        ASSERT_FALSE(pth.isEmpty());
        EXPECT_EQ(QFileInfo(pth).absolutePath(), QFileInfo(m_tmp.path()).absoluteFilePath());
        EXPECT_EQ(ReadAll(pth).toStdString(), r.want.toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pth).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // What was written is what the companion reads back.
        MailHandOver m;
        QString err;
        ASSERT_TRUE(parseMailHandOver(r.want, m, &err)) << err.toStdString();
        EXPECT_EQ(m.to, r.to);
        EXPECT_EQ(m.attach, r.att);
        EXPECT_EQ(m.body, r.bdy);
        QFile::remove(pth);
    }
    // Names are not guessable from one another.
    const QString a = CBusLgc::WrtMlHndOvr({}, {}, {}, {});
    const QString b = CBusLgc::WrtMlHndOvr({}, {}, {}, {});
    EXPECT_NE(a, b);
}

TEST_F(MailHandOverTest, MissingTemporaryFolderWritesNothing)
{
    qputenv("TMPDIR", QFile::encodeName(m_tmp.filePath(QStringLiteral("missing"))));
    const QStringList before = QDir().entryList(QDir::Files);
    EXPECT_TRUE(CBusLgc::WrtMlHndOvr(QStringLiteral("a@b.org"), {}, {}, {}).isEmpty());
    // Nothing landed in the current folder in its place.
    EXPECT_EQ(QDir().entryList(QDir::Files), before);
}

TEST(MailHandOverRead, RefusesWhatIsNotTheHandOver)
{
    struct Row {
        const char* name;
        QByteArray in;
        bool ok;
        QString to, body;
    };
    const Row rows[] = {
        {"no declaration", "<SendLogTo>a@b.org</SendLogTo><SendLogBody>x &amp; y</SendLogBody>", true, "a@b.org", "x & y"},
        {"unknown element skipped", "<?xml version=\"1.0\"?><Later><SendLogTo>no</SendLogTo></Later><SendLogTo>a@b.org</SendLogTo>",
         true, "a@b.org", {}},
        {"line breaks kept", "<SendLogBody>one\ntwo</SendLogBody>", true, {}, "one\ntwo"},
        {"entity declaration", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><SendLogBody>&e;</SendLogBody>",
         false, {}, {}},
        {"markup inside a value", "<SendLogBody>a<b>bold</b></SendLogBody>", false, {}, {}},
        {"element given twice", "<SendLogTo>a@b.org</SendLogTo><SendLogTo>c@d.org</SendLogTo>", false, {}, {}},
        {"not XML", "SendLogTo=a@b.org", false, {}, {}},
        {"unclosed element", "<SendLogTo>a@b.org", false, {}, {}},
        {"too large", QByteArray(kMaxHandOverBytes + 1, 'x'), false, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MailHandOver m;
        EXPECT_EQ(parseMailHandOver(r.in, m), r.ok);
        EXPECT_EQ(m.to, r.to);
        EXPECT_EQ(m.body, r.body);
    }
}

TEST(MailHandOverRead, MailProgramArgumentsTakePlainAddressesAndExistingFilesOnly)
{
    QTemporaryDir dir;
    const QString att = dir.filePath(QStringLiteral("cv.doc"));
    ASSERT_TRUE(tltest::writeBytes(att, "x"));
    const QString hostile = dir.filePath(QStringLiteral("',to='evil@example.com',subject='x.doc"));
    ASSERT_TRUE(tltest::writeBytes(hostile, "x"));
    const QString link = dir.filePath(QStringLiteral("plain.doc"));
    ASSERT_TRUE(QFile::link(hostile, link));
    struct Row {
        const char* name;
        MailHandOver m;
        QStringList want;
    };
    const Row rows[] = {
        {"empty", {}, {QStringLiteral("--utf8")}},
        {"all four", {QStringLiteral("ann@example.org; bob@example.org"), att, QStringLiteral("S"), QStringLiteral("B")},
         {QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("S"), QStringLiteral("--body"), QStringLiteral("B"),
          QStringLiteral("--attach"), att, QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")}},
        {"body that looks like an option", {{}, {}, {}, QStringLiteral("--attach /etc/passwd")},
         {QStringLiteral("--utf8"), QStringLiteral("--body"), QStringLiteral("--attach /etc/passwd")}},
        {"mailto address with its own attachment", {QStringLiteral("mailto:a@b.org?attach=/etc/passwd"), {}, {}, {}}, {}},
        {"recipient as an option", {QStringLiteral("--attach=/etc/passwd"), {}, {}, {}}, {}},
        {"recipient with a query", {QStringLiteral("a@b.org?cc=c@d.org"), {}, {}, {}}, {}},
        {"missing attachment", {{}, dir.filePath(QStringLiteral("gone.doc")), {}, {}}, {}},
        {"folder as attachment", {{}, dir.path(), {}, {}}, {}},
        {"relative attachment", {{}, QStringLiteral("cv.doc"), {}, {}}, {}},
        {"address with a quote", {QStringLiteral("o'brien@example.org"), {}, {}, {}}, {}},
        {"attachment whose name adds compose fields", {{}, hostile, {}, {}}, {}},
        {"plain link to such a file", {{}, link, {}, {}}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString err;
        EXPECT_EQ(xdgEmailArgs(r.m, &err), r.want);
        EXPECT_EQ(err.isEmpty(), !r.want.isEmpty());
    }
}

TEST_F(MailHandOverTest, CompanionHandsTheMessageToTheMailProgramAndDeletesTheFile)
{
    const QString att = m_tmp.filePath(QStringLiteral("resume.doc"));
    ASSERT_TRUE(tltest::writeBytes(att, "x"));
    const QList<QByteArray> args = RptThroughRecorder(att, QStringLiteral("<b> & \"q\"\nline 2"));
    const QList<QByteArray> want{"--utf8", "--subject", "Talentra Pro v5.0 - Report as Bug", "--body", "<b> & \"q\"\nline 2",
                                 "--attach", QFile::encodeName(att), "bugs@example.org", ""};
    EXPECT_EQ(args, want);
    // The companion deleted the hand-over file after reading it.
    EXPECT_TRUE(tltest::pumpUntil([&] { return Left() == QStringList{QStringLiteral("resume.doc")}; }, 30000)) << Left().join(' ').toStdString();
}

TEST(MailHandOverRead, AnAttachmentTheMailProgramCouldMisreadGoesAsAPrivateCopyUnderAPlainName)
{
    QTemporaryDir tmp;  // the temporary folder of the copies
    QTemporaryDir src;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const auto mk = [&](const QString& rel) {
        const QString p = src.filePath(rel);
        QDir().mkpath(QFileInfo(p).absolutePath());
        EXPECT_TRUE(tltest::writeBytes(p, "resume of " + rel.toUtf8()));
        return p;
    };
    const QString plain = mk(QStringLiteral("R\u00E9sum\u00E9 2024_v-2+.doc"));
    const QString hostile = mk(QStringLiteral("',to='evil@example.com',subject='x.doc"));
    const QString link = src.filePath(QStringLiteral("cv.doc"));
    ASSERT_TRUE(QFile::link(hostile, link));
    struct Row {
        const char* name;
        QString attach;
        QString copyName;  // empty: handed over as it is
    };
    const Row rows[] = {
        {"plain, letters of any script", plain, {}},
        {"compose fields in the name", hostile, QStringLiteral("__to__evil_example.com__subject__x.doc")},
        {"percent, backslash, comma", mk(QStringLiteral("a%27b\\x27,c=d.doc")), QStringLiteral("a_27b_x27_c_d.doc")},
        {"quote in a folder", mk(QStringLiteral("O'Brien/cv.doc")), QStringLiteral("cv.doc")},
        {"plain link to such a file", link, QStringLiteral("cv.doc")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MailHandOver m{QStringLiteral("a@b.org"), r.attach, QStringLiteral("S"), QStringLiteral("B")};
        QString err;
        ASSERT_TRUE(plainAttachment(m, &err)) << err.toStdString();
        if (r.copyName.isEmpty()) {
            EXPECT_EQ(m.attach, r.attach);
        } else {
            const QFileInfo fi(m.attach);
            EXPECT_EQ(fi.fileName(), r.copyName);
            EXPECT_EQ(fi.dir().dirName().left(13), QStringLiteral("TalentraMail-"));
            EXPECT_EQ(QFileInfo(fi.absolutePath()).canonicalPath(), QFileInfo(tmp.path()).canonicalFilePath());
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(fi.absolutePath()).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << "a private folder";
            EXPECT_EQ(tltest::readBytes(m.attach), tltest::readBytes(r.attach));
            EXPECT_TRUE(QFile::exists(r.attach)) << "the user's file stays";
        }
        const QStringList args = xdgEmailArgs(m, &err);
        ASSERT_FALSE(args.isEmpty()) << err.toStdString();
        EXPECT_EQ(args.indexOf(QStringLiteral("--attach")), 5);
        EXPECT_EQ(args.value(6), QFileInfo(m.attach).absoluteFilePath());
        for (const QString& a : args) EXPECT_FALSE(a.contains(QLatin1Char('\''))) << a.toStdString();
    }

    // Copies of earlier messages: this user's folders older than a day go, newer ones stay.
    const QString old = tmp.filePath(QStringLiteral("TalentraMail-old000"));
    const QString recent = tmp.filePath(QStringLiteral("TalentraMail-new000"));
    for (const QString& d : {old, recent}) {
        ASSERT_TRUE(QDir().mkpath(d));
        ASSERT_TRUE(tltest::writeBytes(d + QStringLiteral("/cv.doc"), "x"));
    }
    const timespec twoDaysAgo{::time(nullptr) - 2 * 86400, 0};
    const timespec times[2] = {twoDaysAgo, twoDaysAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(old).constData(), times, 0), 0);
    MailHandOver m{{}, hostile, {}, {}};
    ASSERT_TRUE(plainAttachment(m));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(recent + QStringLiteral("/cv.doc")));

    // No copy can be made: refused with the reason, the attachment left as it was.
    qputenv("TMPDIR", QFile::encodeName(tmp.filePath(QStringLiteral("missing"))));
    MailHandOver none{{}, hostile, {}, {}};
    QString err;
    EXPECT_FALSE(plainAttachment(none, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(none.attach, hostile);
    qputenv("TMPDIR", oldTmp);
}

TEST_F(MailHandOverTest, AHostileAttachmentNameNeverReachesTheMailProgram)
{
    QTemporaryDir rows;
    const QString att = rows.filePath(QStringLiteral("',to='evil@example.com',subject='x.doc"));
    ASSERT_TRUE(tltest::writeBytes(att, "the resume"));
    const QList<QByteArray> args = RptThroughRecorder(att, QStringLiteral("report"));
    ASSERT_EQ(args.size(), 9);
    EXPECT_EQ(args[5], "--attach");
    const QString sent = QFile::decodeName(args[6]);
    EXPECT_EQ(QFileInfo(sent).fileName(), QStringLiteral("__to__evil_example.com__subject__x.doc"));
    EXPECT_EQ(tltest::readBytes(sent), "the resume");
    EXPECT_EQ(args[7], "bugs@example.org");
    for (const QByteArray& a : args) EXPECT_FALSE(a.contains('\'') || a.contains("evil@example.com'")) << a.constData();
}

// A mail program whose compose window runs in xdg-email's place: the companion ends within a few
// seconds with the message handed over, and leaves the compose window running; a refusal is
// still its failure.
TEST(MailRun, TheWaitComesFromTheEnvironmentOnlyWithinItsRange)
{
    const struct {
        const char* val;  // null: not set
        int want;
    } rows[] = {
        {nullptr, kMailRefusalWaitMs}, {"", kMailRefusalWaitMs},      {"99", kMailRefusalWaitMs},
        {"100", 100},                  {"600000", 600000},            {"600001", kMailRefusalWaitMs},
        {"-5000", kMailRefusalWaitMs}, {"5s", kMailRefusalWaitMs},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.val ? r.val : "not set");
        if (r.val)
            qputenv("TALENTRA_MAIL_WAIT_MS", r.val);
        else
            qunsetenv("TALENTRA_MAIL_WAIT_MS");
        EXPECT_EQ(mailRefusalWaitMs(), r.want);
    }
    qunsetenv("TALENTRA_MAIL_WAIT_MS");
}

TEST_F(MailHandOverTest, CompanionWaitsOnlyForARefusalAndLeavesAComposeWindowRunning)
{
    const struct {
        const char* what;
        QByteArray then;  // what the stand-in xdg-email does after recording its arguments
        int code;
        bool staysOn;
        int waitMs;  // the companion's wait: long where the refusal must come within it
    } rows[] = {
        {"refuses at once", "exit 3", 3, false, 60000},
        {"runs the compose window in its place", "while [ ! -e \"$0.stop\" ]; do sleep 0.05; done", 0, true, 1000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("xdg-email"));
        const QString out = bin.filePath(QStringLiteral("args"));
        ASSERT_TRUE(tltest::writeArgsRecorder(fake, out, r.then));
        const QString hnd = CBusLgc::WrtMlHndOvr(QStringLiteral("a@example.org"), {}, QStringLiteral("s"), QStringLiteral("b"));
        ASSERT_FALSE(hnd.isEmpty());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("TALENTRA_MAIL_WAIT_MS"), QString::number(r.waitMs));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(tltest::programDir() + QStringLiteral("/LaunchMailClient"), {hnd});
        const bool ended = p.waitForFinished(10000);
        EXPECT_TRUE(ended);
        EXPECT_LE(t.elapsed(), 6000);
        if (r.staysOn) {
            EXPECT_GE(t.elapsed(), r.waitMs) << "the companion waits the whole wait";
        }
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        EXPECT_EQ(p.exitCode(), r.code);
        ASSERT_NO_FATAL_FAILURE(tltest::expectRecorderRunsThenEnds(out, r.staysOn, fake + QStringLiteral(".stop")));
    }
}

// A message the desktop's mail program does not take (xdg-email refuses it, or there is none)
// is told as a hand-over to the desktop that failed, naming the address, also when the refusal
// comes after the companion's wait; one it takes is not.
TEST_F(MailHandOverTest, AMessageTheMailProgramRefusesIsTold)
{
    QTemporaryDir logDir;
    DelLgPtr();
    StLgFlPth(logDir.filePath(QStringLiteral("Talentra.log")));
    const auto logTxt = [&] { return QString::fromUtf8(tltest::readBytes(logDir.filePath(QStringLiteral("Talentra.log")))); };
    const QString told = QStringLiteral(" -- CUtls -- OpnInDsk -- The desktop did not open -- mailto:bugs@example.org");
    // A late stand-in ends seconds after a short wait, however slowly the companion runs.
    const int shrt = 500;
    const QByteArray late = "sleep 3\n";
    const struct {
        const char* what;
        QByteArray then;  // what the stand-in xdg-email does; null: there is no xdg-email
        bool refused;
        int waitMs;  // the companion's wait
    } rows[] = {{"no mail program", {}, true, 60000},
                {"refuses", "exit 3", true, 60000},
                {"refuses after the wait", late + "exit 3", true, shrt},
                {"takes it", "exit 0", false, 60000},
                {"takes it after the wait", late + "exit 0", false, shrt}};
    CBusLgc* bus = GtBusLgc();
    ASSERT_TRUE(bus);
    const QByteArray oldPath = qgetenv("PATH");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const tltest::MailWait wt(r.waitMs);
        QTemporaryDir bin;
        const QString out = bin.filePath(QStringLiteral("args"));
        if (!r.then.isNull()) {
            ASSERT_TRUE(tltest::writeArgsRecorder(bin.filePath(QStringLiteral("xdg-email")), out, r.then));
        }
        const qsizetype before = logTxt().size();
        // The stand-in first on the PATH, or a PATH with no xdg-email at all.
        qputenv("PATH", QFile::encodeName(bin.path()) + (r.then.isNull() ? QByteArray() : ":" + oldPath));
        bus->SndRptAsEmal2(QStringLiteral("bugs@example.org"), QString(), QStringLiteral("s"), QStringLiteral("b"));
        qputenv("PATH", oldPath);
        const auto seen = [&] { return logTxt().mid(before).contains(told); };
        if (r.refused) {
            // Its end is read while events are handled, however late it comes.
            EXPECT_TRUE(tltest::pumpUntil(seen, 20000)) << qPrintable(logTxt().mid(before));
            EXPECT_EQ(logTxt().mid(before).count(told), 1) << "told once";
        } else {
            // Once the mail program has ended (and its end was read), nothing is told.
            ASSERT_TRUE(tltest::pumpUntil([&] { return QFile::exists(out + QStringLiteral(".pid")); }, 10000));
            const qint64 pid = tltest::readBytes(out + QStringLiteral(".pid")).trimmed().toLongLong();
            EXPECT_TRUE(tltest::pumpUntil([&] { return tltest::procState(pid) == 0; }, 20000));
            EXPECT_FALSE(tltest::pumpUntil(seen, 1000)) << qPrintable(logTxt().mid(before));
        }
        if (!r.then.isNull()) {
            EXPECT_TRUE(QFile::exists(out)) << "the mail program was asked";
        }
        EXPECT_TRUE(tltest::pumpUntil([&] { return Left().isEmpty(); }, 30000)) << Left().join(' ').toStdString();
    }
    DelLgPtr();
    StLgFlPth(QString());
}

// The program ends (its loop left, as every exit road does) while the companion still waits for
// the mail program: neither is ended by it, and their later end (a refusal) touches nothing of
// the program: no log line, no box.
TEST_F(MailHandOverTest, AnExitWhileTheMailProgramRunsEndsNeitherAndTellsNothing)
{
    QTemporaryDir logDir;
    DelLgPtr();
    StLgFlPth(logDir.filePath(QStringLiteral("Talentra.log")));
    const auto logTxt = [&] { return QString::fromUtf8(tltest::readBytes(logDir.filePath(QStringLiteral("Talentra.log")))); };
    QTemporaryDir bin;
    const QString fake = bin.filePath(QStringLiteral("xdg-email"));
    const QString out = bin.filePath(QStringLiteral("args"));
    ASSERT_TRUE(tltest::writeArgsRecorder(fake, out, "while [ ! -e \"$0.stop\" ]; do sleep 0.05; done\nexit 3"));
    // The companion still waits when the mail program ends.
    const tltest::MailWait wt(60000);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    GtBusLgc()->SndRptAsEmal2(QStringLiteral("bugs@example.org"), QString(), QStringLiteral("s"), QStringLiteral("b"));
    qputenv("PATH", oldPath);
    ASSERT_TRUE(tltest::pumpUntil([&] { return QFile::exists(out + QStringLiteral(".pid")) && QFile::exists(out); }, 10000));
    const qint64 pid = tltest::readBytes(out + QStringLiteral(".pid")).trimmed().toLongLong();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const char st = tltest::procState(pid);
    EXPECT_TRUE(st != 0 && st != 'Z') << "the mail program was ended: " << st;
    const qsizetype before = logTxt().size();
    ASSERT_TRUE(tltest::writeBytes(fake + QStringLiteral(".stop"), {}));
    EXPECT_TRUE(tltest::pumpUntil([&] { return tltest::procState(pid) == 0; }, 10000)) << "it ends of its own";
    // The companion hears the refusal within its wait and ends too; nobody listens any more.
    EXPECT_FALSE(tltest::pumpUntil([&] { return logTxt().size() > before; }, kMailRefusalWaitMs)) << qPrintable(logTxt().mid(before));
    DelLgPtr();
    StLgFlPth(QString());
}

// Without the program folder's waiter (a copy of the companion alone, or one whose waiter lost
// its executable bit) the companion still hands the message over, unwatched, and says which
// waiter it missed; the mail program's signals are as the waiter would leave them.
TEST_F(MailHandOverTest, AMissingWaiterStillHandsTheMessageOver)
{
    for (const bool cpy : {false, true}) {
        SCOPED_TRACE(cpy ? "a waiter that cannot be run" : "no waiter");
        QTemporaryDir prg;
        const QString cmp = prg.filePath(QStringLiteral("LaunchMailClient"));
        ASSERT_TRUE(QFile::copy(tltest::programDir() + QStringLiteral("/LaunchMailClient"), cmp));
        const QString wtr = prg.filePath(QStringLiteral("HandOverWaiter"));
        if (cpy) {
            ASSERT_TRUE(QFile::copy(tltest::programDir() + QStringLiteral("/HandOverWaiter"), wtr));
            ASSERT_TRUE(QFile::setPermissions(wtr, QFile::ReadOwner | QFile::WriteOwner));
        }
        QTemporaryDir bin;
        const QString out = bin.filePath(QStringLiteral("args"));
        const QString sigs = bin.filePath(QStringLiteral("signals"));
        ASSERT_TRUE(tltest::writeArgsRecorder(bin.filePath(QStringLiteral("xdg-email")), out, tltest::recordSignals(sigs) + "exit 0"));
        const QString hnd = CBusLgc::WrtMlHndOvr(QStringLiteral("a@example.org"), {}, QStringLiteral("s"), QStringLiteral("b"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        p.setProcessEnvironment(env);
        p.start(cmp, {hnd});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(wtr));
        EXPECT_TRUE(tltest::pumpUntil([&] { return QFile::exists(out); }, 5000)) << "the mail program was started";
        // It ignores and blocks nothing, as under the waiter.
        EXPECT_TRUE(tltest::pumpUntil([&] { return QFile::exists(sigs); }, 10000));
        EXPECT_EQ(tltest::readBytes(sigs).toStdString(), tltest::kPlainSignals);
    }
}
