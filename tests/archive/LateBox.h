#pragma once
// The late mail-failure box in tests: the status of a mail program that has ended, and whether
// a window that stays on top covers the buttons of a modal question.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace latebox {

// The mail library's status of a mail program that has ended with `code`.
inline int EndedWith(unsigned char code)
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const bool ok = ::write(fds[1], &code, 1) == 1;
    ::close(fds[1]);
    if (!ok) ::close(fds[0]);
    return ok ? fds[0] : -1;
}

// Whether a window that stays on top, other than the question itself, lies over one of its
// buttons: the question cannot be answered with the mouse then.
inline bool BtnsCvrd(QMessageBox& q)
{
    for (QAbstractButton* b : q.buttons()) {
        const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &q && w->isVisible() && w->windowHandle() && w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)
                && w->frameGeometry().intersects(at))
                return true;
    }
    return false;
}

}  // namespace latebox
