/*
 * Gives a line edit, plain-text edit or rich-text edit box its own handling of Enter and Ctrl+A,
 * C, V, X and Z. SbclsCtl attaches an event filter to one box at a time. The filter claims those
 * Ctrl keys from shortcut processing and passes key presses to PrTrnsltMsg. PrTrnsltMsg calls the
 * Enter callback for the two keyword boxes, or performs the edit operation on the attached box,
 * whichever of the three kinds it is.
 */
#include "CKbdEdt.h"

#include "CtlNtfy.h"
#include "res/CtrlIds.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isCtrlKey(const QKeyEvent& k)
{
    if (!(k.modifiers() & Qt::ControlModifier)) return false;
    switch (k.key()) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return true;
    default:
        return false;
    }
}

// The edit operations of the three kinds of box.
struct EdtOps {
    QWidget* box;
    template <class F>
    bool Do(F&& f) const
    {
        // The first matching cast picks the box type; a widget of none of the three types gives
        // false.
        if (auto* le = qobject_cast<QLineEdit*>(box)) return f(*le);
        if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) return f(*pe);
        if (auto* te = qobject_cast<QTextEdit*>(box)) return f(*te);
        return false;
    }
};

template <class E>
bool isEmpty(E& e)
{
    if constexpr (std::is_same_v<E, QLineEdit>)
        return e.text().isEmpty();
    else
        return e.document()->isEmpty();
}

template <class E>
bool canUndo(E& e)
{
    if constexpr (std::is_same_v<E, QLineEdit>)
        return e.isUndoAvailable();
    else
        return e.document()->isUndoAvailable();
}

}  // namespace

CKbdEdt::CKbdEdt(QObject* parent) : QObject(parent) {}

CKbdEdt::~CKbdEdt()
{
    if (m_pBox) m_pBox->removeEventFilter(this);
}

void CKbdEdt::SbclsCtl(QWidget* box)
{
    if (m_pBox) m_pBox->removeEventFilter(this);
    m_pBox = nullptr;
    // A widget of none of the three kinds is refused, and the object is left with no box.
    if (!EdtOps{box}.Do([](auto&) { return true; })) return;
    m_pBox = box;
    box->installEventFilter(this);
}

bool CKbdEdt::PrTrnsltMsg(const QKeyEvent& k)
{
    if (!m_pBox) return false;
    const bool entr = k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
    const int id = GtCtrlId(m_pBox);
    if (entr && id == CtrlIds::IDC_MN_KWDEDT) {
        if (m_fnEntr) m_fnEntr();
        // Enter in the main keyword box calls the callback if one is set; in the tool keyword box
        // only a set callback counts. Both return false, so the box still receives the key.
        return false;
    }
    if (entr && id == CtrlIds::IDC_TL_KWDEDT && m_fnEntr) {
        m_fnEntr();
        return false;
    }
    if (!isCtrlKey(k)) return false;
    const int key = k.key();
    return EdtOps{m_pBox}.Do([key](auto& e) {
        switch (key) {
        case Qt::Key_A:
            // Ctrl+A on an empty box is not consumed, so the key goes on to the box.
            if (isEmpty(e)) return false;
            e.selectAll();
            return true;
        case Qt::Key_C:
            e.copy();
            return true;
        case Qt::Key_V:
            e.paste();
            return true;
        case Qt::Key_X:
            e.cut();
            return true;
        default:
            // Only Z reaches here, since isCtrlKey admits just A, C, V, X and Z; it is consumed
            // only when an undo is available.
            if (!canUndo(e)) return false;
            e.undo();
            return true;
        }
    });
}

bool CKbdEdt::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_pBox.data()) return QObject::eventFilter(o, e);
    if (e->type() == QEvent::ShortcutOverride) {
        // The window's own shortcuts on these keys must not take them from the box.
        if (!isCtrlKey(*static_cast<QKeyEvent*>(e))) return false;
        // Accepting the override makes the key reach the box as a key press instead of firing a
        // window shortcut.
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress) return PrTrnsltMsg(*static_cast<QKeyEvent*>(e));
    return QObject::eventFilter(o, e);
}
