#pragma once
// The auto-completing combo box of the option pages: typing completes the edit to the first
// item that begins with the typed text (compared without case) and selects the added part;
// after Backspace or Delete nothing is completed. The drop-down list is as wide as the
// widest item.
#include <QComboBox>
#include <QList>
#include <QString>

class CAcCmbBx : public QComboBox {
    Q_OBJECT
public:
    explicit CAcCmbBx(QWidget* parent = nullptr);
    ~CAcCmbBx() override;

    int CmpltFlg() const { return m_nCmplt; }
    // The typed text changed (only while completion is on).
    void OnEdtUpdt();
    // The list is about to drop down: its width.
    void OnDrpDwn();
    void showPopup() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int m_nCmplt = 1;
};

// The combo box with item data of the keyword pages.
class CItmDtaCmbBx : public CAcCmbBx {
    Q_OBJECT
public:
    explicit CItmDtaCmbBx(QWidget* parent = nullptr);
    ~CItmDtaCmbBx() override;

    QString m_sDfltTxt = QStringLiteral("Default");
    QList<quint32> m_arrItmDta;
    int m_nVal1 = 0;
    int m_nVal2 = 2;
};
