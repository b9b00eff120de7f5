#pragma once
// The keyword sets page "Keyword Setup" (dialog 112) of the keyword search: every set has a
// name, its keywords and its check box in the list; the page's highlight colour and flag go
// into every record. The sets live in "KeywordEx.ctg"; the page works as the Job page with a
// single keyword box, above which the shown set's name stands.
#include "CKwdLstPg.h"
#include "stores/CKwdExLst.h"

class CClrPckBtn;
class CClrStatic;
class CItmDtaCmbBx;
class CRchEdt;
class QCheckBox;

class CKeywordPage : public CKwdLstPg {
    Q_OBJECT
public:
    enum : int {
        kIdLst = 1381,
        kIdAdd = 1382,
        kIdRmv = 1383,
        kIdBx = 1396,
        kIdNm = 1386,
        kIdGrp = 1414,
        kIdRdOnly = 1405,
        kIdClr = 1388,
        kIdCmb = 1390,
        kIdOccr = 1240,
        kIdIncAlt = 1392,
        kIdStngs = 1389,
        kIdMtchng = 1391,
        kIdHlt = 1393,
        kIdSlAll = 1380,
    };
    static constexpr quint32 kNmClr = 0xFF0000;  // COLORREF of the set's name

    explicit CKeywordPage(QWidget* prnt = nullptr);
    ~CKeywordPage() override;

    CKwdExLst& Sts() { return m_Sts; }
    CRchEdt* KwdBx() const { return m_pBx; }
    CClrStatic* NmLbl() const { return m_pNm; }

    void OnLstClk(int row, bool onChk) override;
    void OnSetActive() override;

protected:
    void MkCtls() override;
    void IntPg() override;
    const CTxts& Txts() const override;

    int RecCnt() const override { return m_Sts.GtKwdStCnt(); }
    void AddRec() override;
    void DelRec(int idx) override { m_Sts.DelKwdSt(idx); }
    void StRecTckd(int idx, bool on) override;
    bool SvRecs() override { return m_Sts.SvKwdSts() == 1; }
    void StrRunVals() override;

    void ShRec(int idx) override;
    void SvCurRec() override;
    void ClrFlds() override;
    void EnblCtrls(bool on) override;
    void AftAdd(const QString& nme) override;
    void AftRmv() override;
    void AftRnm(const QString& nme) override;
    QWidget* KwdEdt() const override;
    CRchEdt* FcsdRchBx() const override;
    QList<QWidget*> ChrWdgts() const override;

private:
    void StNm(const QString& nme);

    CKwdExLst m_Sts;
    CRchEdt* m_pBx = nullptr;
    CClrStatic* m_pNm = nullptr;
    CClrPckBtn* m_pClr = nullptr;
    CItmDtaCmbBx* m_pCmb = nullptr;
    QCheckBox* m_pOccr = nullptr;
    QCheckBox* m_pIncAlt = nullptr;
    QCheckBox* m_pMtchng = nullptr;
    QCheckBox* m_pHlt = nullptr;
    QWidget* m_pStngs = nullptr;
    int m_nHltClr = 0;
    int m_nHltFlg = 0;
    int m_nOccr = 0;
    int m_nIncAlt = 0;
    int m_nMtchng = 0;
};
