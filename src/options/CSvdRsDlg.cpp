/*
 * The base dialog gets a fixed size in dialog units, adds buttons and labels tagged with a
 * "ctrlId" property, and paints a gradient. The list dialog builds its label, list and two buttons
 * from a template. FllLst reads the stored sets into the list, then FtClmns fits the columns to
 * their texts.
 */
#include "CSvdRsDlg.h"

#include "controls/CEdtLstCtrl.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "res/CtrlIds.h"
#include "stores/CTlStrAcc.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

// The wait cursor is an override that the destructor restores, so an early return from a handler
// also brings back the normal cursor.
CSvdRsDlg::CWtCrsr::CWtCrsr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CSvdRsDlg::CWtCrsr::~CWtCrsr() { QApplication::restoreOverrideCursor(); }

CSvdRsDlg::CSvdRsDlg(QWidget* owner, int cx, int cy)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // The dialog cannot be resized; its layout is fixed by the template's units.
    setFixedSize(m_du.Sz(cx, cy));
}

QPushButton* CSvdRsDlg::AdBtn(int id, const QString& txt, int x, int y)
{
    auto* b = new QPushButton(txt, this);
    // Each control carries its template id as a property, so it can be found by that id.
    b->setProperty("ctrlId", id);
    m_du.Plc(*b, x, y, 50, 14);
    return b;
}

CLblStatic* CSvdRsDlg::AdLbl(int id, const QString& txt, int x, int y, int cx, int cy)
{
    auto* l = new CLblStatic(this);
    l->setProperty("ctrlId", id);
    l->setText(txt);
    m_du.Plc(*l, x, y, cx, cy);
    // Transparent, so the painted gradient shows behind the text.
    l->StTrnsprnt(1);
    return l;
}

void CSvdRsDlg::MsgBx(int icn, const QString& txt)
{
    // Blocks until Ok is pressed, with the dialog as parent.
    QMessageBox bx(QMessageBox::Icon(icn), QString::fromLatin1(kCptn), txt, QMessageBox::Ok, this);
    bx.exec();
}

void CSvdRsDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& fp = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), fp.GtLghtClr(), fp.GtDrkClr());
}

CSvdRsLstDlg::CSvdRsLstDlg(CTlStrAcc& st, QWidget* owner, const CTmpl& t) : CSvdRsDlg(owner, t.cx, t.cy), m_St(st)
{
    // The label spans the dialog less a 6-unit margin on each side.
    m_pLbl = AdLbl(kIdLbl, t.lbl, 6, 6, t.cx - 12, 10);
    m_pLst = new CHScrlLstCtrl(this);
    m_pLst->setProperty("ctrlId", int(kIdLst));
    m_du.Plc(*m_pLst, 6, t.lstY, t.lstCx, t.lstCy);
    m_pLst->setSelectionMode(t.mlt ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_pLst->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pLst->setAllColumnsShowFocus(true);
    m_pLst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row the list makes current when it takes the focus is shown as chosen, so it is
    // chosen: Enter right away acts on it, as the user sees.
    connect(m_pLst, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
        // Only when nothing is selected yet, so a selection the user has made is never replaced.
        if (cur && m_pLst->selectedItems().isEmpty()) cur->setSelected(true);
    });
    m_pOk = AdBtn(CtrlIds::IDOK, t.ok, t.okX, t.btnY);
    m_pOk->setDefault(true);
    m_pCncl = AdBtn(CtrlIds::IDCANCEL, t.cncl, t.cnclX, t.btnY);
    connect(m_pCncl, &QPushButton::clicked, this, &QDialog::reject);
}

bool CSvdRsLstDlg::FllLst()
{
    m_pLst->setColumnCount(4);
    m_pLst->setHeaderLabels({QStringLiteral("#"), QStringLiteral("File Name"), QStringLiteral("Description"),
                             QStringLiteral("Created Date")});
    const int wdths[] = {20, 150, 180, 120};
    for (int c = 0; c < 4; ++c) m_pLst->setColumnWidth(c, wdths[c]);
    m_pLst->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLst->header()->setStretchLastSection(false);
    // Cleared before the rows are read, so filling the list again does not repeat them.
    m_pLst->clear();

    CDbAcc& db = m_St.GtDbAcc();
    {
        // The lock is held across the open, the query and the whole row loop.
        auto lck = db.Lck();
        // On failure the list is left empty and the first button keeps its state.
        if (m_St.OpnTlStr() != 1) return false;
        if (db.ExctQry(QStringLiteral("Select * from TBL_MAP_NAME_STORE ")) == 1) {
            // n counts rows from 1 for the "#" column.
            for (int n = 1; db.MvNxt() == 1; ++n) {
                QString dt;
                db.GtDtTxt(QStringLiteral("dCreateDate"), dt);
                m_pLst->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("%1.").arg(n),
                                                                        db.GtStr(QStringLiteral("vMapName")),
                                                                        db.GtStr(QStringLiteral("vDescription")), dt}));
            }
        }
    }
    FtClmns(wdths);
    m_pOk->setEnabled(m_pLst->topLevelItemCount() > 0);
    return true;
}

void CSvdRsLstDlg::FtClmns(const int (&wdths)[4])
{
    int ndd[4] = {};
    for (int c = 0; c < 4; ++c) {
        // Each column's natural width is taken from its texts before any width is set.
        m_pLst->resizeColumnToContents(c);
        ndd[c] = m_pLst->columnWidth(c);
        // Every column but the description takes the larger of its template width and its natural
        // width.
        if (c != kClDsc) m_pLst->setColumnWidth(c, std::max(wdths[c], ndd[c]));
    }
    // The room the list shows, a vertical scroll bar's width kept free.
    int room = m_pLst->width() - 2 * m_pLst->frameWidth() - m_pLst->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pLst);
    for (int c = 0; c < 4; ++c)
        if (c != kClDsc) room -= m_pLst->columnWidth(c);
    // The description takes its natural width up to the room left, but never less than its
    // template width. With a template width of 180 and a natural width of 400, room of 250 gives
    // 250 and room of 100 gives 180; a natural width of 120 also gives 180.
    const int dsc = std::max(wdths[kClDsc], std::min(ndd[kClDsc], room));
    m_pLst->setColumnWidth(kClDsc, dsc);
    // When the whole description fits, no tooltips are set.
    if (dsc >= ndd[kClDsc]) return;
    for (int i = 0; i < m_pLst->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_pLst->topLevelItem(i);
        it->setToolTip(kClDsc, it->text(kClDsc));
    }
}
