// The main window's commands: one table of id, action, handler and the enabling, check and
// caption rules, one update pass over it, the menus built from it, and the handlers.
#include "CMainFrame.h"
#include "preview/CTLPreviewView.h"

#include "CTlDlg.h"
#include "controls/CRsIcn.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTlAppBs.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/PrgFls.h"
#include "core/SttngsAcc.h"
#include "grid/CTLGridView.h"
#include "platform/Paths.h"
#include "platform/PlnMsgBx.h"
#include "processing/CBusLgc.h"
#include "processing/CBusStps.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "controls/IcnTbl.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

namespace {
// Icon resource of each command, the same for every window that shows the command; the
// picture of each resource comes from the icon table.
const QHash<int, int>& CmdRsTbl()
{
    // Built once, on the first call, and shared by every caller after that. Ids that are missing
    // from the table are handled by GtCmdIcnRes.
    static const QHash<int, int> tbl{
        {32855, 230}, {32856, 176}, {32847, 207}, {32870, 230}, {32878, 202}, {32869, 224}, {32872, 255},
        {32890, 218}, {32891, 222}, {32886, 235}, {32887, 299}, {32896, 226}, {32897, 228}, {32898, 328},
        {32899, 334}, {32889, 331}, {32867, 333}, {32868, 327}, {32900, 335}, {32876, 284}, {32874, 191},
        {32908, 371}, {32909, 372}, {32816, 339}, {32795, 345}, {32815, 343}, {32814, 340}, {32813, 342},
        {32792, 346}, {32826, 344}, {32895, 354}, {32883, 343}, {32884, 340}, {32882, 342}, {32888, 352},
        {57665, 345}, {32885, 344}, {32892, 355}, {32893, 358}, {32879, 357}, {32880, 351}, {32881, 353},
        {32923, 385}, {32924, 386}, {32812, 331}, {32912, 373},
    };
    return tbl;
}

// Each enabling rule calls these helpers at the moment it is evaluated. A flag is on when it is
// nonzero, so every update pass sees the global state as it is right then.
bool Bsy() { return GlblSt::GrbBsyFlg != 0; }
bool Mdl() { return GlblSt::MdlDlgOpnFlg != 0; }
bool Nvg() { return GlblSt::NvgBsyFlg != 0; }
bool Trn() { return GlblSt::TrnBsyFlg != 0; }
bool Rslts() { return GlblSt::RsltsAvlFlg != 0; }

}  // namespace

// Returns 0 for a command that has no entry in the resource table.
int CMainFrame::GtCmdIcnRes(int id) { return CmdRsTbl().value(id, 0); }

QIcon CMainFrame::GtCmdIcn(int id)
{
    // A command of the bars without a bitmap of its own has its picture under its own id.
    return IcnTbl::Nme(id).isEmpty() ? GtRsIcn(GtCmdIcnRes(id)) : IcnTbl::Icn(id);
}

QIcon CMainFrame::GtRsIcn(int res) { return CRsIcn::Gt(res); }

// Registers one command. An empty txt gives no QAction, so the command can only be reached through
// RunCmd (32846 is one such command). A second call with the same id points lookups at the new
// entry, and the old entry stays in m_Cmds.
CMainFrame::CCmd& CMainFrame::AdCmd(int id, const QString& txt, std::function<void()> run,
                                    std::function<bool()> enbl, std::function<int()> chk)
{
    CCmd c;
    c.id = id;
    c.run = std::move(run);
    c.enbl = std::move(enbl);
    c.chk = std::move(chk);
    if (!txt.isEmpty()) {
        c.act = new QAction(GtCmdIcn(id), txt, this);
        c.act->setData(id);
        // Found by name, by the end-to-end scenarios as by accessibility tools.
        c.act->setObjectName(QStringLiteral("Cmd%1").arg(id));
        // Only commands given a chk rule are checkable, for example the five grid text size
        // presets.
        c.act->setCheckable(bool(c.chk));
        // Run through RunCmd so the enabling rule holds however the command arrives.
        connect(c.act, &QAction::triggered, this, [this, id] { RunCmd(id); });
    }
    // The index is taken before push_back, so it equals the position the new entry lands at.
    m_CmdIdx.insert(id, m_Cmds.size());
    m_Cmds.push_back(std::move(c));
    return m_Cmds.back();
}

const CMainFrame::CCmd* CMainFrame::GtCmd(int id) const
{
    auto it = m_CmdIdx.constFind(id);
    // Returns nullptr for an unknown id. GtCmdAct, IsCmdEnbld and RunCmd all treat that as "no
    // such command".
    return it == m_CmdIdx.constEnd() ? nullptr : &m_Cmds[*it];
}

QAction* CMainFrame::GtCmdAct(int id) const
{
    const CCmd* c = GtCmd(id);
    // Also nullptr for a known command that was added with empty text.
    return c ? c->act : nullptr;
}

bool CMainFrame::IsCmdEnbld(int id) const
{
    const CCmd* c = GtCmd(id);
    // A command with no enbl rule is always enabled. An unknown id is never enabled.
    return c && (!c->enbl || c->enbl());
}

bool CMainFrame::RunCmd(int id)
{
    const CCmd* c = GtCmd(id);
    // Returns false without running anything for an unknown id, a command without a handler, or a
    // disabled command. A caller learns whether the handler ran.
    if (!c || !c->run || !IsCmdEnbld(id)) return false;
    // The handler may change the table's actions; it runs on a copy of itself.
    const auto run = c->run;
    run();
    // Re-evaluates the whole table, so flags the handler changed show up at once on every action.
    UpdCmdUI();
    return true;
}

void CMainFrame::UpdCmdUI()
{
    for (const CCmd& c : m_Cmds) {
        if (!c.act) continue;
        // A missing enbl rule counts as enabled, the same as in IsCmdEnbld.
        const bool on = !c.enbl || c.enbl();
        // Calls setEnabled only when the state actually changes.
        if (c.act->isEnabled() != on) c.act->setEnabled(on);
        // Only a chk() result of exactly 1 checks the action. Any other value unchecks it.
        if (c.chk) c.act->setChecked(c.chk() == 1);
    }
}

// Returns 0 when there is no current grid database or it has no store. The Save, row and search
// rules then treat the grid as empty.
int CMainFrame::RwCnt() const
{
    const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
    const CGrdDbStr* str = db ? db->GtGrdDbStr() : nullptr;
    return str ? str->GtRwCnt() : 0;
}

int CMainFrame::NvgPos() const { return GtGrdDbFctryPtr()->GtCurIdx(); }
int CMainFrame::StCnt() const { return GtGrdDbFctryPtr()->GtGrdDbCnt(); }

int CMainFrame::DstIdx() const
{
    // Falls back to the stored destination when the combo does not exist or has no selection.
    if (!m_pDstCmb || m_pDstCmb->currentIndex() < 0) return GtCurrDst();
    const int dta = m_pDstCmb->currentData().toInt();
    // With no destination list the count is 0.
    const int drvCnt = GtDrvFctry()->GtDstLst() ? GtDrvFctry()->GtDstLst()->GtArrCnt() : 0;
    // The item data is an offset id. For example, data 15705 gives 5 when CurDstDrvIdx differs
    // from the driver count, and the larger offset applies when they are equal. That equality is
    // the same test SlDstCmbItm makes.
    return dta - (GlblSt::CurDstDrvIdx == drvCnt ? 15721 : 15700);
}

void CMainFrame::CrtCmds()
{
    // grd wraps a handler that needs the grid view. While m_pGrdVw is null the command does
    // nothing, even though it stays enabled.
    const auto grd = [this](auto fn) {
        return [this, fn] {
            if (m_pGrdVw) fn(*m_pGrdVw);
        };
    };
    // File
    AdCmd(32895, QStringLiteral("&New"), [this] { OnFlNw(); }, [this] { return !Bsy() && !Mdl() && StCnt() > 0; });
    AdCmd(32836, QStringLiteral("&Open..."), [this] { OnFlOpn(); }, [] { return !Bsy() && !Mdl(); });
    // Save and Save As share one rule, so they are always enabled together.
    const auto svOk = [this] { return !Bsy() && RwCnt() > 0 && !Nvg() && !Mdl(); };
    AdCmd(32834, QStringLiteral("&Save"), [this] { OnFlSv(); }, svOk);
    AdCmd(32835, QStringLiteral("Save &As..."), [this] { OnFlSvAs(); }, svOk);
    AdCmd(32888, QStringLiteral("&Delete saved result(s)..."),
          [this] {
              // The modal flag is held for the life of the dialog, so every rule that tests Mdl()
              // greys its command until the dialog returns.
              GlblSt::MdlDlgOpnFlg = 1;
              m_pSvcs->RunSrchResMntDlg(this);
              GlblSt::MdlDlgOpnFlg = 0;
          },
          [] { return !Bsy() && !Mdl(); });
    // Exit is also held back while a transfer runs, not only while busy or modal.
    AdCmd(57665, QStringLiteral("E&xit Talentra"), [this] { OnExt(); }, [] { return !Bsy() && !Trn() && !Mdl(); });
    // View: the pane layout. A hidden pane cannot hide the other one.
    AdCmd(32877, QStringLiteral("Hide &Snip"), [this] { OnHdSnp(); }, [] { return Rslts() && !GlblSt::GrdHddnFlg; });
    AdCmd(32902, QStringLiteral("Hide &Grid"), [this] { OnHdGrd(); }, [] { return Rslts() && GlblSt::PrvwShwnFlg; });
    AdCmd(32912, QStringLiteral("Verti&cal"), [this] { OnGrdHrzVertVw(); },
          [] { return Rslts() && !GlblSt::GrdHddnFlg && GlblSt::PrvwShwnFlg; });
    // szIds and szTxts pair by position. Preset i+1 runs from 1 (Largest) to 5 (Smallest).
    const int szIds[] = {32931, 32927, 32928, 32929, 32930};
    const char* szTxts[] = {"Lar&gest", "&Larger", "&Medium", "&Smaller", "Sm&allest"};
    for (int i = 0; i < 5; ++i) {
        const int preset = i + 1;
        // The check rule returns 1 only for the preset equal to the grid's current size. If that
        // size is one of 1 to 5, exactly one of the five items is checked.
        AdCmd(szIds[i], QString::fromLatin1(szTxts[i]), grd([preset](CTLGridView& v) { v.StGrdTxtSz(preset); }),
              Rslts, [this, preset] { return m_pGrdVw && m_pGrdVw->GtGrdTxtSz() == preset ? 1 : 0; });
    }
    // Tools and Help
    AdCmd(32885, QStringLiteral("&Options..."), [this] { OnOptns(); }, [] { return !Bsy() && !Trn() && !Mdl(); });
    // Help, Live Update and the demo are greyed while what they open is not there.
    AdCmd(32837, QStringLiteral("&Help..."),
          [] { GtUtls()->ShHlp(Paths::programDir(), QString::fromLatin1(PrgFls::kMnHlpFl), QString()); },
          [] { return !Bsy() && PrgFls::IsMnHlpAvl(); });
    // Live Update is greyed while the path from PrgFls is empty.
    AdCmd(32883, QStringLiteral("&Live Update..."), [] { PrgFls::Opn(PrgFls::GtLvUpdPth()); },
          [] { return !Bsy() && !Mdl() && !PrgFls::GtLvUpdPth().isEmpty(); });
    // The demo depends only on its path being non-empty, not on the busy or modal flags.
    AdCmd(32884, QStringLiteral("Talentra &Demo..."), [] { PrgFls::Opn(PrgFls::GtDmoPth()); },
          [] { return !PrgFls::GtDmoPth().isEmpty(); });
    AdCmd(32816, QStringLiteral("&About Talentra..."),
          [this] {
              // Does nothing when there is no tool dialog.
              if (CTlDlg* tl = m_pTlDlg) tl->ShAbtBx();
          },
          [] { return !Bsy() && !Trn() && !Mdl(); });
    // Header bar
    AdCmd(32831, QStringLiteral("Back"), [this] { HndNvgBtn(3); },
          [this] { return !Bsy() && NvgPos() > 0 && !Nvg(); });
    // For example, with StCnt() 3 and NvgPos() 1 both Back and Forward are enabled. At position 2,
    // Forward's test 2 < 2 fails.
    AdCmd(32832, QStringLiteral("Forward"), [this] { HndNvgBtn(4); },
          [this] { return !Bsy() && NvgPos() < StCnt() - 1 && !Nvg(); });
    // Stop is the one command enabled only while the busy flag is set, the inverse of most rules.
    AdCmd(32833, QStringLiteral("Stop"), [this] { OnStpBtnClk(); }, Bsy);
    const auto srchOk = [this] { return !Bsy() && StCnt() > 0 && !Nvg(); };
    // This command has no text, so it has no action. It shares srchOk with Search and runs only
    // through RunCmd.
    AdCmd(32846, QString(), [this] { InvkSrch(); }, srchOk);
    AdCmd(32847, QStringLiteral("S&earch"), [this] { OnSrch(); }, srchOk);
    // Standard and logo bars
    // Commands that change or remove rows run on this thread: not while a grab adds rows or a
    // transfer runs (a Transfer during a grab shared the converter with the worker).
    const auto rwCmdOk = [this] { return Rslts() && !Bsy() && !Trn() && RwCnt() > 0; };
    // rwCmdOk gates Transfer here and every grid command that changes or removes rows.
    AdCmd(32855, QStringLiteral("T&ransfer"), [this] { OnTbTrnsfr(); }, rwCmdOk);
    AdCmd(32856, QStringLiteral("&Options"), [this] { OnTbOptns(); }, [] { return !Bsy(); });
    // With no rule the home page command is always enabled.
    AdCmd(32932, QStringLiteral("Launch Talentra home page"), [this] { OnHmPg(); });
    AdCmd(32905, QStringLiteral("Options"), [this] {
        if (!Mdl()) OnOptns();
    }, [] { return !Bsy() && !Mdl(); });
    // Grid pop-up menu
    AdCmd(32876, QStringLiteral("V&iew Resume..."), grd([](CTLGridView& v) { v.OpnOrgFle(v.GtCurGrdRw()); }));
    // Always enabled. It does nothing while there is no preview view.
    AdCmd(32869, QStringLiteral("&Add Comments..."), [this] {
        if (m_pPrvwVw) m_pPrvwVw->ShCmnts4Rec();
    });
    AdCmd(32900, QStringLiteral("&Delete selected Resume(s)"), [this] { OnGrdDel(); }, rwCmdOk);
    AdCmd(32896, QStringLiteral("&Reject Selected Resume(s)"), [this] {
        // The name string passed to RunGrdVoid matches the one logged here.
        if (!m_pGrdVw) {
            WrtLg(QStringLiteral(" -- OnGrdRjt -- Invalid Grid view pointer -- "));
            return;
        }
        RunGrdVoid("OnGrdRjt", [&] { m_pGrdVw->RejRNvrShwSelRms(QStringLiteral("Rejected - Remove from grid")); });
    }, rwCmdOk);
    AdCmd(32897, QStringLiteral("&Never Show Selected Resume(s)"), [this] {
        if (!m_pGrdVw) {
            WrtLg(QStringLiteral(" -- OnGrdNvrShw -- Invalid Grid view pointer -- "));
            return;
        }
        RunGrdVoid("OnGrdNvrShw",
                   [&] { m_pGrdVw->RejRNvrShwSelRms(QStringLiteral("Never Show - Remove from grid permanently")); });
    }, rwCmdOk);
    // Send Email and Report as Bug act on the row in GlblSt::PopupRw, not on the grid selection.
    AdCmd(32867, QStringLiteral("Send &Email..."), grd([](CTLGridView& v) { v.SndMl2Cand(GlblSt::PopupRw); }));
    AdCmd(32868, QStringLiteral("&Verify Address..."), [this] { OnVrfyAddr(); }, rwCmdOk);
    AdCmd(32870, QStringLiteral("&Transfer"), [this] { OnPpTrnsfr(); }, rwCmdOk);
    // 1 checks every row and 0 unchecks every row. The selected-row pair below uses the same
    // convention.
    AdCmd(32898, QStringLiteral("Check A&ll"), grd([](CTLGridView& v) { v.UnChkAllRws(1); }));
    AdCmd(32899, QStringLiteral("&UnCheck All"), grd([](CTLGridView& v) { v.UnChkAllRws(0); }));
    AdCmd(32908, QStringLiteral("Check &Selected Resume(s)"), grd([](CTLGridView& v) { v.ChkRUnChkSelRws(1); }));
    AdCmd(32909, QStringLiteral("UnChec&k Selected Resume(s)"), grd([](CTLGridView& v) { v.ChkRUnChkSelRws(0); }));
    AdCmd(32878, QStringLiteral("&Find in Grid..."), grd([](CTLGridView& v) { v.ShFndInGrdDlg(); }));
    AdCmd(32889, QStringLiteral("Report as &Bug..."), grd([](CTLGridView& v) { v.RptAsBg(GlblSt::PopupRw); }));
    AdCmd(32872, QStringLiteral("&Copy"), grd([](CTLGridView& v) { v.CpyGrdSel(); }));
    AdCmd(32874, QStringLiteral("Select All"), grd([](CTLGridView& v) { v.SelAllGrdCels(); }));

    // Both ids were added with text above, so GtCmdAct returns a real action here.
    GtCmdAct(32895)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    GtCmdAct(32878)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Adding the actions to the window with a window-wide context lets Ctrl+N and Ctrl+F work
    // while no menu is open. Find in Grid is otherwise only in the pop-up menu.
    for (QAction* a : {GtCmdAct(32895), GtCmdAct(32878)}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

// Needs CrtCmds to have run first, since every item comes from GtCmdAct.
void CMainFrame::CrtMnus()
{
    QMenuBar* mb = menuBar();
    mb->setObjectName(QStringLiteral("Menu Bar"));
    QMenu* fl = mb->addMenu(QStringLiteral("&File"));
    for (int id : {32895, 32836, 32834, 32835}) fl->addAction(GtCmdAct(id));
    fl->addSeparator();
    fl->addAction(GtCmdAct(32888));
    fl->addSeparator();
    fl->addAction(GtCmdAct(57665));
    QMenu* vw = mb->addMenu(QStringLiteral("&View"));
    for (int id : {32877, 32902, 32912}) vw->addAction(GtCmdAct(id));
    QMenu* sz = vw->addMenu(QStringLiteral("Grid Text Size"));
    for (int id : {32931, 32927, 32928, 32929, 32930}) sz->addAction(GtCmdAct(id));
    QMenu* tl = mb->addMenu(QStringLiteral("&Tools"));
    tl->addAction(GtCmdAct(32885));
    QMenu* hlp = mb->addMenu(QStringLiteral("&Help"));
    for (int id : {32837, 32883, 32884}) hlp->addAction(GtCmdAct(id));
    hlp->addSeparator();
    hlp->addAction(GtCmdAct(32816));
    // Each menu re-runs the update pass as it opens, so enabling and check marks match the state
    // at that moment rather than at the last command.
    for (QMenu* m : {fl, vw, sz, tl, hlp}) connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdCmdUI);

    m_pGrdPpMnu = new QMenu(this);
    m_pGrdPpMnu->setObjectName(QStringLiteral("GrdPpMnu"));
    // 0 is not a command id in this list; it marks where a separator goes.
    for (int id : {32876, 32869, 0, 32900, 32896, 32897, 0, 32867, 32868, 32870, 0, 32898, 32899, 32908, 32909, 0,
                   32878, 32889, 32872}) {
        if (id == 0)
            m_pGrdPpMnu->addSeparator();
        else
            m_pGrdPpMnu->addAction(GtCmdAct(id));
    }
    connect(m_pGrdPpMnu, &QMenu::aboutToShow, this, &CMainFrame::UpdCmdUI);
}

// ---- Handlers -----------------------------------------------------------------------------------

void CMainFrame::HndNvgBtn(int knd)
{
    // While this flag is set, the Back, Forward, search and Save rules are false. It is cleared at
    // the end of every branch.
    GlblSt::NvgBsyFlg = 1;
    // An open cell editor is cancelled before the rows change under it.
    if ((knd == 3 || knd == 4) && m_pGrdVw && m_pGrdVw->IsEdtOpn()) m_pGrdVw->CnclEdt();
    // Kind 1 keeps the forward history only when accumulating results returns 1. Kind 2 always
    // drops it.
    if (knd == 1) {
        GlblSt::RunKnd = 1;
        if (!m_pStps || m_pStps->CnAccmlteRslts() != 1) m_pSvcs->DelAllFwdGrdDbPtrs();
    } else if (knd == 2) {
        GlblSt::RunKnd = 2;
        m_pSvcs->DelAllFwdGrdDbPtrs();
    } else if (knd == 3 || knd == 4) {
        // Back and Forward clear the keyword box before moving.
        StSrchKwdTxt(QString());
        m_pSvcs->HndBckBtn(knd, -1, 0);
    }
    GlblSt::NvgBsyFlg = 0;
}

void CMainFrame::OnFlNw()
{
    RunGrdVoid("OnFlNw", [&] {
        // A second New while a new result set is already open navigates to the last set (index
        // StCnt()-1) instead of resetting again.
        if (GlblSt::NwRsFlg == 1) {
            m_pSvcs->HndBckBtn(5, StCnt() - 1, 0);
            return;
        }
        // The last selected row is saved before the grid store is cleared.
        if (m_pStps) m_pStps->SveLstSelRwInfInGrdStr();
        StKwdStr(QString());
        // Clearing this flag greys the View and row commands at the update pass that follows.
        GlblSt::RsltsAvlFlg = 0;
        if (CBusLgc* bus = m_pBus) bus->AllGrdStrGrbPrc(0, 1);
        GlblSt::NwRsFlg = 1;
        GlblSt::PrvFndCnt = 0;
        GlblSt::GrdResCnt = 0;
        ClrGrdNPrvw(0);
        ShEmptRes(1, QString());
        StSvdSrchResNme(QString());
        StMnFrmTtl(QString());
        StStsTxt(QString(), 0);
        StPrgsFlTxt(QString());
        StFndCntTxt(QString(), 0);
        StSrchKwdTxt(QString());
        if (CTlDlg* tl = m_pTlDlg) tl->StKwdTxt(QString());
        if (m_pGrdVw) m_pGrdVw->LdUsrClmnHdngs();
    });
}

void CMainFrame::OnFlSv()
{
    const QString nme = GtSvdSrchResNme();
    // A named result is updated in place, after pending preview comments are saved. An unnamed one
    // goes to the save dialog, which is what Save As always opens.
    if (!nme.isEmpty()) {
        if (m_pPrvwVw) m_pPrvwVw->SvPndngCmts(0);
        m_pSvcs->UpdSvdSrchRes(nme);
        return;
    }
    m_pSvcs->RunSvSrchResDlg(this);
}

void CMainFrame::OnFlSvAs()
{
    // Does nothing while another modal dialog is open.
    if (Mdl()) return;
    m_pSvcs->RunSvSrchResDlg(this);
    // The pane layout's RefGrdVw(0) repaints the grid.
    if (m_pGrdVw) m_pGrdVw->update();
}

void CMainFrame::OnFlOpn()
{
    if (Mdl()) return;
    m_pSvcs->ChkNSvSvdResChngs();
    m_pSvcs->RunOpnSrchResDlg(this);
    if (m_pGrdVw) m_pGrdVw->update();
}

void CMainFrame::OnSrch()
{
    // The keyword is trimmed, so blanks only count as empty and get the error plus focus on the
    // keyword box.
    const QString txt = GtSrchKwdTxt().trimmed();
    if (txt.isEmpty()) {
        QMessageBox::critical(this, QString::fromLatin1(kCptn), QStringLiteral("Please enter the keyword(s) for search."));
        if (m_pKwdEdt) m_pKwdEdt->setFocus();
        return;
    }
    if (RwCnt() <= 0) {
        QMessageBox::critical(this, QString::fromLatin1(kCptn), QStringLiteral("Sorry! No resume(s) available for search."));
        return;
    }
    m_pSvcs->ChkNSvSvdResChngs();
    GlblSt::SvdResLdFlg = 0;
    CBusLgc* bus = m_pBus;
    // OnGrbCmplt runs here when there is no bus or SrchWthnSrch returns 0.
    if (!bus || bus->SrchWthnSrch(txt) == 0) OnGrbCmplt();
}

void CMainFrame::OnTbTrnsfr()
{
    if (!m_pGrdVw) return;
    QList<int> rws;
    m_pGrdVw->GtSelRws(rws);
    // The combo's destination is stored before the transfer, so TrnRec sees the user's current
    // choice.
    StCurrDst(DstIdx());
    if (m_pStps) m_pStps->TrnRec(rws, 1);
    m_pGrdVw->UpdSelSts();
}

void CMainFrame::OnPpTrnsfr()
{
    // The pop-up Transfer sends only the single row in PopupRw. The toolbar version sends the
    // selection.
    const QList<int> rws{GlblSt::PopupRw.load()};
    StCurrDst(DstIdx());
    if (m_pStps) m_pStps->TrnRec(rws, 1);
}

void CMainFrame::OnTbOptns()
{
    StCurrDst(DstIdx());
    CTlDlg* tl = m_pTlDlg;
    // Both windows are disabled for as long as the sheet is open. The sheet is owned by the tool
    // dialog when it is visible, and by the main window otherwise.
    if (tl) tl->setEnabled(false);
    setEnabled(false);
    QWidget* own = tl && tl->isVisible() ? static_cast<QWidget*>(tl) : this;
    // The sheet opens on its Destination Setup page while the flag is set.
    GlblSt::OptsFrmDstFlg = 1;
    if (m_pBus) m_pBus->ShOptSht(own);
    GlblSt::OptsFrmDstFlg = 0;
    setEnabled(true);
    if (tl) tl->setEnabled(true);
}

void CMainFrame::OnOptns()
{
    CTlDlg* tl = m_pTlDlg;
    // Returns without opening anything when there is no tool dialog. Only the main window is
    // disabled meanwhile.
    if (!tl) return;
    setEnabled(false);
    if (m_pBus) m_pBus->ShOptSht(tl);
    setEnabled(true);
}

void CMainFrame::OnVrfyAddr()
{
    if (!m_pGrdVw) return;
    QString a1, a2, cty, st, zip;
    const int rw = GlblSt::PopupRw.load();
    // Only a return of 1 means the five fields were filled. Any other value leaves grid and
    // preview untouched.
    if (m_pSvcs->Chk4VerfAddr(rw, a1, a2, cty, st, zip) != 1) return;
    m_pGrdVw->UpdVrfdAddrInGrd(rw, a1, a2, cty, st, zip);
    // The preview's page of the row shows the corrected address as the grid does.
    if (m_pPrvwVw) m_pPrvwVw->RfrshRw(rw);
}

void CMainFrame::OnGrdDel()
{
    if (!m_pGrdVw) return;
    // The status text is set before the slow removal and cleared after it.
    StStsTxt(QStringLiteral("Please wait while deleting the result(s) may take few minutes..."), 1);
    m_pGrdVw->RejRNvrShwSelRms(QStringLiteral("Delete"));
    StStsTxt(QString(), 1);
}

void CMainFrame::OnHmPg()
{
    // A fixed address of our own, handed to the desktop's default browser, never a shell.
    GtUtls()->OpnInDsk(QUrl(QString::fromLatin1(kHmPgUrl)), this);
}

void CMainFrame::AskSvRslts()
{
    // Does not ask when a saved result is open or the grid has no rows.
    if (IsSvdSrchResOpn() || RwCnt() <= 0) return;
    CTlDlg* tl = m_pTlDlg;
    if (tl) tl->setEnabled(false);
    // The tool dialog is disabled and the modal flag raised while the question is open. Both are
    // restored whichever answer is given.
    GlblSt::MdlDlgOpnFlg = 1;
    const auto ans = PlnMsgBx(QMessageBox::Question, QString::fromLatin1(kCptn),
                              QStringLiteral("Do you want to save the result(s) in the grid?"),
                              QMessageBox::Yes | QMessageBox::No, this);
    // Yes goes through OnFlSv: a named result is updated, and otherwise the save dialog opens.
    if (ans == QMessageBox::Yes) OnFlSv();
    GlblSt::MdlDlgOpnFlg = 0;
    if (tl) tl->setEnabled(true);
}
