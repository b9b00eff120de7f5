/*
 * Builds the tray menu from a fixed item table and turns each chosen item into a WM_COMMAND sent
 * to the command target, with the item's command id as wParam. Upd finds the two Show/Hide items
 * by their command id and rewrites their caption and image from the visibility flags, then runs
 * the command update over the menu against the same target.
 */
#include "CTrayMnu.h"

#include "TlRes.h"
#include "controls/CBmpStc.h"
#include "controls/CCmdUI.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QMenu>

namespace {

// The order here is the menu's order; an entry with id 0 never reaches the target as a command.
constexpr CMnItm kItms[] = {
    {CTrayMnu::kOptns, "Options..."},
    {-1, "Sample"},
    {CTrayMnu::kSmplRtf, "Rich Text Resume"},
    {CTrayMnu::kSmplHtm, "HTML Resume"},
    {CTrayMnu::kSmplMr, "More Resumes..."},
    {-2, nullptr},
    {0, nullptr},
    {CTrayMnu::kShTlbr, "Show &Toolbar"},
    {CTrayMnu::kShGrd, "Show &Grid"},
    {0, nullptr},
    {CTrayMnu::kHlp, "&Help..."},
    {CTrayMnu::kDmo, "Talentra De&mo..."},
    {CTrayMnu::kLvUpd, "&Live Update..."},
    {0, nullptr},
    {CTrayMnu::kAbt, "&About Talentra..."},
    {CTrayMnu::kExt, "E&xit Talentra"},
};

// Searches only the menu's own actions, first match wins; when no action has the id it answers
// null, and Upd then leaves that item as it is.
QAction* itmOf(QMenu* m, int id)
{
    for (QAction* a : m->actions())
        if (GtCmdId(a) == id) return a;
    return nullptr;
}

}  // namespace

CTrayMnu::CTrayMnu(QObject* cmdTrgt) : m_pMnu(std::make_unique<QMenu>()), m_pTrgt(cmdTrgt)
{
    InitTlRes();
    m_pMnu->setObjectName(QStringLiteral("TrayMnu"));
    AdMnItms(m_pMnu.get(), kItms);
    // The menu is the connection's context, so the handler goes with the menu; m_pTrgt is a
    // QPointer, so a deleted target receives nothing.
    QObject::connect(m_pMnu.get(), &QMenu::triggered, m_pMnu.get(), [this](QAction* a) {
        const int id = GtCmdId(a);
        if (id != 0 && m_pTrgt) SendMsg(m_pTrgt, MsgIds::WM_COMMAND, WPARAM(id));
    });
}

CTrayMnu::~CTrayMnu() = default;

void CTrayMnu::Upd(bool tlVis, bool mnVis)
{
    QMenu* m = m_pMnu.get();
    if (QAction* a = itmOf(m, kShTlbr)) {
        a->setText(tlVis ? QStringLiteral("Hide &Toolbar") : QStringLiteral("Show &Toolbar"));
        a->setIcon(CBmpStc::RsBmp(tlVis ? kImgHdTlbr : kImgShTlbr));
    }
    if (QAction* a = itmOf(m, kShGrd)) {
        a->setText(mnVis ? QStringLiteral("Hide &Grid") : QStringLiteral("Show &Grid"));
        a->setIcon(CBmpStc::RsBmp(mnVis ? kImgHdGrd : kImgShGrd));
    }
    UpdMnuCmdUI(m_pTrgt, m);
}
