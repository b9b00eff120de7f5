/*
 * Fills the shared list with the sets kept in the store and deletes the selected ones when the
 * first button is pressed. The template gives a 332 x 148 unit dialog whose list takes several
 * rows, at y 22 and 317 x 102 units, with buttons at x 218 and 273.
 */
#include "CSrchResMntDlg.h"

#include "controls/CEdtLstCtrl.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "res/DlgIds.h"
#include "stores/CGrddbFctry.h"
#include "stores/CTlStrAcc.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

CSrchResMntDlg::CSrchResMntDlg(CTlStrAcc& st, const CGrddbFctry& fct, QWidget* mn)
    : CSvdRsLstDlg(st, mn,
                   {332, 148,
                    QStringLiteral("Select the File Names you would like to delete and click on the \"Delete\" button."), 22,
                    317, 102, QStringLiteral("&Delete"), QStringLiteral("&Close"), 218, 273, 129, true}),
      m_Fct(fct),
      m_pMn(mn)
{
    setWindowTitle(QString::fromLatin1(kTtl));
    connect(m_pOk, &QPushButton::clicked, this, &CSrchResMntDlg::OnOK);
}

bool CSrchResMntDlg::OnInitDialog() { return FllLst(); }

int CSrchResMntDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CSrchResMntDlg::OnOK()
{
    const CWtCrsr wc;
    QList<int> sel;
    for (QTreeWidgetItem* it : m_pLst->selectedItems()) sel << m_pLst->indexOfTopLevelItem(it);
    if (sel.isEmpty()) {
        MsgBx(QMessageBox::Critical, QStringLiteral("Please select the item(s) to be deleted."));
        return;
    }
    // Rows are visited from the highest index down, so removing one does not shift those still to
    // come. With rows 1 and 3 selected, row 3 goes first; going the other way, row 3 would already
    // have become row 2.
    std::sort(sel.begin(), sel.end());
    bool asked = false;
    for (auto i = sel.crbegin(); i != sel.crend(); ++i) {
        const QString nme = m_pLst->topLevelItem(*i)->text(kClNme);
        int cd = 0;
        // A set that this run has loaded ends the whole pass; sets deleted before it stay deleted.
        if (m_Fct.GtStrIdxByFlNme(nme, cd, 0) != -1) {
            MsgBx(QMessageBox::Critical, QStringLiteral("The file is currently open. Cannot be deleted."));
            break;
        }
        // The question comes once, before the first deletion; any answer but yes ends the pass
        // with nothing deleted.
        if (!asked) {
            asked = true;
            if (GtUtls()->ShYsNoDlg(m_pMn, QStringLiteral("Are you sure you want to delete the selected saved result(s)?"),
                                    QString::fromLatin1(kCptn), DlgIds::IDI_YESNO, 0) != 1)
                break;
        }
        // A failed deletion is only logged, and its row stays in the list.
        if (m_St.DelSvdSrchRes(nme) != 1) {
            WrtLg(QStringLiteral(" -- CSrchResMntDlg -- Could not delete the saved result %1 -- ").arg(nme));
            continue;
        }
        delete m_pLst->takeTopLevelItem(*i);
        // Renumbers the remaining rows from 1 after each removal.
        for (int k = 0; k < m_pLst->topLevelItemCount(); ++k) m_pLst->topLevelItem(k)->setText(kClNo, QString::number(k + 1));
    }
    // An emptied list leaves Delete with nothing to act on.
    if (m_pLst->topLevelItemCount() == 0) m_pOk->setEnabled(false);
}
