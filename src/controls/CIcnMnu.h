#pragma once
// A popup menu that draws its own items: converted from a menu of ordinary items, each item
// keeps a record of its text, command id and image, and is painted in the menu colours with an
// etched separator, a bold default item, an embossed disabled text, a check mark for checked
// items, a right-aligned part after a tab and an arrow on submenu entries.
#include "CCmdUI.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QProxyStyle>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QMenu;
class CIcnMnu;

struct CIcnMnuRec {
    static constexpr int kSbMnDp = -2;   // submenu entry below the first level
    static constexpr int kSprtr = -3;
    static constexpr int kSbMnTp = -4;   // submenu entry of the converted menu itself
    static constexpr int kMxTxt = 127;
    int img = -1;
    int id = 0;
    QString text;
};

// Measures and draws the items of the menus a CIcnMnu converted.
class CIcnMnuStl : public QProxyStyle {
    Q_OBJECT
public:
    explicit CIcnMnuStl(const CIcnMnu& owner);
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& sz, const QWidget* w) const override;

private:
    const CIcnMnu& m_ownr;
};

class CIcnMnu {
public:
    static constexpr int kImgW = 20;
    static constexpr int kImgH = 20;

    CIcnMnu();
    ~CIcnMnu();
    CIcnMnu(const CIcnMnu&) = delete;
    CIcnMnu& operator=(const CIcnMnu&) = delete;

    // The popup menu the object owns.
    QMenu* Mnu() const { return m_pMnu.get(); }
    void CnvrtToOwnrDrw(QMenu* menu);
    CIcnMnuRec* AdItmRec(const QString& text, int id);
    // The image of a command; -1 while no image is registered for it.
    int GtImgIdx(int cmdId) const;
    const CIcnMnuRec* RecOf(const QAction* act) const;
    int RecCnt() const { return int(m_recs.size()); }
    void StCstmFnt(const QFont& f);
    QFont MnuFnt(bool bold) const;

    static void UpdItmsCmdUI(QMenu* menu, QObject* target) { ::UpdItmsCmdUI(menu, target); }
    // Shows the menu at the global position and sends the chosen command to the owner as
    // WM_COMMAND; the command id, 0 when none was chosen.
    int TrckPpMnu(const QPoint& pos, QObject* owner);

private:
    void Cnvrt(QMenu* menu, int depth);

    std::unique_ptr<QMenu> m_pMnu;
    std::unique_ptr<CIcnMnuStl> m_pStl;
    std::vector<std::unique_ptr<CIcnMnuRec>> m_recs;
    QHash<const QAction*, CIcnMnuRec*> m_byAct;
    QList<std::pair<int, int>> m_prs;  // {image index, command id}
    QList<QPointer<QMenu>> m_cnvrtd;   // menus drawn by the style, released with it
    std::optional<QFont> m_cstmFnt;
};
