/*
 * A two-column tree item that can carry a value in column 1 under kDtaRole and paints every second
 * top-level row in kOddRwClr.
 */
#include "CTxtPrRptRec.h"

#include "platform/ColorRef.h"

#include <QBrush>
#include <QTreeWidget>

CTxtPrRptRec::CTxtPrRptRec(const QString& txt0, const QString& txt1) : QTreeWidgetItem(QStringList{txt0, txt1}) {}

CTxtPrRptRec::CTxtPrRptRec(const QString& txt0, const QString& txt1, const QVariant& val) : CTxtPrRptRec(txt0, txt1)
{
    // Stored under a separate role, so the shown text stays as given.
    setData(1, kDtaRole, val);
}

CTxtPrRptRec::~CTxtPrRptRec() = default;

QVariant CTxtPrRptRec::data(int column, int role) const
{
    if (role != Qt::BackgroundRole) return QTreeWidgetItem::data(column, role);
    // Sorting moves the items themselves, so the index is the shown row.
    const QTreeWidget* tw = treeWidget();
    // An item outside a tree, or one that is not top-level, gets -1 and the default background.
    const int rw = tw ? tw->indexOfTopLevelItem(const_cast<CTxtPrRptRec*>(this)) : -1;
    // Rows 1, 3, 5 and so on (the second, fourth, sixth) get the colour.
    if (rw >= 0 && rw % 2 == 1) return QBrush(ColorRef::toQColor(kOddRwClr));
    return QTreeWidgetItem::data(column, role);
}
