#pragma once
// Reads and closes the modal window that a call opens (message boxes, the About box), and acts
// on the pop-up menu that a call opens, once each is shown however long that takes. The caller
// names the window it waits for: the first modal window to show may be another one.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tltest {

// The modal window a test waits for, as the caller knows it: its title, its class (the window
// is of that class or derives from it) and the text of a message box, each when given. Another
// modal window (a progress window that shows before the box, a box over the expected window)
// is left alone: it belongs to the code under test.
struct ModalWant {
    QString title;
    const QMetaObject* cls = nullptr;
    QString text;

    bool matches(const QWidget& w) const
    {
        if (!title.isNull() && w.windowTitle() != title) return false;
        if (cls && !w.metaObject()->inherits(cls)) return false;
        if (!text.isNull()) {
            const auto* mb = qobject_cast<const QMessageBox*>(&w);
            if (!mb || mb->text() != text) return false;
        }
        return true;
    }
    QString describe() const
    {
        QStringList d;
        if (cls) d << QString::fromLatin1(cls->className());
        if (!title.isNull()) d << QStringLiteral("titled \"%1\"").arg(title);
        if (!text.isNull()) d << QStringLiteral("saying \"%1\"").arg(text);
        return d.join(QLatin1Char(' '));
    }
};

// A message box (of any text: a test that checks the text after the call fails on a wrong one
// rather than waiting for it).
inline ModalWant MsgBox()
{
    return {QString(), &QMessageBox::staticMetaObject, QString()};
}
// A message box of this title.
inline ModalWant MsgBox(const QString& title)
{
    return {title, &QMessageBox::staticMetaObject, QString()};
}
// A message box saying this text.
inline ModalWant MsgBoxSaying(const QString& text)
{
    return {QString(), &QMessageBox::staticMetaObject, text};
}
// A modal window of class T.
template <class T>
ModalWant ModalOf()
{
    return {QString(), &T::staticMetaObject, QString()};
}
// A modal window of this title.
inline ModalWant Titled(const QString& title)
{
    return {title, nullptr, QString()};
}

// The shown modal window that want names (the active one first), or null. Modal windows it
// does not name are told once each on the test's output, so that a wait that never ends says
// what showed instead.
inline QWidget* ShownModal(const ModalWant& want, QList<const QWidget*>* told = nullptr)
{
    QWidget* act = QApplication::activeModalWidget();
    if (act && act->isVisible() && want.matches(*act)) return act;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && want.matches(*w)) return w;
    if (told && act && act->isVisible() && !told->contains(act)) {
        told->append(act);
        qInfo("waiting for the modal %s; left alone: %s \"%s\"", qPrintable(want.describe()), act->metaObject()->className(),
              qPrintable(act->windowTitle()));
    }
    return nullptr;
}

struct ModalSeen {
    QString title;
    QString text;
    QWidget* box = nullptr;
};

// Runs call, which opens the modal window want names (perhaps after other modal windows, such
// as a progress window); once that window shows, read is given it and it is closed.
template <class F>
ModalSeen closeModalOf(const ModalWant& want, F&& call, const std::function<void(QWidget*, ModalSeen&)>& read = {})
{
    ModalSeen seen;
    QList<const QWidget*> told;
    QTimer tmr;
    tmr.setInterval(20);
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        QWidget* box = ShownModal(want, &told);
        if (!box) return;
        tmr.stop();
        seen.title = box->windowTitle();
        if (auto* mb = qobject_cast<QMessageBox*>(box)) seen.text = mb->text();
        if (read) read(box, seen);
        box->close();
    });
    tmr.start();
    call();
    return seen;
}

// Runs call, which opens the modal message box want names; once the box is shown, Escape is
// pressed in it and, when the box is still open at the next look, answer is given it. True
// when Escape left the box open.
template <class F>
bool escapeThenAnswer(const ModalWant& want, F&& call, const std::function<void(QMessageBox&)>& answer)
{
    int looks = 0;
    bool opn = false;
    QList<const QWidget*> told;
    QPointer<QMessageBox> esc;
    QTimer tmr;
    tmr.setInterval(10);
    QObject::connect(&tmr, &QTimer::timeout, [&] {
        auto* bx = qobject_cast<QMessageBox*>(ShownModal(want, &told));
        if (!bx) return;
        if (++looks == 1) {
            esc = bx;
            QTest::keyClick(bx, Qt::Key_Escape);
            return;
        }
        tmr.stop();
        opn = bx == esc;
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
