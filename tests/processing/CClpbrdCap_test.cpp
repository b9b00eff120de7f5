// The capture from other windows on the fake desktop: key sequences and their timings, the
// two clipboard passes and their timeouts, the clipboard reader's formats and the file
// manager's road.
#include "FakeDesktop.h"
#include "processing/CClpbrdCap.h"
#include "processing/CClpbrdRdr.h"
#include "processing/CSrcWndHldr.h"
#include "processing/ExplrSel.h"
#include "core/GlblSt.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Key = Desktop::Key;

namespace {
// Builds a clipboard or window-format map whose only entry is UTF8_STRING holding t, the form
// these tests use for plain text.
QMap<QString, QByteArray> Txt(const char* t) { return {{QStringLiteral("UTF8_STRING"), QByteArray(t)}}; }

// Global state is reset both before and after each test, so a TrgtWnd or flag set by one test
// never reaches the next.
class CapTest : public testing::Test {
protected:
    void SetUp() override { GlblSt::Rst(); }
    void TearDown() override { GlblSt::Rst(); }
    FakeDesktop dsk;
};
}  // namespace

TEST_F(CapTest, CtrlCIsFourKeyEventsWithPausesAndTheLongPauseAfter)
{
    auto w = FakeDesktop::Window::of(QStringLiteral("Gedit"));
    const WndId id = dsk.addWindow(w);
    CSrcWndHldr h(dsk);
    h.StHwnd(id);
    ASSERT_EQ(h.SndCpyCmd(), 1);
    const auto& k = dsk.keys();
    ASSERT_EQ(k.size(), 4u);
    EXPECT_TRUE(k[0].key == Key::Ctrl && k[0].down);
    EXPECT_TRUE(k[1].key == Key::C && k[1].down);
    EXPECT_TRUE(k[2].key == Key::C && !k[2].down);
    EXPECT_TRUE(k[3].key == Key::Ctrl && !k[3].down);
    // Each of the four key events comes 75 ms after the one before, at 0, 75, 150 and 225 ms.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(k[i].atMs, std::int64_t(75 * i));
    // After the last key comes a 550 ms pause, so the clock stands at 4 × 75 + 550 = 850 ms, the
    // same 850 that the timeout test counts for each Ctrl+C.
    EXPECT_EQ(dsk.tickMs(), 4 * 75 + 550);
    EXPECT_EQ(k[0].focus, id);
    // The focused window is activated twice during one copy command, and both times it is the
    // target id.
    EXPECT_EQ(dsk.activations(), (std::vector<WndId>{id, id}));
}

TEST_F(CapTest, NoWindowOrAVanishedWindowGetsNoKeys)
{
    CSrcWndHldr h(dsk);
    EXPECT_EQ(h.Cpy(), 0);
    EXPECT_EQ(h.SndCpyCmd(), 0);
    EXPECT_EQ(h.SelAllNCpy(), 0);
    // With no window set, the three copy calls report 0 and GoHome reports -1, and none of them
    // sends a key.
    EXPECT_EQ(h.GoHome(), -1);
    h.StHwnd(0x999);  // never existed
    EXPECT_EQ(h.SndCpyCmd(), 0);
    EXPECT_TRUE(dsk.keys().empty());
}

TEST_F(CapTest, RunReadsTheSelectionThenAllTextAndEndsAtHome)
{
    auto w = FakeDesktop::Window::of(QStringLiteral("firefox"));
    w.selection = {{QStringLiteral("text/html"), QByteArray("<b>sel</b>")},
                   {QStringLiteral("text/rtf"), QByteArray("{\\rtf1 sel}")},
                   {QStringLiteral("UTF8_STRING"), QByteArray("sel")}};
    w.all = {{QStringLiteral("text/html"), QByteArray("<p>all</p>")}, {QStringLiteral("UTF8_STRING"), QByteArray("all")}};
    w.copyDelayMs = 300;
    const WndId id = dsk.addWindow(w);
    CClpbrdCap cap(dsk);
    EXPECT_EQ(cap.Run(id, 0), 1);
    EXPECT_EQ(cap.GtSelHtml(), QStringLiteral("<b>sel</b>"));
    EXPECT_EQ(cap.GtSelRtf(), QStringLiteral("{\\rtf1 sel}"));
    EXPECT_EQ(cap.GtSelTxt(), QStringLiteral("sel"));
    EXPECT_EQ(cap.GtAllHtml(), QStringLiteral("<p>all</p>"));
    // The second pass offers no RTF, and the result is an empty string rather than the RTF from
    // the selection pass.
    EXPECT_EQ(cap.GtAllRtf(), QString());
    EXPECT_EQ(cap.GtAllTxt(), QStringLiteral("all"));
    EXPECT_EQ(dsk.keyText(), QStringLiteral("Ctrl+C Home Ctrl+A Ctrl+C Home"));
}

TEST_F(CapTest, SelectionOnlyRunsOnePassAndStillPressesHome)
{
    auto w = FakeDesktop::Window::of(QStringLiteral("Gedit"));
    w.selection = Txt("picked");
    const WndId id = dsk.addWindow(w);
    CClpbrdCap cap(dsk);
    // A second argument of 1 runs only the selection pass, but Home is still pressed afterwards.
    EXPECT_EQ(cap.Run(id, 1), 1);
    EXPECT_EQ(cap.GtSelTxt(), QStringLiteral("picked"));
    EXPECT_EQ(dsk.keyText(), QStringLiteral("Ctrl+C Home"));
}

TEST_F(CapTest, AWindowThatNeverCopiesTimesOutAfterEachPassesLimit)
{
    auto w = FakeDesktop::Window::of(QStringLiteral("Gedit"));
    w.answersCopy = false;
    const WndId id = dsk.addWindow(w);
    CClpbrdCap cap(dsk);
    EXPECT_EQ(cap.Run(id, 0), 1);
    for (const QString* s : {&cap.GtSelHtml(), &cap.GtSelRtf(), &cap.GtSelTxt(), &cap.GtAllHtml(), &cap.GtAllRtf(), &cap.GtAllTxt()})
        EXPECT_TRUE(s->isEmpty());
    // Key pauses: Ctrl+C 850; Home 150 + Ctrl+A 300 + Ctrl+C 850; final Home 150. Waits: the
    // two passes in 50 ms steps up to their limits.
    EXPECT_EQ(dsk.tickMs(), 850 + 2000 + 150 + 300 + 850 + 12000 + 150);
    // A zero window id makes Run report 0.
    EXPECT_EQ(cap.Run(0, 0), 0);
}

TEST_F(CapTest, DataArrivingJustBeforeTheLimitIsRead)
{
    struct Row {
        const char* name;
        int delay;  // after the Ctrl+C's own pauses
        bool read;
    };
    for (const Row& r : {Row{"well inside", 0, true}, Row{"last poll", 1950, true}, Row{"at the limit", 2000, false}}) {
        SCOPED_TRACE(r.name);
        FakeDesktop d;
        auto w = FakeDesktop::Window::of(QStringLiteral("Gedit"));
        w.selection = Txt("x");
        // The C key goes down at 75 ms, so 75 + 775 = 850 puts the data exactly where the wait
        // starts. Polls come in 50 ms steps, so 1950 is the last poll that is still read, and data
        // at 2000 comes too late.
        w.copyDelayMs = 775 + r.delay;  // the C key goes down 75 ms in, the wait starts at 850
        const WndId id = d.addWindow(w);
        CClpbrdCap cap(d);
        cap.Run(id, 1);
        EXPECT_EQ(cap.GtSelTxt() == QLatin1String("x"), r.read);
    }
}

TEST_F(CapTest, ReaderTakesEachFormatAndStopsAtAZeroByte)
{
    dsk.setClipboard({{QStringLiteral("text/plain"), QByteArray("caf\xe9\0tail", 9)},
                      {QStringLiteral("text/html"), QByteArray("\xFF\xFE<\0b\0>\0", 8)},
                      {QStringLiteral("text/rtf"), QByteArray("{\\rtf1}")}});
    CClpbrdRdr r(dsk);
    // The single byte 0xE9 comes out as é, so plain text is read one byte per character, and the
    // zero byte ends it before "tail".
    EXPECT_EQ(r.GtTxt(), QString::fromUtf8("caf\xc3\xa9"));
    // The HTML begins with the UTF-16 little-endian byte order mark, is read as UTF-16, and stops
    // at the zero byte that follows "<b>".
    EXPECT_EQ(r.GtHtml(), QStringLiteral("<b>"));
    EXPECT_EQ(r.GtRtf(), QStringLiteral("{\\rtf1}"));
    r.ClsClpbrd();
    // Once the clipboard is closed, the getters return empty strings.
    EXPECT_EQ(r.GtTxt(), QString());

    dsk.setAvailable(false);
    CClpbrdRdr off(dsk);
    // When the clipboard is unavailable, IsOpn reports 0 and every getter gives an empty string.
    EXPECT_EQ(off.IsOpn(), 0);
    EXPECT_EQ(off.GtHtml(), QString());
}

TEST_F(CapTest, FileListsInBothFormsGiveLocalPaths)
{
    struct Row {
        const char* name;
        const char* fmt;
        QByteArray data;
    };
    const Row rows[] = {
        {"uri list", "text/uri-list", "# comment\r\nfile:///home/u/a%20b.pdf\r\nhttp://x/y\r\nfile:///tmp/c.doc\r\n"},
        {"file manager", "x-special/gnome-copied-files", "copy\nfile:///home/u/a%20b.pdf\nfile:///tmp/c.doc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dsk.setClipboard({{QLatin1String(r.fmt), r.data}});
        CClpbrdRdr rdr(dsk);
        // In both forms, non-file entries are dropped: the comment line and the http URL of the
        // URI list, and the leading "copy" line of the file manager's list. Percent escapes are
        // decoded, so %20 becomes a space.
        EXPECT_EQ(rdr.GtFls(), (QStringList{QStringLiteral("/home/u/a b.pdf"), QStringLiteral("/tmp/c.doc")}));
    }
}

TEST_F(CapTest, FileManagerDetection)
{
    QTemporaryDir tmp;
    const QString sub = tmp.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    struct Row {
        const char* name;
        FakeDesktop::Window w;
        int want;
    };
    const Row rows[] = {
        {"editor", FakeDesktop::Window::of(QStringLiteral("Gedit")), 0},
        {"file manager without its list", FakeDesktop::Window::of(QStringLiteral("Thunar")), 0},
        {"file manager, file selected", FakeDesktop::Window::of(QStringLiteral("Thunar"), true, tmp.filePath("f.txt")), 1},
        {"file manager, folder selected", FakeDesktop::Window::of(QStringLiteral("org.gnome.Nautilus"), true, sub), 7},
        {"desktop view", FakeDesktop::Window::of(QStringLiteral("desktop_window")), 1},
        {"desktop view, folder selected", FakeDesktop::Window::of(QStringLiteral("Xfdesktop"), false, sub + "  "), 7},
        {"unknown program", FakeDesktop::Window::of(QStringLiteral("SomeApp")), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A result of 1 means a file is selected or a desktop view is open, and 7 means a folder
        // is selected. A file manager without its list counts as 0, and trailing blanks on the
        // path still count as a folder.
        EXPECT_EQ(ChkExplrWnd(dsk, dsk.addWindow(r.w)), r.want);
    }
}

TEST_F(CapTest, FileManagerCopyChoosesItsTargetAndKeysWithShortPauses)
{
    EXPECT_EQ(CpyExplrSel(dsk), -2);  // no file manager at all
    const WndId ed = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("Gedit")));
    const WndId fm = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("dolphin"), true));
    GlblSt::TrgtWnd = ed;  // the capture source is no file manager: the first one is taken
    dsk.setClearFails(true);
    // CpyExplrSel gives -2 when there is no file manager and -3 when clearing the clipboard fails.
    EXPECT_EQ(CpyExplrSel(dsk), -3);
    dsk.setClearFails(false);
    EXPECT_EQ(CpyExplrSel(dsk), 1);
    EXPECT_EQ(dsk.activations().back(), fm);
    // The file manager is set above other windows for the copy and then set back.
    EXPECT_EQ(dsk.aboveChanges(), (std::vector<std::pair<WndId, bool>>{{fm, true}, {fm, false}}));
    const auto& k = dsk.keys();
    ASSERT_EQ(k.size(), 4u);
    // Four keys spread over 300 ms is a 100 ms pause between keys.
    EXPECT_EQ(k[3].atMs - k[0].atMs, 300);

    // The desktop's view is taken as it is and not kept on top.
    const WndId view = dsk.addWindow(FakeDesktop::Window::of(QStringLiteral("desktop_window")));
    GlblSt::TrgtWnd = view;
    EXPECT_EQ(CpyExplrSel(dsk), 1);
    EXPECT_EQ(dsk.activations().back(), view);
    // The desktop view is activated but gets no above change, so the count stays at the file
    // manager's two.
    EXPECT_EQ(dsk.aboveChanges().size(), 2u);
}

TEST_F(CapTest, SelectedFilesOfTheFileManager)
{
    auto w = FakeDesktop::Window::of(QStringLiteral("Pcmanfm"), true);
    w.selection = {{QStringLiteral("text/uri-list"), QByteArray("file:///r/one.doc\r\nfile:///r/two.pdf\r\n")}};
    w.copyDelayMs = 400;
    GlblSt::TrgtWnd = dsk.addWindow(w);
    QStringList fls{QStringLiteral("stale")};
    EXPECT_EQ(GtExplrSelFls(dsk, fls), 1);
    // The stale entry is replaced, not appended to.
    EXPECT_EQ(fls, (QStringList{QStringLiteral("/r/one.doc"), QStringLiteral("/r/two.pdf")}));

    FakeDesktop empty;
    EXPECT_EQ(GtExplrSelFls(empty, fls), -2);
    // When there is no file manager, the result is -2 and the output list is emptied.
    EXPECT_TRUE(fls.isEmpty());
}
