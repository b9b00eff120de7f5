/*
 * Fills the page's two lists with the current destination's actions and keeps them in step with
 * the business logic's selected set. AdHdRfrsh rebuilds both lists on init and on each activation,
 * putting an action in Selected when the set holds its text, else in Available; Add and Remove
 * move one item and change the set at once. m_Txts and m_Icns map an item's id to its text and
 * picture, since a moved item is rebuilt from them. A snapshot of the set per destination lets
 * Cancel restore it.
 */
#include "CAddHideDestinationOptions.h"

#include "controls/CIcnLstBx.h"
#include "controls/IcnTbl.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "core/plugins/CDrvLst.h"
#include "processing/CBusLgc.h"
#include "processing/CDstLstBldr.h"
#include "res/DlgIds.h"

#include <QPixmap>
#include <QPushButton>

CAddHideDestinationOptions::CAddHideDestinationOptions(QWidget* prnt)
    : COptPg(DlgIds::IDD_ADDHDDST, QStringLiteral("Add / Remove Destination Options"), prnt)
{
}

CAddHideDestinationOptions::~CAddHideDestinationOptions() = default;

void CAddHideDestinationOptions::OnInitDialog()
{
    m_FldrIcn = IcnTbl::Icn(kFldrIcn);
    AdLbl(kIdAvlLbl, QStringLiteral("Available Destination Options:"), 8, 12, 110, 9);
    AdLbl(kIdSelLbl, QStringLiteral("Selected Destination Options:"), 164, 12, 110, 9);
    m_pAvl = AdCtl<CIcnLstBx>(kIdAvl, 8, 24, 110, 180);
    m_pSel = AdCtl<CIcnLstBx>(kIdSel, 164, 24, 110, 180);
    for (CIcnLstBx* l : {m_pAvl, m_pSel}) {
        l->StSelBkClr(kSelBkClr);
        l->m_nEdgFlg = 0;
    }
    m_pAddBtn = AdCtl<QPushButton>(kIdAdd, 121, 90, 40, 14);
    m_pAddBtn->setText(QStringLiteral("A&dd >>"));
    m_pRmvBtn = AdCtl<QPushButton>(kIdRmv, 121, 110, 40, 14);
    m_pRmvBtn->setText(QStringLiteral("<< &Remove"));
    for (QPushButton* b : {m_pAddBtn, m_pRmvBtn}) b->setAutoDefault(false);
    connect(m_pAddBtn, &QPushButton::clicked, this, [this] { AdHdAdd(); });
    connect(m_pRmvBtn, &QPushButton::clicked, this, [this] { AdHdRmv(); });
    // The sheet's page list keeps the focus, so the keys still move between pages.
    AdHdRfrsh();
}

void CAddHideDestinationOptions::OnSetActive() { AdHdRfrsh(); }

QStringList CAddHideDestinationOptions::Txts(const CIcnLstBx& lst)
{
    QStringList t;
    for (int i = 0; i < lst.count(); ++i)
        if (const CIcnLstRec* r = lst.RecAt(i)) t << r->text;
    return t;
}

void CAddHideDestinationOptions::Apnd(CIcnLstBx& lst, const QString& txt, int id, const QIcon& icn)
{
    if (lst.AdItm(txt, icn) >= 0) lst.AdItmId(quint32(id));
}

void CAddHideDestinationOptions::AdHdRfrsh()
{
    RunGrdVoid("AdHdRfrsh", [&] {
        CBusLgc* bus = Bus();
        if (!bus || !m_pSel) return;
        // With nothing selected the destination's stored choice is loaded; when nothing is
        // stored either, every action offered starts selected.
        if (bus->GtSelDstOptCnt() == 0) bus->LdSelDstOpts();
        // True only when even the stored choice is empty; StDtaToLstBx then adds every offered
        // action to the set.
        const bool frst = bus->GtSelDstOptCnt() == 0;
        for (CIcnLstBx* l : {m_pSel, m_pAvl}) {
            l->DelAllItms();
            l->clear();
        }
        m_Txts.clear();
        m_Icns.clear();
        CDriverFactory* fct = GtDrvFctry();
        const CDrvLst* lst = fct ? fct->GtDstLst() : nullptr;
        const int cnt = lst ? lst->GtArrCnt() : 0;
        m_nCurDst = GlblSt::CurDstDrvIdx;
        // The snapshot is taken only when the current destination differs from the one snapped, so
        // refreshes after Add or Remove keep the set Cancel restores.
        if (m_nSnpDst != m_nCurDst) {
            m_nSnpDst = m_nCurDst;
            m_Snp = bus->GtSelDstOptLst();
        }
        // An index equal to the driver count stands for the folders destination, one past the last
        // driver; with no driver list cnt is 0, so index 0 lands here.
        if (m_nCurDst == cnt) {
            QStringList fldrs;
            GtDstFldrLst(fldrs);
            for (const CDstLstBldr::Itm& it : CDstLstBldr::FldrItms(fldrs)) StDtaToLstBx(it.txt, it.id, m_FldrIcn, frst);
        } else {
            if (!lst) {
                WrtLg(QStringLiteral(" -- AdHdRfrsh -- Driver iterator invalid -- "));
                return;
            }
            const CDriver* cur = CDriverFactory::GtDrv(lst, m_nCurDst);
            // Without a driver at that index, the name of the last saved destination is used; both
            // sides are lowered, so the match ignores case.
            const QString nme = (cur ? cur->GtFlNme() : GtLstSvdDstPrdNme()).toLower();
            const CDriver* mtch = nullptr;
            for (int i = 0; i < cnt && !mtch; ++i) {
                const CDriver* d = lst->GtDrv(i);
                if (d && d->GtFlNme().toLower() == nme) mtch = d;
            }
            // An unmatched name falls back to capability 1 and the first driver's icon.
            const int cap = mtch ? mtch->GtSpprtOpts() : 1;
            const CDriver* icnDrv = mtch ? mtch : lst->GtDrv(0);
            const QIcon icn = icnDrv && !icnDrv->GtSmlIcn().isNull() ? QIcon(QPixmap::fromImage(icnDrv->GtSmlIcn())) : QIcon();
            for (const int act : CDstLstBldr::OfrdActs(cap, nme))
                StDtaToLstBx(CDstLstBldr::ActTxt(act), CDstLstBldr::kNoAct + act, icn, frst);
        }
        for (CIcnLstBx* l : {m_pSel, m_pAvl})
            if (l->count() > 0) l->StCurSel(0);
        UpdBtns(false);
    });
}

void CAddHideDestinationOptions::StDtaToLstBx(const QString& txt, int id, const QIcon& icn, bool frst)
{
    RunGrdVoid("StDtaToLstBx", [&] {
        CBusLgc* bus = Bus();
        if (frst) bus->AddSelDstOpt(txt);
        Apnd(frst || bus->IsSelDstOpt(txt) == 1 ? *m_pSel : *m_pAvl, txt, id, icn);
        m_Txts.insert(id, txt);
        m_Icns.insert(id, icn);
    });
}

bool CAddHideDestinationOptions::Mv(CIcnLstBx& from, CIcnLstBx& to)
{
    const int i = from.GtCurSel();
    if (i < 0 || i >= from.count()) return false;
    const int id = int(from.GtItmId(i));
    from.DelItm(i);
    // Keeps the current row at the same index, or the new last one: removing index 2 of 3 items
    // leaves 2, so index 1 becomes current.
    if (from.count() > 0) from.StCurSel(i < from.count() ? i : i - 1);
    Apnd(to, m_Txts.value(id), id, m_Icns.value(id));
    return true;
}

void CAddHideDestinationOptions::AdHdAdd()
{
    RunGrdVoid("AdHdAdd", [&] {
        StMdfd();
        const int i = m_pAvl->GtCurSel();
        // The text is read before Mv deletes the item; with no current item Mv answers false and
        // the set is left unchanged.
        const QString txt = m_Txts.value(int(m_pAvl->GtItmId(i)));
        if (Mv(*m_pAvl, *m_pSel)) Bus()->AddSelDstOpt(txt);
        UpdBtns(true);
    });
}

void CAddHideDestinationOptions::AdHdRmv()
{
    RunGrdVoid("AdHdRmv", [&] {
        StMdfd();
        // At least one action always stays selected.
        if (m_pSel->count() <= 1) return;
        const int i = m_pSel->GtCurSel();
        const QString txt = m_Txts.value(int(m_pSel->GtItmId(i)));
        if (Mv(*m_pSel, *m_pAvl)) {
            // The removed action becomes current at the end of Available.
            m_pAvl->StCurSel(m_pAvl->count() - 1);
            Bus()->RmvSelDstOpt(txt);
        }
        UpdBtns(true);
    });
}

void CAddHideDestinationOptions::UpdBtns(bool fcs)
{
    // A disabled button hands the focus on, so the keyboard is never left on nothing.
    m_pRmvBtn->setEnabled(m_pSel->count() > 1);
    // Remove's state is set first so Add's focus hand-off can test it; with both disabled the
    // focus stays on Selected.
    if (fcs && !m_pRmvBtn->isEnabled()) m_pSel->setFocus();
    m_pAddBtn->setEnabled(m_pAvl->count() > 0);
    if (fcs && !m_pAddBtn->isEnabled() && m_pRmvBtn->isEnabled()) m_pRmvBtn->setFocus();
}

bool CAddHideDestinationOptions::OnApply()
{
    // Stores the set for the destination; the page answers true either way.
    if (CBusLgc* bus = Bus()) bus->SvSelDstOpts();
    return true;
}

void CAddHideDestinationOptions::OnCancel()
{
    CBusLgc* bus = Bus();
    // Restores only when the snapshot belongs to the destination still current; otherwise the set
    // stays as Add and Remove left it.
    if (!bus || m_nSnpDst < 0 || m_nSnpDst != GlblSt::CurDstDrvIdx.load()) return;
    bus->ClrSelDstOpts();
    for (const QString& o : m_Snp) bus->AddSelDstOpt(o);
}
