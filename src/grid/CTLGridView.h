#pragma once
// The view in the main window's upper pane that hosts the result grid; other windows reach
// it through the main window.
#include <QList>
#include <QString>
#include <QWidget>

class CTLGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInitW = 400;
    static constexpr int kInitH = 300;

    explicit CTLGridView(QWidget* parent = nullptr);
    ~CTLGridView() override;

    QSize sizeHint() const override { return {kInitW, kInitH}; }

    // ---- Operations the main window calls; they do nothing until the result grid is built ----
    int AddNewRecordInGrid(int /*cnt*/) { return 1; }
    int DelAllGrdRws() { return 1; }
    void StNwRsVals(int /*a*/, int /*b*/, int /*c*/) {}
    void StGrdTxtSz(int /*preset*/) {}
    int GtGrdTxtSz() const { return 3; }
    // The in-place cell editor is open / is closed without writing.
    bool IsEdtOpn() const { return false; }
    void CnclEdt() {}
    int GtCurGrdRw() const { return -1; }
    int OpnOrgFle(int /*row*/) { return 1; }
    int RejRNvrShwSelRms(const QString& /*action*/) { return 0; }
    void SndMl2Cand(int /*row*/) {}
    void UnChkAllRws(int /*chk*/) {}
    void ChkRUnChkSelRws(int /*chk*/) {}
    void ShFndInGrdDlg() {}
    void RptAsBg(int /*row*/) {}
    void CpyGrdSel() {}
    void SelAllGrdCels() {}
    int GtSelRws(QList<int>& /*rows*/) { return 1; }
    void UpdSelSts() {}
    int UpdVrfdAddrInGrd(int /*row*/, const QString& /*a1*/, const QString& /*a2*/, const QString& /*cty*/,
                         const QString& /*st*/, const QString& /*zip*/) { return 1; }
    void LdUsrClmnHdngs() {}
    int StTranStsBmp(int /*row*/, const QString& /*t48*/, const QString& /*t59*/) { return 1; }
    // ---- End of the main window's operations ----
};
