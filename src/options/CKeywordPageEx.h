#pragma once
// The "Alternate Keywords" page (dialog 113): for a keyword the user searches for, the
// alternate keywords that count as similar and how many of them at least must be found. The
// entries live in "QvKeywordEx.ctg"; the page works as the Job page without check boxes,
// first-time step, highlight colour or page flags.
#include "CKwdLstPg.h"
#include "stores/CQvKwdExLst.h"

class CClrStatic;
class QPlainTextEdit;
class QSpinBox;

class CKeywordPageEx : public CKwdLstPg {
    Q_OBJECT
public:
    enum : int {
        kIdLst = 1232,
        kIdAdd = 1235,
        kIdRmv = 1236,
        kIdMinCnt = 1237,
        kIdAlts = 1238,
        kIdNm = 1123,
        kIdSlAll = 1233,
    };
    static constexpr quint32 kNmClr = 0xFF0000;  // COLORREF of the keyword

    explicit CKeywordPageEx(QWidget* prnt = nullptr);
    ~CKeywordPageEx() override;

    CQvKwdExLst& Ents() { return m_Ents; }
    QPlainTextEdit* AltsEdt() const { return m_pAlts; }
    QSpinBox* MinCntSpn() const { return m_pMinCnt; }
    CClrStatic* NmLbl() const { return m_pNm; }

protected:
    void MkCtls() override;
    void IntPg() override;
    const CTxts& Txts() const override;

    int RecCnt() const override { return m_Ents.GtKwdStCnt(); }
    void AddRec() override;
    void DelRec(int idx) override { m_Ents.DelKwdSt(idx); }
    bool SvRecs() override { return m_Ents.SvKwdSts() == 1; }
    void StrRunVals() override {}

    void ShRec(int idx) override;
    void SvCurRec() override;
    void ClrFlds() override;
    void EnblCtrls(bool on) override;
    void AftAdd(const QString& nme) override;
    void AftRmv() override;
    void AftRnm(const QString& nme) override;
    QWidget* KwdEdt() const override;
    QList<QWidget*> ChrWdgts() const override;

private:
    CQvKwdExLst m_Ents;
    CClrStatic* m_pNm = nullptr;
    QPlainTextEdit* m_pAlts = nullptr;
    QSpinBox* m_pMinCnt = nullptr;
};
