#pragma once
// The Setup Status / Job Categories page (dialog 108): the recruitment statuses
// ("myranks.ctg") and the job categories ("myjobs.ctg") the grid offers, each with an active
// mark. Opened from a grid drop list's "Edit List..." it shows only that list's half
// (OptShwChc 0 statuses, 1 job categories, 2 both).
#include "COptPg.h"

#include <array>
#include <utility>

class CEdtLstCtrl;
class QPushButton;

class CSetupJobsranks : public COptPg {
    Q_OBJECT
public:
    enum : int {
        kIdJbRmv = 1011,
        kIdStsRmv = 1061,
        kIdJbAdd = 1010,
        kIdStsAdd = 1060,
        kIdStsLst = 1062,
        kIdJbLst = 1044,
        kIdStsLbl = 1035,
        kIdJbLbl = 1038,
        kIdStsTxt = 1036,
        kIdJbTxt = 1037,
    };
    // Each control of the job-category half with its counterpart in the status half.
    static const std::array<std::pair<int, int>, 10> kJbToSts;

    explicit CSetupJobsranks(QWidget* prnt = nullptr);
    ~CSetupJobsranks() override;

    void OnSetActive() override;
    bool OnApply() override;

    void OnAdSts();
    void OnAdJb();
    void OnRmvSts();
    void OnRmvJb();

    CEdtLstCtrl* StsLst() const { return m_pSts; }
    CEdtLstCtrl* JbLst() const { return m_pJb; }

protected:
    void OnInitDialog() override;

private:
    void ShCntsBsdOnSel();
    void HdJbCatCtrl();
    void HdRecrStCtrl();
    void MvJbCatBlk();
    void LdLsts();
    // 0 statuses, 1 job categories, 2 both.
    void UpdRmvBtns(int which);
    void OnAd(bool jb);
    void OnRmv(bool jb);

    CEdtLstCtrl* m_pSts = nullptr;
    CEdtLstCtrl* m_pJb = nullptr;
};
