#pragma once
// The preview pane in the main window's lower pane: the selected grid row as a page, in one of
// four view modes (0 Google View, 1 Snippet View, 2 Text View, 3 Original View), with the header
// bar above it and the find bar below. Every page it shows is written to "PreviewPane.htm" in
// the working folder (Original View shows the resume file itself). The grid and its view reach
// it as their preview service, other windows through the main window.
#include "COrgVwCch.h"
#include "grid/CGrdPrvwSvc.h"
#include "grid/CTLGridView.h"
#include "processing/CSnptBldr.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CBusLgc;
class CCmntsWnd;
class CPrvwMnWnd;
class CPrevwBrwsr;
class CPrevwFndBar;
class CPrevwHdrBar;
class CPrevwPg;
class CPrvwPgDoc;
class QMenu;
class QWebEngineProfile;
class QWebEngineView;

class CTLPreviewView : public QWidget, public CGrdPrvwSvc {
    Q_OBJECT
public:
    static constexpr int kInitW = 400;
    static constexpr int kInitH = 400;
    static constexpr int kHdrH = 36;
    static constexpr int kFndH = 26;
    static constexpr int kBrwsrY = 34;
    static constexpr const char* kPgNme = "PreviewPane.htm";
    // Answers of the page search: nothing found, found, the end reached (the next search
    // starts at the top again).
    static constexpr int kFndNone = 0;
    static constexpr int kFndOk = 1;
    static constexpr int kFndWrpd = 6;
    // The highlight of the find bar: light green under black.
    static constexpr const char* kHghClr = "#90ee90";
    static constexpr const char* kHghTxtClr = "#000000";

    explicit CTLPreviewView(QWidget* parent = nullptr);
    ~CTLPreviewView() override;

    QSize sizeHint() const override { return {kInitW, kInitH}; }

    // The business logic and the grid view, handed in by the main window (null: none). Comments
    // still unsaved are saved before the business logic goes.
    void StBusLgc(CBusLgc* bus);
    CBusLgc* GtBusLgc() const { return m_pBus; }
    void StGrdVw(CTLGridView* gv) { m_pGrdVw = gv; }
    CTLGridView* GtGrdVw() const { return m_pGrdVw; }
    // What the bars need of the main window, handed in by it (null: none).
    void StMnWnd(CPrvwMnWnd* mn) { m_pMn = mn; }
    CPrvwMnWnd* GtMnWnd() const { return m_pMn; }

    QWebEngineView* GtBrwsr() const;
    CPrevwPg* GtPg() const { return m_pPg; }
    CPrevwHdrBar* GtHdrBar() const { return m_pHdr; }
    CPrevwFndBar* GtFndBar() const { return m_pFnd; }
    // The file the browser was last sent to by ShCurrRes or a fixed page.
    QString GtCurPgPth() const { return m_CurPgPth; }
    QString GtPgPth() const;

    // ---- Pure rules ------------------------------------------------------------------------
    // The view mode shown for a requested one, and whether it replaces the saved choice.
    struct CEffMd {
        int md = 2;
        bool sv = false;
    };
    static CEffMd GtEffMd(int md, int ppdGrd, int kwdActv);
    // The text of a fixed page (kinds 1-6); the text it names is escaped. "" for another kind.
    static QString GtEmptPgTxt(int knd, const QString& txt);
    // The resume text of a row cut before the end-of-document marker.
    static QString CtAtEndMrk(const QString& txt);
    // 1 while keywords are active: typed keyword text, or keyword columns of hot words.
    static int KwdActv();

    // ---- The context menu ------------------------------------------------------------------
    // Command ids 6600 up to, not including, 6638; at most 15 job categories and 12 statuses.
    static constexpr int kCntxtFrst = 6600;
    static constexpr int kCntxtEnd = 6638;
    static constexpr int kCntxtMxJbs = 15;
    static constexpr int kCntxtMxStss = 12;
    static constexpr const char* kCntxtJbMnu = "&Job Category";
    static constexpr const char* kCntxtStsMnu = "&Recuitment Status";
    // One entry: a command (id), a separator (id 0); in the menu itself (sub 0), the job
    // submenu (1) or the status submenu (2).
    struct CCntxtItm {
        int id = 0;
        QString txt;
        int sub = 0;
        bool chk = false;
    };
    struct CCntxtPln {
        QList<CCntxtItm> itms;
        int jbOfs = 3;   // offset from 6600 of "<Select Job>"
        int stsOfs = 0;  // offset from 6600 of "<Select Status>"
    };
    // The menu for the lists, the row's status and job category (checked ignoring case) and the
    // status kind of the shown record (1 rejected, 2 never show: that entry is left out).
    static CCntxtPln PlnCntxtMnu(const QStringList& jbs, const QStringList& stss, const QString& sts,
                                 const QString& jb, int stsKnd);

    // ---- The preview service of the grid ---------------------------------------------------
    QObject* GtWnd() override { return this; }
    void HdPopUpBar() override;
    void ShCurrRes(int row, int mode, int sv) override;
    void RfrshHdrBarLyt() override;
    void StCurRecIdx(int row) override;
    void ShNxtResmInPrevw(int row) override;
    void ShEmptRes(int knd, const QString& txt, int frc) override;
    void UpdPrvNxtBtns() override;
    int UpdRjctNvrShwIcns(const QString& sts) override;
    int GtCmntsVisSts() override;
    QString GtCmntsWndTxt() override;
    void StCmntsWndTxt(const QString& cptn, const QString& txt) override;
    // The row's cells changed under the page (a corrected address, an edited cell): a Snippet
    // or Text View page showing that row is made again from them. Other rows and views are
    // left as they are.
    void RfrshRw(int row) override;

    // ---- Snippet pages ---------------------------------------------------------------------
    // One More (0), Less (1) or MorePara (2) step on a line of the snippet page.
    void ExpndCllpsSnpt(int n, int knd);
    // Ctrl+Z: Less on the oldest expansion still recorded.
    void CllpsFrstExpndLn();
    const QList<int>& GtExpndLns() const { return m_ExpndLns; }
    void JstNvgtHtmlKeywd(const QString& kwd);

    // ---- Services of the main window and the bars ------------------------------------------
    void ClrKwdCmb(int frc);
    // Saves the comments window's text (a pending change only); with blnk 1 the window is
    // emptied too.
    void SvPndngCmts(int blnk);
    // 1 and results on display: shows the comments window; otherwise hides it.
    void ShCmntsWnd(int shw);
    // The comments command (the header bar's): closes an open comments window (saving it),
    // else opens it for the shown row and marks the row visited.
    void ShCmnts4Rec();
    // The comments window's text, when changed since it was filled or saved, becomes the
    // comments of the record it was filled for, wherever its row is now. 1 saved, 0 nothing to
    // save, -1 not saved.
    int SvCmntsOfRec();
    CCmntsWnd* GtCmntsWnd() const;
    // The main window's Hide Grid / Show Grid: the header bar's grid toggle, in the empty state
    // too, leaving the bar's image as it is.
    void TglGrdFrmMnu();
    void SvCmntNUpdUI();
    // The context menu at the screen point, (-1, -1) from the keyboard: 1 shown, -1 none (no
    // rows).
    int ShCntxtMnu(const QPoint& pt);
    // Builds the menu for the shown row without showing it; -1 when there are no rows.
    int BldCntxtMnu();
    void FllCntxtMnu(const CCntxtPln& pln);
    QMenu* GtCntxtMnu() const { return m_pCntxtMnu.get(); }
    virtual void OnCntxtMnuCmd(int id);
    void ShFndBar(bool shw);
    void FtBrwsrToFndBar(int flg);
    void StFcsToPrevw();
    void StFcsToGrd();
    // "Copy" and "SelectAll" of the page.
    void ExecCmd(int cpy);
    // A click or Tab in one of the bars: the grid draws its row unfocused, the pop-up bar goes
    // and, with fcsPg, the page takes the focus.
    void OnBarClk(bool fcsPg);

    // ---- Page search (the answer comes when the page has searched) -------------------------
    using CFndDn = std::function<void(int)>;
    // 0 none, 1 found, 6 the end reached.
    void FndNxtInPrevw(const QString& txt, CFndDn dn);
    // The number of matches coloured.
    void HghlghtInPrevw(const QString& txt, CFndDn dn);
    void FndNxtInPg(const QString& txt, int flgs, int bck, int rst, CFndDn dn);
    void HghlghtAllInPg(const QString& txt, int flgs, CFndDn dn);
    int GtFndCnt() const { return m_nFndCnt; }

    // Message handlers.
    void OnShRsmMsg(int row);
    void OnShBlnkPgMsg();
    void OnChkStsMsg(int chk);

    // The Original View's converted documents (tests hand in their own converter).
    COrgVwCch& GtOrgVwCch() { return *m_pOrgVw; }
    void StOrgVwCch(std::unique_ptr<COrgVwCch> cch) { m_pOrgVw = std::move(cch); }

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void Lyt();
    // The page the builder changes in place, handed to the business logic.
    std::shared_ptr<CPrvwPgDoc> HndDoc();
    void Nvgt(const QString& pth, int own);
    // A page that could not be written: the view goes blank rather than keep the last one.
    void BlnkUnwrtn(const char* op);
    void OrgVw(const QString& pth, int knd);
    void PstGrdFcs();
    // The comments window follows the view's bottom-right corner.
    void MvCmntsWnd();
    // The record number (column 0) of a row; -1 when the row has none.
    int RecOfRw(int row) const;
    // 1 when the key was taken.
    int PreTrnsltKey(QKeyEvent* k);

    CBusLgc* m_pBus = nullptr;
    CPrvwMnWnd* m_pMn = nullptr;
    QPointer<CTLGridView> m_pGrdVw;
    QWebEngineProfile* m_pPrfl = nullptr;
    CPrevwBrwsr* m_pBrwsr = nullptr;
    CPrevwPg* m_pPg = nullptr;
    CPrevwHdrBar* m_pHdr = nullptr;
    CPrevwFndBar* m_pFnd = nullptr;
    std::unique_ptr<COrgVwCch> m_pOrgVw;
    QList<int> m_ExpndLns;
    int m_nFndCnt = 0;
    QString m_HghTxt;
    QString m_LstSrchTxt;
    // The next Find Next starts at the top of the page.
    bool m_bFndTop = true;
    QString m_CurPgPth;
    QPointer<CCmntsWnd> m_pCmnts;
    QRect m_LstRct;
    std::unique_ptr<QMenu> m_pCntxtMnu;
    int m_nFrstJbOfs = 3;
    int m_nFrstStsOfs = 0;
};
