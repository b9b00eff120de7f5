#pragma once
// The Add/Remove Destination Options page (dialog 127): which transfer actions of the current
// destination the destination lists offer. The actions a product driver supports follow from
// its capability bits; "System Folders" offers the default folder and the user's folders. Add
// and Remove change the business logic's selected set at once; OK stores it for the
// destination; Cancel puts back the set the page found.
#include "COptPg.h"

#include <QHash>
#include <QIcon>
#include <QStringList>

class CIcnLstBx;
class QPushButton;

class CAddHideDestinationOptions : public COptPg {
    Q_OBJECT
public:
    enum : int { kIdAvlLbl = 1112, kIdSelLbl = 1113, kIdRmv = 1359, kIdAdd = 1358, kIdSel = 1357, kIdAvl = 1356 };
    static constexpr quint32 kSelBkClr = 0x800000;  // COLORREF
    static constexpr int kFldrIcn = 165;

    explicit CAddHideDestinationOptions(QWidget* prnt = nullptr);
    ~CAddHideDestinationOptions() override;

    void OnSetActive() override;
    bool OnApply() override;
    void OnCancel() override;

    // Fills both lists for the current destination.
    void AdHdRfrsh();
    // "A&dd >>" and "<< &Remove".
    void AdHdAdd();
    void AdHdRmv();

    CIcnLstBx* SelLst() const { return m_pSel; }
    CIcnLstBx* AvlLst() const { return m_pAvl; }
    QPushButton* AddBtn() const { return m_pAddBtn; }
    QPushButton* RmvBtn() const { return m_pRmvBtn; }
    // The texts of a list, in order.
    static QStringList Txts(const CIcnLstBx& lst);

protected:
    void OnInitDialog() override;

private:
    void StDtaToLstBx(const QString& txt, int id, const QIcon& icn, bool frst);
    // Moves the selected item of one list to the end of the other; true when one moved.
    bool Mv(CIcnLstBx& from, CIcnLstBx& to);
    // fcs: after the user moved an action.
    void UpdBtns(bool fcs);
    static void Apnd(CIcnLstBx& lst, const QString& txt, int id, const QIcon& icn);

    QIcon m_FldrIcn;
    int m_nCurDst = -1;
    QHash<int, QString> m_Txts;  // action id -> text, rebuilt on every refresh
    QHash<int, QIcon> m_Icns;    // action id -> picture
    // The selected set as the page found it for a destination; Cancel puts it back.
    int m_nSnpDst = -1;
    QStringList m_Snp;
    CIcnLstBx* m_pSel = nullptr;
    CIcnLstBx* m_pAvl = nullptr;
    QPushButton* m_pAddBtn = nullptr;
    QPushButton* m_pRmvBtn = nullptr;
};
