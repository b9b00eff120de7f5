#pragma once
// Reads and closes the modal window that a call opens (message boxes, the About box).
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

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

}  // namespace tltest
