/*
 * Edits the hot words as a check list: each word with its on/off flag from the feature manager,
 * Add and Remove buttons, and a Select All box that mirrors whether every row is checked. Add and
 * Remove set the global hot-word changed flag at once; OK builds a new map from the rows, sets it
 * on the feature manager and saves it, and also sets the flag when a word that was on is now off.
 */
#include "CBlackListPage.h"

#include "OptRes.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "core/GlblSt.h"
#include "res/DlgIds.h"
#include "stores/CFtrMgr.h"
#include "stores/StrObjs.h"

#include <QCheckBox>
#include <QPushButton>

CBlackListPage::CBlackListPage(QWidget* prnt) : COptPg(DlgIds::IDD_HTRSMS, QStringLiteral("Hot Resumes"), prnt) {}

CBlackListPage::~CBlackListPage() = default;

void CBlackListPage::OnInitDialog()
{
    AdLbl(0, QStringLiteral("Resume(s) containing hot words will be marked with "), 8, 14, 190, 10);
    AdCtl<QLabel>(0, 200, 13, 12, 10)->setPixmap(OptBmp(kBmpHt));
    AdLbl(kIdIcnLbl, QStringLiteral("icon"), 214, 14, 20, 10);
    m_pSelAll = AdCtl<QCheckBox>(kIdSelAll, 8, 30, 10, 10);
    m_pSelAllLbl = AdLbl(kIdSelAllLbl, QStringLiteral("Select All"), 20, 31, 60, 9, true);
    m_pLst = AdLst(kIdLst, QStringLiteral("Hot words"), 8, 42, 200, 164, true);
    m_pAdd = AdCtl<QPushButton>(kIdAdd, 216, 42, 56, 14);
    m_pAdd->setText(QStringLiteral("Add"));
    m_pRmv = AdCtl<QPushButton>(kIdRmv, 216, 60, 56, 14);
    m_pRmv->setText(QStringLiteral("Remove"));

    FllLst();
    UpdBtns();
    UpdSelAll();

    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pRmv, &QPushButton::clicked, this, [this] { OnRmv(); });
    connect(m_pSelAll, &QCheckBox::clicked, this, [this] { OnSelAll(); });
    connect(m_pLst, &QTreeWidget::itemChanged, this, [this] { UpdSelAll(); });
}

void CBlackListPage::FllLst()
{
    CFtrMgr* ftr = GtFtrMgrPtr();
    ftr->LdHtWrds();
    // Blocked so filling rows fires no itemChanged per row; the constructor calls UpdSelAll once
    // afterwards.
    const QSignalBlocker blk(m_pLst);
    const QMap<QString, int> wrds = ftr->GtHtWrdMp();
    for (auto it = wrds.cbegin(); it != wrds.cend(); ++it) {
        // Keys are trimmed and blank ones skipped.
        const QString w = it.key().trimmed();
        if (!w.isEmpty()) AdChkRw(*m_pLst, w, it.value() == 1);
    }
}

void CBlackListPage::OnSetActive()
{
    UpdBtns();
}

void CBlackListPage::UpdBtns()
{
    // With no rows Remove is disabled and Select All with its label hidden.
    const bool any = m_pLst->topLevelItemCount() > 0;
    m_pRmv->setEnabled(any);
    m_pSelAll->setVisible(any);
    m_pSelAllLbl->setVisible(any);
}

void CBlackListPage::UpdSelAll() { m_pSelAll->setChecked(AllChkd(*m_pLst)); }

void CBlackListPage::OnSelAll()
{
    // Blocked because each row's itemChanged would run UpdSelAll and reset the box before every
    // row is set; the viewport is then redrawn once.
    const QSignalBlocker blk(m_pLst);
    StAllChkd(*m_pLst, m_pSelAll->isChecked());
    m_pLst->viewport()->update();
}

// A click on the Select All label acts like a click on its box; other labels do nothing.
void CBlackListPage::OnLblClk(int id)
{
    if (id != kIdSelAllLbl) return;
    m_pSelAll->toggle();
    OnSelAll();
}

void CBlackListPage::OnAdd()
{
    QString nme;
    // A cancelled dialog changes nothing; a new word starts checked.
    if (!RunNmDlg(QStringLiteral("Enter the Keyword"), QStringLiteral("Keyword"), OptNmFl::NmFlg, *m_pLst, nme)) return;
    {
        const QSignalBlocker blk(m_pLst);
        AdChkRw(*m_pLst, nme, true);
    }
    GlblSt::HtWrdChgdFlg = 1;
    UpdBtns();
    UpdSelAll();
}

void CBlackListPage::OnRmv()
{
    const QList<int> rws = SelRws(*m_pLst);
    if (rws.isEmpty()) return;
    DelRws(*m_pLst, rws);
    GlblSt::HtWrdChgdFlg = 1;
    UpdBtns();
    UpdSelAll();
}

bool CBlackListPage::OnApply()
{
    CFtrMgr* ftr = GtFtrMgrPtr();
    const QMap<QString, int> old = ftr->GtHtWrdMp();
    QMap<QString, int> wrds;
    for (int i = 0; i < m_pLst->topLevelItemCount(); ++i) {
        // Row texts become the keys, so two rows with one text keep the later row's flag.
        const QString w = m_pLst->CllTxt(i, 0);
        const int flg = IsChkd(*m_pLst, i) ? 1 : 0;
        wrds.insert(w, flg);
        // A word switched off may have marked rows of the current set.
        if (flg == 0 && old.value(w, 0) == 1) GlblSt::HtWrdChgdFlg = 1;
    }
    ftr->StHtWrdMp(wrds);
    // When saving fails the page shows an error naming the file and answers false; the new map is
    // already set on the feature manager.
    if (ftr->SvHtWrds() != 1) {
        MsgBx(QMessageBox::Critical, OptSvFldMsg(QStringLiteral("srchblacklist.ctg")));
        return false;
    }
    return true;
}
