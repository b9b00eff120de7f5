#pragma once
// The two-text row of the option dialogs' reports (a QTreeWidget): item 0 and item 1, with an
// optional value kept as item 1's data. Every second shown row (the second, fourth, ...) is
// drawn on a light grey, whatever the report's sort order.
#include <QTreeWidgetItem>
#include <QVariant>

class CTxtPrRptRec : public QTreeWidgetItem {
public:
    static constexpr quint32 kOddRwClr = 0xF5F5F5;  // COLORREF
    static constexpr int kDtaRole = Qt::UserRole;

    CTxtPrRptRec(const QString& txt0, const QString& txt1);
    CTxtPrRptRec(const QString& txt0, const QString& txt1, const QVariant& val);
    ~CTxtPrRptRec() override;

    // Item 1's value; invalid when the row was made without one.
    QVariant GtVal() const { return QTreeWidgetItem::data(1, kDtaRole); }
    // The shown row's background: grey for odd rows, the report's own for even ones.
    QVariant data(int column, int role) const override;
};
