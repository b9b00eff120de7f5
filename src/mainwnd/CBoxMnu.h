#pragma once
// The pop-up menu of a grab box: created empty, items appended by command id, text and image;
// the chosen item's id goes back to the owner as WM_COMMAND.
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <memory>

class QMenu;
class QObject;

class CBoxMnu {
public:
    explicit CBoxMnu(QObject* owner);
    ~CBoxMnu();
    CBoxMnu(const CBoxMnu&) = delete;
    CBoxMnu& operator=(const CBoxMnu&) = delete;

    void AdItm(int id, const QString& text, const QPixmap& img = {});
    void RmvAll();
    int ItmCnt() const;
    // The item ids and texts in menu order.
    QList<std::pair<int, QString>> Itms() const;
    // Shows the menu at the global position; the chosen id (sent to the owner), 0 for none.
    int Trck(const QPoint& pos);
    QMenu* Mnu() const { return m_pMnu.get(); }

private:
    std::unique_ptr<QMenu> m_pMnu;
    QPointer<QObject> m_pOwnr;
};
