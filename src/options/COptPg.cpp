/*
 * Implements the page base. Controls are found by the numeric object name that Plc gives them, and
 * message boxes and the name dialog borrow the sheet's box function. The static list helpers work
 * on the top-level rows of a one-column CEdtLstCtrl. Platform notifications arrive as WinMsgEvent
 * and are routed to OnLblClk, OnLstNtfy or OnCmd.
 */
#include "COptPg.h"

#include "CNmDlg.h"
#include "COrvuPropertySheet.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "controls/CtlNtfy.h"
#include "res/MsgIds.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>

COptPg::COptPg(int dlgId, const QString& ttl, QWidget* prnt) : QWidget(prnt), m_nDlgId(dlgId), m_sTtl(ttl)
{
    setProperty("dlgId", dlgId);
    setFixedSize(m_Du.Sz(kPgW, kPgH));
}

COptPg::~COptPg() = default;

void COptPg::Mk()
{
    // m_bMd is set before OnInitDialog, so a Mk re-entered during page set-up returns at once
    // instead of building the page twice.
    if (m_bMd) return;
    m_bMd = true;
    OnInitDialog();
    // Children made while the page already shows stay hidden unless shown; those the page
    // hid on purpose stay hidden.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
}

QWidget* COptPg::Ctl(int id) const { return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly); }

int COptPg::Chkd(int id) const
{
    const auto* b = qobject_cast<const QAbstractButton*>(Ctl(id));
    return b && b->isChecked() ? 1 : 0;
}

CBusLgc* COptPg::Bus() const { return m_pSht ? m_pSht->GtBus() : nullptr; }
COptWnds* COptPg::Wnds() const { return m_pSht ? m_pSht->GtWnds() : nullptr; }

int COptPg::MsgBx(QMessageBox::Icon icn, const QString& txt, QMessageBox::StandardButtons btns)
{
    // Outside a sheet the function is empty, and ShOptBx falls back to a plain QMessageBox owned
    // by the page.
    return ShOptBx(m_pSht ? m_pSht->GtBxFn() : COptBxFn(), this, icn, QString::fromLatin1(kBxCptn), txt, btns);
}

bool COptPg::RunNmDlg(const QString& ttl, const QString& knd, OptNmFl fl, CEdtLstCtrl& lst, QString& nme, int row,
                      const QString& cptn)
{
    CNmDlg dlg(this);
    dlg.StFl(fl);
    if (m_pSht) dlg.StBxFn(m_pSht->GtBxFn());
    dlg.StPrms(cptn.isEmpty() ? QString::fromLatin1(kBxCptn) : cptn, ttl, knd, row);
    dlg.StNme(nme);
    dlg.StLst(&lst);
    // A rejected dialog leaves nme untouched, so the caller's text survives a Cancel.
    if (dlg.exec() != QDialog::Accepted) return false;
    nme = dlg.GtNme();
    return true;
}

void COptPg::Plc(QWidget& c, int id, int x, int y, int w, int h)
{
    c.setProperty("ctrlId", id);
    // Ids of zero or less get no object name, so Ctl cannot find such controls, though ctrlId is
    // still recorded.
    if (id > 0) c.setObjectName(QString::number(id));
    m_Du.Plc(c, x, y, w, h);
}

CLblStatic* COptPg::AdLbl(int id, const QString& txt, int x, int y, int w, int h, bool clk)
{
    auto* l = AdCtl<CLblStatic>(id, x, y, w, h);
    l->setText(txt);
    l->StTrnsprnt(1);
    if (clk) {
        l->StLnk(true, true);
        l->setCursor(Qt::PointingHandCursor);
    }
    return l;
}

CEdtLstCtrl* COptPg::AdLst(int id, const QString& clmn, int x, int y, int w, int h, bool multi)
{
    auto* l = AdCtl<CEdtLstCtrl>(id, x, y, w, h);
    l->m_nNtfyId = id;
    l->m_nPpFlg = 0;
    l->m_nChkOffFlg = 1;
    l->setHeaderLabels({clmn});
    l->header()->setStretchLastSection(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    l->setIconSize(QSize(16, 16));
    return l;
}

int COptPg::AdChkRw(CEdtLstCtrl& lst, const QString& txt, bool chkd)
{
    auto* it = new QTreeWidgetItem(&lst, {txt});
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, chkd ? Qt::Checked : Qt::Unchecked);
    // With the list as parent, the item is appended as the last top-level row; for a list of 3
    // rows this returns 3.
    return lst.indexOfTopLevelItem(it);
}

bool COptPg::IsChkd(const CEdtLstCtrl& lst, int row)
{
    const QTreeWidgetItem* it = lst.topLevelItem(row);
    return it && it->checkState(0) == Qt::Checked;
}

void COptPg::StAllChkd(CEdtLstCtrl& lst, bool on)
{
    // The check state is set on column 0, the only column AdLst creates.
    for (int i = 0; i < lst.topLevelItemCount(); ++i) lst.topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

bool COptPg::AllChkd(const CEdtLstCtrl& lst)
{
    for (int i = 0; i < lst.topLevelItemCount(); ++i)
        if (!IsChkd(lst, i)) return false;
    return true;
}

QList<int> COptPg::SelRws(const CEdtLstCtrl& lst)
{
    QList<int> rws;
    for (int i = 0; i < lst.topLevelItemCount(); ++i)
        if (lst.topLevelItem(i)->isSelected()) rws.append(i);
    return rws;
}

void COptPg::DelRws(CEdtLstCtrl& lst, const QList<int>& rws)
{
    // Deleting from the back keeps the lower indices valid: for rows {1,3}, row 3 goes first and
    // row 1 is still row 1. This relies on rws being ascending, as SelRws gives them.
    for (auto it = rws.crbegin(); it != rws.crend(); ++it) delete lst.takeTopLevelItem(*it);
}

void COptPg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CFrmPnt::DrwPgFrm(p, *this);
}

bool COptPg::event(QEvent* e)
{
    // Other event types go to QWidget; every WinMsgEvent is reported as handled, whether or not a
    // handler took it.
    if (e->type() != WinMsgEvent::eventType()) return QWidget::event(e);
    auto* m = static_cast<WinMsgEvent*>(e);
    if (m->msg() == MsgIds::WM_NOTIFY && m->lParam()) {
        // lParam carries a pointer to the notification header; only label clicks are forwarded,
        // with the sender's id taken from idFrom.
        const auto* hdr = reinterpret_cast<const NMHDR*>(m->lParam());
        if (hdr->code == MsgIds::LBL_NTFY_CLKD) OnLblClk(static_cast<int>(hdr->idFrom));
    } else if (m->msg() == MsgIds::WM_LST_EDTDN || m->msg() == MsgIds::WM_LST_SELMVD) {
        OnLstNtfy(m->msg(), static_cast<int>(m->wParam()));
    } else if (m->msg() == MsgIds::WM_COMMAND) {
        OnCmd(static_cast<int>(m->wParam()));
    }
    return true;
}
