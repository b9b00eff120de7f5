/*
 * Implements the self-drawn popup menu. CnvrtToOwnrDrw walks a menu and its submenus and sets the
 * owner's CIcnMnuStl on each one. It also gives every action a CIcnMnuRec, looked up by action.
 * The style then measures and paints menu items itself, taking its font from the owner. Converted
 * menus are kept as guarded pointers so the destructor can detach the style first. TrckPpMnu runs
 * the owned menu and forwards the chosen command to an owner object.
 */
#include "CIcnMnu.h"

#include "FltLkDrw.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

using S = FltLk::SysClr;

CIcnMnuStl::CIcnMnuStl(const CIcnMnu& owner) : m_ownr(owner) {}

QSize CIcnMnuStl::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& sz, const QWidget* w) const
{
    const auto* mo = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    if (ct != CT_MenuItem || !mo) return QProxyStyle::sizeFromContents(ct, opt, sz, w);
    // Separators are 10 x 6; items without text are 100 wide and kImgH - 2 high.
    if (mo->menuItemType == QStyleOptionMenuItem::Separator) return {10, 6};
    if (mo->text.isEmpty()) return {100, CIcnMnu::kImgH - 2};
    const QFontMetrics fm(m_ownr.MnuFnt(false));
    const QSize ext = fm.size(Qt::TextExpandTabs | Qt::TextSingleLine, mo->text);
    const int h = std::max(CIcnMnu::kImgH - 2, ext.height());
    // The width is the text, plus 17, plus an image square at least as wide as the row is high.
    // For text of 80 x 16 the height is max(18, 16) = 18 and the width is 80 + 17 + max(20, 18) =
    // 117.
    return {ext.width() + 17 + std::max(CIcnMnu::kImgW, h), h};
}

void CIcnMnuStl::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    const auto* mo = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    if (ce != CE_MenuItem || !mo) {
        QProxyStyle::drawControl(ce, opt, p, w);
        return;
    }
    const QPalette& pal = mo->palette;
    const QRect r = mo->rect;
    const bool sel = mo->state & State_Selected;
    const bool enbld = mo->state & State_Enabled;
    const QColor mnuClr = pal.color(QPalette::Active, QPalette::Window);
    p->save();
    if (mo->menuItemType == QStyleOptionMenuItem::Separator) {
        p->fillRect(r, mnuClr);
        p->fillRect(QRect(r.left() + 2, r.top() + 2, r.width() - 4, 1), FltLk::GtSysClr(pal, S::BtnShadow));
        p->fillRect(QRect(r.left() + 2, r.top() + 3, r.width() - 4, 1), FltLk::GtSysClr(pal, S::BtnHighlight));
        p->restore();
        return;
    }
    p->setFont(m_ownr.MnuFnt(mo->menuItemType == QStyleOptionMenuItem::DefaultItem));
    const int sq = r.height();
    const QRect img(r.left(), r.top(), sq, sq);
    // The image square is as wide as the row is high, and the text area starts one pixel past it.
    const QRect txtArea(r.left() + sq + 1, r.top(), r.width() - sq - 1, r.height());
    const bool chkd = mo->checkType != QStyleOptionMenuItem::NotCheckable && mo->checked;
    p->fillRect(r, mnuClr);
    // A checked item keeps the menu colour under its image square, so the check mark stands on the
    // plain background and only the text area shows the highlight.
    p->fillRect(chkd ? txtArea : r, sel ? pal.color(QPalette::Active, QPalette::Highlight) : mnuClr);
    if (chkd) {
        // Checked items show their mark in the image square (none was ever drawn before).
        QStyleOptionMenuItem ck = *mo;
        // A 13-pixel mark centred in the image square and raised 2 pixels. In an 18-pixel row it
        // sits at offset 2 across and 0 down.
        ck.rect = QRect(img.left() + (sq - 13) / 2, img.top() + (sq - 13) / 2 - 2, 13, 13);
        ck.state = (mo->state & State_Enabled) | State_On;
        QProxyStyle::drawPrimitive(PE_IndicatorMenuCheckMark, &ck, p, w);
    }
    // 15 pixels on the right are kept free for the submenu arrow.
    const QRect tr = txtArea.adjusted(2, 0, -15, 0);
    const int tab = int(mo->text.indexOf(QLatin1Char('\t')));
    auto drw = [&](const QRect& rc, const QColor& c) {
        p->setPen(c);
        if (tab >= 0) {
            // Text before the tab is left-aligned with its mnemonic; text after it is
            // right-aligned in the same rectangle.
            p->drawText(rc, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, mo->text.left(tab));
            p->drawText(rc, Qt::AlignRight | Qt::AlignVCenter, mo->text.mid(tab + 1));
        } else {
            p->drawText(rc, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextShowMnemonic, mo->text);
        }
    };
    // A submenu entry, at any level of a pop-up menu, carries its arrow in the right margin.
    const bool sub = mo->menuItemType == QStyleOptionMenuItem::SubMenu;
    auto arw = [&](const QRect& rc, const QColor& c) {
        const int h = 7;
        // The arrow is shifted by rc's offset from tr, so the embossed copy drawn one pixel
        // down-right gets a matching shifted arrow.
        const int x = r.right() - 11 + (rc.left() - tr.left());
        const int y = r.top() + (r.height() - h) / 2 + (rc.top() - tr.top());
        // A right-pointing triangle 7 pixels high, its tip 3 pixels right of x, with x 11 pixels
        // left of the item's right edge.
        const QPolygon tri({QPoint(x, y), QPoint(x + h / 2, y + h / 2), QPoint(x, y + h - 1)});
        p->setPen(c);
        p->setBrush(c);
        p->drawPolygon(tri);
    };
    auto drwAll = [&](const QRect& rc, const QColor& c) {
        drw(rc, c);
        if (sub) arw(rc, c);
    };
    if (!enbld) {
        if (sel) {
            // Disabled and selected: the text is drawn in the menu colour over the highlight.
            drwAll(tr, mnuClr);
        } else {
            // Disabled: a highlight-coloured copy one pixel down-right, under the disabled text
            // colour, gives the embossed look.
            drwAll(tr.translated(1, 1), FltLk::GtSysClr(pal, S::BtnHighlight));
            drwAll(tr, pal.color(QPalette::Disabled, QPalette::Text));
        }
    } else {
        drwAll(tr, pal.color(QPalette::Active, sel ? QPalette::HighlightedText : QPalette::WindowText));
    }
    p->restore();
}

CIcnMnu::CIcnMnu() : m_pMnu(std::make_unique<QMenu>()), m_pStl(std::make_unique<CIcnMnuStl>(*this)) {}

CIcnMnu::~CIcnMnu()
{
    // The menus must let go of the style before it goes.
    for (const QPointer<QMenu>& m : std::as_const(m_cnvrtd))
        if (m) m->setStyle(nullptr);
    // Members are destroyed in reverse order, which would free m_pStl before m_pMnu; resetting the
    // menu here keeps it from outliving its style.
    m_pMnu.reset();
}

void CIcnMnu::StCstmFnt(const QFont& f) { m_cstmFnt = f; }

QFont CIcnMnu::MnuFnt(bool bold) const
{
    // The custom font when one is set, else the application's font for QMenu.
    QFont f = m_cstmFnt.value_or(QApplication::font("QMenu"));
    if (bold) f.setWeight(QFont::Bold);
    return f;
}

CIcnMnuRec* CIcnMnu::AdItmRec(const QString& text, int id)
{
    auto rec = std::make_unique<CIcnMnuRec>();
    rec->text = text.left(CIcnMnuRec::kMxTxt);
    rec->id = id;
    // Negative ids, the marker kinds, keep the id itself as their image value; any other id looks
    // up its registered image.
    rec->img = id < 0 ? id : GtImgIdx(id);
    m_recs.push_back(std::move(rec));
    return m_recs.back().get();
}

int CIcnMnu::GtImgIdx(int cmdId) const
{
    for (const auto& [img, id] : m_prs)
        if (id == cmdId) return img;
    return -1;
}

const CIcnMnuRec* CIcnMnu::RecOf(const QAction* act) const { return m_byAct.value(act, nullptr); }

void CIcnMnu::CnvrtToOwnrDrw(QMenu* menu)
{
    if (!menu) return;
    Cnvrt(menu, 1);
}

void CIcnMnu::Cnvrt(QMenu* menu, int depth)
{
    // A menu already on this style is not added to m_cnvrtd again.
    if (menu->style() != m_pStl.get()) {
        menu->setStyle(m_pStl.get());
        m_cnvrtd << menu;
    }
    const QList<QAction*> acts = menu->actions();
    for (auto it = acts.rbegin(); it != acts.rend(); ++it) {
        QAction* a = *it;
        if (QMenu* sub = a->menu()) {
            // Submenus are converted before their entry gets a record. Depth 1 is the menu passed
            // to CnvrtToOwnrDrw, so its own submenu entries are marked kSbMnTp.
            Cnvrt(sub, depth + 1);
            if (!a->text().isEmpty() && !m_byAct.contains(a))
                m_byAct.insert(a, AdItmRec(a->text(), depth == 1 ? CIcnMnuRec::kSbMnTp : CIcnMnuRec::kSbMnDp));
            continue;
        }
        // Each action gets at most one record, so a second conversion adds none; submenu entries
        // without text get none.
        if (m_byAct.contains(a)) continue;
        if (a->isSeparator())
            m_byAct.insert(a, AdItmRec(QStringLiteral("--"), CIcnMnuRec::kSprtr));
        else
            m_byAct.insert(a, AdItmRec(a->text(), GtCmdId(a)));
    }
}

int CIcnMnu::TrckPpMnu(const QPoint& pos, QObject* owner)
{
    QAction* a = m_pMnu->exec(pos);
    const int id = GtCmdId(a);
    // WM_COMMAND goes out, with the id as WPARAM, only for a nonzero id and a given owner.
    if (id != 0 && owner) SendMsg(owner, MsgIds::WM_COMMAND, WPARAM(id), 0);
    return id;
}
