// The late mail-failure box: where it opens and who owns it, in any order of closing.
#include "options/CMlWtch.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

const QString kCptn = QStringLiteral("Talentra Pro v5.0");
const QString kTxt = QStringLiteral("The settings archive could not be attached to a new e-mail.");

// The mail library's status of a mail program that has ended with `code`.
int EndedWith(unsigned char code)
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const bool ok = ::write(fds[1], &code, 1) == 1;
    ::close(fds[1]);
    if (!ok) ::close(fds[0]);
    return ok ? fds[0] : -1;
}

QMessageBox* OpnBx()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->windowTitle() == kCptn) return b;
    return nullptr;
}

bool WtchEnded() { return qApp->findChildren<CMlWtch*>().isEmpty(); }

// Runs the event loop until the failure's box shows, then does `act` with it from a timer: a
// box that ran its own loop would be acted on inside that loop.
bool OnBx(const std::function<void(QMessageBox&)>& act)
{
    bool dn = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (dn) return;
        if (QMessageBox* b = OpnBx()) {
            dn = true;
            act(*b);
        }
    });
    t.start(5);
    return QTest::qWaitFor([&] { return dn; }, 30000);
}

// The tool window as the program makes it: a frameless tool window that stays on top.
std::unique_ptr<QWidget> ToolWnd()
{
    auto tl = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    tl->resize(300, 60);
    tl->show();
    return tl;
}

}  // namespace

// Over the owner's window while that is shown, on its own when the owner is a closed dialog or
// gone; always a window that stays on top, as the tool window does, so its OK button is never
// under it.
TEST(MlWtch, TheFailureBoxOpensAboveTheToolWindowOverAShownWindowOrOnItsOwn)
{
    const auto tl = ToolWnd();
    const struct {
        const char* what;
        bool shwn;     // the owner's window is shown
        bool dlg;      // the owner is a dialog (closed unless shown)
        bool gne;      // the owner is gone before the program ends
    } rows[] = {
        {"a control of a shown window", true, false, false},
        {"a closed dialog", false, true, false},
        {"an owner that is gone", true, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::unique_ptr<QWidget> wnd = r.dlg ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto* ctl = new QWidget(wnd.get());
        if (r.shwn) wnd->show();
        CMlWtch::Wtch(EndedWith(3), QStringLiteral(" -- mail -- failed"), kCptn, kTxt, ctl);
        if (r.gne) wnd.reset();
        QPointer<QMessageBox> bx;
        ASSERT_TRUE(OnBx([&](QMessageBox& b) {
            bx = &b;
            EXPECT_EQ(b.text(), kTxt);
            EXPECT_TRUE(b.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(b.windowHandle() && b.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_EQ(b.parentWidget(), r.shwn && !r.gne ? wnd.get() : nullptr);
            EXPECT_FALSE(WtchEnded()) << "the watch ends with its box";
            b.button(QMessageBox::Ok)->click();
        }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bx && WtchEnded(); }, 30000)) << "the box and the watch are gone";
    }
}

// Whatever goes first, the owner's window, the box or the watch (the application closing), the
// box is freed once and the watch ends.
TEST(MlWtch, NoOrderOfClosingFreesTheBoxTwice)
{
    enum class Frst { Ownr, Bx, Wtch };
    const struct {
        const char* what;
        Frst frst;
        bool shwn;  // the owner's window is shown (the box over it)
    } rows[] = {
        {"the owner's window goes while the box is open over it", Frst::Ownr, true},
        {"the owner's window goes while the box is open on its own", Frst::Ownr, false},
        {"the box is answered, then the owner's window goes", Frst::Bx, true},
        {"the watch goes while the box is open, then the owner's window", Frst::Wtch, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto wnd = std::make_unique<QWidget>();
        if (r.shwn) wnd->show();
        CMlWtch::Wtch(EndedWith(1), QStringLiteral(" -- mail -- failed"), kCptn, kTxt, wnd.get());
        QPointer<QMessageBox> bx;
        ASSERT_TRUE(OnBx([&](QMessageBox& b) {
            bx = &b;
            switch (r.frst) {
            case Frst::Ownr: wnd.reset(); break;
            case Frst::Bx: b.button(QMessageBox::Ok)->click(); break;
            case Frst::Wtch: delete qApp->findChildren<CMlWtch*>().value(0); break;
            }
        }));
        QTest::qWait(20);
        wnd.reset();
        if (bx && !r.shwn && r.frst == Frst::Ownr) {
            EXPECT_TRUE(bx->isVisible()) << "a box on its own stays until answered";
            bx->button(QMessageBox::Ok)->click();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bx && WtchEnded(); }, 30000)) << "the box and the watch are gone";
    }
}

// The program ends cleanly with the box still open: the event loop is left with
// QCoreApplication::exit and the application object destroyed, with the box over a shown owner
// or on its own. (A watch that outlived the application would delete its box with no
// application left.)
TEST(MlWtch, TheProgramEndsCleanlyWithTheBoxOpen)
{
    const QString prg = tltest::testBinDir() + QStringLiteral("/tl_latebox_quit");
    ASSERT_TRUE(QFile::exists(prg)) << prg.toStdString();
    for (const char* how : {"owner", "alone"}) {
        SCOPED_TRACE(how);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(prg, {QString::fromLatin1(how)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  (QStringList{QStringLiteral("box"), QStringLiteral("ended")}));
    }
}
