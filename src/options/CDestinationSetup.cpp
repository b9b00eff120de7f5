/*
 * Runs the destination setup page: a combo of the destination drivers plus System Folders, and a
 * two-column tree of the destination's user fields with what each receives. Opening reads the
 * current driver index from GlblSt, fills the combo with FllDstCmb and loads the field rows from
 * the business logic with LdDstFldsCtrl. Every path that writes mappings goes through ChkFldDup,
 * which refuses a repeated grid column or an unusable default text and otherwise stores each row
 * and saves the map. Switching the combo, Apply and Cancel keep GlblSt::CurDstDrvIdx and the
 * business logic's destination options in step, using the index and destination option captured at
 * opening.
 */
#include "CDestinationSetup.h"

#include "controls/CLblStatic.h"
#include "controls/CRsIcn.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "COptWnds.h"
#include "CTxtPrRptRec.h"
#include "OptRes.h"
#include "res/DlgIds.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// The value column's editor: the choices in their order, free text allowed. A choice taken
// from the list is written at once; typed text when the editor closes.
class CValDlgt : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* prnt, const QStyleOptionViewItem&, const QModelIndex& idx) const override
    {
        // Column 0 holds the field name and gets no editor; only the value column can be edited.
        if (idx.column() != 1) return nullptr;
        auto* cb = new QComboBox(prnt);
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        for (const CDestinationSetup::CChc& c : CDestinationSetup::kChcs) cb->addItem(QString::fromLatin1(c.txt));
        connect(cb, &QComboBox::activated, this, [this, cb](int) {
            // commitData is a signal of the delegate, and createEditor is const, so the const_cast
            // is needed to emit it.
            auto* self = const_cast<CValDlgt*>(this);
            emit self->commitData(cb);
        });
        return cb;
    }
    void setEditorData(QWidget* ed, const QModelIndex& idx) const override
    {
        auto* cb = static_cast<QComboBox*>(ed);
        // The editor opens on the cell's current text, whether a choice or a typed default.
        cb->setEditText(idx.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget* ed, QAbstractItemModel* mdl, const QModelIndex& idx) const override
    {
        // The edit text is stored as is; ChkFldDup later tells a choice from a default text by
        // exact match through ChcOf.
        mdl->setData(idx, static_cast<QComboBox*>(ed)->currentText(), Qt::DisplayRole);
    }
};

}  // namespace

CDestinationSetup::CDestinationSetup(QWidget* prnt)
    : COptPg(DlgIds::IDD_DSTSTP, QStringLiteral("Destination Setup"), prnt)
{
    m_Tmr.setObjectName(QString::number(kIdTmr));
    // A single shot of kTmrMs (100 ms), started only from OnInitDialog, so OnTmr runs once after
    // that.
    m_Tmr.setSingleShot(true);
    m_Tmr.setInterval(kTmrMs);
    connect(&m_Tmr, &QTimer::timeout, this, [this] { OnTmr(); });
}

CDestinationSetup::~CDestinationSetup() = default;

int CDestinationSetup::ChcOf(const QString& txt)
{
    // Exact, case-sensitive match: "Resume Age" gives 4, "resume age" gives -1 and counts as a
    // default text; the not-mapped text gives 0.
    for (std::size_t i = 0; i < kChcs.size(); ++i)
        if (txt == QLatin1String(kChcs[i].txt)) return static_cast<int>(i);
    return -1;
}

const CDrvLst* CDestinationSetup::DstLst()
{
    CDriverFactory* f = GtDrvFctry();
    // No factory means no list; FllDstCmb then shows nothing and OnApply returns false.
    return f ? f->GtDstLst() : nullptr;
}

void CDestinationSetup::OnInitDialog()
{
    AdLbl(kIdLblDst, QStringLiteral("Set destination application as"), 12, 12, 120, 9);
    auto* plc = AdCtl<QWidget>(kIdPlcHldr, 12, 24, 180, 14);
    plc->hide();
    // The combo is placed over the hidden placeholder's geometry and given its control id by hand
    // rather than through AdCtl.
    m_pCmb = new QComboBox(this);
    m_pCmb->setProperty("ctrlId", int(kIdCmb));
    m_pCmb->setObjectName(QString::number(kIdCmb));
    m_pCmb->setGeometry(plc->geometry());
    m_pCmb->setIconSize(QSize(16, 16));
    m_pCmb->setFocusPolicy(Qt::StrongFocus);
    m_pTrnBtn = AdCtl<QPushButton>(kIdTrnOpts, 198, 24, 72, 14);
    m_pTrnBtn->setText(QStringLiteral("Transfer Options..."));
    m_pTrnBtn->setAutoDefault(false);
    connect(m_pTrnBtn, &QPushButton::clicked, this, [this] { OnTrnsfrOpts(); });
    AdLbl(kIdLblDef, QStringLiteral("Enter default values"), 12, 46, 120, 9);
    m_pRpt = AdCtl<QTreeWidget>(kIdRpt, 12, 58, 258, 150);

    // Both copies hold the driver index at opening: OnApply compares against m_nCurPrd, OnCancel
    // restores m_nCurPrd2.
    m_nCurPrd = m_nCurPrd2 = GlblSt::CurDstDrvIdx.load();
    m_nCurDst = GtCurrDst();
    FllDstCmb();
    LdDstFlds();
    // Loading counts as no change; only a later selection sets it.
    m_nChgd = 0;
    // The user's choice only: filling the box selects without asking.
    connect(m_pCmb, &QComboBox::activated, this, [this](int) { OnDstAppSelChng(); });
    connect(m_pRpt, &QTreeWidget::itemClicked, this, [this] { OnRptItmClk(); });
    // Only the value can be edited: a row made current, by mouse or key, opens its editor.
    connect(m_pRpt, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
        if (cur) m_pRpt->editItem(cur, 1);
    });
    // When the options were opened from the destination, the timer opens Transfer Options shortly
    // after the page is built.
    if (GlblSt::OptsFrmDstFlg.load() != 0) m_Tmr.start();
}

void CDestinationSetup::OnSetActive()
{
    FllDstCmb();
}

void CDestinationSetup::FllDstCmb()
{
    const CDrvLst* dst = DstLst();
    if (!dst || !m_pCmb) return;
    // Blocked so clearing and refilling emit no index changes while the list is rebuilt.
    const QSignalBlocker blk(m_pCmb);
    m_pCmb->clear();
    const int cnt = dst->GtArrCnt();
    for (int i = 0; i < cnt; ++i) {
        const CDriver* d = dst->GtDrv(i);
        if (!d) continue;
        const QIcon icn = d->GtSmlIcn().isNull() ? QIcon() : QIcon(QPixmap::fromImage(d->GtSmlIcn()));
        // Item data is kItmBs plus the driver's index; a null driver is skipped but its index is
        // not reused, so the data still names the driver.
        m_pCmb->addItem(icn, d->GtLnkNme(), kItmBs + i);
    }
    // System Folders comes after the drivers: with 3 drivers it gets kItmBs + 3, the index OnApply
    // reads as the folder because it equals GtArrCnt().
    m_pCmb->addItem(CRsIcn::Gt(kFldrIcn), QString::fromLatin1(CBusLgc::kFldrDstNme), kItmBs + cnt);
    const int at = m_pCmb->findData(kItmBs + GlblSt::CurDstDrvIdx.load());
    // A stored index with no item falls back to the first entry.
    m_pCmb->setCurrentIndex(at < 0 ? 0 : at);
}

void CDestinationSetup::LdDstFlds()
{
    RunGrdVoid("LdDstFlds", [&] {
        if (!m_pRpt) return;
        m_pRpt->setColumnCount(2);
        m_pRpt->setHeaderLabels({QStringLiteral("Select Fields"), QStringLiteral("Enter Default Value")});
        m_pRpt->setRootIsDecorated(false);
        m_pRpt->setAllColumnsShowFocus(true);
        m_pRpt->setColumnWidth(0, kClmnW);
        m_pRpt->setColumnWidth(1, kClmnW);
        m_pRpt->header()->setStretchLastSection(false);
        m_pRpt->setItemDelegate(new CValDlgt(m_pRpt));
        m_pRpt->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        LdDstFldsCtrl();
    });
}

void CDestinationSetup::DltAllRwsFrmGrd()
{
    RunGrdVoid("DltAllRwsFrmGrd", [&] {
        if (m_pRpt) m_pRpt->clear();
    });
}

void CDestinationSetup::LdDstFldsCtrl()
{
    RunGrdVoid("LdDstFldsCtrl", [&] {
        DltAllRwsFrmGrd();
        CBusLgc* bus = Bus();
        if (!bus || !m_pRpt) return;
        bus->LdUsrFlds(1);
        m_Flds.clear();
        bus->GtDstFldsInMap(m_Flds);
        CUtls* u = GtUtls();
        for (const auto& [id, nme] : m_Flds) {
            // Only fields CUtls reports as user fields (IsUsrFld == 1) get a row.
            if (u->IsUsrFld(id) != 1) continue;
            QString val;
            // -2 matches no choice code (0, 9, 17, 18, 20, 21) and not the default-text code
            // either, so a failed read shows the not-mapped text.
            int cd = kDefTxtCd - 1;  // no mapping
            QString shwn = QString::fromLatin1(kNtMpd);
            if (bus->GtFldInf(nme, val, cd)) {
                bool chc = false;
                // A stored code equal to a choice's code shows that choice's text, code 0 the
                // not-mapped text; otherwise a non-empty stored value is shown as the default
                // text.
                for (const CChc& c : kChcs) {
                    if (c.cd != cd) continue;
                    shwn = QString::fromLatin1(c.txt);
                    chc = true;
                }
                if (!chc && !val.isEmpty()) shwn = val;
            }
            // The field id travels in the row; ChkFldDup reads it back with GtVal().toInt() to
            // store the mapping.
            auto* it = new CTxtPrRptRec(nme, shwn, id);
            it->setFlags(it->flags() | Qt::ItemIsEditable);
            m_pRpt->addTopLevelItem(it);
        }
        m_pRpt->viewport()->update();
        bus->ShTmpMnu(2, this, 0, 0);
    });
}

int CDestinationSetup::ChkFldDup()
{
    return RunGrd("ChkFldDup", 0, [&]() -> int {
        CBusLgc* bus = Bus();
        // A tree with fewer than two columns, or no business logic, saves nothing and returns 0.
        if (!m_pRpt || !bus || m_pRpt->columnCount() < 2) {
            WrtLg(QStringLiteral(" -- ChkFldDup -- All Records pointer or field column pointer invalid -- "));
            return 0;
        }
        const int n = m_pRpt->topLevelItemCount();
        if (n == 0) {
            WrtLg(QStringLiteral(" -- ChkFldDup -- No Records available -- "));
            return 0;
        }
        QSet<int> seen;
        // The first pass only checks: a refusal returns -1 before the second pass writes anything.
        for (int r = 0; r < n; ++r) {
            const QTreeWidgetItem* it = m_pRpt->topLevelItem(r);
            const int c = ChcOf(it->text(1));
            // A default text the field map would keep as "?" or split is refused, nothing saved.
            if (c < 0) {
                if (const QString why = OptSttngRfsl(it->text(0), it->text(1), true); !why.isEmpty()) {
                    MsgBx(QMessageBox::Warning, why);
                    return -1;
                }
            }
            // Not mapped (0) may repeat; any other grid column may be chosen once. Two rows set to
            // "Resume Age" both give code 18, and the second is refused.
            if (c < 1) continue;
            const int cd = kChcs[static_cast<std::size_t>(c)].cd;
            if (seen.contains(cd)) {
                MsgBx(QMessageBox::Critical, QString::fromLatin1(kDupMsg));
                return -1;
            }
            seen.insert(cd);
        }
        // The second pass stores a choice with an empty text and its code, a default text with its
        // text and kDefTxtCd; then the whole map is saved.
        for (int r = 0; r < n; ++r) {
            const QTreeWidgetItem* it = m_pRpt->topLevelItem(r);
            const int id = static_cast<const CTxtPrRptRec*>(it)->GtVal().toInt();
            const QString txt = it->text(1);
            const int c = ChcOf(txt);
            if (c >= 0) bus->StFldInf(id, it->text(0), QString(), kChcs[static_cast<std::size_t>(c)].cd);
            else bus->StFldInf(id, it->text(0), txt, kDefTxtCd);
        }
        bus->SvMpngs();
        return 1;
    });
}

void CDestinationSetup::OnRptItmClk()
{
    RunGrdVoid("OnRptItmClk", [&] {
        if (!m_pRpt || m_pRpt->columnCount() < 2) {
            WrtLg(QStringLiteral(" -- OnRptItmClk -- All Records pointer or field column pointer invalid -- "));
            return;
        }
        if (m_pRpt->topLevelItemCount() == 0) {
            WrtLg(QStringLiteral(" -- OnRptItmClk -- No Records available -- "));
            return;
        }
        for (int r = 0; r < m_pRpt->topLevelItemCount(); ++r) {
            QTreeWidgetItem* it = m_pRpt->topLevelItem(r);
            // Blank value cells are filled with the not-mapped text, which ChkFldDup reads as
            // choice 0.
            if (it->text(1).isEmpty()) it->setText(1, QString::fromLatin1(kNtMpd));
        }
    });
}

void CDestinationSetup::OnDstAppSelChng()
{
    RunGrdVoid("OnDstAppSelChng", [&] {
        if (!m_pCmb || m_pCmb->currentIndex() < 0) return;
        const int dta = m_pCmb->currentData().toInt();
        const int cur = GlblSt::CurDstDrvIdx.load();
        // The item data is compared with the index before the switch, so picking the current
        // destination again gives 0.
        m_nChgd = dta != kItmBs + cur ? 1 : 0;
        // The mapping of the destination being left is checked and saved first; if it is refused,
        // the combo goes back to the current destination with signals blocked and nothing else
        // changes.
        if (ChkFldDup() == -1) {
            const QSignalBlocker blk(m_pCmb);
            const int at = m_pCmb->findData(kItmBs + cur);
            if (at >= 0) m_pCmb->setCurrentIndex(at);
            return;
        }
        // The destination option is reset and the new index stored even when the same entry is
        // picked again; only a real change reloads fields and options.
        StCurrDst(0);
        GlblSt::CurDstDrvIdx = dta - kItmBs;
        if (m_nChgd != 1) return;
        GlblSt::FldTgMnuFlg = 0;
        LdDstFldsCtrl();
        if (CBusLgc* bus = Bus()) {
            bus->ClrSelDstOpts();
            bus->LdSelDstOpts();
        }
    });
}

void CDestinationSetup::OnTrnsfrOpts()
{
    RunGrdVoid("OnTrnsfrOpts", [&] {
        CBusLgc* bus = Bus();
        if (!bus) return;
        // The sheet, or the top window when there is no sheet, is disabled while the destination's
        // own setup runs and enabled again afterwards.
        QWidget* sht = Sht() ? static_cast<QWidget*>(Sht()) : window();
        sht->setEnabled(false);
        const int r = bus->LnchLnkOptns(sht);
        // A result of 2 also calls RldDstItmMnNTb; the field rows are reloaded whatever the
        // result.
        if (r == 2 && Wnds()) Wnds()->RldDstItmMnNTb();
        LdDstFldsCtrl();
        sht->setEnabled(true);
    });
}

void CDestinationSetup::OnTmr()
{
    m_Tmr.stop();
    const QWidget* sht = Sht() ? static_cast<QWidget*>(Sht()) : window();
    // The sheet may have closed or the flag been cleared by the time the timer fires, so both are
    // checked again.
    if (sht->isVisible() && GlblSt::OptsFrmDstFlg.load() != 0) OnTrnsfrOpts();
}

bool CDestinationSetup::OnApply()
{
    const CDrvLst* dst = DstLst();
    if (!dst) return false;
    // No driver list or a refused mapping makes Apply return false.
    if (ChkFldDup() == -1) return false;
    const int cur = GlblSt::CurDstDrvIdx.load();
    COptWnds* w = Wnds();
    // Only when a switch was flagged and the index differs from the one at opening is the user
    // field information cleared in every grid and the headings reset.
    if (m_nChgd == 1 && cur != m_nCurPrd) {
        GtGrdDbFctryPtr()->StClrUsfldInfoFlgInAll();
        if (w) w->RstUsrHdngs();
        if (CBusLgc* bus = Bus()) bus->UsFldsRmvUiStsInfo();
    }
    QString nme;
    // An index equal to the driver count means System Folders; a null driver at the index falls
    // back to "Excel.prd".
    if (cur == dst->GtArrCnt()) {
        nme = QString::fromLatin1(CBusLgc::kFldrDstNme);
    } else if (const CDriver* d = dst->GtDrv(cur)) {
        nme = d->GtFlNme();
    } else {
        nme = QStringLiteral("Excel.prd");
    }
    // The tool dialog and the main window are refreshed only where they exist, each set to the
    // current destination.
    if (w && w->HsTlDlg()) {
        StLstSvdDstPrdNme(nme);
        w->RldGrbDstLst();
        w->StGrbDst(GtCurrDst());
    }
    if (w && w->HsMnWnd()) {
        w->RldDstCmb();
        w->SlDstCmbItm(GtCurrDst());
    }
    return true;
}

void CDestinationSetup::OnCancel()
{
    // The index at opening is restored whether or not anything changed; the destination option,
    // fields and options are reloaded only after a flagged switch.
    GlblSt::CurDstDrvIdx = m_nCurPrd2;
    if (m_nChgd != 1) return;
    StCurrDst(m_nCurDst);
    LdDstFldsCtrl();
    if (CBusLgc* bus = Bus()) {
        bus->ClrSelDstOpts();
        bus->LdSelDstOpts();
    }
}
