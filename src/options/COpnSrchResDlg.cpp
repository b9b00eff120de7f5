/*
 * Runs the open-saved-results dialog. DoModal fills the list through OnInitDialog. OnOK then takes
 * the first selected row's name and either lets the navigation callback bring that set forward or
 * loads it from the store with a progress window up. While m_bLdng is set, OnOK and done drop new
 * requests, and the store reports its progress back through PstLdPrgs and DsblNPstLdPrgs.
 */
#include "COpnSrchResDlg.h"

#include "CLdPrgsDlg.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "processing/CBusLgc.h"
#include "stores/CTlStrAcc.h"

#include <QCoreApplication>
#include <QPushButton>

COpnSrchResDlg::COpnSrchResDlg(CTlStrAcc& st, CNvgFn nvg, QWidget* mn)
    : CSvdRsLstDlg(st, mn,
                   {326, 141, QStringLiteral("Select the File Name and click on 'Open' "), 20, 312, 95,
                    QStringLiteral("&Open"), QStringLiteral("Cancel"), 213, 268, 120, false}),
      m_Nvg(std::move(nvg)),
      m_pMn(mn)
{
    setWindowTitle(QString::fromLatin1(kTtl));
    connect(m_pOk, &QPushButton::clicked, this, &COpnSrchResDlg::OnOK);
    connect(m_pLst, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

COpnSrchResDlg::~COpnSrchResDlg() { GlblSt::MdlDlgOpnFlg = 0; }

bool COpnSrchResDlg::OnInitDialog()
{
    if (!FllLst()) {
        WrtLg(QStringLiteral("Could not Open the database - Open Save Results"));
        return false;
    }
    raise();
    activateWindow();
    GlblSt::MdlDlgOpnFlg = 1;
    return true;
}

int COpnSrchResDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void COpnSrchResDlg::OnOK()
{
    if (m_bLdng) return;
    const CWtCrsr wc;
    const QList<QTreeWidgetItem*> sel = m_pLst->selectedItems();
    const QString nme = sel.isEmpty() ? QString() : sel.first()->text(kClNme);
    if (nme.isEmpty()) return;
    // Only the callback's kNvgAldOpn answer skips the load; with no callback, every chosen name is
    // loaded from the store.
    if (!m_Nvg || m_Nvg(nme) != CBusLgc::kNvgAldOpn) {
        setEnabled(false);
        m_bLdng = true;
        StrtPrgsThrd(nme);
        // The store calls back into this dialog as its progress service during the load, and
        // m_bLdng stays set until it returns, so re-entered OK or close requests are dropped.
        m_St.LdSrchRes(nme, this);
        StpPrgsThrd();
        m_bLdng = false;
    }
    GlblSt::MdlDlgOpnFlg = 0;
    accept();
}

void COpnSrchResDlg::done(int r)
{
    // Closing is refused while the load runs: the load ends the dialog itself.
    if (m_bLdng) return;
    GlblSt::MdlDlgOpnFlg = 0;
    QDialog::done(r);
}

void COpnSrchResDlg::StrtPrgsThrd(const QString& nme)
{
    m_pPrgs = std::make_unique<CLdPrgsDlg>(QStringLiteral("Loading saved result - %1").arg(nme));
    m_pPrgs->show();
    // The focus once: window managers refuse a window that takes it at every update.
    m_pPrgs->raise();
    m_pPrgs->activateWindow();
}

void COpnSrchResDlg::StpPrgsThrd()
{
    const CWtCrsr wc;
    m_pPrgs.reset();
    if (m_pMn) {
        m_pMn->raise();
        m_pMn->activateWindow();
    }
}

void COpnSrchResDlg::PstLdPrgs(int ttl)
{
    // A total of zero or less, or no progress window, leaves the window unchanged.
    if (ttl > 0 && m_pPrgs) m_pPrgs->UpdPrgs(ttl);
}

void COpnSrchResDlg::DsblNPstLdPrgs(int ttl)
{
    // Once per row: the windows repaint and take the grid's new rows, and Abort gets through.
    QCoreApplication::processEvents();
    setEnabled(false);
    if (ttl > 0 && m_pPrgs) m_pPrgs->UpdPrgs(ttl);
}
