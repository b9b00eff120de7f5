/*
 * Builds the options sheet's pages, picks which of them to add by the mode, and answers the help
 * button with the active page's help topic. The constructor makes seven pages with the sheet as
 * their parent and four keyword pages held by unique_ptr, then calls AddPgs. AddPgs reads the
 * mode, so the mode must be set first. OnCommand and GtHlpPth both go through HlpTpc with the
 * active page index. OnInitDialog hides Apply, fits the sheet to its pages and centres it on its
 * screen.
 */
#include "CSlyOptionsSheet.h"

#include "CAddHideDestinationOptions.h"
#include "CBlackListPage.h"
#include "CCategoryPageEx.h"
#include "CDestinationSetup.h"
#include "CDocumentSetup.h"
#include "CKeywordPage.h"
#include "CKeywordPageEx.h"
#include "CPreffCityState.h"
#include "CQvKeywordPage.h"
#include "CQvMiscSettingsPage.h"
#include "CSetupJobsranks.h"
#include "controls/CFrmPnt.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/PrgFls.h"
#include "core/SttngsAcc.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

CSlyOptionsSheet::CSlyOptionsSheet(int md, const QString& cptn, QWidget* prnt, int strtPg)
    : COrvuPropertySheet(cptn, prnt, strtPg)
{
    // Set before AddPgs, which reads it back through GtMd to choose the pages.
    StMd(md);
    m_pPref = new CPreffCityState(this);
    m_pHt = new CBlackListPage(this);
    m_pJb = new CSetupJobsranks(this);
    m_pMisc = new CQvMiscSettingsPage(this);
    m_pDst = new CDestinationSetup(this);
    m_pDoc = new CDocumentSetup(this);
    m_pAdHd = new CAddHideDestinationOptions(this);
    // These four have no parent and are never added, so the unique_ptr members alone destroy them
    // with the sheet.
    m_pAdvKwd = std::make_unique<CQvKeywordPage>();
    m_pKwdStp = std::make_unique<CKeywordPage>();
    m_pJbCtg = std::make_unique<CCategoryPageEx>();
    m_pAltKwd = std::make_unique<CKeywordPageEx>();
    AddPgs();
}

CSlyOptionsSheet::~CSlyOptionsSheet() = default;

void CSlyOptionsSheet::AddPgs()
{
    // Mode 0 adds the job page alone, still under page number 2.
    if (GtMd() == 0) {
        StGrpFltr(0);
        // Pages made with the sheet as parent but never added would otherwise appear on it as
        // plain child widgets when it is shown, so they are hidden.
        AddPg(m_pJb, 2);
        // The pages this mode does not show go with the sheet all the same.
        for (QWidget* w : {static_cast<QWidget*>(m_pPref), static_cast<QWidget*>(m_pHt), static_cast<QWidget*>(m_pMisc),
                           static_cast<QWidget*>(m_pDst), static_cast<QWidget*>(m_pDoc), static_cast<QWidget*>(m_pAdHd)})
            w->hide();
        return;
    }
    StGrpFltr(2);
    AddPg(m_pPref, 0);
    AddPg(m_pHt, 1);
    AddPg(m_pJb, 2);
    AddPg(m_pMisc, 3);
    AddPg(m_pDst, kDstStpPg);
    AddPg(m_pDoc, 5);
    AddPg(m_pAdHd, 6);
}

QString CSlyOptionsSheet::HlpTpc(int idx)
{
    switch (idx) {
    case 0: return GtHlpPrfCtyStStp();
    case 1: return GtHlpHtRsmsStp();
    case 2: return GtHlpJbRnksStp();
    case 3: return GtHlpMislStp();
    case 4: return GtHlpDstStp();
    case 5: return GtHlpDocStp();
    case 6: return GtHlpAddHdDst();
    // The format page, number 7, is not added here; a caller adds it, and its topic is still found
    // here.
    case kFrmtPg: return GtHlpFrmtStp();
    // An index with no page of its own gives an empty topic.
    default: return {};
    }
}

void CSlyOptionsSheet::OnInitDialog()
{
    COrvuPropertySheet::OnInitDialog();
    if (QPushButton* a = Btn(kIdApply)) a->hide();
    adjustSize();
    // Before the sheet is on a screen, screen() may be null, so the primary screen is used
    // instead.
    const QScreen* scr = screen() ? screen() : QApplication::primaryScreen();
    // Moves the sheet by the gap between the centres; with an available area centred at (960,540)
    // and a sheet centred at (200,150), the sheet goes to (760,390).
    if (scr) move(scr->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
}

void CSlyOptionsSheet::OnCommand(int id)
{
    // Help is the only command handled here.
    if (id != kIdHlp) return;
    CUtls* u = GtUtls();
    u->ShHlp(u->GtExeDir(), GtMnHlpFl(), HlpTpc(GtActvIdx()));
}

QString CSlyOptionsSheet::GtHlpPth() const { return PrgFls::GtHlpPth(GtMnHlpFl(), HlpTpc(GtActvIdx())); }

void CSlyOptionsSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CFrmPnt::DrwPgFrm(p, *this);
}
