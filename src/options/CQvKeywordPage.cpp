/*
 * Nests a tabbed sheet inside one options page and passes the outer sheet's events on to the tabs.
 * CQvPropertySheet makes a tab's page the first time that tab shows, but only after
 * CQvKeywordPage::OnInitDialog has set the owner. CQvKeywordPage forwards activation, leaving and
 * Apply only to tabs already made, and opens help for the tab in front.
 */
#include "CQvKeywordPage.h"

#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/SttngsAcc.h"
#include "res/DlgIds.h"

CQvPropertySheet::CQvPropertySheet(QWidget* prnt) : QTabWidget(prnt)
{
    setObjectName(QStringLiteral("CQvPropertySheet"));
    setFocusPolicy(Qt::TabFocus);
    // Every tab switch makes and activates the tab now in front.
    connect(this, &QTabWidget::currentChanged, this, [this] { ShActvPg(); });
}

CQvPropertySheet::~CQvPropertySheet() = default;

COptPg* CQvPropertySheet::GtPg(int idx) const { return qobject_cast<COptPg*>(widget(idx)); }

void CQvPropertySheet::ShActvPg()
{
    COptPg* pg = GtActvPg();
    // Before OnInitDialog sets the owner, or while the owner is unmade, switching tabs only
    // switches them.
    if (!pg || !m_pOwnr || !m_pOwnr->IsMd()) return;
    // A tab speaks through the sheet that shows its host.
    if (!pg->Sht()) pg->StSht(m_pOwnr->Sht());
    // The page is made before it is activated.
    pg->Mk();
    pg->OnSetActive();
}

CQvKeywordPage::CQvKeywordPage(QWidget* prnt)
    : COptPg(DlgIds::IDD_ADVKWDS, QStringLiteral("Advanced Keywords"), prnt), m_pNstd(new CQvPropertySheet(this))
{
    // The size comes from template units through Du(); the nested sheet covers the whole page.
    setFixedSize(Du().Sz(kW, kH));
    m_pNstd->setGeometry(rect());
}

CQvKeywordPage::~CQvKeywordPage() = default;

QString CQvKeywordPage::HlpTpc(int idx)
{
    switch (idx) {
    case 0: return GtHlpKwdStp();
    case 1: return GtHlpJbStp();
    case 2: return GtHlpAltKwdStp();
    default: return {};
    }
}

void CQvKeywordPage::AddPg(COptPg* pg)
{
    if (!pg) return;
    m_pNstd->addTab(pg, pg->GtTtl());
}

void CQvKeywordPage::OnInitDialog()
{
    m_pNstd->setGeometry(rect());
    m_pNstd->StOwnr(this);
    // The tab that was current before the owner was set is made here.
    m_pNstd->ShActvPg();
    m_pNstd->setFocus();
}

int CQvKeywordPage::OnHlp()
{
    // 0 is returned while the page itself is unmade.
    if (!IsMd()) return 0;
    CUtls* u = GtUtls();
    return u->ShHlp(u->GtExeDir(), GtMnHlpFl(), HlpTpc(m_pNstd->GtActvIdx()));
}

void CQvKeywordPage::OnCmd(int id)
{
    if (id == kIdHlp) OnHlp();
}

void CQvKeywordPage::OnSetActive()
{
    COptPg* pg = m_pNstd->GtActvPg();
    // Only a made, visible tab hears of activation.
    if (!pg || !pg->IsMd() || !pg->isVisible()) return;
    m_pNstd->setFocus();
    pg->OnSetActive();
}

bool CQvKeywordPage::OnKillActive()
{
    COptPg* pg = m_pNstd->GtActvPg();
    // With no tab, or an unmade one, the page may be left.
    return !pg || !pg->IsMd() || pg->OnKillActive();
}

bool CQvKeywordPage::OnApply()
{
    for (int i = 0; i < m_pNstd->GtPgCnt(); ++i) {
        COptPg* pg = m_pNstd->GtPg(i);
        // Tabs never shown were never made, so they are skipped.
        if (!pg || !pg->IsMd()) continue;
        if (!pg->OnApply()) {
            // The refusing tab comes to the front; later tabs are not applied.
            m_pNstd->setCurrentIndex(i);
            return false;
        }
    }
    // The modified mark is cleared only after every made tab applied.
    StMdfd(false);
    return true;
}
