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
class QAction;
class QLabel;
class QMenu;
class QUrl;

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
    // Hands a file or web address to the desktop, which tells a failure; true when it took it.
    std::function<bool(const QUrl&)> opnUrl;
    // Runs a pop-up menu at a screen point; the chosen item, null when dismissed.
    std::function<QAction*(QMenu&, const QPoint&)> exMnu;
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
    // The program's business logic replaces the view's own stand-in; null restores it.
    void StBusSvc(CGrdBusSvc* bus);
    CGrdMnWndSvc& MnWnd() const { return *m_svcs.mnWnd; }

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
    // The virtual keys the preview's bars hand over: the row before, the row after.
    static constexpr int kVkUp = 0x26;
    static constexpr int kVkDown = 0x28;
    void MvGrdRecNxtRPrv(int key);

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
    // Whether a key delivered to the receiver is the grid view's to act on.
    bool IsOwnKey(const QObject* rcvr) const;

    CGrdVwSvcs m_svcs;
    std::unique_ptr<CGrdBusSvc> m_ownBus;
    std::unique_ptr<CGrdPrvwSvc> m_ownPrvw;
    std::unique_ptr<CGrdMnWndSvc> m_ownMnWnd;
    std::unique_ptr<CGrdCtl> m_grd;
    // A nested 2705 (the preview pumps messages while it shows a row) runs through.
    std::recursive_mutex m_mtx;

public:
    // ---- Row commands --------------------------------------------------------------------
    static constexpr const char* kRjctd = "Rejected - Remove from grid";
    static constexpr const char* kNvrShw = "Never Show - Remove from grid permanently";
    static constexpr const char* kEdtLst = "Edit List...";
    static constexpr const char* kSelSts = "<Select Status>";
    static constexpr const char* kSelJb = "<Select Job>";
    static constexpr const char* kDel = "Delete";
    static constexpr const char* kCptn = "Talentra Pro v5.0";
    static constexpr int kYsNoIcn = 369;
    static constexpr const char* kNoEmlMsg = "An E-mail Id was not found in the resume. Cannot send an E-mail.";
    static constexpr const char* kMvdMsg = "The resume file \"%1\" moved or deleted.";

    // 1 done or declined, 0 nothing to do, -1 no row table.
    virtual int RejRNvrShwSelRms(const QString& act);
    // 1 (also when declined), the list editor's result for "Edit List...", -1 no row table.
    // aplyd (when given) tells whether the row really changed.
    int PrcRecrtStsInGrd(int row, const QString& sts, bool* aplyd = nullptr);
    int PrcJbCtgStsInGrd(int row, const QString& job, bool* aplyd = nullptr);
    // A status (column 9) or job category (column 20) chosen for a row from a list: applied
    // as above, and only a change that was made moves the use counts (the old value's down,
    // the new one's up; "Edit List..." and the "<Select ...>" entries count for nothing).
    int ChsRwStsRJb(int row, int col, const QString& chc);
    int LnchTlOptsEdtLst();
    void StMdfdInSvdRes(int row, const QString& sts, int flg);
    void AdjRwSelNShwNxtRsm(int n);
    // The ticked rows, else the highlighted ones. 1, -1 no row table, 0 on an exception.
    int GtSelRws(QList<int>& rows);
    void UpdSelSts();
    void UnChkAllRws(int chk);
    void ChkRUnChkSelRws(int chk);
    void ChkCurRsm(int chk);
    int UpdSelChkBxInGrdDb(int row, const QString& val);
    void StChkBxInGrd(int row, int chk);
    int StTranStsBmp(int row, const QString& t48, const QString& t59);
    int UpdVrfdAddrInGrd(int row, const QString& a1, const QString& a2, const QString& cty, const QString& st,
                         const QString& zip);
    int SndMl2Cand(int row);
    int RptAsBg(int row);
    // 1 opened or nothing to open, 0 missing or refused, -1 no row table.
    int OpnOrgFle(int row);
    void ShFndInGrdDlg();
    int CpyGrdSel();
    virtual int SelAllGrdCels();
    void RstGrdSel();
    void StNwRsVals(int /*a*/, int /*b*/, int /*c*/) {}
    int GtGrdTxtSz() const { return GlblSt::GrdTxtSz; }
    // The in-place cell editor is open / is closed without writing.
    bool IsEdtOpn() const { return GlblSt::EdtOpnFlg != 0; }
    void CnclEdt();

    // A plain e-mail address: one "@", no blanks, separators, "?" or control characters.
    static bool IsPlnEmlAddr(const QString& addr);
    // A file that may be handed to the desktop's opener: a regular file that is no program,
    // script or desktop entry.
    static bool IsSfFlToOpn(const QString& pth);

private:
    // The owner of message boxes and dialogs.
    QWidget* BxOwnr();
    void ErrBx(const QString& txt);
    // Takes a row out of the row table and the grid.
    void RmvRw(CGrdRwTbl& tbl, int row);
    QString Fld(int row, int col);
    int RecNo(int row);
};
