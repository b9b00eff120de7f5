#include "MsgBoxWidth.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

bool MsgBoxWidth::eventFilter(QObject* o, QEvent* e)
{
    // Before the box's own show handling, which fixes its size from its layout.
    if (e->type() == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(o)) fit(*box);
    return QObject::eventFilter(o, e);
}

int MsgBoxWidth::captionWidth(const QWidget& box)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const QFontMetrics fm(f);
    // A title bar's icon and its three buttons, each about a line high with some padding, and
    // the margins at either end.
    const int room = 4 * (fm.height() + 8) + 2 * fm.height();
    return fm.horizontalAdvance(box.windowTitle()) + room;
}

void MsgBoxWidth::fit(QMessageBox& box)
{
    // The box's width is its layout's least width: the button row, which spans the whole box,
    // carries it.
    auto* btns = box.findChild<QDialogButtonBox*>();
    if (!btns) return;
    const QMargins m = box.layout() ? box.layout()->contentsMargins() : QMargins();
    btns->setMinimumWidth(qMax(0, captionWidth(box) - m.left() - m.right()));
}
