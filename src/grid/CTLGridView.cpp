/*
 * Hosts the grid control in a widget and connects it to bus, preview and main-window services,
 * plus list, browser, URL and menu callbacks. Each service the caller does not supply is replaced
 * in the constructor by a quiet default owned through m_own* or by a lambda over the global
 * accessors, so these members are set before any command runs. The view's methods forward rows,
 * sorting, the keyword summary, the status and job lists and posted messages to the grid, and most
 * of them look the row table up from the bus on every call. Keys reach the view through an event
 * filter installed on the grid and on every widget child added later; the grid's key translator
 * gets first chance, then the view's own.
 */
#include "CTLGridView.h"

#include "CGrdBusAdp.h"
#include "CGrdBusSvc.h"
#include "CGrdDropListBox.h"
#include "CGrdPrvwSvc.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/WinMsg.h"
#include "res/CtrlIds.h"
#include "res/DlgIds.h"
#include "res/MsgIds.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CKwdDta.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QApplication>
#include <QMenu>
#include <QUrl>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

// The form's grid control: dialog units (13, 7, 114, 53) at the form's 8-point font.
const QRect kGrdStcRct(20, 11, 171, 86);

// Column widths the view sets once the grid exists.
struct CColWdth {
    int col;
    int wdth;
};
const CColWdth kCrtWdths[] = {{0, 0},  {1, 20},  {2, 20},   {3, 20},   {4, 20},   {5, 20},   {6, 20},
                              {7, 18}, {8, 40},  {14, 40},  {20, 120}, {17, 50},  {21, 150}, {27, 150},
                              {22, 150}, {23, 150}};

// Every entry is followed by a newline, including the last. For example {"A","B"} gives "A\nB\n",
// and an empty list gives "".
QString JnLns(const QStringList& lst)
{
    QString out;
    for (const QString& s : lst) out += s + QStringLiteral("\n");
    return out;
}
}  // namespace

CTLGridView::CTLGridView(QWidget* parent, CGrdVwSvcs svcs) : QWidget(parent), m_svcs(std::move(svcs))
{
    setObjectName(QStringLiteral("CTLGridView"));
    setProperty("dlgId", DlgIds::IDD_TLGRIDVIEW);
    // Defaults are owned by the view, so the pointers in m_svcs stay valid for as long as the view
    // lives.
    if (!m_svcs.bus) {
        m_ownBus = std::make_unique<CGrdBusQuietAdp>(*this);
        m_svcs.bus = m_ownBus.get();
    }
    if (!m_svcs.prvw) {
        m_ownPrvw = std::make_unique<CGrdPrvwQuietSvc>();
        m_svcs.prvw = m_ownPrvw.get();
    }
    if (!m_svcs.mnWnd) {
        m_ownMnWnd = std::make_unique<CGrdMnWndQuietSvc>();
        m_svcs.mnWnd = m_ownMnWnd.get();
    }
    // These lambdas call the global accessors on each use rather than capturing an object.
    if (!m_svcs.chkRecInTlDB) m_svcs.chkRecInTlDB = [](int row) { return GtTlStrAccPtr()->ChkRecInTlDB(row); };
    if (!m_svcs.clrUsrFldFlg) m_svcs.clrUsrFldFlg = [] { return GtGrdDbFctryPtr()->CnVClrUsfldInfoFlg(); };
    if (!m_svcs.usrSts)
        m_svcs.usrSts = [] {
            QStringList l;
            GtFtrMgrPtr()->GtAlRcrtStsInArr(l);
            return l;
        };
    if (!m_svcs.usrJbs)
        m_svcs.usrJbs = [] {
            QStringList l;
            GtFtrMgrPtr()->GtAlJbCtgInArr(l);
            return l;
        };
    if (!m_svcs.defBrw) m_svcs.defBrw = [] { return GtUtls()->GtDefBrw(); };
    if (!m_svcs.opnUrl) m_svcs.opnUrl = [](const QUrl& u) { return GtUtls()->OpnInDsk(u) == 1; };
    if (!m_svcs.exMnu) m_svcs.exMnu = [](QMenu& m, const QPoint& pt) { return m.exec(pt); };

    // The form's one control, which the grid takes over.
    auto* stc = new QLabel(QStringLiteral("GRID"), this);
    stc->setProperty("ctrlId", CtrlIds::IDC_GRD_STC);
    stc->setGeometry(kGrdStcRct);

    // The grid is created after the label, since AttchDlgItm looks up that control's id on this
    // widget.
    m_grd = std::make_unique<CGrdCtl>(*this);
    m_grd->AttchDlgItm(CtrlIds::IDC_GRD_STC, this);
    m_grd->show();
    m_grd->LdGrdBmps();
    for (const CColWdth& w : kCrtWdths) m_grd->StColWdth(w.col, w.wdth);
    m_grd->setGeometry(rect());
    // Only the children present now are filtered here; widgets added later are picked up through
    // ChildAdded in eventFilter.
    FltrKids(m_grd.get());
}

CTLGridView::~CTLGridView() = default;

void CTLGridView::StPrvwSvc(CGrdPrvwSvc* prvw)
{
    // A null argument falls back to the owned quiet service, which is created if it does not exist
    // yet.
    m_svcs.prvw = prvw ? prvw : m_ownPrvw.get();
    if (!m_svcs.prvw) {
        m_ownPrvw = std::make_unique<CGrdPrvwQuietSvc>();
        m_svcs.prvw = m_ownPrvw.get();
    }
}

void CTLGridView::StBusSvc(CGrdBusSvc* bus)
{
    if (!bus) {
        if (!m_ownBus) m_ownBus = std::make_unique<CGrdBusQuietAdp>(*this);
        bus = m_ownBus.get();
    }
    m_svcs.bus = bus;
    // The grid is flushed after every switch of bus, including a switch back to the owned default.
    m_grd->Flsh();
}

void CTLGridView::StMnWndSvc(CGrdMnWndSvc* mnWnd)
{
    m_svcs.mnWnd = mnWnd ? mnWnd : m_ownMnWnd.get();
    if (!m_svcs.mnWnd) {
        m_ownMnWnd = std::make_unique<CGrdMnWndQuietSvc>();
        m_svcs.mnWnd = m_ownMnWnd.get();
    }
}

// ---- Rows -----------------------------------------------------------------------------------

int CTLGridView::AddNewRecordInGrid(int n)
{
    // The mutex is held for the whole call, RunGrd included.
    std::lock_guard lock(m_mtx);
    return RunGrd("AddNwRecInGrd", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- AddNwRecInGrd -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        // n is the grid's new row count and must be between 1 and the table's row count; otherwise
        // the call logs and returns -1.
        if (n < 1 || n > tbl->GtRwCnt()) {
            WrtLg(QStringLiteral("AddNewRecordInGrid - Cannot Add record"));
            return -1;
        }
        const bool kwd = ChkKwdStr() == 1;
        // The relevance and keyword columns (the column-value map keeps every column as it is).
        m_grd->StColWdth(kRelCol, kwd ? kRelWdth : 0);
        m_grd->StColWdth(kKwdCol, (kwd || GlblSt::KwdColFlg == 1) ? kKwdWdth : 0);
        m_grd->StNumRws(n, 1);
        // Runs once per result set, on the first rows: the window is raised, keyword results force
        // saved view 1, the preview shows row n-1 and column 10 of that row becomes current.
        if (GlblSt::RsltsAvlFlg == 0) {
            GlblSt::RsltsAvlFlg = 1;
            QWidget* top = window();
            if (top->isMinimized()) top->showNormal();
            top->raise();
            top->activateWindow();
            m_grd->ClrSel();
            int md = GtLstSvdVw();
            if (kwd) {
                md = 1;
                StLstSvdVw(1);
            }
            Prvw().ShCurrRes(n - 1, md, 0);
            Prvw().RfrshHdrBarLyt();
            m_grd->StrtTmr4RecVst(n - 1);
            m_svcs.mnWnd->ShPne();
            m_grd->GotoCell(10, n - 1);
            m_grd->SelRng(10, n - 1, 10, n - 1);
        }
        m_grd->RdrwAll();
        return 1;
    });
}

int CTLGridView::DelAllGrdRws()
{
    // Painting stays off while the visit timer is stopped, the count is zeroed and the preview row
    // is forgotten.
    m_grd->StPntMd(0);
    m_grd->StpVstTmr();
    m_grd->StNumRws(0, 0);
    m_grd->FrgtPrvwRw();
    m_grd->StPntMd(1);
    m_grd->RdrwAll();
    return 1;
}

void CTLGridView::StGrdRwCnt(int n)
{
    // Zero or a negative count is ignored; use DelAllGrdRws to empty the grid.
    if (n <= 0) return;
    m_grd->StNumRws(n, 1);
}

int CTLGridView::GtCurGrdRw() const { return m_grd->GtCurRw(); }

int CTLGridView::GtCurRecNo()
{
    const int r = m_grd->GtCurRcGrdDbRowNo(nullptr, -1);
    // A negative grid answer becomes 0, so callers cannot tell "no row" from record 0.
    return r < 0 ? 0 : r;
}

void CTLGridView::SelCurRw()
{
    m_grd->setFocus();
    const int cur = m_grd->GtCurRw();
    m_grd->ClrSel();
    m_grd->SelRng(0, cur, m_grd->GtNumCols() - 1, cur);
    m_grd->RdrwAll();
}

void CTLGridView::StGrdMltSel(int on) { m_grd->StMltSel(on); }

void CTLGridView::RldGrdDbUsrFlds(int frc)
{
    m_grd->RldGrdDbUsrFlds(frc);
    m_grd->setFocus();
    m_grd->RdrwAll();
}

int CTLGridView::SrtIntenGrdDb(int col, int dsc)
{
    return RunGrd("SrtIntenGrdDb", 0, [&] {
        CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- SrtIntenGrdDb -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        auto spc = CGrdDbStr::GtGrdSrtSpc(col, dsc);
        // Country sorts as text like its neighbours.
        if (col == 24) spc = CGrdSrtSpc{24, CGrdDbStr::kKyTypTxt, dsc};
        // Without a sort spec for the column, nothing is sorted and 1 is still returned.
        if (spc) tbl->SrtRws(spc->srtCl, spc->dsc, spc->kyTyp, 0);
        return 1;
    });
}

QString CTLGridView::GtFrmKwdStrCnt(int row)
{
    return RunGrd("GtFrmKwdStrCnt", QString(""), [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        CKwdDta* kd = nullptr;
        Bus().GtKwdDtaPtr(kd);
        if (!tbl || !kd) {
            WrtLg(QStringLiteral(" -- GtFrmKwdStrCnt -- Could Not Get One of The Grid Store Pointers -- "));
            return QString("");
        }
        // No keywords searched means an empty summary, and the cached row is not read.
        if (kd->GtKwdCnt() == 0) return QString("");
        QStringList f;
        if (m_grd->GtCchRw(row, f) != 1) return QString("");
        QStringList kwds;
        kd->GtFndKwds(kwds);
        QString out;
        for (int j = 0; j < kwds.size(); ++j) {
            const int c = CKwdDta::kFrstClId + j;
            if (c <= 0 || c > f.size()) continue;
            // Keyword j's count sits in the 1-based column kFrstClId + j, read at index c - 1;
            // counts of zero or less are left out.
            const int cnt = CUtls::GtIntVal(f.at(c - 1));
            if (cnt > 0) out += QStringLiteral("%1 (%2), ").arg(kwds[j]).arg(cnt);
        }
        // For example, "java (2), " is trimmed to "java (2)," and the comma is then chopped,
        // giving "java (2)".
        out = out.trimmed();
        while (out.startsWith(QLatin1Char(','))) out.remove(0, 1);
        while (out.endsWith(QLatin1Char(','))) out.chop(1);
        return out;
    });
}

QString CTLGridView::GtUsrRecrtStsStr() { return JnLns(m_svcs.usrSts()); }

QString CTLGridView::GtUsrJbCtgStr() { return JnLns(m_svcs.usrJbs()); }

void CTLGridView::GtAlRecrtRJbCtgInArr(int col, QStringList& arr)
{
    RunGrdVoid("GtAlRecrtRJbCtgInArr", [&] {
        // Appends without clearing arr; columns other than 9 (status) and 20 (job) leave it as it
        // was.
        if (col == 9) arr += m_svcs.usrSts();
        else if (col == 20) arr += m_svcs.usrJbs();
    });
}

int CTLGridView::GtCurrRsmRecrtStsNJbCtg(QString& sts, QString& job)
{
    return RunGrd("GtCurrRsmRecrtStsNJbCtg", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        const int cur = m_grd->GtCurRw();
        QStringList f;
        // Returns 0 with sts and job unchanged when there is no current row or the cached row has
        // no column 20.
        if (!tbl || cur < 0 || cur >= tbl->GtRwCnt() || m_grd->GtCchRw(cur, f) != 1 || f.size() <= 20) return 0;
        sts = f.at(9);
        job = f.at(20);
        return 1;
    });
}

void CTLGridView::MvGrdRecNxtRPrv(int key)
{
    RunGrdVoid("MvGrdRecNxtRPrv", [&] {
        // Only the up and down codes are mapped; any other key returns before PrvwStpFlg is set.
        const int qk = key == kVkUp ? Qt::Key_Up : key == kVkDown ? Qt::Key_Down : 0;
        if (!qk) return;
        GlblSt::PrvwStpFlg = 1;
        m_grd->setFocus();
        CGrdPrt* ca = m_grd->GtPrt(CGrdPrtKnd::CellArea);
        // A synthetic press and release go to the cell area's widget when there is one, otherwise
        // to the grid, so the grid's own key handling moves the row.
        QWidget* trgt = ca && ca->Wdgt() ? ca->Wdgt() : m_grd.get();
        QKeyEvent dn(QEvent::KeyPress, qk, Qt::NoModifier);
        QApplication::sendEvent(trgt, &dn);
        QKeyEvent up(QEvent::KeyRelease, qk, Qt::NoModifier);
        QApplication::sendEvent(trgt, &up);
    });
}

// ---- Messages -------------------------------------------------------------------------------

int CTLGridView::OnCurRwChg(int row)
{
    // Returns 1 whether or not the check was made.
    if (m_svcs.chkRecInTlDB) m_svcs.chkRecInTlDB(row);
    return 1;
}

void CTLGridView::OnTrnChk()
{
    RunGrdVoid("OnChkCurRsm Grd VW", [&] {
        CGrdCell cell;
        m_grd->GtCellIndrct(2, m_grd->GtCurRw(), cell);
        // The current row's check cell state is posted to the preview as 1 or 0.
        PostMsg(Prvw().GtWnd(), MsgIds::WM_TL_CHKSTS, 0, cell.GtBool() == 1 ? 1 : 0);
    });
}

void CTLGridView::OnPrvwFcs() { m_grd->RdrwAll(); }

bool CTLGridView::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        switch (m->msg()) {
        // The row comes in lParam, and OnCurRwChg's result is handed back as the message's result.
        case MsgIds::WM_TL_CURRWCHG: m->setResult(OnCurRwChg(int(m->lParam()))); return true;
        case MsgIds::WM_TL_TRNCHK: OnTrnChk(); return true;
        case MsgIds::WM_TL_PRVWFCS: OnPrvwFcs(); return true;
        default: break;
        }
    }
    return QWidget::event(ev);
}

// ---- Keys -----------------------------------------------------------------------------------

void CTLGridView::FltrKids(QObject* obj)
{
    obj->installEventFilter(this);
    for (QObject* k : obj->children())
        if (k->isWidgetType()) FltrKids(k);
}

bool CTLGridView::IsOwnKey(const QObject* rcvr) const
{
    // The filter sits on every child, also the grid's Find dialog (a window of its own) and its
    // Status/Job drop list: their keys are theirs, never the grid's Delete, F2, Ctrl+A or Tab.
    const auto* w = qobject_cast<const QWidget*>(rcvr);
    // A widget in another top-level window, such as the Find dialog, is never treated as the
    // grid's.
    if (!w || w->window() != window()) return false;
    for (; w && w != this; w = w->parentWidget())
        if (qobject_cast<const CGrdDropListBox*>(w)) return false;
    return true;
}

int CTLGridView::PreTrnsltKey(QKeyEvent* ev)
{
    // "Delete" matches Cnfrm's case-insensitive check; the key is consumed only while no cell
    // editor is open.
    if (ev->key() == Qt::Key_Delete && GlblSt::EdtOpnFlg == 0) {
        RejRNvrShwSelRms(QStringLiteral("Delete"));
        return 1;
    }
    // Resynchronises the row count and refreshes, then returns 0 so the key still travels on.
    if (ev->key() == Qt::Key_F5) {
        StGrdRwCnt(Bus().GtCurrGridDbRecCnt());
        Bus().RfrsGrdVw(0);
        return 0;
    }
    const bool ctrl = ev->modifiers() & Qt::ControlModifier;
    // Select all runs but does not consume the key; the function still returns 0 unless the copy
    // branch below matches.
    if (ev->key() == Qt::Key_A && ctrl) SelAllGrdCels();
    // Copy (Ctrl+C, Ctrl+Insert) of the focused grid is the pop-up menu's Copy; an open cell
    // editor copies its own text.
    if ((ev->key() == Qt::Key_C || ev->key() == Qt::Key_Insert) && ctrl && GlblSt::EdtOpnFlg == 0) {
        CpyGrdSel();
        return 1;
    }
    return 0;
}

bool CTLGridView::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::ChildAdded) {
        QObject* k = static_cast<QChildEvent*>(ev)->child();
        if (k && k->isWidgetType()) FltrKids(k);
    } else if (ev->type() == QEvent::KeyPress) {
        // A key a child leaves goes on to its parents: act where it was first delivered.
        QWidget* fcs = QApplication::focusWidget();
        // For example, with focus in a cell editor inside the grid, only the editor's delivery
        // counts, not its propagation to the grid. With focus outside the grid, or no focus, the
        // grid's own delivery counts.
        const bool frst = obj == fcs || ((!fcs || !m_grd->isAncestorOf(fcs)) && obj == m_grd.get());
        auto* ke = static_cast<QKeyEvent*>(ev);
        // The grid's translator goes first; the view's runs only when the grid returns 0.
        if (frst && IsOwnKey(obj) && (m_grd->PreTrnsltKey(ke) || PreTrnsltKey(ke))) return true;
    } else if (ev->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        // Every left-button release on any filtered child reaches OnLBtnUp, and the event is still
        // passed on.
        m_grd->OnLBtnUp();
    }
    return QWidget::eventFilter(obj, ev);
}

// ---- Painting and the view's own input --------------------------------------------------------

void CTLGridView::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // The grid always fills the whole view.
    m_grd->setGeometry(rect());
    m_grd->RdrwAll();
}

void CTLGridView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, palette().color(QPalette::Light));
    g.setColorAt(1, palette().color(QPalette::Button));
    p.fillRect(rect(), g);
}

void CTLGridView::wheelEvent(QWheelEvent* ev)
{
    Prvw().HdPopUpBar();
    m_grd->RdrwAll();
    QWidget::wheelEvent(ev);
}

void CTLGridView::mousePressEvent(QMouseEvent* ev)
{
    // The pop-up bar is hidden before default handling, for mouse presses as for keys and the
    // wheel.
    Prvw().HdPopUpBar();
    QWidget::mousePressEvent(ev);
}

void CTLGridView::keyPressEvent(QKeyEvent* ev)
{
    Prvw().HdPopUpBar();
    QWidget::keyPressEvent(ev);
}
