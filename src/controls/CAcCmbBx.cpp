/*
 * A combo box that completes its own edit text. A key filter on the edit records whether the last
 * key deleted. textEdited runs the completion only when it did not. showPopup sizes the list to
 * its widest item before opening it.
 */
#include "CAcCmbBx.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

CAcCmbBx::CAcCmbBx(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Completion is this box's own; the typed text never becomes an item by itself.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    // textEdited fires only on user edits, so the completion's own setText does not set it off
    // again.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_nCmplt == 1) OnEdtUpdt();
    });
}

CAcCmbBx::~CAcCmbBx() = default;

bool CAcCmbBx::eventFilter(QObject* o, QEvent* e)
{
    if (o == lineEdit() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // After a deletion, completion is off so the removed characters do not come straight back.
        m_nCmplt = (k == Qt::Key_Delete || k == Qt::Key_Backspace) ? 0 : 1;
    }
    return QComboBox::eventFilter(o, e);
}

void CAcCmbBx::OnEdtUpdt()
{
    QLineEdit* le = lineEdit();
    const QString t = le->text();
    const int n = int(t.size());
    // Nothing typed completes to nothing (a cut of the whole text is no start of an item).
    if (n == 0) return;
    const bool hasSel = le->hasSelectedText();
    const int s0 = hasSel ? le->selectionStart() : le->cursorPosition();
    const int s1 = hasSel ? le->selectionEnd() : s0;
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (itemText(i).startsWith(t, Qt::CaseInsensitive)) found = i;
    if (found >= 0) {
        setCurrentIndex(found);
        le->setText(itemText(found));
    } else {
        le->setText(t);
    }
    // With the caret before the end, the old selection is restored; at the end, the added part is
    // selected. With the item "Arial", typing "ar" gives "Arial" with "ial" selected. With no
    // match the text stays and nothing is selected.
    if (s1 < n)
        le->setSelection(s0, s1 - s0);
    else
        le->setSelection(n, int(le->text().size()) - n);
}

void CAcCmbBx::OnDrpDwn()
{
    const QFontMetrics fm(view()->font());
    int wdst = 0;
    for (int i = 0; i < count(); ++i) {
        // The width is measured on the trimmed text, and each wider item raises the view's minimum
        // width in turn.
        const int w = fm.horizontalAdvance(itemText(i).trimmed());
        if (w > wdst) {
            wdst = w;
            view()->setMinimumWidth(w);
        }
    }
}

void CAcCmbBx::showPopup()
{
    OnDrpDwn();
    QComboBox::showPopup();
}

CItmDtaCmbBx::CItmDtaCmbBx(QWidget* parent) : CAcCmbBx(parent) {}

CItmDtaCmbBx::~CItmDtaCmbBx() = default;
