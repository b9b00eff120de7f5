/*
 * Wraps an owned QMenu whose actions carry command ids through AdCmdItm and GtCmdId. Trck runs the
 * menu modally and forwards the chosen id to the owner as WM_COMMAND.
 */
#include "CBoxMnu.h"

#include "controls/CCmdUI.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QMenu>

CBoxMnu::CBoxMnu(QObject* owner) : m_pMnu(std::make_unique<QMenu>()), m_pOwnr(owner)
{
    m_pMnu->setObjectName(QStringLiteral("BoxMnu"));
}

CBoxMnu::~CBoxMnu() = default;

void CBoxMnu::AdItm(int id, const QString& text, const QPixmap& img)
{
    QAction* a = AdCmdItm(m_pMnu.get(), text, id);
    if (!img.isNull()) a->setIcon(QIcon(img));
}

void CBoxMnu::RmvAll() { m_pMnu->clear(); }

int CBoxMnu::ItmCnt() const { return int(m_pMnu->actions().size()); }

QList<std::pair<int, QString>> CBoxMnu::Itms() const
{
    QList<std::pair<int, QString>> itms;
    for (const QAction* a : m_pMnu->actions()) itms.push_back({GtCmdId(a), a->text()});
    return itms;
}

int CBoxMnu::Trck(const QPoint& pos)
{
    const int id = GtCmdId(m_pMnu->exec(pos));
    // The owner is held in a QPointer, so a deleted owner receives nothing; an id of 0, meaning no
    // choice, sends nothing either.
    if (id != 0 && m_pOwnr) SendMsg(m_pOwnr, MsgIds::WM_COMMAND, WPARAM(id), 0);
    return id;
}
