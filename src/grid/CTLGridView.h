#pragma once
// The view in the main window's upper pane that hosts the result grid: it receives the rows a
// run produces (2705 through the main window), keeps the grid, the record history and the
// preview in step, and carries out the grid commands of the menus and the preview's bars.
#include "CGrdCtl.h"
#include "core/GlblSt.h"

#include <QMap>
#include <QStringList>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>

class CGrdBusSvc;
class CGrdMnWndSvc;
class CGrdPrvwSvc;
class CGrdRwTbl;
class QLabel;

// Where the view reaches what lies outside the grid. Empty entries take the program's own.
struct CGrdVwSvcs {
    CGrdBusSvc* bus = nullptr;
    CGrdPrvwSvc* prvw = nullptr;
    CGrdMnWndSvc* mnWnd = nullptr;
    // The record history: adds the contact of a grid row when it is not there yet.
    std::function<int(int)> chkRecInTlDB;
    // The current result set's clear-user-field-info flag.
    std::function<int()> clrUsrFldFlg;
    // The user's recruitment statuses and job categories, in list order.
    std::function<QStringList()> usrSts;
    std::function<QStringList()> usrJbs;
    // The desktop's default browser command.
    std::function<QString()> defBrw;
};

class CTLGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInitW = 400;
    static constexpr int kInitH = 300;
    static constexpr int kRelCol = 8;
    static constexpr int kKwdCol = 21;
    static constexpr int kRelWdth = 40;
    static constexpr int kKwdWdth = 150;

    explicit CTLGridView(QWidget* parent = nullptr, CGrdVwSvcs svcs = {});
    ~CTLGridView() override;

    QSize sizeHint() const override { return {kInitW, kInitH}; }

    CGrdCtl& GtGrd() { return *m_grd; }
    CGrdBusSvc& Bus() const { return *m_svcs.bus; }
    CGrdPrvwSvc& Prvw() const { return *m_svcs.prvw; }
    const CGrdVwSvcs& Svcs() const { return m_svcs; }
    // The preview and the main window register themselves once they exist.
    void StPrvwSvc(CGrdPrvwSvc* prvw);
    void StMnWndSvc(CGrdMnWndSvc* mnWnd);

    // ---- Operations --------------------------------------------------------------------------
    int AddNewRecordInGrid(int n);
    int DelAllGrdRws();
    void StGrdRwCnt(int n);
    int GtCurGrdRw() const;
    int GtCurRecNo();
    void SelCurRw();
    void StGrdMltSel(int on);
    void StRecVstSts(int row) { m_grd->StRecVstSts(row); }
    void StrtTmr4RecVst(int row) { m_grd->StrtTmr4RecVst(row); }
    void GtUsrClmnHdngs(QMap<int, QString>& mp) { m_grd->GtUsrClmnHdngs(mp); }
    void StUsrClmnHdngs(const QMap<int, QString>& mp) { m_grd->StUsrClmnHdngs(mp); }
    void LdUsrClmnHdngs() { m_grd->LdUsrClmnHdngs(); }
    void RstUsrClmnHdngs() { m_grd->RstUsrClmnHdngs(); }
    void RldGrdDbUsrFlds(int frc);
    void StGrdTxtSz(int preset) { m_grd->StGrdTxtSz(preset); }
    int SrtIntenGrdDb(int col, int dsc);
    QString GtFrmKwdStrCnt(int row);
    QString GtUsrRecrtStsStr();
    QString GtUsrJbCtgStr();
    void GtAlRecrtRJbCtgInArr(int col, QStringList& arr);
    int GtCurrRsmRecrtStsNJbCtg(QString& sts, QString& job);
    void MvGrdRecNxtRPrv(int key);
    // The grid commands the Delete key and Ctrl+A reach (the row commands fill them).
    virtual int RejRNvrShwSelRms(const QString& act);
    virtual void SelAllGrdCels();

    // Message handlers.
    int OnCurRwChg(int row);
    void OnTrnChk();
    void OnPrvwFcs();

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void FltrKids(QObject* obj);
    // 1 when the key was consumed.
    int PreTrnsltKey(QKeyEvent* ev);

    CGrdVwSvcs m_svcs;
    std::unique_ptr<CGrdBusSvc> m_ownBus;
    std::unique_ptr<CGrdPrvwSvc> m_ownPrvw;
    std::unique_ptr<CGrdMnWndSvc> m_ownMnWnd;
    std::unique_ptr<CGrdCtl> m_grd;
    // A nested 2705 (the preview pumps messages while it shows a row) runs through.
    std::recursive_mutex m_mtx;

public:
    // ---- Operations the main window calls that the grid row commands fill in; until then
    // they do nothing ----
    void StNwRsVals(int /*a*/, int /*b*/, int /*c*/) {}
    int GtGrdTxtSz() const { return GlblSt::GrdTxtSz; }
    // The in-place cell editor is open / is closed without writing.
    bool IsEdtOpn() const { return GlblSt::EdtOpnFlg != 0; }
    void CnclEdt() {}
    int OpnOrgFle(int /*row*/) { return 1; }
    void SndMl2Cand(int /*row*/) {}
    void UnChkAllRws(int /*chk*/) {}
    void ChkRUnChkSelRws(int /*chk*/) {}
    void ShFndInGrdDlg() {}
    void RptAsBg(int /*row*/) {}
    void CpyGrdSel() {}
    int GtSelRws(QList<int>& rows) { return m_grd->GtSeltRws(rows); }
    void UpdSelSts() {}
    int UpdVrfdAddrInGrd(int /*row*/, const QString& /*a1*/, const QString& /*a2*/, const QString& /*cty*/,
                         const QString& /*st*/, const QString& /*zip*/) { return 1; }
    int StTranStsBmp(int /*row*/, const QString& /*t48*/, const QString& /*t59*/) { return 1; }
    // ---- End of the main window's operations ----
};
