/*
 * Builds the add-links/notes confirmation dialog and moves the contact data into it. Callers hand
 * in the contact with StCntctInf and the title with StDlgTtl, then call exec, then read GtSvAsNme.
 * Exec runs OnInitDialog to fill the controls from the stored values and then runs the dialog
 * modally. Accept is routed to OnOK, so both the Enter key and the OK button pass the same name
 * check before the dialog closes.
 */
#include "CAdLnkNtsDlg.h"

#include "controls/CDlgUnts.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "core/GlblSt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr const char* kCptn = "Talentra Pro v5.0";

// Each control gets its id in the "ctrlId" property, and its rectangle is given in dialog units
// that du converts for the current font.
template <class W>
W* Mk(QWidget* prnt, int id, const CDlgUnts& du, int x, int y, int cx, int cy)
{
    auto* w = new W(prnt);
    w->setProperty("ctrlId", id);
    du.Plc(*w, x, y, cx, cy);
    return w;
}

CLblStatic* MkLbl(QWidget* prnt, int id, const QString& txt, const CDlgUnts& du, int x, int y, int cx, int cy)
{
    auto* l = Mk<CLblStatic>(prnt, id, du, x, y, cx, cy);
    l->setText(txt);
    return l;
}

QLineEdit* MkEdt(QWidget* prnt, int id, bool ro, const CDlgUnts& du, int x, int y, int cx, int cy)
{
    auto* e = Mk<QLineEdit>(prnt, id, du, x, y, cx, cy);
    e->setReadOnly(ro);
    return e;
}
}  // namespace

CAdLnkNtsDlg::CAdLnkNtsDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AdLnkNtsDlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    const CDlgUnts du;
    setFixedSize(du.Sz(235, 57));
    m_pOK = Mk<QPushButton>(this, kIdOK, du, 181, 6, 50, 14);
    m_pOK->setText(QStringLiteral("OK"));
    m_pOK->setDefault(true);
    m_pCncl = Mk<QPushButton>(this, kIdCncl, du, 181, 23, 50, 14);
    m_pCncl->setText(QStringLiteral("Cancel"));
    m_pSvAsLbl = MkLbl(this, kIdSvAsLbl, QStringLiteral("Save As:"), du, 4, 40, 29, 10);
    m_pCntctLbl = MkLbl(this, kIdCntctLbl, QStringLiteral("Contact :"), du, 4, 6, 30, 13);
    m_pCmpnyLbl = MkLbl(this, kIdCmpnyLbl, QStringLiteral("Company :"), du, 4, 23, 35, 13);
    // The label and check box for showing the dialog on every transfer are created but hidden, and
    // nothing here shows them again.
    m_pShwLbl = MkLbl(this, kIdShwLbl, QStringLiteral("Show this dialog for every transfer"), du, 218, 43, 8, 8);
    m_pShwLbl->hide();
    m_pSvAsEdt = MkEdt(this, kIdSvAs, false, du, 41, 40, 106, 12);
    m_pExtEdt = MkEdt(this, kIdExt, true, du, 152, 40, 24, 13);
    m_pCntctEdt = MkEdt(this, kIdCntct, true, du, 41, 6, 135, 13);
    m_pCmpnyEdt = MkEdt(this, kIdCmpny, true, du, 41, 23, 135, 13);
    m_pShwChk = Mk<QCheckBox>(this, kIdShwChk, du, 211, 43, 8, 8);
    m_pShwChk->setText(QStringLiteral("Check1"));
    m_pShwChk->hide();
    connect(m_pOK, &QPushButton::clicked, this, &CAdLnkNtsDlg::OnOK);
    connect(m_pCncl, &QPushButton::clicked, this, &CAdLnkNtsDlg::reject);
}

CAdLnkNtsDlg::~CAdLnkNtsDlg() = default;

void CAdLnkNtsDlg::StCntctInf(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                              const QString& ext, int n1, int n2)
{
    m_sFrst = frst.trimmed();
    m_sLst = lst;
    m_sCmpny = cmpny;
    m_sSvAs = svAs;
    m_sExt = ext;
    m_n1 = n1;
    m_n2 = n2;
}

void CAdLnkNtsDlg::OnInitDialog()
{
    for (CLblStatic* l : {m_pSvAsLbl, m_pCntctLbl, m_pCmpnyLbl, m_pShwLbl}) l->StTrnsprnt(1);
    setWindowTitle(m_sTtl);
    // Trimming the joined text drops the blank left by an empty part; for example, first "" and
    // last "Lee" gives " Lee", which becomes "Lee".
    m_pCntctEdt->setText(QStringLiteral("%1 %2").arg(m_sFrst, m_sLst).trimmed());
    m_pCmpnyEdt->setText(m_sCmpny);
    m_pSvAsEdt->setText(m_sSvAs);
    m_pExtEdt->setText(m_sExt);
    // The Add Notes destination attaches no file, so the name, its extension and its label are
    // hidden; OnOK then keeps the name that was handed in.
    if (GtCurrDst() == kAdNts) {
        m_pSvAsEdt->hide();
        m_pExtEdt->hide();
        m_pSvAsLbl->hide();
    }
    // The flag is set while the dialog is still unshown, so changing it does not hide a visible
    // window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

int CAdLnkNtsDlg::exec()
{
    OnInitDialog();
    // In front of everything, like the destination program it works beside.
    QMetaObject::invokeMethod(this, [this] {
        raise();
        activateWindow();
    }, Qt::QueuedConnection);
    return QDialog::exec();
}

bool CAdLnkNtsDlg::IsSfNme(const QString& nme)
{
    // Any "..", even one inside a name such as "a..b", is refused, as are both slash kinds; an
    // empty name passes.
    if (nme.contains(QLatin1String("..")) || nme.contains(QLatin1Char('/')) || nme.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : nme)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

void CAdLnkNtsDlg::OnOK()
{
    if (m_pSvAsEdt) {
        const QString nme = m_pSvAsEdt->text();
        // The name becomes part of a path: it must not lead out of the destination's folder.
        if (!m_pSvAsEdt->isHidden() && !IsSfNme(nme)) {
            QMessageBox::warning(this, QString::fromLatin1(kCptn), QString::fromLatin1(kBdNmeMsg));
            m_pSvAsEdt->setFocus();
            return;
        }
        // On cancel, or while the edit is hidden, m_sSvAs stays as StCntctInf set it.
        if (!m_pSvAsEdt->isHidden()) m_sSvAs = nme;
    }
    done(QDialog::Accepted);
}

void CAdLnkNtsDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& pnt = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), pnt.GtLghtClr(), pnt.GtDrkClr());
}
