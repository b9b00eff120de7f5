#include "CTrayMnu.h"

#include "TlRes.h"
#include "controls/CBmpStc.h"
#include "controls/CCmdUI.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QMenu>

namespace {

struct CItm {
    int id;  // 0 separator, -1 opens a pop-up, -2 closes it
    const char* txt;
};

constexpr CItm kItms[] = {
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
    QMenu* cur = m_pMnu.get();
    for (const CItm& it : kItms) {
        if (it.id == -1)
            cur = m_pMnu->addMenu(QString::fromLatin1(it.txt));
        else if (it.id == -2)
            cur = m_pMnu.get();
        else if (it.id == 0)
            cur->addSeparator();
        else
            AdCmdItm(cur, QString::fromLatin1(it.txt), it.id);
    }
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
