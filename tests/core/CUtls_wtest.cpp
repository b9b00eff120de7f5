#include "core/CUtls.h"

#include "../controls/BoxAnswrr.h"
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/DskOpnr.h"
#include "core/PrgFls.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>

#include <poll.h>
#include <unistd.h>

TEST(CUtlsWindows, APopupIsMovedBackInsideTheScreen)
{
    CUtls u;
    const QRect avl = QApplication::primaryScreen()->availableGeometry();
    const int right = avl.x() + avl.width();
    const int bottom = avl.y() + avl.height();
    QWidget w(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    w.resize(200, 100);

    w.move(avl.x() - 80, avl.y() - 40);
    u.KpWndOnScrn(&w);  // not yet shown: waits, then moves
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(std::max(avl.x(), 1), std::max(avl.y(), 1)));

    w.show();
    w.move(right - 50, bottom - 30);
    u.KpWndOnScrn(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(right - 200 - 1, bottom - 100 - 1));
    w.move(right - 50, bottom - 30);
    u.KpWndOnScrn2(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(right - 200 - 1, bottom - 100 - 25));

    const QPoint inside(avl.x() + 50, avl.y() + 60);
    w.move(inside);
    u.KpWndOnScrn(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), inside);
    u.KpWndOnScrn(nullptr);
}

namespace {

// The program log in a folder of the test's own while it lives.
struct TmpLog {
    QTemporaryDir dir;
    TmpLog()
    {
        DelLgPtr();
        StLgFlPth(dir.filePath(QStringLiteral("Talentra.log")));
    }
    ~TmpLog()
    {
        DelLgPtr();
        StLgFlPth(QString());
    }
    QString text() const { return QString::fromUtf8(tltest::readBytes(dir.filePath(QStringLiteral("Talentra.log")))); }
};

const QString kNtOpndLn = QStringLiteral(" -- CUtls -- OpnInDsk -- The desktop did not open -- ");

QString smplRtf() { return PrgFls::GtPth(QString::fromLatin1(PrgFls::kSmplRtf)); }

// A stand-in xdg-open in its own folder on the PATH while it lives; it writes its argument to
// "arg" beside itself, then runs `body`.
struct StandIn {
    QTemporaryDir bin;
    QByteArray path = qgetenv("PATH");
    explicit StandIn(const QByteArray& body)
    {
        const QString xdg = bin.filePath(QStringLiteral("xdg-open"));
        EXPECT_TRUE(tltest::writeBytes(xdg, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/arg\"\n" + body));
        EXPECT_TRUE(QFile::setPermissions(xdg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    }
    ~StandIn() { qputenv("PATH", path); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    QString file(const char* nme) const { return bin.filePath(QString::fromLatin1(nme)); }
};

}  // namespace

// Every caller hands its file, folder or address to the desktop through one place: a hand-over
// the desktop refuses is told in a box naming what could not be opened and in the log; one it
// takes says nothing.
TEST(CUtlsDesktop, AHandOverTheDesktopRefusesIsToldInABoxAndTheLog)
{
    TmpLog log;
    QTemporaryDir tmp;
    const QString hlp = tmp.filePath(QStringLiteral("Talentra.chm"));
    ASSERT_TRUE(tltest::writeBytes(hlp, "help"));
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty()) << "the sample resume ships in the program folder";

    CUtls* u = GtUtls();
    QList<QUrl> asked;
    bool takes = false;
    u->StDskOpnFn([&](const QUrl& url) {
        asked << url;
        return takes;
    });
    const struct {
        const char* name;
        std::function<int()> call;
        QUrl url;
        QString trgt;
    } rows[] = {
        {"the Sample menu's resume", [&] { return PrgFls::Opn(smpl); }, QUrl::fromLocalFile(smpl), smpl},
        {"a mailto link", [&] { return u->OpnUrlInBrwsr(QStringLiteral("mailto:pat@example.com")); },
         QUrl(QStringLiteral("mailto:pat@example.com")), QStringLiteral("mailto:pat@example.com")},
        {"a web page", [&] { return u->OpnUrlInBrwsr(QStringLiteral(" https://example.com/jobs?id=1 ")); },
         QUrl(QStringLiteral("https://example.com/jobs?id=1")), QStringLiteral("https://example.com/jobs?id=1")},
        {"the help", [&] { return u->ShHlp(tmp.path(), QStringLiteral("Talentra.chm"), QString()); },
         QUrl::fromLocalFile(hlp), hlp},
        {"a folder", [&] { return u->OpnFl(tmp.path()); }, QUrl::fromLocalFile(tmp.path()), tmp.path()},
    };
    for (const bool tk : {false, true}) {
        takes = tk;
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (tk ? ", taken" : ", refused"));
            asked.clear();
            const qsizetype before = log.text().size();
            BoxAnswrr boxes;
            EXPECT_EQ(r.call(), tk ? 1 : 0);
            EXPECT_EQ(asked, QList<QUrl>{r.url});
            const QString lines = log.text().mid(before);
            if (tk) {
                EXPECT_TRUE(boxes.txts.empty());
                EXPECT_FALSE(lines.contains(kNtOpndLn)) << qPrintable(lines);
                continue;
            }
            ASSERT_EQ(boxes.txts.size(), 1u);
            EXPECT_EQ(boxes.cptns[0], QStringLiteral("Talentra Pro v5.0"));
            EXPECT_TRUE(boxes.txts[0].startsWith(QStringLiteral("Could not open \"%1\"").arg(r.trgt))) << qPrintable(boxes.txts[0]);
            EXPECT_EQ(boxes.fmts[0], Qt::PlainText);
            EXPECT_TRUE(lines.contains(kNtOpndLn + r.trgt)) << qPrintable(lines);
        }
    }
    // An address refused before any hand-over (not one the browser opens) asks nothing.
    asked.clear();
    BoxAnswrr boxes;
    EXPECT_EQ(u->OpnUrlInBrwsr(QStringLiteral("file:///etc/passwd")), 0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(boxes.txts.empty());
    u->StDskOpnFn({});
}

// The real hand-over on a machine without xdg-open: the desktop's open service finds no
// launcher and the Sample resume is told as not opened. (The offscreen platform of the tests
// has no open service at all; under X11 the same refusal comes from the missing xdg-open,
// which the end-to-end Samples scenario shows.)
TEST(CUtlsDesktop, WithoutXdgOpenTheSampleResumeIsToldNotOpened)
{
    TmpLog log;
    QTemporaryDir noBin;
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(noBin.path()));
    CUtls u;
    BoxAnswrr boxes;
    const int opnd = u.OpnFl(smpl);
    qputenv("PATH", path);
    EXPECT_EQ(opnd, 0);
    ASSERT_EQ(boxes.txts.size(), 1u);
    EXPECT_TRUE(boxes.txts[0].contains(QStringLiteral("\"%1\"").arg(smpl))) << qPrintable(boxes.txts[0]);
    EXPECT_TRUE(boxes.txts[0].contains(QStringLiteral("xdg-open"))) << qPrintable(boxes.txts[0]);
    EXPECT_TRUE(log.text().contains(kNtOpndLn + smpl)) << qPrintable(log.text());
}

// With xdg-open on the PATH the hand-over starts it and watches it for a short while without
// holding the window: an opener that fails then (its handler cannot start) is told in the same
// box and log line with its own last word; one that opens, or still runs when the watch ends,
// says nothing and is never killed. The openers that end are watched for longer than a stand-in
// script can take to start on a busy machine; the one that outlives the watch runs until the
// test lets it go, so neither races the watch's clock.
TEST(CUtlsDesktop, AnOpenerThatFailsSoonIsToldWithItsOwnMessage)
{
    TmpLog log;
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty());
    const QString lng(500, QLatin1Char('x'));
    constexpr int kLngWtchMs = 120000;
    const struct {
        const char* name;
        QByteArray body;  // the stand-in xdg-open after its argument is written down
        QString said;     // the message the box and log add; null: no box
        bool outlives;    // runs until "go" appears beside it, then writes "ended" and fails
    } rows[] = {
        {"the handler's terminal is missing",
         "echo 'xdg-open: trying the terminal editor' >&2\necho '  x-terminal-emulator: not found  ' >&2\necho >&2\nexit 3\n",
         QStringLiteral("x-terminal-emulator: not found"), false},
        {"an opener that says nothing and is killed", "kill -9 $$\n", QStringLiteral(""), false},
        {"an over-long message", "printf '%0500d\\n' 0 | tr 0 x >&2\nexit 4\n", lng.left(kDskOpnMsgMax - 3) + QStringLiteral("..."),
         false},
        {"the handler opens it", "exit 0\n", QString(), false},
        {"the handler holds the opener past the watch",
         "d=\"$(dirname \"$0\")\"\nwhile [ ! -e \"$d/go\" ]; do sleep 0.05; done\necho ended > \"$d/ended\"\nexit 1\n", QString(), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const StandIn xdg(r.body);
        const qsizetype before = log.text().size();
        BoxAnswrr boxes;
        CUtls u;
        if (!r.outlives) u.StDskOpnWtchMs(kLngWtchMs);
        // The watch is the application object's child until it ends.
        const qsizetype kids = qApp->children().size();
        const auto wtchEnded = [&] { return qApp->children().size() == kids; };
        // A file of the program's own (as its display connection): the opener that outlives the
        // program must not keep it open.
        int own[2];
        ASSERT_EQ(::pipe(own), 0);
        QElapsedTimer t;
        t.start();
        const int opnd = u.OpnFl(smpl);
        // The watch ends only from the event loop: one already gone was waited for.
        EXPECT_FALSE(wtchEnded()) << "the window was held until the watch ended";
        ::close(own[1]);
        pollfd hup{own[0], POLLIN, 0};
        EXPECT_EQ(::poll(&hup, 1, 30000), 1) << "the opener holds the program's files";
        char c = 0;
        EXPECT_EQ(::read(own[0], &c, 1), 0);
        ::close(own[0]);
        EXPECT_EQ(opnd, 1) << "handed over; the opener's failure comes later";
        EXPECT_TRUE(boxes.txts.empty()) << "the window was held until the opener ended";
        if (r.said.isNull()) {
            // Once the watch has ended nothing is told, and one still running runs on.
            ASSERT_TRUE(QTest::qWaitFor(wtchEnded, kLngWtchMs + 10000)) << "the watch never ended";
            EXPECT_TRUE(boxes.txts.empty()) << boxes.txts.front().toStdString();
            if (r.outlives) {
                EXPECT_GE(t.elapsed(), kDskOpnWtchMs) << "the watch ended early";
                EXPECT_FALSE(QFile::exists(xdg.file("ended")));
                ASSERT_TRUE(tltest::writeBytes(xdg.file("go"), {}));
                EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(xdg.file("ended")); }, 30000))
                    << "the opener was killed";
                EXPECT_TRUE(boxes.txts.empty());
            }
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.txts.empty(); }, kLngWtchMs + 10000));
            ASSERT_EQ(boxes.txts.size(), 1u);
            const QString& txt = boxes.txts[0];
            EXPECT_TRUE(txt.startsWith(QStringLiteral("Could not open \"%1\"").arg(smpl))) << qPrintable(txt);
            if (!r.said.isEmpty()) {
                EXPECT_TRUE(txt.endsWith(QStringLiteral(": ") + r.said)) << qPrintable(txt);
            }
            EXPECT_FALSE(txt.contains(QStringLiteral("trying the terminal editor"))) << qPrintable(txt);
            EXPECT_FALSE(txt.contains(lng.left(kDskOpnMsgMax))) << qPrintable(txt);
            const QString lines = log.text().mid(before);
            EXPECT_TRUE(lines.contains(kNtOpndLn + smpl + (r.said.isEmpty() ? QString() : QStringLiteral(" -- ") + r.said)))
                << qPrintable(lines);
            EXPECT_TRUE(QTest::qWaitFor(wtchEnded, 30000)) << "the watch ends with the opener";
        }
        EXPECT_EQ(tltest::readBytes(xdg.file("arg")), QFile::encodeName(smpl));
    }
}

namespace {

// The working directory moved to dir while it lives.
struct InDir {
    QString old = QDir::currentPath();
    explicit InDir(const QString& dir) { QDir::setCurrent(dir); }
    ~InDir() { QDir::setCurrent(old); }
    InDir(const InDir&) = delete;
    InDir& operator=(const InDir&) = delete;
};

// A number of kB from a /proc status or smaps_rollup line "Name:   123 kB".
long kbOf(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& ln : text.split('\n'))
        if (ln.startsWith(name + ':')) return ln.mid(name.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

// A local name relative to the working folder reaches the opener as its absolute path, also one
// that starts with "-" (an opener would take it for an option: "--help" opens nothing and says
// nothing), through the desktop seam as through the started opener.
TEST(CUtlsDesktop, ARelativeNameReachesTheOpenerAsAnAbsolutePath)
{
    TmpLog log;
    QTemporaryDir cwd;
    const InDir in(cwd.path());
    CUtls* u = GtUtls();
    for (const char* nme : {"-relative.pdf", "--help"}) {
        SCOPED_TRACE(nme);
        const QString abs = cwd.filePath(QString::fromLatin1(nme));
        ASSERT_TRUE(tltest::writeBytes(abs, "%PDF-1.4\n"));
        const QUrl rel = QUrl::fromLocalFile(QString::fromLatin1(nme));
        QList<QUrl> asked;
        u->StDskOpnFn([&](const QUrl& url) {
            asked << url;
            return true;
        });
        EXPECT_EQ(u->OpnInDsk(rel), 1);
        u->StDskOpnFn({});
        EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(abs)});

        const StandIn xdg("exit 0\n");
        BoxAnswrr boxes;
        EXPECT_EQ(u->OpnInDsk(rel), 1);
        // The stand-in writes its argument in one go; it is whole once it matches.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tltest::readBytes(xdg.file("arg")) == QFile::encodeName(abs); }, 30000));
        EXPECT_EQ(tltest::readBytes(xdg.file("arg")), QFile::encodeName(abs));
        EXPECT_EQ(DskOpnrArg(rel), QFile::encodeName(abs));
    }
    // An address without a scheme is a name relative to here as well.
    EXPECT_EQ(DskOpnrArg(QUrl(QStringLiteral("-x"))), QByteArray("./-x"));
    EXPECT_EQ(DskOpnrArg(QUrl(QStringLiteral("https://example.com/-a"))), QByteArray("https://example.com/-a"));
}

// What waits for the opener is no copy of the program: a handler that keeps the opener's stderr
// open keeps the waiter alive, and pages the program changes meanwhile must not become the
// waiter's own. The waiter is the small program of the program folder, holds none of this
// process's memory and ends once the handler lets go.
TEST(CUtlsDesktop, WhatWaitsForTheOpenerHoldsNoneOfTheProgramsMemory)
{
    TmpLog log;
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty());
    // Pages this process has touched before the hand-over and changes after it.
    constexpr std::size_t kMb = 256;
    std::vector<char> pgs(kMb << 20);
    std::fill(pgs.begin(), pgs.end(), char(1));
    // The handler runs on with the opener's stderr; the opener writes down who waits for it.
    const StandIn xdg("echo $PPID > \"$(dirname \"$0\")/waiter\"\nsleep 30 >/dev/null &\necho $! > \"$(dirname \"$0\")/handler\"\nexit 0\n");
    CUtls u;
    const qsizetype kids = qApp->children().size();
    ASSERT_EQ(u.OpnFl(smpl), 1);
    EXPECT_EQ(qApp->children().size(), kids + 1) << "the window was held until the watch ended";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tltest::readBytes(xdg.file("handler")).trimmed().isEmpty(); }, 30000));
    const pid_t waiter = tltest::readBytes(xdg.file("waiter")).trimmed().toInt();
    const pid_t handler = tltest::readBytes(xdg.file("handler")).trimmed().toInt();
    ASSERT_GT(waiter, 1);
    std::fill(pgs.begin(), pgs.end(), char(2));
    const QString proc = QStringLiteral("/proc/%1/").arg(waiter);
    EXPECT_EQ(QFileInfo(proc + QStringLiteral("exe")).symLinkTarget(),
              QFileInfo(QDir(QStringLiteral(TL_PROGRAM_DIR)).filePath(QStringLiteral("HandOverWaiter"))).canonicalFilePath());
    EXPECT_NE(kbOf(tltest::readBytes(proc + QStringLiteral("status")), "PPid"), long(::getpid())) << "the waiter is our child";
    const long held = kbOf(tltest::readBytes(proc + QStringLiteral("smaps_rollup")), "Private_Dirty");
    EXPECT_GE(held, 0);
    EXPECT_LT(held, 50L * 1024) << "kB the waiter holds";
    // The handler lets go of the stderr: the waiter ends, reaped by the system.
    ASSERT_EQ(::kill(handler, SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray st = tltest::readBytes(proc + QStringLiteral("status"));
            return st.isEmpty() || st.contains("\nState:\tZ");
        },
        30000))
        << "the waiter runs on";
}

// Without the program folder's waiter (a copy of the program without it, or one that lost its
// executable bit) a hand-over still opens what it hands over, unwatched: no box, and a log line
// names the waiter it missed. The caller that waits for the watch's end is not held. The
// opener's signals are as the waiter would leave them.
TEST(CUtlsDesktop, AMissingWaiterStillOpensWhatIsHandedOver)
{
    TmpLog log;
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty());
    const QString noWtr = QStringLiteral(" -- CUtls -- OpnInDsk -- Hand-over waiter not started, opened without its watch -- ");
    for (const bool cpy : {false, true}) {
        SCOPED_TRACE(cpy ? "a waiter that cannot be run" : "no waiter");
        QTemporaryDir prg;
        const QString wtr = prg.filePath(QStringLiteral("HandOverWaiter"));
        if (cpy) {
            ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(TL_PROGRAM_DIR)).filePath(QStringLiteral("HandOverWaiter")), wtr));
            ASSERT_TRUE(QFile::setPermissions(wtr, QFile::ReadOwner | QFile::WriteOwner));
        }
        Paths::setProgramDir(prg.path());
        for (const bool wts : {false, true}) {
            SCOPED_TRACE(wts ? "the caller waits for the watch" : "the caller goes on");
            QTemporaryDir rec;
            const QString sigs = rec.filePath(QStringLiteral("signals"));
            const StandIn xdg(tltest::recordSignals(sigs) + "exit 0\n");
            const qsizetype before = log.text().size();
            BoxAnswrr boxes;
            CUtls u;
            QString why;
            if (wts) {
                EXPECT_TRUE(u.OpnInDskQt(QUrl::fromLocalFile(smpl), &why)) << qPrintable(why);
            } else {
                EXPECT_EQ(u.OpnFl(smpl), 1);
            }
            // The stand-in writes what it was given once it runs; it may still be writing when the file appears.
            EXPECT_TRUE(QTest::qWaitFor([&] { return tltest::readBytes(xdg.file("arg")) == QFile::encodeName(smpl); }, 30000))
                << "the opener was not started with the file: " << tltest::readBytes(xdg.file("arg")).toStdString();
            EXPECT_TRUE(log.text().mid(before).contains(noWtr + wtr)) << qPrintable(log.text().mid(before));
            EXPECT_TRUE(boxes.txts.empty()) << boxes.txts.front().toStdString();
            // The opener ignores and blocks nothing, as under the waiter.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sigs); }, 30000));
            EXPECT_EQ(tltest::readBytes(sigs).toStdString(), tltest::kPlainSignals);
        }
        Paths::setProgramDir(QString());
    }
}
