/*
 * Implements the options sheet: a task-panel tree of link groups, a stack of pages and a column of
 * OK, Cancel, Apply and Help buttons. AddPg registers each page under an index into kLnks, and
 * only registered pages appear as links. A page becomes current only through ActvtEnt, which asks
 * the leaving page and builds the new one on first use. The last chosen link is saved when the
 * dialog ends, and pages that are not COptPg are handed back unparented.
 */
#include "COrvuPropertySheet.h"

#include "COptPg.h"
#include "controls/CRsIcn.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"

#include <QHBoxLayout>

#include <algorithm>

#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTskPnlW = 150;
// Links store their string id here and their kLnks index under kIdxRole; group items store the
// group id under this same role.
constexpr int kStrIdRole = Qt::UserRole;
constexpr int kIdxRole = Qt::UserRole + 1;
}  // namespace

// The order is the link index that AddPg, FndEnt and the saved setting use, so reordering changes
// which page a saved index opens.
const std::array<COrvuPropertySheet::CLnk, COrvuPropertySheet::kLnkCnt> COrvuPropertySheet::kLnks{{
    {61456, "Preferred State/City/Zip", 199},
    {61461, "Hot Resumes", 196},
    {61458, "Setup Status/ Job Categories", 197},
    {61459, "Miscellaneous", 198},
    {61468, "Destination Setup", 329},
    {61467, "Document Setup", 278},
    {61500, "Add / Remove Destination Options", 323},
    {61470, "Format Option", 315},
}};

int COrvuPropertySheet::PgOfStrId(int strId)
{
    for (int i = 0; i < kLnkCnt; ++i)
        if (kLnks[static_cast<std::size_t>(i)].strId == strId) return i;
    // An unknown string id maps to the first link rather than to -1.
    return 0;
}

COrvuPropertySheet::COrvuPropertySheet(const QString& cptn, QWidget* prnt, int strtPg)
    : QDialog(prnt), m_nStrt(strtPg)
{
    setWindowTitle(cptn);
    setObjectName(QStringLiteral("OptionsSheet"));
    m_pTsk = new QTreeWidget(this);
    m_pTsk->setObjectName(QStringLiteral("TaskPanel"));
    m_pTsk->setProperty("ctrlId", int(kIdTskPnl));
    m_pTsk->setHeaderHidden(true);
    m_pTsk->setRootIsDecorated(false);
    m_pTsk->setFixedWidth(kTskPnlW);
    m_pTsk->setIconSize(QSize(16, 16));
    m_pStk = new QStackedWidget(this);

    const std::array<std::pair<int, const char*>, 4> btns{
        {{kIdOk, "OK"}, {kIdCncl, "Cancel"}, {kIdApply, "&Apply"}, {kIdHlp, "&Help"}}};
    auto* col = new QVBoxLayout;
    for (std::size_t i = 0; i < btns.size(); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(btns[i].second), this);
        b->setProperty("ctrlId", btns[i].first);
        b->setAutoDefault(false);
        col->addWidget(b);
        m_Btns[i] = b;
        const int id = btns[i].first;
        connect(b, &QPushButton::clicked, this, [this, id] {
            // OK and Cancel go through accept and reject so that the pages' apply and cancel steps
            // run; Apply and Help reach OnCommand.
            if (id == kIdOk) accept();
            else if (id == kIdCncl) reject();
            else OnCommand(id);
        });
    }
    m_Btns[0]->setDefault(true);
    col->addStretch(1);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    lay->addWidget(m_pTsk);
    lay->addWidget(m_pStk, 1);
    lay->addLayout(col);

    // A group opens and closes with a click on its caption.
    connect(m_pTsk, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* it) {
        // Only group items have no parent, so a click on a link does nothing here;
        // currentItemChanged handles it.
        if (it && !it->parent()) it->setExpanded(!it->isExpanded());
    });
    // A link is chosen with the mouse or the arrow keys.
    connect(m_pTsk, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (it && it->parent()) ClkLnk(it->data(0, kStrIdRole).toInt());
    });
}

// A second call after done finds nothing to release, because done cleared each foreign entry's
// widget.
COrvuPropertySheet::~COrvuPropertySheet() { GvBckFrgnPgs(); }

QPushButton* COrvuPropertySheet::Btn(int id) const
{
    for (QPushButton* b : m_Btns)
        if (b && b->property("ctrlId").toInt() == id) return b;
    return nullptr;
}

void COrvuPropertySheet::AddPg(QWidget* pg, int idx)
{
    // A null page, an index outside kLnks or an index already taken is ignored, so each link holds
    // at most one page.
    if (!pg || idx < 0 || idx >= kLnkCnt || FndEnt(idx) >= 0) return;
    auto* own = qobject_cast<COptPg*>(pg);
    // Only COptPg pages learn the sheet and take part in Mk, leaving, apply and cancel; other
    // widgets are shown as they are.
    if (own) own->StSht(this);
    m_pStk->addWidget(pg);
    m_Pgs.push_back({pg, own, idx});
}

int COrvuPropertySheet::FndEnt(int idx) const
{
    for (std::size_t e = 0; e < m_Pgs.size(); ++e)
        if (m_Pgs[e].idx == idx) return static_cast<int>(e);
    return -1;
}

QWidget* COrvuPropertySheet::GtPgByIdx(int idx) const
{
    const int e = FndEnt(idx);
    return e < 0 ? nullptr : m_Pgs[static_cast<std::size_t>(e)].w.data();
}

// m_nCur indexes m_Pgs, not kLnks; this translates it to the link index.
int COrvuPropertySheet::GtActvIdx() const { return m_nCur < 0 ? -1 : m_Pgs[static_cast<std::size_t>(m_nCur)].idx; }

QWidget* COrvuPropertySheet::GtActvPg() const
{
    return m_nCur < 0 ? nullptr : m_Pgs[static_cast<std::size_t>(m_nCur)].w.data();
}

void COrvuPropertySheet::showEvent(QShowEvent* e)
{
    Init();
    QDialog::showEvent(e);
}

void COrvuPropertySheet::Init()
{
    if (m_bInit) return;
    m_bInit = true;
    OnInitDialog();
}

void COrvuPropertySheet::OnInitDialog()
{
    BldTskPnl();
    // The links are built first because activating a page selects its link in the tree.
    m_nRmbrd = GtSttngsInt(QString::fromLatin1(kCurPgSctn), QString::fromLatin1(kCurPgKey), 0);
    // A remembered page the sheet does not hold leaves the start page shown.
    if (!StActvPg(m_nRmbrd) && m_nStrt >= 0 && m_nStrt < GtPgCnt()) ActvtEnt(static_cast<std::size_t>(m_nStrt), false);
    if (QPushButton* h = Btn(kIdHlp)) {
        h->setText(QStringLiteral("&Help"));
        h->show();
    }
    UpdHlpBtn();
    m_pTsk->setFocus();
}

void COrvuPropertySheet::UpdHlpBtn()
{
    if (QPushButton* h = Btn(kIdHlp)) h->setEnabled(!GtHlpPth().isEmpty());
}

void COrvuPropertySheet::BldTskPnl()
{
    m_pTsk->clear();
    const std::array<std::pair<int, const char*>, 2> grps{{{kGrpPrf, "Preferences"}, {kGrpOpt, "Options"}}};
    for (std::size_t g = 0; g < grps.size(); ++g) {
        // Filter 0 keeps only Preferences and 1 only Options; any other value shows both groups.
        if ((m_nGrpFltr == 0 && g != 0) || (m_nGrpFltr == 1 && g != 1)) continue;
        QTreeWidgetItem* grp = nullptr;
        const int frst = g == 0 ? 0 : kFrstOptLnk;
        for (int i = frst; i < frst + kFrstOptLnk; ++i) {
            // Mode 0 offers only the status and job-category page.
            if (m_nMd == 0 && (i == 0 || i == 1 || i == 3)) continue;
            if (FndEnt(i) < 0) continue;
            // A group item is created only when it has a registered link, so empty groups never
            // appear.
            if (!grp) {
                grp = new QTreeWidgetItem(m_pTsk, {QString::fromLatin1(grps[g].second)});
                grp->setData(0, kStrIdRole, grps[g].first);
                grp->setFlags(Qt::ItemIsEnabled);
                QFont f = grp->font(0);
                f.setBold(true);
                grp->setFont(0, f);
            }
            const CLnk& l = kLnks[static_cast<std::size_t>(i)];
            auto* it = new QTreeWidgetItem(grp, {QString::fromLatin1(l.cptn)});
            it->setData(0, kStrIdRole, l.strId);
            it->setData(0, kIdxRole, i);
            it->setIcon(0, CRsIcn::Gt(l.icnId));
        }
    }
    // Wide enough for the longest link with its icon.
    int w = 0;
    const QFontMetrics fm(m_pTsk->font());
    // The width is measured over all of kLnks, shown or not, so it does not change with the mode
    // or with which pages are registered.
    for (const CLnk& l : kLnks) w = std::max(w, fm.horizontalAdvance(QString::fromLatin1(l.cptn)));
    w += m_pTsk->indentation() + m_pTsk->iconSize().width() + 2 * m_pTsk->frameWidth() + 16;
    m_pTsk->setFixedWidth(std::max(kTskPnlW, w));
}

bool COrvuPropertySheet::StActvPg(int idx)
{
    // With the global flag set, the destination setup page is chosen whatever index was asked for.
    if (GlblSt::OptsFrmDstFlg.load() != 0) idx = kDstStpPg;
    const int e = FndEnt(idx);
    return e >= 0 && ActvtEnt(static_cast<std::size_t>(e), true);
}

void COrvuPropertySheet::ClkLnk(int strId)
{
    const int idx = PgOfStrId(strId);
    // Remembered before activation, so a refused switch still saves the clicked link.
    m_nRmbrd = idx;
    const int e = FndEnt(idx);
    if (e >= 0) ActvtEnt(static_cast<std::size_t>(e), true);
}

bool COrvuPropertySheet::ActvtEnt(std::size_t e, bool chk)
{
    if (e >= m_Pgs.size()) return false;
    // Activating the current entry reports success without calling OnKillActive or OnSetActive.
    if (m_nCur == static_cast<int>(e)) return true;
    if (chk && m_nCur >= 0) {
        COptPg* cur = m_Pgs[static_cast<std::size_t>(m_nCur)].pg;
        // A page that was never made is left without being asked.
        if (cur && cur->IsMd() && !cur->OnKillActive()) {
            // The tree has already moved to the clicked link, so it is set back to the page that
            // stays.
            SelLnk(GtActvIdx());
            return false;
        }
    }
    CEnt& ent = m_Pgs[e];
    // A page widget destroyed elsewhere leaves w null, and its entry cannot be shown.
    if (!ent.w) return false;
    if (ent.pg) ent.pg->Mk();
    m_pStk->setCurrentWidget(ent.w);
    m_nCur = static_cast<int>(e);
    if (ent.pg) ent.pg->OnSetActive();
    UpdTtl();
    UpdHlpBtn();
    SelLnk(ent.idx);
    return true;
}

void COrvuPropertySheet::SelLnk(int idx)
{
    for (int g = 0; g < m_pTsk->topLevelItemCount(); ++g) {
        QTreeWidgetItem* grp = m_pTsk->topLevelItem(g);
        for (int i = 0; i < grp->childCount(); ++i) {
            QTreeWidgetItem* it = grp->child(i);
            if (it->data(0, kIdxRole).toInt() != idx) continue;
            // Only the user's choice of a link is remembered.
            const QSignalBlocker blk(m_pTsk);
            grp->setExpanded(true);
            m_pTsk->setCurrentItem(it);
            m_pTsk->viewport()->update();
            return;
        }
    }
}

void COrvuPropertySheet::UpdTtl()
{
    const QWidget* w = GtActvPg();
    if (!w) return;
    const auto* pg = qobject_cast<const COptPg*>(w);
    setWindowTitle(QString::fromLatin1(kTtlPfx) + (pg ? pg->GtTtl() : w->windowTitle()));
}

void COrvuPropertySheet::accept()
{
    if (m_nCur >= 0) {
        COptPg* cur = m_Pgs[static_cast<std::size_t>(m_nCur)].pg;
        if (cur && cur->IsMd() && !cur->OnKillActive()) return;
    }
    // Pages apply in registration order; the first refusal shows that page and stops, and the
    // pages before it have already applied.
    for (std::size_t e = 0; e < m_Pgs.size(); ++e) {
        COptPg* pg = m_Pgs[e].pg;
        if (!pg || !pg->IsMd()) continue;
        if (!pg->OnApply()) {
            // chk is false, so the current page is not asked again whether it may be left.
            ActvtEnt(e, false);
            return;
        }
    }
    QDialog::accept();
}

void COrvuPropertySheet::reject()
{
    for (const CEnt& ent : m_Pgs)
        if (ent.pg && ent.pg->IsMd()) ent.pg->OnCancel();
    QDialog::reject();
}

void COrvuPropertySheet::done(int r)
{
    // The remembered link index is saved on every close, whether OK or Cancel.
    StSttngsInt(QString::fromLatin1(kCurPgSctn), QString::fromLatin1(kCurPgKey), m_nRmbrd);
    QDialog::done(r);
    GvBckFrgnPgs();
}

void COrvuPropertySheet::GvBckFrgnPgs()
{
    for (CEnt& ent : m_Pgs) {
        // COptPg pages stay with the stack and go with the sheet; only other widgets are detached,
        // and w is cleared so that a later call skips them.
        if (ent.pg || !ent.w) continue;
        ent.w->hide();
        m_pStk->removeWidget(ent.w);
        ent.w->setParent(nullptr);
        ent.w = nullptr;
    }
}
