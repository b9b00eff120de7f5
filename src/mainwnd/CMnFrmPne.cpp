// The main window's pane layout: Hide/Show Snip, Hide/Show Grid and Vertical/Horizontal over
// the two-pane splitter, the first pane's stored sizes and the layout restored at start-up.
#include "CMainFrame.h"

#include "controls/CMnSpltr.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CGrdPrvwSvc.h"
#include "grid/CTLGridView.h"
#include "preview/CPrvwMnWnd.h"
#include "preview/CTLPreviewView.h"

#include <QAction>

namespace {
constexpr int kCmdHdSnp = 32877;
constexpr int kCmdHdGrd = 32902;
constexpr int kCmdVrt = 32912;
constexpr int kIcnShwSnp = 362;
constexpr int kIcnHdSnp = 363;
constexpr int kIcnVrt = 373;
constexpr int kIcnHrz = 374;
constexpr int kDefHght = 205;
constexpr int kDefWdth = 184;
// Side by side the grid opens at this column, leaving the narrow leading columns aside.
constexpr int kSdBySdCol = 10;

// The main window as the grid view calls it: the grid pane shown again when a run's rows
// arrive, the owner of the grid's boxes and menu, and the grid menu's commands and pictures.
class CMnFrmGrdSvc : public CGrdMnWndSvc {
public:
    explicit CMnFrmGrdSvc(CMainFrame& mn) : m_mn(mn) {}
    void ShPne() override { m_mn.ShPne(); }
    QWidget* GtWnd() override { return &m_mn; }
    void OnCmd(int id) override { m_mn.RunCmd(id); }
    bool IsCmdEnbld(int id) override { return m_mn.IsCmdEnbld(id); }
    QIcon GtCmdIcn(int id) override { return CMainFrame::GtCmdIcn(id); }
    QIcon GtRsIcn(int res) override { return CMainFrame::GtRsIcn(res); }

private:
    CMainFrame& m_mn;
};

// The main window as the preview's bars call it.
class CMnFrmPrvwSvc : public CPrvwMnWnd {
public:
    explicit CMnFrmPrvwSvc(CMainFrame& mn) : m_mn(mn) {}
    void HdGrdPne() override { m_mn.HdGrdPne(); }
    void ShPne() override { m_mn.ShPne(); }
    void StCmdIcn(int cmd, int icnRes) override { m_mn.StCmdIcn(cmd, icnRes); }
    int GtDstIdx() override { return m_mn.DstIdx(); }

private:
    CMainFrame& m_mn;
};
}  // namespace

void CPrvwHdrGrd::PrsGrdBtn()
{
    if (m_pVw) m_pVw->TglGrdFrmMnu();
}

QSplitter* CMainFrame::GtSpltr() const { return m_pSpltr; }

void CMainFrame::StCmdIcn(int id, int icnRes)
{
    m_CmdIcnOvr.insert(id, icnRes);
    if (QAction* act = GtCmdAct(id)) act->setIcon(GtRsIcn(icnRes));
}

int CMainFrame::GtCurCmdIcnRes(int id) const { return m_CmdIcnOvr.value(id, GtCmdIcnRes(id)); }

void CMainFrame::StCmdLk(int id, const char* txt, int icnRes)
{
    // The menu item shares the button's action, so it takes the caption too.
    StMnFrmCntrlTxt(id, QString::fromLatin1(txt));
    if (icnRes == 0) return;
    if (QAction* act = GtCmdAct(id)) act->setIcon(GtRsIcn(icnRes));
}

int CMainFrame::IsPnsSdBySd() const { return m_pSpltr && !m_pSpltr->IsStckd() ? 1 : 0; }

void CMainFrame::UpdPnSzs()
{
    m_nFrstPnWdth = GtVrtVwWdthOfRw0();
    m_nFrstPnHght = GtVrtVwHghtOfRw0();
    if (m_pSpltr && m_bEvrShwn) {
        if (m_pSpltr->IsStckd())
            m_nFrstPnHght = m_pSpltr->CurFrstPnSz();
        else
            m_nFrstPnWdth = m_pSpltr->CurFrstPnSz();
    }
    if (m_nFrstPnHght < 1) m_nFrstPnHght = kDefHght;
    if (m_nFrstPnWdth < 1) m_nFrstPnWdth = kDefWdth;
}

void CMainFrame::WrtPnSzs()
{
    StVrtVwHghtOfRw0(m_nFrstPnHght);
    StVrtVwWdthOfRw0(m_nFrstPnWdth);
}

void CMainFrame::OnHdSnp()
{
    if (!m_pSpltr) return;
    const bool stckd = m_pSpltr->IsStckd();
    if (GlblSt::PrvwShwnFlg) {
        StPrvwHddn(1);
        UpdPnSzs();
        WrtPnSzs();
        // Showing the pane again brings back the size it has now, not the one at start-up.
        m_pSpltr->StFrstPnSz(m_nFrstPnWdth, m_nFrstPnHght);
        GlblSt::HddnAsRowFlg = stckd ? 1 : 0;
        if (stckd)
            m_pSpltr->HdRw(1);
        else
            m_pSpltr->HdCol(1);
        GlblSt::PrvwShwnFlg = 0;
        StCmdLk(kCmdHdSnp, "Show &Snip", kIcnShwSnp);
    } else {
        StPrvwHddn(0);
        if (!stckd && GlblSt::HddnAsRowFlg != 1) {
            m_pSpltr->ShwCol();
        } else {
            GlblSt::HddnAsRowFlg = 0;
            m_pSpltr->ShwRw();
        }
        GlblSt::PrvwShwnFlg = 1;
        StCmdLk(kCmdHdSnp, "Hide &Snip", kIcnHdSnp);
    }
    RefGrdVw(0);
}

void CMainFrame::OnHdGrd()
{
    if (m_pPrvwVw) m_pPrvwHdr->PrsGrdBtn();
}

void CMainFrame::HdGrdPne()
{
    RunGrdVoid("CMnFrm", "HdGrdPne", [&] {
        if (!m_pSpltr) return;
        UpdPnSzs();
        WrtPnSzs();
        m_pSpltr->StFrstPnSz(m_nFrstPnWdth, m_nFrstPnHght);
        const bool stckd = m_pSpltr->IsStckd();
        GlblSt::HddnAsRowFlg = stckd ? 1 : 0;
        if (stckd)
            m_pSpltr->HdRw(0);
        else
            m_pSpltr->HdCol(0);
        StCmdLk(kCmdHdGrd, "Show &Grid", 0);
    });
}

void CMainFrame::ShPne()
{
    RunGrdVoid("CMnFrm", "ShPne", [&] {
        if (!m_pSpltr) return;
        if (GlblSt::PrvwShwnFlg && !GlblSt::GrdHddnFlg) {
            if (!m_pSpltr->IsStckd() && GlblSt::HddnAsRowFlg != 1) {
                m_pSpltr->ShwCol();
            } else {
                GlblSt::HddnAsRowFlg = 0;
                m_pSpltr->ShwRw();
            }
        }
        // The caption offers Hide only over a grid that shows.
        if (!GlblSt::GrdHddnFlg && m_pSpltr->HddnPn() != 0) StCmdLk(kCmdHdGrd, "Hide &Grid", 0);
    });
}

void CMainFrame::OnGrdHrzVertVw()
{
    RunGrdVoid("CMnFrm", "OnGrdHrzVertVw", [&] {
        if (!m_pSpltr) return;
        UpdPnSzs();
        m_pSpltr->TglLyt();
        if (m_pSpltr->IsStckd()) {
            StActvAltVw(2);
            StCmdLk(kCmdVrt, "Verti&cal", kIcnVrt);
        } else {
            StActvAltVw(1);
            StCmdLk(kCmdVrt, "Hori&zontal", kIcnHrz);
        }
        m_pSpltr->StFrstPnSz(m_nFrstPnWdth, m_nFrstPnHght);
        WrtPnSzs();
        update();
        RefGrdVw(1);
    });
}

void CMainFrame::RefGrdVw(int mode)
{
    RunGrdVoid("RefGrdVw", [&] {
        if (!m_pGrdVw) return;
        m_pGrdVw->StGrdRwCnt(RwCnt());
        CGrdCtl& grd = m_pGrdVw->GtGrd();
        if (mode == 1) {
            if (IsPnsSdBySd()) {
                m_nLftGrdCol = grd.GtLftCol();
                if (m_nLftGrdCol < kSdBySdCol) grd.StLftCol(kSdBySdCol);
            } else if (grd.GtLftCol() == kSdBySdCol) {
                grd.StLftCol(m_nLftGrdCol);
            }
        }
        grd.RfrshVScrlBr();
    });
}

void CMainFrame::IntPnLyt()
{
    StCmdLk(kCmdHdSnp, "Hide &Snip", kIcnHdSnp);
    if (m_pGrdVw) {
        m_pGrdMnSvc = std::make_unique<CMnFrmGrdSvc>(*this);
        m_pGrdVw->StMnWndSvc(m_pGrdMnSvc.get());
    }
    if (m_pPrvwVw) {
        m_pPrvwMnSvc = std::make_unique<CMnFrmPrvwSvc>(*this);
        m_pPrvwVw->StMnWnd(m_pPrvwMnSvc.get());
    }
    if (GtActvAltVw() == 1) {
        GlblSt::HddnAsRowFlg = 0;
        OnGrdHrzVertVw();
    }
    bool grdHddn = GtGrdHddn() == 1;
    const bool prvwHddn = GtPrvwHddn() == 1;
    // Both panes hidden would leave no command to bring either back: the grid stays.
    if (grdHddn && prvwHddn) {
        StGrdHddn(0);
        grdHddn = false;
    }
    if (grdHddn) OnHdGrd();
    if (prvwHddn) OnHdSnp();
}
