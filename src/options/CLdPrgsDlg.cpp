/*
 * Builds a fixed-size, always-on-top, application-modal progress window with a label, a bar and an
 * Abort button, placed in dialog units. The loader calls UpdPrgs once per row while the window is
 * shown. Abort goes through reject, which sets the global abort flag and hides the window instead
 * of closing it.
 */
#include "CLdPrgsDlg.h"

#include "controls/CDlgUnts.h"
#include "controls/CLblStatic.h"
#include "core/GlblSt.h"

#include <QProgressBar>
#include <QPushButton>

CLdPrgsDlg::CLdPrgsDlg(const QString& cptn)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(cptn);
    setWindowModality(Qt::ApplicationModal);
    // Closing or hiding never deletes the object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const CDlgUnts du;
    setFixedSize(du.Sz(176, 51));
    m_pTxt = new CLblStatic(this);
    m_pTxt->setProperty("ctrlId", int(kIdTxt));
    du.Plc(*m_pTxt, 2, 1, 174, 12);
    m_pTxt->StTrnsprnt(1);
    m_pBar = new QProgressBar(this);
    m_pBar->setProperty("ctrlId", int(kIdPrgs));
    m_pBar->setTextVisible(false);
    m_pBar->setValue(0);
    du.Plc(*m_pBar, 3, 17, 171, 9);
    m_pAbrt = new QPushButton(QStringLiteral("&Abort"), this);
    m_pAbrt->setProperty("ctrlId", int(kIdAbrt));
    du.Plc(*m_pAbrt, 120, 31, 50, 14);
    connect(m_pAbrt, &QPushButton::clicked, this, &CLdPrgsDlg::reject);
}

void CLdPrgsDlg::UpdPrgs(int ttl)
{
    if (!isVisible()) return;
    // The range is set once. A ttl of 0 or less leaves the bar's default range.
    if (!m_bRng) {
        if (ttl > 0) {
            m_pBar->setRange(0, ttl);
            m_pBar->setValue(0);
        }
        m_bRng = true;
    }
    // Clamped at ttl: with ttl 3, a fourth call still shows "3 of 3".
    m_nPos = qMin(m_nPos + 1, ttl);
    m_pBar->setValue(m_nPos);
    // Set only on a change: the last two rows of a set repeat the same text.
    const QString txt = QStringLiteral("Loading resume result(s) %1 of %2...").arg(m_nPos).arg(ttl);
    if (m_pTxt->text() != txt) m_pTxt->setText(txt);
}

QString CLdPrgsDlg::GtTxt() const { return m_pTxt->text(); }

void CLdPrgsDlg::reject()
{
    m_pTxt->setText(QStringLiteral("Aborting... Please wait."));
    GlblSt::LdAbrtFlg = 1;
    hide();
}
