#pragma once
// Reads and closes the modal window that a call opens (message boxes, the About box), and acts
// on the pop-up menu that a call opens, once each is shown however long that takes.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tltest {

struct ModalSeen {
    QString title;
    QString text;
    QWidget* box = nullptr;
};

template <class F>
ModalSeen closeModalOf(F&& call, const std::function<void(QWidget*, ModalSeen&)>& read = {})
{
    ModalSeen seen;
    QTimer tmr;
    tmr.setInterval(20);
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        seen.title = box->windowTitle();
        if (auto* mb = qobject_cast<QMessageBox*>(box)) seen.text = mb->text();
        if (read) read(box, seen);
        box->close();
        tmr.stop();
    });
    tmr.start();
    call();
    return seen;
}

// Runs call, which opens a modal message box; once the box is shown, Escape is pressed in it
// and, when the box is still open at the next look, answer is given it. True when Escape left
// the box open.
template <class F>
bool escapeThenAnswer(F&& call, const std::function<void(QMessageBox&)>& answer)
{
    int looks = 0;
    bool opn = false;
    QTimer tmr;
    tmr.setInterval(10);
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        auto* bx = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!bx || !bx->isVisible()) return;
        if (++looks == 1) {
            QTest::keyClick(bx, Qt::Key_Escape);
            return;
        }
        opn = true;
        tmr.stop();
        answer(*bx);
    });
    tmr.start();
    call();
    return opn;
}

// Runs call, which opens a pop-up menu (and may run it in a loop of its own); once the menu is
// shown, act is given it once.
template <class F>
void actOnMenuOf(F&& call, const std::function<void(QMenu&)>& act)
{
    QTimer tmr;
    tmr.setInterval(20);
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || !m->isVisible()) return;
        tmr.stop();
        act(*m);
    });
    tmr.start();
    call();
}

}  // namespace tltest
