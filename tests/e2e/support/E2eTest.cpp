/*
 * Gives each end-to-end scenario a private user, a private desktop and copies of the program, and
 * holds the steps scenarios share. SetUp makes the private folders and the scenario's output
 * folder, then starts the Desktop; the steps drive the program through XClient (grabbing the
 * screen, clicking, pressing keys, asking the window manager for activation) and poll with
 * waitUntil until a screen picture, the program's log or its settings file shows the expected
 * state. Each started program and peer is kept in m_progs or m_peers. TearDown stops them before
 * the desktop they draw on.
 */
#include "E2eTest.h"

#include "TestSupport.h"
#include "ToolWndPts.h"
#include "mainwnd/CMainFrame.h"
#include "options/CSvSrchResDlg.h"
#include "platform/InstanceChannel.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace e2e {

namespace {

// A text in double quotes, built by appending: GCC 12 takes `"text" + std::string` for an
// overlapping copy in optimised builds (-Werror=restrict).
std::string quoted(const QString& text)
{
    std::string out("\"");
    out.append(text.toStdString()).append("\"");
    return out;
}

// "Suite/Name/0" of a parameterised test becomes one folder name.
QString testFolderName()
{
    // For a parameterised test the suite is "Inst/Suite" and the name "Name/0", so the folder is
    // "Inst_Suite.Name_0".
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromStdString(std::string(info->test_suite_name()) + "." + info->name());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

}  // namespace

void E2eTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    // These are the folders userEnv hands out as the XDG data, config, cache and runtime homes.
    for (const char* sub : {"data", "config", "cache", "run"}) ASSERT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(sub)));
    // The XDG base directory rules want the runtime folder readable and writable by its owner
    // alone.
    QFile::setPermissions(m_home.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_outDir = QStringLiteral(TL_E2E_OUTPUT_DIR "/") + testFolderName();
    // A rerun of the same test starts from an empty folder, so its screenshots and logs never mix
    // with an earlier run's.
    QDir(m_outDir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_outDir)) << qPrintable(m_outDir);

    Desktop::Options opts;
    opts.logDir = m_outDir;
    opts.env = userEnv();
    ASSERT_TRUE(m_desktop.start(opts)) << qPrintable(m_desktop.errorString());
}

void E2eTest::TearDown()
{
    // Grabbing the screen needs a running X server, so a desktop that has died leaves no end.png.
    if (m_desktop.healthy()) saveScreenshot(QStringLiteral("end"));
    // Peers and program copies are stopped before the desktop, which they still draw on.
    for (auto& p : m_peers) p->stop();
    m_peers.clear();
    for (auto& p : m_progs) p->stop();
    m_progs.clear();
    m_desktop.stop();
    // PATH is restored only when fakeOpener changed it.
    if (!m_savedPath.isEmpty()) qputenv("PATH", m_savedPath);
    if (QFile::exists(workDir() + QStringLiteral("Talentra.log")))
        QFile::copy(workDir() + QStringLiteral("Talentra.log"), m_outDir + QStringLiteral("/Talentra.log"));
    if (HasFailure())
        std::cerr << "e2e: screenshots and logs of this scenario are in " << m_outDir.toStdString() << '\n';
}

QString E2eTest::fakeOpener()
{
    const QString bin = homeDir() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString note = homeDir() + QStringLiteral("/opened.txt");
    QFile sh(bin + QStringLiteral("/xdg-open"));
    EXPECT_TRUE(sh.open(QIODevice::WriteOnly));
    sh.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(note) + "'\n");
    sh.close();
    sh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH is saved only on the first call, and each call prepends to the saved value, so repeated
    // calls never stack bin folders.
    if (m_savedPath.isEmpty()) m_savedPath = qgetenv("PATH");
    // userEnv starts from this process's environment, so every program started after this finds
    // the fake xdg-open first.
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_savedPath);
    return note;
}

void E2eTest::startReady(Copy& c, milliseconds timeout, const QStringList& args)
{
    ASSERT_NO_FATAL_FAILURE(waitReady(c, startProgram(args), timeout));
}

void E2eTest::waitReady(Copy& c, ChildProcess& prog, milliseconds timeout)
{
    // The copy is reset first, so a previous copy's windows never remain in it.
    c = Copy{&prog, {}, {}};
    const auto tool = waitForToolWindow(prog, timeout);
    ASSERT_TRUE(tool) << "the tool window not shown";
    c.tool = *tool;
    // The tool window and the log line each get the whole timeout, so readiness can take up to
    // twice `timeout`.
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kInitCompleted), timeout));
}

void E2eTest::startWithGrabbedRows(Copy& c, const WindowInfo& peer)
{
    ASSERT_NO_FATAL_FAILURE(startReady(c, scaled(milliseconds(3000))));
    ASSERT_NO_FATAL_FAILURE(grabIntoGrid(c.tool, peer));
    ASSERT_NO_FATAL_FAILURE(waitForGrid(c));
}

void E2eTest::startWithSampleRow(Copy& c, std::optional<QPoint>& rw)
{
    const auto peer = startEditor(sampleCv());
    ASSERT_TRUE(peer);
    ASSERT_NO_FATAL_FAILURE(startWithGrabbedRows(c, *peer));
    rw = waitForRow(c);
    ASSERT_TRUE(rw);
}

void E2eTest::waitForGrid(Copy& c)
{
    const auto mn = shownMainWindow(c.tool);
    ASSERT_TRUE(mn) << "the main window not shown";
    ASSERT_TRUE(waitUntilPainted(mn->id, scaled(milliseconds(5000))));
    // The window is read again after the paint wait, so c.mn holds where it stands by then.
    c.mn = x().info(mn->id);
}

testing::AssertionResult E2eTest::shownBelow(const QRect& area, const QImage& bare, const char* what)
{
    QImage last;
    return waitUntil(
        [&] {
            const QImage now = x().grab(area);
            // `last` is null on the first poll, so the picture must change from `bare` and then be
            // seen the same twice in a row.
            const bool done = now != bare && now == last;
            last = now;
            return done;
        },
        scaled(milliseconds(3000)), what);
}

std::optional<QPoint> E2eTest::waitForRow(Copy& c)
{
    std::optional<QPoint> rw;
    EXPECT_TRUE(waitUntil(
        [&] {
            // The main window is read again on every poll, so a move or resize while the grid
            // fills is followed.
            c.mn = x().info(c.mn.id);
            return bool(rw = firstRow(x().grab(c.mn.geometry)));
        },
        scaled(milliseconds(5000)), "the grid's row painted"));
    return rw;
}

void E2eTest::grabIntoGrid(const WindowInfo& tool, const WindowInfo& peer)
{
    // The Grab button is found from the tool window's corner as passed in.
    const QPoint o = tool.geometry.topLeft();
    ASSERT_TRUE(showResultsInGrid(tool));
    x().requestActivate(peer.id);
    ASSERT_TRUE(waitUntilActive(peer, scaled(milliseconds(3000))));
    // The grab source follows the window in front within a few of the tracker's steps (a file
    // manager's makes it "Selected Resume File").
    std::this_thread::sleep_for(scaled(milliseconds(600)));
    x().click(o + kGrabBtn);
    // A grab may read a large selection, hence the long wait for the run's end.
    ASSERT_TRUE(waitForLog(QString::fromLatin1(kGrabDone), scaled(milliseconds(30000))));
}

void E2eTest::fileCmd(Copy& c, const QString& key)
{
    const auto mn = shownMainWindow(c.tool);
    ASSERT_TRUE(mn) << "the main window not shown";
    c.mn = *mn;
    x().requestActivate(c.mn.id);
    ASSERT_TRUE(waitUntilActive(c.mn, scaled(milliseconds(3000))));
    // Alt+f opens the File menu; the pause lets the menu take the keyboard before the mnemonic key
    // goes.
    ASSERT_TRUE(x().key(QStringLiteral("Alt+f")));
    std::this_thread::sleep_for(scaled(milliseconds(300)));
    ASSERT_TRUE(x().key(key));
}

void E2eTest::moveToolAside(Copy& c)
{
    x().requestMove(c.tool.id, QPoint(0, 0));
    // Any top under 50 counts as moved, not just 0.
    ASSERT_TRUE(waitUntil([&] { return x().info(c.tool.id).geometry.top() < 50; }, scaled(milliseconds(3000)),
                          "the tool window moved"));
    c.tool = x().info(c.tool.id);
}

void E2eTest::openToolMenu(const WindowInfo& tool, int downs)
{
    const QRect g = x().info(tool.id).geometry;
    // The menu button's place depends on the window's width, so the geometry is read fresh rather
    // than taken from `tool`.
    const QPoint btn = g.topLeft() + tlMnuBtn(g.width());
    // The menu drops below its button; the keys wait until it is drawn whole.
    const QRect below(btn + QPoint(0, 12), QSize(60, 40));
    const QImage bare = x().grab(below);
    x().click(btn);
    ASSERT_TRUE(shownBelow(below, bare, "the tool menu shown"));
    for (int i = 0; i < downs; ++i) ASSERT_TRUE(x().key(QStringLiteral("Down")));
}

void E2eTest::toolMenuItem(const WindowInfo& tool, int downs)
{
    ASSERT_NO_FATAL_FAILURE(openToolMenu(tool, downs));
    ASSERT_TRUE(x().key(QStringLiteral("Return")));
}

std::optional<WindowInfo> E2eTest::openOptionsSheet(const WindowInfo& tool)
{
    // One Down from the opened menu highlights its first item, Options.
    toolMenuItem(tool, 1);
    const QString pfx = QString::fromLatin1(kOptsTtlPfx);
    std::optional<WindowInfo> sht;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                if (w.title.startsWith(pfx)) sht = w;
            return sht.has_value();
        },
        scaled(milliseconds(4000)), "the options sheet shown"));
    if (sht) {
        EXPECT_TRUE(waitUntilActive(*sht, scaled(milliseconds(3000))));
        EXPECT_TRUE(waitUntilPainted(sht->id, scaled(milliseconds(3000))));
    }
    return sht;
}

testing::AssertionResult E2eTest::waitForOptionsPage(const WindowInfo& sht, const QString& pg)
{
    // For a page "P" the title must be exactly "Talentra Options - P".
    return waitUntil([&] { return x().info(sht.id).title == QString::fromLatin1(kOptsTtlPfx) + pg; },
                     scaled(milliseconds(3000)), qPrintable(QStringLiteral("the page ") + pg));
}

bool E2eTest::pressKeys(const QString& key, int n)
{
    for (int i = 0; i < n; ++i) {
        // The first key that cannot be sent ends the presses at once.
        if (!x().key(key)) return false;
        std::this_thread::sleep_for(scaled(milliseconds(50)));
    }
    return true;
}

QByteArray E2eTest::workFile(const QString& name) const { return tltest::readBytes(workDir() + name); }

std::optional<WindowInfo> E2eTest::windowTitled(const QString& ttl)
{
    return x().findOne({ttl, QString::fromLatin1(kWmClass), 0, true});
}

testing::AssertionResult E2eTest::waitForTitled(const QString& ttl, std::optional<WindowInfo>& w)
{
    return waitUntil(
        [&] {
            w = windowTitled(ttl);
            // The result's title is compared again, so only an exact title ends the wait.
            return w && w->title == ttl;
        },
        scaled(milliseconds(8000)), ttl.toStdString());
}

std::optional<WindowInfo> E2eTest::shownMainWindow(const WindowInfo& tool)
{
    std::optional<WindowInfo> mn;
    waitUntil(
        [&] {
            for (const auto& w : x().find({QString(), QString::fromLatin1(kWmClass), 0, true}))
                if (w.viewable && w.id != tool.id && w.geometry.width() > tool.geometry.width() &&
                    w.title.startsWith(QString::fromLatin1(CMainFrame::kCptn)))
                    mn = w;
            return mn.has_value();
        },
        scaled(milliseconds(5000)), "the main window shown");
    return mn;
}

std::optional<WindowInfo> E2eTest::mainWindow(const WindowInfo& tool)
{
    // No waiting: the first qualifying window is returned, or nothing.
    for (const auto& w : x().find({QStringLiteral("Talentra Pro v5.0"), QString::fromLatin1(kWmClass), 0, true}))
        if (w.viewable && w.id != tool.id && w.geometry.width() > tool.geometry.width()) return w;
    return std::nullopt;
}

int E2eTest::blankTop(const QImage& img)
{
    for (int y = 0; y < img.height() / 2; ++y) {
        int run = 0, lng = 0;
        for (int x = 0; x < img.width(); ++x) {
            // `run` counts white pixels in a row and restarts at any other colour; `lng` keeps the
            // longest run.
            run = img.pixelColor(x, y) == Qt::white ? run + 1 : 0;
            lng = std::max(lng, run);
        }
        // With a 900 px wide picture, a row whose white run reaches 451 px is the grid's empty
        // top; only the upper half is searched.
        if (lng > img.width() / 2) return y;
    }
    return -1;
}

std::optional<QPoint> E2eTest::firstRow(const QImage& img)
{
    const int top = blankTop(img);
    // Nine pixels above the blank area lands on the row drawn just above it: width 900 and top 200
    // give (300, 191).
    return top < 0 ? std::nullopt : std::optional(QPoint(img.width() / 3, top - 9));
}

QString E2eTest::sampleCv()
{
    return QStringLiteral(
        "Jane Doe\njane.doe@example.com\n(617) 555-0134\n12 Main Street, Boston, MA 02110\n"
        "Objective: Senior Java developer\nExperience: 8 years of Java, Spring and SQL development\n"
        "Education: B.S. Computer Science, Boston University");
}

int E2eTest::countColour(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c ? 1 : 0;
    return n;
}

std::optional<WindowInfo> E2eTest::startPeer(const QStringList& args)
{
    ChildProcess::Options o;
    o.program = QStringLiteral(TL_CAPTURE_PEER);
    o.args = args;
    o.env = userEnv();
    o.env.insert(QStringLiteral("DISPLAY"), m_desktop.display());
    // The number is taken before the push, so the first peer writes peer1.out, the second
    // peer2.out.
    o.outputFile = m_outDir + QStringLiteral("/peer%1.out").arg(m_peers.size() + 1);
    // The peer is kept before it starts, so one that fails to start is still stopped by TearDown.
    m_peers.push_back(std::make_unique<ChildProcess>());
    if (!m_peers.back()->start(o)) return std::nullopt;
    WindowQuery q;
    // The second argument is the window's title; with fewer arguments the query's title is empty.
    q.title = args.value(1);
    std::optional<WindowInfo> w;
    waitUntil([&] { return bool(w = x().findOne(q)); }, scaled(std::chrono::milliseconds(10000)), "the peer's window");
    return w;
}

std::optional<WindowInfo> E2eTest::startEditor(const QString& text)
{
    // The same text goes as both of the peer's texts: what it holds and what it selects.
    return startPeer({QStringLiteral("text"), QStringLiteral("Resume draft"), text, text});
}

std::optional<QByteArray> E2eTest::requestOverChannel(const QByteArray& req)
{
    // The channel lives in the private user's runtime folder.
    qputenv("XDG_RUNTIME_DIR", userEnv().value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit());
    InstanceChannel client(QString::fromLatin1(CTalentraApp::kInstNme));
    // The wait for the answer is not scaled, unlike most timeouts here.
    return client.request(req, 5000);
}

QProcessEnvironment E2eTest::userEnv() const
{
    // The rest of the real environment, PATH included, is kept.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the real session reaches the program: its display, its bus, its settings.
    for (const char* v : {"WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                          "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "QT_QPA_PLATFORMTHEME", "DISPLAY"})
        env.remove(QString::fromLatin1(v));
    const QString h = m_home.path();
    // Each folder SetUp made becomes one of the private user's homes.
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), h + QStringLiteral("/run"));
    return env;
}

ChildProcess& E2eTest::startProgram(const QStringList& args)
{
    ChildProcess::Options o;
    o.program = tltest::programDir() + QStringLiteral("/Talentra");
    o.args = args;
    o.env = userEnv();
    o.env.insert(QStringLiteral("DISPLAY"), m_desktop.display());
    o.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The preview's web engine: no sandbox for a root CI user, no GPU on a virtual screen;
    // under the sanitizers the engine's own code needs the options every web test uses.
    o.env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    // The sanitizer options only matter in a sanitizer build and are otherwise ignored.
    o.env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("new_delete_type_mismatch=0:detect_leaks=0"));
    o.workDir = m_home.path();
    o.outputFile = m_outDir + QStringLiteral("/program.out");
    auto p = std::make_unique<ChildProcess>();
    const bool ok = p->start(o);
    // A failed start fails the test without ending it; the copy is kept anyway, so TearDown stops
    // it.
    EXPECT_TRUE(ok) << qPrintable(p->errorString());
    m_progs.push_back(std::move(p));
    // The vector holds pointers, so the returned reference stays valid when later copies are
    // added.
    return *m_progs.back();
}

std::optional<WindowInfo> E2eTest::waitForToolWindow(const ChildProcess& prog, milliseconds timeout)
{
    std::optional<WindowInfo> found;
    // The process id in the query keeps another copy's tool window from matching.
    const WindowQuery q{QString::fromLatin1(kToolTitle), QString::fromLatin1(kWmClass), static_cast<long>(prog.pid()), true};
    waitUntil([&] { return (found = x().findOne(q)).has_value(); }, timeout, "the tool window");
    return found;
}

testing::AssertionResult E2eTest::waitForLog(const QString& text, milliseconds timeout) const
{
    // The whole log is read again on every poll.
    return waitUntil([&] { return programLog().contains(text); }, timeout, quoted(text) + " in the log");
}

testing::AssertionResult E2eTest::roundTrip()
{
    const auto a = requestOverChannel(QByteArray("RAISE ") + kToolTitle);
    // No answer means the channel request timed out or failed.
    if (!a) return testing::AssertionFailure() << "the program did not answer over its instance channel";
    // The answer is read as a number; 0, or a text that is no number (which also reads as 0),
    // means no tool window was shown.
    if (a->toULongLong() == 0) return testing::AssertionFailure() << "the program found no tool window to show";
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eTest::logCountIs(const QString& text, int want)
{
    // The round trip comes first, so every row the program has queued is logged before the count.
    if (auto r = roundTrip(); !r) return r;
    const QString log = programLog();
    const auto n = log.count(text);
    if (n == want) return testing::AssertionSuccess();
    // The whole log follows the counts, so the failure shows what the program did log.
    return testing::AssertionFailure() << quoted(text) << " " << n << " times in the log, not " << want << "\n"
                                       << qPrintable(log);
}

testing::AssertionResult E2eTest::activate(const WindowInfo& w)
{
    return waitUntil(
        [&] {
            x().requestActivate(w.id);
            // Each attempt asks again and gives the window manager 300 ms, until 4 s in all.
            return waitUntilActive(w, scaled(milliseconds(300)));
        },
        scaled(milliseconds(4000)), quoted(w.title) + " brought to the front");
}

testing::AssertionResult E2eTest::waitUntilActive(const WindowInfo& w, milliseconds timeout)
{
    return waitUntil([&] { return x().activeWindow() == w.id; }, timeout, quoted(w.title) + " to be active");
}

testing::AssertionResult E2eTest::waitUntilPainted(XWindow w, milliseconds timeout)
{
    QImage shot;
    auto painted = [&] {
        shot = x().grab(x().info(w).geometry);
        // Painted means under 10 % pure black and at least 16 distinct colours; the count stops at
        // 16, so the check stays cheap.
        return !shot.isNull() && blackShare(shot) < 0.1 && countColours(shot, 16) >= 16;
    };
    auto r = waitUntil(painted, timeout, "the window to paint");
    if (!r && !shot.isNull())
        r << " (" << countColours(shot) << " colours, " << static_cast<int>(blackShare(shot) * 100) << " % black)";
    return r;
}

testing::AssertionResult E2eTest::waitForExit(ChildProcess& prog, milliseconds timeout, int expectedCode)
{
    // Still running is checked first, then an ending signal, then the exit code.
    if (!prog.waitForExit(timeout))
        return testing::AssertionFailure() << "the program still runs " << timeout.count() << " ms later";
    if (const int sig = prog.termSignal()) return testing::AssertionFailure() << "the program was ended by signal " << sig;
    if (prog.exitCode() != expectedCode)
        return testing::AssertionFailure() << "the program ended with code " << prog.exitCode().value_or(-1) << ", not "
                                           << expectedCode << " (its output is in " << m_outDir.toStdString() << "/program.out)";
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eTest::waitForExitKeepingNothing(ChildProcess& prog, milliseconds timeout, Asks asks)
{
    // Each box's keys so far and when the last went: No by its key first (a question answered
    // Yes or No only takes no Escape), then Escape (a box without No), again in turn while the
    // box stays: a key that comes before the box takes the keyboard is lost.
    struct Answr {
        int keys = 0;
        std::chrono::steady_clock::time_point lst;
    };
    QHash<XWindow, Answr> answered;
    // A box still shown gets its next key only this long after its last one.
    const auto again = scaled(milliseconds(1000));
    const auto ended = waitUntil(
        [&] {
            if (!prog.running()) return true;
            // A question box: a small window of the program's with the main window's caption or,
            // about a changed saved set, the save dialog's title.
            for (const WindowInfo& w : x().find({{}, {}, long(prog.pid()), true})) {
                // Windows 500 px wide or more, or with other titles, are not question boxes.
                if (w.geometry.width() >= 500 ||
                    (w.title != QLatin1String(CMainFrame::kCptn) && w.title != QLatin1String(CSvSrchResDlg::kTtl)))
                    continue;
                Answr a = answered.value(w.id);
                const auto now = std::chrono::steady_clock::now();
                // A box seen for the first time is answered at once; later keys wait for `again`.
                if (a.keys > 0 && now - a.lst < again) continue;
                x().requestActivate(w.id);
                // A box not active yet gets no key and is not counted; the next poll tries again.
                if (x().activeWindow() != w.id) continue;
                // Keys alternate per box: first "n", then Escape, then "n" again, one key per
                // second while the box stays.
                x().key(a.keys % 2 == 0 ? QStringLiteral("n") : QStringLiteral("Escape"));
                ++a.keys;
                a.lst = now;
                // A box that received any key makes the program count as having asked.
                answered.insert(w.id, a);
            }
            return false;
        },
        timeout, "the program to end");
    if (!ended) return ended;
    if (asks == Asks::Surely && answered.isEmpty())
        return testing::AssertionFailure() << "the program ended without asking whether to keep the results";
    if (asks == Asks::Never && !answered.isEmpty())
        return testing::AssertionFailure() << "the program asked whether to keep the results, with nothing to keep";
    // The program has already ended; this only checks how it ended.
    return waitForExit(prog, scaled(milliseconds(1000)));
}

testing::AssertionResult E2eTest::closeKeepingNothing(const Copy& c, milliseconds timeout, Asks asks)
{
    x().requestClose(c.tool.id);
    auto r = waitForExitKeepingNothing(*c.prog, timeout, asks);
    // The screenshot note is added only when the picture was saved.
    if (!r && saveScreenshot(QStringLiteral("not-closed"))) r << " (the screen in not-closed.png)";
    return r;
}

// The trailing slash lets callers append a file name directly.
QString E2eTest::workDir() const { return m_home.path() + QStringLiteral("/data/Talentra Pro/"); }

QString E2eTest::programLog() const { return QString::fromLatin1(tltest::readBytes(workDir() + QStringLiteral("Talentra.log"))); }

QString E2eTest::settingsText() const
{
    return QString::fromLatin1(tltest::readBytes(workDir() + QStringLiteral("TLSettings.ini")));
}

QImage E2eTest::sourceName(const WindowInfo& tool) { return boxName(tool, kBarLeft, "the source's name painted"); }

QImage E2eTest::destinationName(const WindowInfo& tool)
{
    // The destination box begins one box width plus one arrow width right of the source box.
    return boxName(tool, kBarLeft + CLocastraBar::kBxW + CLocastraBar::kArrwW, "the destination's name painted");
}

QImage E2eTest::boxName(const WindowInfo& tool, int boxLeft, const char* what)
{
    // Right of the box's caption and image, left of its arrow.
    const QRect txt(tool.geometry.topLeft() + QPoint(boxLeft + 80, CTlDlg::kBarY + CLocastraBar::kBxH / 2 - 6),
                    QSize(CLocastraBar::kBxW - 110, 12));
    QImage last;
    waitUntil(
        [&] {
            const QImage now = x().grab(txt);
            // A strip of fewer than two colours is blank, so still text needs two equal grabs that
            // are not blank.
            const bool still = now == last && countColours(now, 3) > 1;
            last = now;
            return still;
        },
        scaled(milliseconds(3000)), what);
    // On timeout the last grab is returned anyway, blank or moving.
    return last;
}

testing::AssertionResult E2eTest::waitForSourceOtherThan(const WindowInfo& tool, const QImage& before, milliseconds timeout)
{
    // Each poll calls sourceName, which waits up to 3 s on its own, so one poll can take that
    // long.
    return waitUntil([&] { return sourceName(tool) != before; }, timeout, "another grab source");
}

testing::AssertionResult E2eTest::showResultsInGrid(const WindowInfo& tool)
{
    const QPoint box = tool.geometry.topLeft() + kDstBox;
    // The menu opens just below the box.
    const QRect below(box + QPoint(-CLocastraBar::kBxW / 2, CLocastraBar::kBxH / 2 + 4), QSize(CLocastraBar::kBxW, 40));
    // The tool window is made active first: a click that activates it opens the menu, which
    // the window manager's activation then closes, and the window's active look alone would
    // change what lies below the box.
    x().requestActivate(tool.id);
    if (auto act = waitUntilActive(tool, scaled(milliseconds(3000))); !act) return act;
    std::this_thread::sleep_for(scaled(milliseconds(300)));
    const QImage bare = x().grab(below);
    const auto stored = [&] { return settingsText().contains(QStringLiteral("ShowGridBeforeTransfer=1")); };
    // The menu opens with its corner at the pointer; "Show in Grid" is its first item. Return
    // is pressed only once Down is seen to highlight that item: on a loaded machine keys can
    // come before the freshly shown menu takes the keyboard, the window manager's late answer
    // to the click's activation can close the menu again, and a Return the tool window gets
    // presses its Grab. A menu that closed is opened again.
    const QRect frstItm(box + QPoint(2, 2), QSize(150, 16));
    // Up to five tries; each one that fails saves a screenshot named by its try number.
    for (int i = 0; i < 5; ++i) {
        // Below the box unchanged means no menu is open, so it is opened.
        if (x().grab(below) == bare) {
            x().click(box);
            if (!shownBelow(below, bare, "the destination menu shown")) {
                saveScreenshot(QStringLiteral("destination-menu-%1-not-shown").arg(i));
                continue;
            }
            std::this_thread::sleep_for(scaled(milliseconds(300)));
            // A menu that closed right after showing is caught here and opened again on the next
            // try.
            if (x().grab(below) == bare) {
                saveScreenshot(QStringLiteral("destination-menu-%1-closed").arg(i));
                continue;
            }
        }
        // The first item is pictured before Down, so its highlight shows as a change.
        const QImage plain = x().grab(frstItm);
        if (!x().key(QStringLiteral("Down"))) return testing::AssertionFailure() << "the keys did not reach the menu";
        if (!waitUntil([&] { return x().grab(frstItm) != plain; }, scaled(milliseconds(1000)), "Show in Grid highlighted")) {
            saveScreenshot(QStringLiteral("destination-menu-%1-not-highlighted").arg(i));
            continue;
        }
        // The menu is checked once more before Return, since Return in the tool window would press
        // Grab.
        if (x().grab(below) == bare) continue;
        x().key(QStringLiteral("Return"));
        if (waitUntil(stored, scaled(milliseconds(1500)), "Show in Grid stored"))
            return testing::AssertionSuccess();
        saveScreenshot(QStringLiteral("destination-menu-%1-not-stored").arg(i));
    }
    // A last, longer wait gives a late store one more chance and gives the failure its message.
    return waitUntil(stored, scaled(milliseconds(3000)), "Show in Grid stored");
}

QString E2eTest::profileValue(const QString& section, const QString& entry) const
{
    const QSettings reg(m_home.path() + QStringLiteral("/config/Talentra/registry.ini"), QSettings::IniFormat);
    // QSettings reads "/" as the group separator; a missing value gives an empty string.
    return reg.value(QStringLiteral("HKEY_CURRENT_USER/Software/Local AppWizard-Generated Applications/Talentra/%1/%2")
                         .arg(section, entry))
        .toString();
}

bool E2eTest::saveScreenshot(const QString& name, const QRect& rect)
{
    const QImage img = x().grab(rect);
    // False when the grab is empty or the file cannot be written.
    return !img.isNull() && img.save(m_outDir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

int countColours(const QImage& img, int cap)
{
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y) {
        // Each scan line is read as 32-bit QRgb values, so the image must be in a 32-bit format.
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            seen.insert(line[x]);
            // Counting stops at `cap`: with cap 16 the result is 16 as soon as 16 colours are
            // seen.
            if (seen.size() >= cap) return cap;
        }
    }
    return static_cast<int>(seen.size());
}

double blackShare(const QImage& img)
{
    // A null picture counts as all black, so waitUntilPainted never takes it as painted.
    if (img.isNull()) return 1;
    qsizetype black = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        // The mask drops the alpha byte, so any pixel whose red, green and blue are all zero
        // counts as black.
        for (int x = 0; x < img.width(); ++x) black += (line[x] & 0xffffff) == 0;
    }
    return static_cast<double>(black) / (static_cast<double>(img.width()) * img.height());
}

}  // namespace e2e
