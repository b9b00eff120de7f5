#include "CTrnStsDlg.h"

#include "TlRes.h"
#include "controls/CDlgUnts.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "controls/CtlNtfy.h"
#include "controls/IcnTbl.h"
#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/WinMsg.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueMgr.h"
#include "res/DlgIds.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

CTrnStsDlg::CTrnStsDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    InitTlRes();
    setObjectName(QStringLiteral("TrnStsDlg"));
    setWindowTitle(QString::fromLatin1(kTtl));
    setModal(false);
    const CDlgUnts du;
    setFixedSize(du.Sz(193, 54));

    m_pTpChk = new QCheckBox(this);
    m_pTpChk->setProperty("ctrlId", int(kIdTpChk));
    du.Plc(*m_pTpChk, 5, 43, 8, 8);
    m_pTpChk->setMinimumSize(m_pTpChk->sizeHint());
    m_pTpChk->resize(m_pTpChk->sizeHint());
    m_pTpLbl = new CLblStatic(this);
    m_pTpLbl->setProperty("ctrlId", int(kIdTpLbl));
    m_pTpLbl->setText(QStringLiteral("Always on top"));
    du.Plc(*m_pTpLbl, 15, 43, 100, 8);
    m_pTpLbl->StLnk(true, true);
    m_pAbrtBtn = new QPushButton(QStringLiteral("Abort"), this);
    m_pAbrtBtn->setProperty("ctrlId", int(kIdAbrt));
    m_pAbrtBtn->setDefault(true);
    m_pAbrtBtn->setIcon(QIcon(QStringLiteral(":/ico/%1").arg(kAbrtIcn)));
    m_pAbrtBtn->setIconSize(QSize(16, 16));
    du.Plc(*m_pAbrtBtn, 140, 37, 50, 14);
    auto* cncl = new QPushButton(QStringLiteral("Cancel"), this);
    cncl->setProperty("ctrlId", int(kIdCncl));
    du.Plc(*cncl, 127, 48, 6, 6);
    cncl->hide();
    m_pPrgIcn = new QLabel(this);
    m_pPrgIcn->setProperty("ctrlId", int(kIdPrgIcn));
    du.Plc(*m_pPrgIcn, 5, 4, 20, 20);
    m_pPrgIcn->setPixmap(IcnTbl::PrgIcn().pixmap(m_pPrgIcn->size()));
    m_pDstIcn = new QLabel(this);
    m_pDstIcn->setProperty("ctrlId", int(kIdDstIcn));
    du.Plc(*m_pDstIcn, 167, 4, 20, 20);
    m_pPrgs = new QProgressBar(this);
    m_pPrgs->setProperty("ctrlId", int(kIdPrgs));
    m_pPrgs->setTextVisible(false);
    du.Plc(*m_pPrgs, 29, 9, 134, 10);
    m_pStsLbl = new CLblStatic(this);
    m_pStsLbl->setProperty("ctrlId", int(kIdSts));
    du.Plc(*m_pStsLbl, 5, 26, 183, 8);
    m_pStsLbl->StTrnsprnt(1);
    m_pTpLbl->StTrnsprnt(1);

    connect(m_pAbrtBtn, &QPushButton::clicked, this, &CTrnStsDlg::OnAbrt);
    // A click on the box itself only stores its state; the window follows at the next range
    // or start.
    connect(m_pTpChk, &QCheckBox::clicked, this, [this](bool on) { StTrnsfrDlgTp(on ? 1 : 0); });

    if (owner) move(owner->geometry().center() - rect().center());
    else if (const QScreen* scr = QApplication::primaryScreen()) move(scr->availableGeometry().center() - rect().center());
    LdTpSt();
    AplyTpSt();
}

CTrnStsDlg::~CTrnStsDlg() = default;

void CTrnStsDlg::setVisible(bool visible)
{
    // Outside a run the dialog hides itself; the transfer keeps its busy flag until it ends,
    // so nothing can close the program under a running transfer.
    if (visible && !GlblSt::GrbBsyFlg) {
        QDialog::setVisible(false);
        return;
    }
    QDialog::setVisible(visible);
    if (visible) {
        raise();
        activateWindow();
    }
}

void CTrnStsDlg::StStsTxt(const QString& txt)
{
    setUpdatesEnabled(false);
    m_pStsLbl->setText(txt);
    setUpdatesEnabled(true);
    m_pStsLbl->repaint();
    repaint();
    // A direct transfer runs inside the run: keep the program answering between records.
    if (GtShwGrdBfrTrnsfr(0) == 0) QCoreApplication::processEvents();
}

void CTrnStsDlg::StPrgsRng(int lo, int hi)
{
    m_pPrgs->setRange(lo, hi);
    m_pPrgs->setValue(lo);
    LdTpSt();
}

void CTrnStsDlg::StpPrgs()
{
    if (m_pPrgs->value() < m_pPrgs->maximum()) m_pPrgs->setValue(m_pPrgs->value() + 1);
}

void CTrnStsDlg::StPrgsPos(int pos)
{
    if (pos > 0) m_pPrgs->setValue(qBound(m_pPrgs->minimum(), pos, m_pPrgs->maximum()));
}

void CTrnStsDlg::StDstIcn(const QImage& icn)
{
    m_pDstIcn->setPixmap(icn.isNull() ? QPixmap() : QPixmap::fromImage(icn).scaled(m_pDstIcn->size(), Qt::KeepAspectRatio,
                                                                                   Qt::SmoothTransformation));
}

void CTrnStsDlg::RstPrgs()
{
    m_pPrgs->setValue(m_pPrgs->minimum());
    m_pStsLbl->setText(QString());
}

QString CTrnStsDlg::GtStsTxt() const { return m_pStsLbl->text(); }
int CTrnStsDlg::GtPrgsPos() const { return m_pPrgs->value(); }
bool CTrnStsDlg::IsTpMst() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void CTrnStsDlg::ApplyTp(bool on)
{
    if (IsTpMst() == on) return;
    // The hint takes effect with a new show; position and size stay.
    const bool vis = isVisible();
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(at);
    if (vis) QDialog::setVisible(true);
}

void CTrnStsDlg::LdTpSt()
{
    const bool on = GtTrnsfrDlgTp() == 1;
    m_pTpChk->setChecked(on);
    ApplyTp(on);
}

void CTrnStsDlg::AplyTpSt()
{
    const bool on = m_pTpChk->isChecked();
    ApplyTp(on);
    StTrnsfrDlgTp(on ? 1 : 0);
}

void CTrnStsDlg::OnAbrt()
{
    GlblSt::TrnAbrtFlg = 1;
    GlblSt::DrctTrnTtl = 0;
    GlblSt::TrnBsyFlg = 0;
    if (GtShwGrdBfrTrnsfr(0) == 0) {
        // A direct transfer is the run itself: nothing further is processed.
        GlblSt::PrvFndCnt = 0;
        if (m_pQueMgr) m_pQueMgr->ClrAll();
        if (m_pBus) m_pBus->StAbrtSts4Drvrs(1);
    }
    hide();
    // With no record in the worker's hands nothing else ends the run (a grab of files or text
    // has no driver whose end would): the Abort ends it. A record in hand ends it itself.
    if (GtShwGrdBfrTrnsfr(0) == 0 && m_pBus) m_pBus->EndAbrtdRun();
}

bool CTrnStsDlg::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_NOTIFY && m->wParam() == WPARAM(kIdTpLbl)) {
            // The label stands for its box: a click toggles it and moves the window at once.
            m_pTpChk->setChecked(!m_pTpChk->isChecked());
            AplyTpSt();
            m->setResult(1);
            return true;
        }
        m->setResult(0);
        return true;
    }
    return QDialog::event(ev);
}

void CTrnStsDlg::closeEvent(QCloseEvent* ev) { ev->ignore(); }

void CTrnStsDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& pnt = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), pnt.GtLghtClr(), pnt.GtDrkClr());
}

void PkPmpMsg(QWidget* w)
{
    try {
        QCoreApplication::processEvents();
    } catch (...) {
        WrtLg(QStringLiteral(" -- PkPmpMsg -- Exception Raised -- "));
    }
    if (w) w->setFocus();
}
