// How the result grid answers the user: clicks in the cells and headings, the pop-up menu,
// Up and Down, Tab and F2, the in-place edit, the Status and Job Category lists, sorting and
// the mapping of the user columns. Every change goes straight into the current row table.
#include "CGrdCtl.h"

#include "CGrdBusSvc.h"
#include "CGrdDefs.h"
#include "CGrdPrvwSvc.h"
#include "CTLGridView.h"
#include "GrdWtCrsr.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "stores/CGrdRwTbl.h"
#include "platform/PlnMsgBx.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>

namespace {
// The pop-up menu of the cells ("Grid Right Click"); 0 is a separator.
struct CPpItm {
    int id;
    const char* txt;
};
const CPpItm kPpItms[] = {
    {32876, "V&iew Resume..."},
    {CGrdCtl::kCmdCmnts, "&Add Comments..."},
    {32900, "&Delete selected Resume(s)"},
    {CGrdCtl::kCmdRjct, "&Reject Selected Resume(s)"},
    {CGrdCtl::kCmdNvrShw, "&Never Show Selected Resume(s)"},
    {32867, "Send &Email..."},
    {0, nullptr},
    {32868, "&Verify Address..."},
    {32870, "&Transfer"},
    {0, nullptr},
    {32898, "Check A&ll"},
    {32899, "&UnCheck All"},
    {32908, "Check &Selected Resume(s)"},
    {32909, "UnChec&k Selected Resume(s)"},
    {0, nullptr},
    {32878, "&Find in Grid..."},
    {0, nullptr},
    {32889, "Report as &Bug..."},
    {0, nullptr},
    {32872, "&Copy"},
};

constexpr int kDropLstTyp = 1;
constexpr int kChkCol = 2;
constexpr int kStsCol = 9;
constexpr int kJbCol = 20;
constexpr int kEmlCol = 12;
constexpr int kEmlFld = 45;

// Painting off for a scope, then one repaint.
class CNoPnt {
public:
    explicit CNoPnt(CGrdWnd& g) : m_g(g) { m_g.StPntMd(0); }
    ~CNoPnt()
    {
        m_g.StPntMd(1);
        m_g.RdrwAll();
    }
    CNoPnt(const CNoPnt&) = delete;
    CNoPnt& operator=(const CNoPnt&) = delete;

private:
    CGrdWnd& m_g;
};

// Tab from the end of one run of editable columns goes on at the start of the next.
int TbJmp(int col, bool bck)
{
    if (!bck) return col == 17 ? 22 : col == 26 ? 28 : col == 35 ? 10 : -1;
    return col == 10 ? 35 : col == 22 ? 17 : col == 28 ? 26 : -1;
}
}  // namespace

bool CGrdCtl::IsEdtCol(int col)
{
    return (col >= 10 && col <= 17) || (col >= 22 && col <= 26) || (col >= kFrstUsrCol && col <= kLstUsrCol);
}

// ---- Telling the preview ------------------------------------------------------------------------

void CGrdCtl::PstRw(int row)
{
    PostMsg(&m_vw, MsgIds::WM_TL_CURRWCHG, 0, row);
    StrtTmr4RecVst(row);
    PostMsg(m_vw.Prvw().GtWnd(), MsgIds::WM_TL_SHWRES, 0, row);
}

bool CGrdCtl::TllPrvw(int row)
{
    if (row == m_lstPrvwRw) return false;
    const CNoPnt np(*this);
    PstRw(row);
    m_lstPrvwRw = GtCurRw();
    return true;
}

void CGrdCtl::RmbClk(int col, int row)
{
    GlblSt::LstClkCol = col;
    GlblSt::LstClkRw = row;
    if (row >= 0) GlblSt::PopupRw = row;
}

void CGrdCtl::SelRwOnClk(int col, int row)
{
    if (GlblSt::WhlRwFlg != 1) return;
    ClrSel();
    if (IsFndOpn()) {
        SelRng(col, row, col, row);
        return;
    }
    StRwSelMd(1);
    SelRng(col, row, GtNumCols() - 1, row);
    GlblSt::WhlRwFlg = 0;
}

void CGrdCtl::OnLBtnUp() { m_vw.UpdSelSts(); }

// ---- Clicks in the cells ----------------------------------------------------------------------

void CGrdCtl::NfyLClk(int col, int row, int dn, const QRect&, const QPoint&, int)
{
    RunGrdVoid("GrdLclk", [&] {
        m_vw.Prvw().HdPopUpBar();
        if (GtNumRws() <= 0 || row == -1) return;
        if (!dn) {
            RmbClk(col, row);
            m_inactHl = 0;
            m_usrClk = 0;
            SelRwOnClk(col, row);
        } else if (TllPrvw(row)) {
            m_usrClk = 1;
        }
        m_edtRw = kNoEdtRw;
        if (col == kChkCol) {
            if (!dn) {
                // The box has toggled already; its new state is what the row keeps.
                const QString v = m_tglRw == row ? QString::number(m_tglVal) : QString();
                m_tglRw = -1;
                m_vw.UpdSelChkBxInGrdDb(row, v);
                CGrdCell cell;
                GtCellIndrct(kChkCol, row, cell);
                PostMsg(m_vw.Prvw().GtWnd(), MsgIds::WM_TL_CHKSTS, 0, cell.GtBool() ? 1 : 0);
            }
            setFocus();
        }
        RdrwAll();
    });
}

void CGrdCtl::NfyRClk(int col, int row, int dn, const QRect&, const QPoint&, int)
{
    RunGrdVoid("GrdRclk", [&] {
        const QPoint pos = QCursor::pos();
        m_vw.Prvw().HdPopUpBar();
        m_usrClk = 0;
        // Below the last row there is no row for the menu's commands to act on.
        if (row < 0 || row >= GtNumRws()) return;
        if (!dn) {
            m_inactHl = 0;
            SelRwOnClk(col, row);
        } else {
            TllPrvw(row);
        }
        m_edtRw = kNoEdtRw;
        RmbClk(col, row);
        RdrwAll();
        // The menu runs modally from the press, so the release goes to the menu: the status
        // bar counts the rows its commands act on now.
        if (dn) {
            m_vw.UpdSelSts();
            ShPpMnu(row, pos);
        }
    });
}

void CGrdCtl::ShPpMnu(int row, const QPoint& pos)
{
    CGrdMnWndSvc& mn = m_vw.MnWnd();
    CGrdPrvwSvc& pv = m_vw.Prvw();
    QMenu mnu(this);
    mnu.setObjectName(QStringLiteral("GrdRClkMnu"));
    mnu.setTitle(QStringLiteral("Grid Right Click"));
    const bool cmts = pv.GtCmntsVisSts() == 1;
    int knd = 0;
    const CGrdRwTbl* tbl = GtTbl();
    if (tbl && row >= 0 && row < tbl->GtRwCnt()) {
        QStringList f;
        if (GtCchRw(row, f) == 1 && f.size() > kStsCol) knd = pv.UpdRjctNvrShwIcns(f.at(kStsCol));
    }
    for (const CPpItm& it : kPpItms) {
        if (it.id == 0) {
            mnu.addSeparator();
            continue;
        }
        if ((it.id == kCmdRjct && knd == 1) || (it.id == kCmdNvrShw && knd == 2)) continue;
        QString txt = QString::fromLatin1(it.txt);
        QIcon icn = mn.GtCmdIcn(it.id);
        if (it.id == kCmdCmnts) {
            if (cmts) txt = QStringLiteral("&Hide Comments...");
            icn = mn.GtRsIcn(cmts ? kIcnHdCmnts : kIcnAddCmnts);
        }
        QAction* a = mnu.addAction(icn, txt);
        a->setData(it.id);
        a->setEnabled(mn.IsCmdEnbld(it.id));
    }
    QAction* chc = m_vw.Svcs().exMnu(mnu, pos);
    if (!chc) return;
    // The main window runs the command once the click that opened the menu is over.
    const int id = chc->data().toInt();
    QPointer<CTLGridView> vw(&m_vw);
    QMetaObject::invokeMethod(
        &m_vw,
        [vw, id] {
            if (vw) vw->MnWnd().OnCmd(id);
        },
        Qt::QueuedConnection);
}

void CGrdCtl::NfyDblClk(int col, int row, const QRect&, const QPoint&, int)
{
    RunGrdVoid("OnDbClk", [&] {
        m_vw.Prvw().HdPopUpBar();
        m_usrClk = 0;
        StrtEdtIfEdtbl(col, row);
    });
}

void CGrdCtl::StrtEdtIfEdtbl(int col, int row)
{
    if (GtNumRws() <= 0 || row < 0 || !IsEdtCol(col)) return;
    StrtEdt(col, row, 0);
    m_edtRw = GtCurRw();
}

// ---- Side heading -----------------------------------------------------------------------------

void CGrdCtl::NfyShLClk(int col, int row, int dn, const QRect&, const QPoint&, int)
{
    RunGrdVoid("GrdSHclk", [&] {
        m_vw.Prvw().HdPopUpBar();
        if (row < 0) return;
        m_usrClk = 1;
        if (dn) return;
        SelRwOnClk(col, row);
        m_usrClk = 0;
        RmbClk(col, row);
        // The row always becomes current; the preview is told only of another record.
        const CNoPnt np(*this);
        if (row != m_lstPrvwRw) PstRw(row);
        ClrSel();
        // The row becomes current and highlighted alone as for a plain click, whatever key is
        // held: Shift would find no highlight left to grow and leave the current row behind.
        CGrdSheet& s = GtSht();
        s.msMd = CGrdDefs::kMsLBtn;
        s.msKyFlgs = {};
        GotoRw(row);
        s.msMd = CGrdDefs::kMsKeys;
        // A click on the current row's heading moves nothing: the row is highlighted anyway.
        int c = 0, r = 0;
        if (s.sel.GtCurCell(c, r) != 0 && GtCurRw() >= 0) SelRng(GtCurCol(), GtCurRw(), GtCurCol(), GtCurRw());
        m_inactHl = 0;
        m_lstPrvwRw = GtCurRw();
        // The release's own recount ran before this: count again.
        m_vw.UpdSelSts();
    });
}

void CGrdCtl::NfyShDblClk(int, int row, const QRect&, const QPoint&, int)
{
    RunGrdVoid("OnShDbClk", [&] {
        m_vw.Prvw().HdPopUpBar();
        if (GtNumRws() <= 0) return;
        m_usrClk = 1;
        if (row == -1) return;
        const CGrdWtCrsr wt;
        m_vw.OpnOrgFle(row);
    });
}

// ---- Keys -------------------------------------------------------------------------------------

void CGrdCtl::NfyKeyDown(unsigned& key, int)
{
    RunGrdVoid("GrdKdwn", [&] {
        const Qt::KeyboardModifiers mods = KyMods();
        const bool ctrl = mods & Qt::ControlModifier;
        const bool shft = mods & Qt::ShiftModifier;
        const int cur = GtCurRw();
        // Every key the grid moves by starts from the current cell, the one the preview shows,
        // wherever a range (Select All) left the drag cell; the status bar counts the highlight
        // once the grid has moved.
        const bool nav = key == unsigned(Qt::Key_Left) || key == unsigned(Qt::Key_Right) ||
                         key == unsigned(Qt::Key_Home) || key == unsigned(Qt::Key_End) ||
                         key == unsigned(Qt::Key_Up) || key == unsigned(Qt::Key_Down) ||
                         key == unsigned(Qt::Key_PageUp) || key == unsigned(Qt::Key_PageDown);
        if (!nav) return;
        const auto frmCur = [this, cur] {
            GtSht().drgCol = GtCurCol();
            GtSht().drgRw = cur;
        };
        frmCur();
        QMetaObject::invokeMethod(this, [this] { m_vw.UpdSelSts(); }, Qt::QueuedConnection);
        // Every key that moves the current row: Up and Down one row, Page Up and Page Down a
        // screen, Ctrl+Home and Ctrl+End to the first and last row.
        const bool stp = key == unsigned(Qt::Key_Up) || key == unsigned(Qt::Key_Down);
        int knd = -1;
        if (key == unsigned(Qt::Key_Up)) knd = CGrdDefs::kMvBack;
        else if (key == unsigned(Qt::Key_Down)) knd = CGrdDefs::kMvFwd;
        else if (key == unsigned(Qt::Key_PageUp)) knd = CGrdDefs::kMvPgBack;
        else if (key == unsigned(Qt::Key_PageDown)) knd = CGrdDefs::kMvPgFwd;
        else if (ctrl && key == unsigned(Qt::Key_Home)) knd = CGrdDefs::kMvFrst;
        else if (ctrl && key == unsigned(Qt::Key_End)) knd = CGrdDefs::kMvLst;
        if (knd < 0) return;
        int tgt = MvTrgtRw(knd, cur);
        // A jump stops at the first or last row, as the grid's move does.
        if (!stp && GtNumRws() > 0) tgt = std::clamp(tgt, 0, GtNumRws() - 1);
        m_usrClk = 0;
        m_edtRw = kNoEdtRw;
        // With Shift the highlight grows from its anchor to the row moved to, which becomes
        // the current row: a whole-row highlight the key starts is the current row's.
        SelRwOnClk(GtCurCol(), shft ? cur : tgt);
        frmCur();
        const bool mvs = tgt >= 0 && tgt < GtNumRws() && tgt != cur;
        {
            const CNoPnt np(*this);
            if (mvs) {
                int c = 0, r = 0;
                if (!shft) {
                    // The row moved to is the only one highlighted (a move with Ctrl held would
                    // keep the old highlight beside the new).
                    ClrSel();
                } else if (GtSht().sel.GtCurCell(c, r) != 0) {
                    // Nothing highlighted to grow: the highlight starts at the current row.
                    SelRng(GtCurCol(), cur, GtCurCol(), cur);
                }
                PstRw(tgt);
            }
            if (GlblSt::PrvwStpFlg == 1) {
                m_inactHl = 1;
                StFcsToPrvWnd();
            }
        }
        GlblSt::PrvwStpFlg = 0;
        // Up and Down also remember a row beyond the ends: the next click on the end row
        // tells the preview again. A jump that goes nowhere keeps what the preview was told.
        if (stp || mvs) m_lstPrvwRw = tgt;
    });
}

int CGrdCtl::PreTrnsltKey(QKeyEvent* ev)
{
    try {
        const bool tab = ev->key() == Qt::Key_Tab || ev->key() == Qt::Key_Backtab;
        if (tab && GlblSt::EdtOpnFlg == 1) {
            if (!IsEdtng()) return 0;
            const bool bck = ev->key() == Qt::Key_Backtab || (ev->modifiers() & Qt::ShiftModifier);
            const int col = GtEdtCol(), row = CGrdWnd::GtEdtRw();
            const int nc = TbJmp(col, bck);
            if (nc < 0) return 0;
            QString txt;
            if (auto* pe = qobject_cast<QPlainTextEdit*>(GtEdtCtrl())) txt = pe->toPlainText();
            // The text is kept, then the edit goes on in the same row.
            EdtFnsh(txt, 0, 1, nc, row);
            GotoCell(nc, row);
            // The next edit opens now, so what is typed after Tab goes into it.
            OpnPndEdt();
            m_edtRw = GtCurRw();
            return 1;
        }
        if (tab) {
            StFcsToPrvWnd();
            m_inactHl = 1;
            RdrwAll();
            return 0;
        }
        if (ev->key() == Qt::Key_F2) StrtEdtIfEdtbl(GtCurCol(), GtCurRw());
        return 0;
    } catch (...) {
        WrtLg(QStringLiteral(" -- CGrdCtl -- prtmsg -- Exception Raised -- "));
        return 0;
    }
}

// ---- Find -------------------------------------------------------------------------------------

int CGrdCtl::OnFndRplc()
{
    const int res = CGrdWnd::OnFndRplc();
    RunGrdVoid("OnFndRplc", [&] {
        // The dialog closed: the found row is highlighted whole at once, not only at the
        // timer's next look, so a Ctrl+C right after the dialog copies the row.
        if (!IsFndOpn()) {
            if (m_fndTmr.isActive()) OnFndTmr();
            return;
        }
        const int cur = GtCurRw();
        if (cur < 0 || cur >= GtNumRws()) return;
        TllPrvw(cur);
    });
    return res;
}

// ---- Editing ----------------------------------------------------------------------------------

int CGrdCtl::NfyCanEdit(int col, int row, QWidget*&)
{
    // The edit's cell is the current cell by now, whoever opened it (a double click, F2, Enter
    // or Tab out of the edit before): its row is the one highlighted and counted, and the row
    // drawn as the edit row while the edit is open. The edit start cleared the highlight.
    SelRng(col, row, col, row);
    m_vw.UpdSelSts();
    if (!IsEdtCol(col)) return 0;
    m_edtRw = row;
    GlblSt::EdtOpnFlg = 1;
    return 1;
}

int CGrdCtl::NfyEditFinish(int col, int row, QWidget*, const QString& txt, int cncld)
{
    return RunGrd("OnEdtFnsh", 0, [&] {
        if (cncld) {
            GlblSt::EdtOpnFlg = 0;
            return 1;
        }
        if (!IsEdtCol(col)) return 0;
        const CGrdRwTbl* tbl = GtTbl();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- OnEdtFnsh -- Could Not get Grid db Pointer -- "));
            GlblSt::EdtOpnFlg = 0;
            return -1;
        }
        if (row < 0 || row >= tbl->GtRwCnt()) {
            GlblSt::EdtOpnFlg = 0;
            return 0;
        }
        StVal(row, col, txt);
        if (col == kEmlCol) StVal(row, kEmlFld, txt);
        CGrdBusSvc& bus = m_vw.Bus();
        if (IsSvdSrchResOpn()) {
            bus.StSvdResMdfdFlg(1);
            bus.StMdfdRecInfo(GtCurRcGrdDbRowNo(nullptr, row), row, QString(), 0);
        }
        CGrdPrvwSvc& pv = m_vw.Prvw();
        if (col == 10 || col == 11) {
            QStringList f;
            if (GtCchRw(row, f) == 1 && f.size() > 11) {
                const QString cptn = (f.at(10) + QStringLiteral(" ") + f.at(11)).toUpper().trimmed();
                pv.StCmntsWndTxt(cptn, pv.GtCmntsWndTxt());
            }
        }
        GlblSt::EdtOpnFlg = 0;
        // The preview's page of the row shows the cell as the grid now does.
        pv.RfrshRw(row);
        return 1;
    });
}

int CGrdCtl::NfyEditNext(int, int, int&, int& newRow)
{
    RunGrdVoid("OnEdtNxt", [&] {
        // Enter (or Tab past the row's last cell) takes the edit, and with it the current row,
        // to another row: the preview is told as for a key that moves the row.
        const int cur = GtCurRw();
        if (newRow == cur || newRow < 0 || newRow >= GtNumRws()) return;
        const CNoPnt np(*this);
        PstRw(newRow);
        m_lstPrvwRw = newRow;
    });
    return 1;
}

// ---- Status and job category lists ------------------------------------------------------------

int CGrdCtl::NfyCellTypeEvt(int typId, int col, int row, int msg, qintptr prm)
{
    return RunGrd("NfyCellTypeEvt", 1, [&] {
        if (col == kChkCol && msg == CGrdChkBoxType::kEvtTgl) {
            m_tglRw = row;
            m_tglVal = int(prm) ? 1 : 0;
            return 1;
        }
        if (typId != kDropLstTyp || msg != CGrdDropListType::kEvtChc || !prm) return 1;
        const QString chc = *reinterpret_cast<const QString*>(prm);
        if (col != kStsCol && col != kJbCol) return 1;
        const int r = m_vw.ChsRwStsRJb(row, col, chc);
        // A status answers 1 whatever the row command made of it.
        return col == kStsCol ? 1 : r;
    });
}

// ---- Heading clicks: sorting and user columns ---------------------------------------------------

void CGrdCtl::NfyThLClk(int col, int row, int dn, const QRect&, const QPoint&, int)
{
    RunGrdVoid("OnThLClk", [&] {
        m_vw.Prvw().HdPopUpBar();
        m_usrClk = 0;
        if (GtNumRws() <= 0 || col < 0) return;
        const CGrdWtCrsr wt;
        if (dn) {
            m_rmbRecNo = GtCurRcGrdDbRowNo(nullptr, -1);
            ClrSel();
            QckStCellTyp(m_srtCol, -1, 0);
            if (col == m_srtCol) {
                m_srtAsc = m_srtAsc ? 0 : 1;
            } else {
                m_srtCol = col;
                m_srtAsc = 1;
            }
            QckStCellTyp(col, -1, m_arrTypId);
            QckStCellTypPrm(col, -1, m_srtAsc ? 32 : 16);
            m_vw.SrtIntenGrdDb(col, m_srtAsc ? 0 : 1);
            if (!m_srtAsc) RdrwAll();
            m_vw.Prvw().StCurRecIdx(GtCurRw());
            return;
        }
        SelRwOnClk(col, row);
        SelLstSelRec(m_rmbRecNo);
        m_inactHl = 0;
        RmbClk(col, row);
        m_edtRw = kNoEdtRw;
        RdrwAll();
    });
}

void CGrdCtl::NfyThRClk(int col, int row, int dn, const QRect&, const QPoint&, int)
{
    RunGrdVoid("OnThRClk", [&] {
        m_usrClk = 0;
        if (dn) return;
        m_vw.Prvw().HdPopUpBar();
        m_inactHl = 0;
        if (row != -1 || col < kFrstUsrCol || col > kLstUsrCol) return;
        const QString cur = Hdg(col);
        const QPoint pos = QCursor::pos();
        CGrdBusSvc& bus = m_vw.Bus();
        if (GlblSt::FldTgMnuFlg == 0) bus.ShTmpMnu(2, this, 0, 0);
        bus.ShTmpMnu(0, this, pos.x(), pos.y());
        QString chc = bus.GtSelTgTxt();
        int tg = bus.GtSelTgId();
        // A dismissed menu changes nothing: the heading, the used names and the rows stay.
        if (chc.isEmpty()) return;
        if (RsrvUsrFldNm(col, chc) == 1) {
            setFocus();
            PlnMsgBx(QMessageBox::Critical, QString::fromLatin1(CTLGridView::kCptn), QString::fromLatin1(kFldUsdMsg).arg(chc),
                     QMessageBox::Ok, this);
            return;
        }
        if (chc.compare(QLatin1String("Ignore"), Qt::CaseInsensitive) == 0) {
            chc = kUnmpd;
            tg = 0;
        }
        if (tg == 0 && cur != kUnmpd && chc != kUnmpd) tg = bus.GtTgIdByNm(cur);
        const bool svd = IsSvdSrchResOpn() != 0;
        if (svd) {
            if (chc != kUnmpd && chc != cur) bus.StSvdResMdfdFlg(1);
        } else if (cur != kUnmpd && cur != chc) {
            bus.RmvFldUiSts(col, cur, tg);
        }
        StHdg(col, chc);
        QckStFnt(col, -1, m_grdFnt);
        bus.AssgnNwClmnDtaInGrdDb(col, tg);
        m_cch.Flsh();
        if (chc != kUnmpd && chc != cur) {
            if (svd) bus.StSvdResMdfdFlg(1);
            else bus.StFldUiSts(col, chc, tg);
        }
        ClrSel();
        if (GtCurRw() >= 0) SelRng(GtCurCol(), GtCurRw(), GtCurCol(), GtCurRw());
        RdrwAll();
    });
}
