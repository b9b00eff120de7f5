#pragma once
// The Hot Resumes page (dialog 116): the hot words whose presence marks a resume in the grid,
// each with an active mark; kept by the category and filter object in "srchblacklist.ctg".
// Adding or removing a word tells the business logic at once that the current result set may
// not simply grow by the next grab (HtWrdChgdFlg).
#include "COptPg.h"

class CEdtLstCtrl;
class CLblStatic;
class QCheckBox;
class QPushButton;

class CBlackListPage : public COptPg {
    Q_OBJECT
public:
    enum : int {
        kIdAdd = 1008,
        kIdRmv = 1009,
        kIdLst = 1043,
        kIdIcnLbl = 1038,
        kIdSelAll = 1127,
        kIdSelAllLbl = 1128,
        kBmpHt = 189,
    };

    explicit CBlackListPage(QWidget* prnt = nullptr);
    ~CBlackListPage() override;

    void OnSetActive() override;
    bool OnApply() override;

    void OnAdd();
    void OnRmv();

    CEdtLstCtrl* Lst() const { return m_pLst; }
    QCheckBox* SelAll() const { return m_pSelAll; }
    CLblStatic* SelAllLbl() const { return m_pSelAllLbl; }
    QPushButton* AddBtn() const { return m_pAdd; }
    QPushButton* RmvBtn() const { return m_pRmv; }

protected:
    void OnInitDialog() override;
    void OnLblClk(int id) override;

private:
    void FllLst();
    void UpdBtns();
    void UpdSelAll();
    void OnSelAll();

    CEdtLstCtrl* m_pLst = nullptr;
    QCheckBox* m_pSelAll = nullptr;
    CLblStatic* m_pSelAllLbl = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRmv = nullptr;
};
