// The main window's foreground tracker: the automatic choice of the grab source.
#include "CMainFrame.h"

#include "CTlDlg.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "processing/CSrcEnu.h"

#include <QApplication>

// The tracker is built once, on the first call, with its host callbacks bound to this window;
// later calls only start it again. Without a desktop it is neither built nor started.
void CMainFrame::StrtFrgrndTrckr()
{
    if (!m_pDsk) return;
    if (!m_pTrckr) {
        CFrgrndTrckr::Hst hst;
        // Both detectors answer -1 when there is no source enumerator.
        hst.epn = [this](const QString& t) { return m_pSrcEnu ? m_pSrcEnu->AtDetEPNItm(t) : -1; };
        hst.ppd = [this](const QString& t) { return m_pSrcEnu ? m_pSrcEnu->AtDetPPDItm(t) : -1; };
        hst.slSrc = [this](int id) {
            if (m_pTlDlg) m_pTlDlg->SlSrcByCmd(id);
        };
        // Our own visible top-level windows, each with its id and title, so the tracker can tell
        // them apart from the foreground window.
        hst.ownWnds = [] {
            QList<COwnWnd> own;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) own.push_back({WndId(w->winId()), w->windowTitle()});
            return own;
        };
        hst.mnWnd = [this] { return WndId(winId()); };
        hst.tlWnd = [this] { return m_pTlDlg ? WndId(m_pTlDlg->winId()) : WndId(0); };
        m_pTrckr = std::make_unique<CFrgrndTrckr>(*m_pDsk, std::move(hst), this);
    }
    m_pTrckr->Strt();
}

void CMainFrame::StpFrgrndTrckr()
{
    GlblSt::TrckThrdRunFlg = 0;
    if (m_pTrckr) m_pTrckr->Stp();
}

// -1 when the tracker was never built (no desktop, or StrtFrgrndTrckr not yet called).
int CMainFrame::TrckFrgrndWnd() { return m_pTrckr ? m_pTrckr->Stp1() : -1; }

bool CMainFrame::IsAutoSrcAvl() const { return m_pDsk && m_pDsk->available(); }
CTlDlg* CMainFrame::GtTlDlg() const { return m_pTlDlg.data(); }
