/*
 * Builds and runs a modal Yes/No question with an icon, word-wrapped text and an optional check
 * box. The constructor lays out a fixed template. StDlgInf stores the text, caption, icon id and
 * check-box switch, and the first showEvent applies them through OnInitDlg, so StDlgInf must be
 * called before RunMdl. While the check box is shown, the dialog sets the global modal-dialog flag
 * and keeps its earlier value; done and the destructor put that value back. A one-time timer
 * started at init moves the focus to No.
 */
#include "CYesNoDlg.h"

#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "res/CtrlIds.h"
#include "res/DlgIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimerEvent>

namespace {

// The program's icon resources that have a counterpart on this desktop; any other id loads
// nothing.
QIcon ldIcn(int id)
{
    // Any id other than these two gives a null icon, which OnInitDlg treats as "no icon".
    if (id == DlgIds::IDI_YESNO) return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    if (id == DlgIds::IDR_MAINFRAME) return QApplication::windowIcon();
    return {};
}

}  // namespace

CYesNoDlg::CYesNoDlg(QWidget* parent) : QDialog(parent)
{
    setProperty("dlgId", DlgIds::IDD_YESNODLG);
    setObjectName(QStringLiteral("IDD_YESNODLG"));
    setWindowTitle(QStringLiteral("Talentra Pro"));
    setModal(true);

    m_pIcn = new QLabel(this);
    m_pIcn->setProperty("ctrlId", CtrlIds::IDC_YN_ICN);
    m_pIcn->setFixedSize(32, 32);
    m_pIcn->setPixmap(ldIcn(DlgIds::IDI_YESNO).pixmap(32, 32));
    m_pTxt = new QLabel(this);
    m_pTxt->setProperty("ctrlId", CtrlIds::IDC_YN_TXT);
    m_pTxt->setWordWrap(true);
    m_pTxt->setMinimumWidth(350);
    m_pChk = new QCheckBox(QStringLiteral("Don't show me this again"), this);
    m_pChk->setProperty("ctrlId", CtrlIds::IDC_YN_DNTSHW);
    m_pYes = new QPushButton(QStringLiteral("&Yes"), this);
    m_pYes->setProperty("ctrlId", CtrlIds::IDC_YN_YES);
    m_pNo = new QPushButton(QStringLiteral("&No"), this);
    m_pNo->setProperty("ctrlId", CtrlIds::IDC_YN_NO);
    // No is the default button, and the focus timer later gives it the focus as well.
    m_pNo->setDefault(true);

    auto* grd = new QGridLayout(this);
    grd->addWidget(m_pIcn, 0, 0, Qt::AlignTop);
    grd->addWidget(m_pTxt, 0, 1);
    grd->addWidget(m_pChk, 1, 1);
    auto* btns = new QHBoxLayout;
    btns->addStretch();
    btns->addWidget(m_pYes);
    btns->addWidget(m_pNo);
    btns->addStretch();
    grd->addLayout(btns, 2, 0, 1, 2);
    // The tab order of the template: check box, Yes, No.
    setTabOrder(m_pChk, m_pYes);
    setTabOrder(m_pYes, m_pNo);

    // The clicked signal's bool is ignored; OnChkClkd reads the box's state itself.
    connect(m_pChk, &QCheckBox::clicked, this, &CYesNoDlg::OnChkClkd);
    connect(m_pYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pNo, &QPushButton::clicked, this, &QDialog::reject);
}

// Releasing the flag here as well covers a dialog that is destroyed without going through done;
// RlsMdlFlg acts at most once.
CYesNoDlg::~CYesNoDlg() { RlsMdlFlg(); }

void CYesNoDlg::StDlgInf(const QString& text, const QString& caption, int icnId, int shwChkBx)
{
    m_sTxt = text;
    m_sCptn = caption;
    m_nIcnId = icnId;
    m_nShwChk = shwChkBx;
}

int CYesNoDlg::RunMdl()
{
    // Every ending other than accept, including Escape and the close box, becomes IDCANCEL.
    return exec() == QDialog::Accepted ? CtrlIds::IDOK : CtrlIds::IDCANCEL;
}

void CYesNoDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // showEvent runs at every showing; m_bInitDn limits OnInitDlg to the first one.
    if (!m_bInitDn) {
        m_bInitDn = true;
        OnInitDlg();
    }
}

void CYesNoDlg::OnInitDlg()
{
    // An empty question shows the template as it stands.
    if (m_sTxt.isEmpty()) return;
    // An icon id of 0, or one that ldIcn does not know, gives a null icon, and the icon label is
    // hidden.
    const QIcon icn = m_nIcnId != 0 ? ldIcn(m_nIcnId) : QIcon();
    setWindowIcon(ldIcn(DlgIds::IDR_MAINFRAME));
    if (!icn.isNull())
        m_pIcn->setPixmap(icn.pixmap(32, 32));
    else
        m_pIcn->hide();
    setWindowTitle(m_sCptn);
    m_pTxt->setText(m_sTxt);
    raise();
    activateWindow();
    if (m_nShwChk) {
        // exchange sets the flag to 1 and returns the old value. If another modal dialog had
        // already set it, 1 is saved, and the restore leaves it set.
        m_nPrvMdlFlg = GlblSt::MdlDlgOpnFlg.exchange(1);
        m_bHldsMdlFlg = true;
    } else {
        m_pChk->hide();
    }
    // The returned id is what timerEvent matches against; 0 means no timer is running.
    m_nTmr = startTimer(kFcsDly);
    // The first tab stop has the focus until the timer moves it to No.
    (m_nShwChk ? static_cast<QWidget*>(m_pChk) : m_pYes)->setFocus();
}

void CYesNoDlg::keyPressEvent(QKeyEvent* e)
{
    // Without Ctrl, Alt or Meta held, a key equal to a button's mnemonic clicks that button. "&No"
    // gives the shortcut Alt+N, and its key part N matches a plain N press. Other keys and
    // disabled buttons go on to QDialog, which handles Enter and Escape.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        for (QPushButton* b : {m_pYes, m_pNo}) {
            const QKeySequence sc = b->shortcut();
            if (!sc.isEmpty() && sc[0].key() == Qt::Key(e->key()) && b->isEnabled()) {
                b->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(e);
}

void CYesNoDlg::timerEvent(QTimerEvent* e)
{
    // Only this dialog's focus timer is handled here; any other timer goes to the base class.
    if (e->timerId() != m_nTmr) {
        QDialog::timerEvent(e);
        return;
    }
    // The timer is stopped at its first tick, so the focus moves to No only once.
    killTimer(m_nTmr);
    m_nTmr = 0;
    m_pNo->setFocus();
}

void CYesNoDlg::OnChkClkd()
{
    StDntShwInFtr(m_pChk->isChecked() ? 1 : 0);
}

void CYesNoDlg::done(int r)
{
    // Accept and reject both end here, so the flag is restored and the timer is stopped before the
    // dialog closes.
    RlsMdlFlg();
    if (m_nTmr) {
        killTimer(m_nTmr);
        m_nTmr = 0;
    }
    QDialog::done(r);
}

void CYesNoDlg::RlsMdlFlg()
{
    // The held-flag switch keeps the restore to a single time, so done and the destructor can both
    // call this.
    if (!m_bHldsMdlFlg) return;
    m_bHldsMdlFlg = false;
    GlblSt::MdlDlgOpnFlg = m_nPrvMdlFlg;
}

int RunYesNoDlg(QWidget* /*owner*/, const QString& text, const QString& caption, int icnId, int chkBx)
{
    // The dialog lives on the stack, so returning also destroys it.
    CYesNoDlg dlg;
    dlg.StDlgInf(text, caption, icnId, chkBx);
    return dlg.RunMdl();
}
