/*
 * Wraps a menu QAction in CCmdUI so a target can enable, check or rename it, and builds menus from
 * CMnItm tables. It also walks menus recursively, asking the target through ICmdUITrgt about each
 * item that has a command id. Submenus are descended into; separators and id-less items are
 * skipped.
 */
#include "CCmdUI.h"

#include <QAction>
#include <QMenu>

int CCmdUI::Id() const { return GtCmdId(m_pAct); }
void CCmdUI::Enable(bool on) { m_pAct->setEnabled(on); }

void CCmdUI::SetCheck(int state)
{
    // Qt ignores setChecked on a non-checkable action, so the action is made checkable first.
    m_pAct->setCheckable(true);
    m_pAct->setChecked(state != 0);
}

void CCmdUI::SetText(const QString& text) { m_pAct->setText(text); }

int GtCmdId(const QAction* act)
{
    // An action without the property also reads as 0.
    return act && !act->isSeparator() ? act->property("cmdId").toInt() : 0;
}

QAction* AdCmdItm(QMenu* menu, const QString& text, int id)
{
    QAction* a = menu->addAction(text);
    a->setProperty("cmdId", id);
    return a;
}

void AdMnItms(QMenu* menu, std::span<const CMnItm> items)
{
    // cur is the menu receiving items; -1 always opens its pop-up on the top menu, so pop-ups do
    // not nest.
    QMenu* cur = menu;
    for (const CMnItm& it : items) {
        if (it.id == -1)
            cur = menu->addMenu(QString::fromLatin1(it.txt));
        else if (it.id == -2)
            cur = menu;
        else if (it.id == 0)
            cur->addSeparator();
        else
            AdCmdItm(cur, QString::fromLatin1(it.txt), it.id);
    }
}

namespace {

void updItm(QAction* a, ICmdUITrgt* trgt, bool dsblUnhndld)
{
    CCmdUI ui(a);
    // A target that does not implement ICmdUITrgt counts as handling nothing.
    const bool hndld = trgt && trgt->OnUpdCmdUI(ui);
    if (!hndld) ui.Enable(!dsblUnhndld);
}

}  // namespace

void UpdItmsCmdUI(QMenu* menu, QObject* target)
{
    if (!menu) return;
    auto* trgt = dynamic_cast<ICmdUITrgt*>(target);
    const QList<QAction*> acts = menu->actions();
    for (auto it = acts.rbegin(); it != acts.rend(); ++it) {
        if (QMenu* sub = (*it)->menu())
            UpdItmsCmdUI(sub, target);
        else if (GtCmdId(*it) != 0)
            updItm(*it, trgt, true);
    }
}

void UpdMnuCmdUI(QObject* target, QMenu* menu)
{
    if (!menu) return;
    auto* trgt = dynamic_cast<ICmdUITrgt*>(target);
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu())
            UpdMnuCmdUI(target, sub);
        else if (GtCmdId(a) != 0)
            updItm(a, trgt, false);
    }
}
