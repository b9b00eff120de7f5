#pragma once
// The job categories page "Job" (dialog 114) of the keyword search: every category has a name,
// must-have keywords, nice-to-have keywords with the least number of them a resume must hold,
// and its check box in the list; the page's highlight colour and flag go into every record.
// The categories live in "CategoryEx.ctg".
#include "CKwdLstPg.h"
#include "stores/CCtgExLst.h"

class CClrPckBtn;
class CItmDtaCmbBx;
class CRchEdt;
class QCheckBox;
class QLineEdit;

class CCategoryPageEx : public CKwdLstPg {
    Q_OBJECT
public:
    enum : int {
        kIdLst = 1250,
        kIdAdd = 1251,
        kIdRmv = 1252,
        kIdMst = 1318,
        kIdNc = 1376,
        kIdMinCnt = 1378,
        kIdStngs = 1377,
        kIdRdOnly = 1404,
        kIdIncAlt = 1327,
        kIdQlfd = 1330,
        kIdHlt = 1331,
        kIdClr = 1332,
        kIdSlAll = 1249,
        kIdCmb = 1217,
    };

    explicit CCategoryPageEx(QWidget* prnt = nullptr);
    ~CCategoryPageEx() override;

    CCtgExLst& Ctgs() { return m_Ctgs; }
    CRchEdt* MstBx() const { return m_pMst; }
    CRchEdt* NcBx() const { return m_pNc; }
    QLineEdit* MinCntEdt() const { return m_pMinCnt; }
    CClrPckBtn* ClrPck() const { return m_pClr; }
    QCheckBox* HltBx() const { return m_pHlt; }

    void OnLstClk(int row, bool onChk) override;
    void OnSetActive() override;

protected:
    void MkCtls() override;
    void IntPg() override;
    const CTxts& Txts() const override;

    int RecCnt() const override { return m_Ctgs.GtCtgCnt(); }
    void AddRec() override;
    void DelRec(int idx) override { m_Ctgs.DelCtg(idx); }
    void StRecTckd(int idx, bool on) override;
    bool SvRecs() override { return m_Ctgs.SvCtgs() == 1; }
    void StrRunVals() override;

    void ShRec(int idx) override;
    void SvCurRec() override;
    void ClrFlds() override;
    void EnblCtrls(bool on) override;
    void OnEdtDn() override;
    CRchEdt* FcsdRchBx() const override;
    QList<QWidget*> ChrWdgts() const override;

private:
    CCtgExLst m_Ctgs;
    CRchEdt* m_pMst = nullptr;
    CRchEdt* m_pNc = nullptr;
    QLineEdit* m_pMinCnt = nullptr;
    CClrPckBtn* m_pClr = nullptr;
    QCheckBox* m_pHlt = nullptr;
    QCheckBox* m_pIncAlt = nullptr;
    QCheckBox* m_pQlfd = nullptr;
    CItmDtaCmbBx* m_pCmb = nullptr;
    // The page values, shown for every category and written into every record.
    int m_nHltClr = 0;
    int m_nHltFlg = 0;
    int m_nIncAlt = 0;
    int m_nQlfd = 0;
};
