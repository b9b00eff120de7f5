// The main window's grab hand-over: another program writes a page into a grab-data file in
// the program's hand-over folder and names it over the instance channel; the page goes to
// the page parser of the current grab source.
#include "CMainFrame.h"

#include "CTlDlg.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "platform/Win1252.h"
#include "processing/CBusLgc.h"
#include "processing/CSrcEnu.h"

#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <unistd.h>

int CMainFrame::OnCpyDtaReq(const QString& nme)
{
    const QString dir = GrbDtaFl::Dir();
    QByteArray probe;
    const QString why = GrbDtaFl::Rd(dir, nme, probe);
    if (!why.isEmpty()) {
        WrtLg(QString::fromLatin1(kGrbDtaRfsdLog) + QString(nme).replace(QLatin1Char('\n'), QLatin1Char('?')) +
              QStringLiteral(" -- ") + why);
        return 0;
    }
    // The sender has its answer before any box of ours opens.
    const QString pth = dir + QLatin1Char('/') + nme;
    QMetaObject::invokeMethod(this, [this, pth] { OnCopyData(&pth); }, Qt::QueuedConnection);
    return 1;
}

LRESULT CMainFrame::OnCopyData(const QString* pth)
{
    if (GlblSt::GrbBsyFlg) {
        // The hand-over is dropped and its file left where it is.
        if (m_pTlDlg) m_pTlDlg->setEnabled(false);
        QMessageBox::warning(this, QString::fromLatin1(kCptn), QString::fromLatin1(kBsyMsg));
        if (m_pTlDlg) m_pTlDlg->setEnabled(true);
        return 1;
    }
    GlblSt::GrbHndOvrFlg = 1;
    m_pSvcs->ChkNSvSvdResChngs();
    if (!pth) return 0;
    OnGrbStrt();
    m_bHndOvrRun = true;
    PrcGrbDtaFl(*pth);
    m_bHndOvrRun = false;
    return 1;
}

void CMainFrame::PstGrbDtaFl(const QString& pth)
{
    QMetaObject::invokeMethod(this, [this, pth] { PrcGrbDtaFl(pth); }, Qt::QueuedConnection);
}

int CMainFrame::PrcGrbDtaFl(const QString& pth)
{
    if (m_pBus && m_pBus->GtCurrGridDbRecCnt() == 0) {
        ShEmptRes(1, QString());
        ClrKwdCmb(0);
    }
    // Only a file of the hand-over folder is read, and each hand-over starts afresh: nothing
    // of an earlier page is sent again.
    const QFileInfo fi(pth);
    const QString dir = GrbDtaFl::Dir();
    const bool inDir = !dir.isEmpty() && fi.absolutePath() == dir;
    QByteArray bytes;
    const QString why = inDir ? GrbDtaFl::Rd(dir, fi.fileName(), bytes) : QStringLiteral("outside the hand-over folder");
    if (!why.isEmpty()) WrtLg(QString::fromLatin1(kGrbDtaRfsdLog) + fi.fileName() + QStringLiteral(" -- ") + why);
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes.truncate(nul);
    m_GrbDta.Clr();
    PrsNFlXmlDta(Win1252::toUnicode(bytes));
    // A handle is kept only for a window the desktop has: the page parser reads that window.
    if (m_GrbDta.m_hWnd != 0) {
        const std::vector<WndId> tops = m_pDsk ? m_pDsk->topLevelWindows() : std::vector<WndId>{};
        const auto w = WndId(std::uint32_t(m_GrbDta.m_hWnd));
        if (m_GrbDta.m_hWnd < 0 || std::find(tops.begin(), tops.end(), w) == tops.end()) m_GrbDta.m_hWnd = 0;
    }
    const int r = m_pSrcEnu ? m_pSrcEnu->PrcPpdFrmBrowr(m_GrbDta.GtHtmlTxt(), m_GrbDta.GtWndTtl(),
                                                         WndId(std::uint32_t(m_GrbDta.m_hWnd)))
                            : 0;
    // No driver started: nothing would ever close the run the hand-over opened.
    if (r != 1 && m_bHndOvrRun && GlblSt::GrbBsyFlg) OnGrbCmplt();
    if (inDir) ::unlink(QFile::encodeName(dir + QLatin1Char('/') + fi.fileName()).constData());
    return 1;
}

int CMainFrame::PrsNFlXmlDta(const QString& txt)
{
    try {
        return GrbDtaFl::Prs(m_GrbDta, txt);
    } catch (...) {
        WrtLg(QStringLiteral(" -- PrsNFlXmlDta -- Exception Raised -- "));
        return 0;
    }
}

int CMainFrame::GtTgTxt(const QString& txt, const QString& strt, const QString& end, QString& out)
{
    return GrbDtaFl::GtTgTxt(txt, strt, end, out);
}
