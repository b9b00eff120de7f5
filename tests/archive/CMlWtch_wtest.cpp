// The late mail-failure box: where it opens and who owns it, in any order of closing.
#include "archive/CMlWtch.h"

#include "LateBox.h"
#include "TestSupport.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

const QString kCptn = QStringLiteral("Talentra Pro v5.0");
const QString kTxt = QStringLiteral("The settings archive could not be attached to a new e-mail.");

using latebox::BtnsCvrd;
using latebox::EndedWith;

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
        // What the first close posted (the box's and the watch's own ends) has been handled.
        ASSERT_TRUE(tltest::letPass());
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

// Exit asks "Do you want to save the result(s) in the grid?" while the late box is open, or the
// box comes while the question is up: the box never covers the question's buttons (it gives up
// staying on top meanwhile), and once the question is answered it is on top again and answers.
TEST(MlWtch, TheBoxNeverCoversTheButtonsOfAModalQuestion)
{
    const auto tl = ToolWnd();
    tl->move(0, 0);
    const QString qstn = QStringLiteral("Do you want to save the result(s) in the grid?");
    // The late box (the question has the same caption).
    const auto LtBx = []() -> QMessageBox* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == kTxt) return b;
        return nullptr;
    };
    for (const bool bxFrst : {true, false}) {
        SCOPED_TRACE(bxFrst ? "the box is open when the question comes" : "the box comes while the question is up");
        QWidget mn;
        mn.setGeometry(0, 100, 640, 420);
        mn.show();
        if (bxFrst) {
            CMlWtch::Wtch(EndedWith(3), QStringLiteral(" -- mail -- failed"), kCptn, kTxt, &mn);
            ASSERT_TRUE(QTest::qWaitFor([&] { return LtBx() != nullptr; }, 5000));
            ASSERT_TRUE(LtBx()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "on top of the tool window until then";
        }
        // Answers the question once the box is open and none of its buttons is covered.
        bool strtd = false;
        bool clr = false;
        QElapsedTimer t;
        t.start();
        QTimer tm;
        QObject::connect(&tm, &QTimer::timeout, [&] {
            QMessageBox* q = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == qstn) q = b;
            if (!q) return;
            if (!bxFrst && !strtd) {
                strtd = true;
                CMlWtch::Wtch(EndedWith(3), QStringLiteral(" -- mail -- failed"), kCptn, kTxt, &mn);
            }
            QMessageBox* bx = LtBx();
            // The question is the one to answer: no box modal after it blocks it.
            clr = bx && bx != q && !BtnsCvrd(*q) && QApplication::activeModalWidget() == q;
            if (clr || t.elapsed() > 5000) {
                tm.stop();
                q->button(clr ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        tm.start(10);
        EXPECT_EQ(QMessageBox::question(&mn, kCptn, qstn, QMessageBox::Yes | QMessageBox::No), QMessageBox::Yes);
        EXPECT_TRUE(clr) << "a window that stays on top covers the question's buttons";
        // Answered: the box is on top of the tool window again, and its OK ends it.
        QPointer<QMessageBox> bx = LtBx();
        ASSERT_TRUE(bx);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bx->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && bx->isVisible(); }, 5000));
        bx->button(QMessageBox::Ok)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bx && WtchEnded(); }, 5000));
    }
}
