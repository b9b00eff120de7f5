/*
 * A proxy style that lets the base style draw first and then paints flat two- or three-ring frames
 * over chosen widget kinds, using DrwFrm2 and DrwFrm3 with system colour roles. KndOf classifies a
 * widget, and IsRstyld decides whether it is repainted: in mode 1 only inside dialogs. IsHot picks
 * the highlighted frame from hover or focus. polish installs an event filter on each classified
 * widget, so hover, focus and enable changes repaint it. CFltLkMgr installs the style
 * application-wide from the GUI thread, keeps the base style's name, and on removal or destruction
 * sets a new style of that name.
 */
#include "CFltLkMgr.h"

#include "FltLkDrw.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QThread>

using FltLk::DrwFrm2;
using FltLk::DrwFrm3;
using S = FltLk::SysClr;

namespace {

const QAbstractScrollArea* ownngArea(const QWidget* sb)
{
    // A scroll area's own bars sit in its scroll-bar container.
    const QWidget* c = sb->parentWidget();
    // A free-standing bar, or one whose grandparent is not a scroll area, gives null.
    return c ? qobject_cast<const QAbstractScrollArea*>(c->parentWidget()) : nullptr;
}

bool inDlg(const QWidget* w)
{
    const QWidget* top = w->window();
    // A window counts as a dialog when it is a QDialog or has a "dlgId" property.
    return qobject_cast<const QDialog*>(top) || top->property("dlgId").isValid();
}

// The base frame: outer ring shadow / highlight; the inner ring sunken when hot, thin when
// flat (lighter top-left on small controls), face-coloured when disabled or read-only.
void bsFrm(QPainter& p, const QPalette& pal, const QRect& r, bool hot, bool dsbld)
{
    // For example, a 24-pixel-high edit counts as small, while a 120-pixel list does not.
    const bool small = r.height() < 30;
    if (hot && !dsbld)
        DrwFrm2(p, pal, r, S::BtnShadow, S::BtnHighlight, S::DkShadow3d, S::Light3d);
    else if (dsbld)
        DrwFrm2(p, pal, r, S::BtnShadow, S::BtnHighlight, S::BtnFace, S::BtnFace);
    else
        DrwFrm2(p, pal, r, S::BtnShadow, S::BtnHighlight, small ? S::BtnHighlight : S::Light3d, S::Light3d);
}

// Arrow squares, thumbs and drop buttons.
void arrwFrm(QPainter& p, const QPalette& pal, const QRect& r, bool hot)
{
    // DrwFrm2 takes the outer pair of colours, then the inner pair. Hot swaps the raised
    // highlight/shadow outer ring for a face/dark-shadow one.
    if (hot)
        DrwFrm2(p, pal, r, S::BtnFace, S::DkShadow3d, S::BtnHighlight, S::BtnShadow);
    else
        DrwFrm2(p, pal, r, S::BtnHighlight, S::BtnShadow, S::BtnFace, S::BtnFace);
}

void btnFrm(QPainter& p, const QPalette& pal, const QRect& r, bool hot, bool dflt, bool chkd)
{
    // Default wins over checked, so a checked default button gets the default frame. Callers pass
    // hot and dflt already cleared for disabled buttons.
    if (dflt) {
        if (hot)
            DrwFrm3(p, pal, r, S::DkShadow3d, S::DkShadow3d, S::BtnHighlight, S::DkShadow3d, S::Light3d, S::BtnShadow);
        else
            DrwFrm3(p, pal, r, S::DkShadow3d, S::DkShadow3d, S::BtnHighlight, S::BtnShadow, S::BtnFace, S::BtnFace);
    } else if (chkd) {
        if (hot)
            DrwFrm2(p, pal, r, S::DkShadow3d, S::BtnHighlight, S::BtnShadow, S::Light3d);
        else
            DrwFrm2(p, pal, r, S::BtnShadow, S::BtnHighlight, S::BtnFace, S::BtnFace);
    } else {
        if (hot)
            DrwFrm3(p, pal, r, S::BtnHighlight, S::DkShadow3d, S::Light3d, S::BtnShadow, S::BtnFace, S::BtnFace);
        else
            DrwFrm3(p, pal, r, S::BtnHighlight, S::BtnShadow, S::BtnFace, S::BtnFace, S::BtnFace, S::BtnFace);
    }
}

void chkFrm(QPainter& p, const QPalette& pal, const QRect& r, bool hot, bool dsbld, bool indtrm)
{
    // A 13×13 box centred vertically; for example, a rect 21 pixels high puts it 4 pixels down.
    const QRect box(r.x(), r.y() + (r.height() - 13) / 2, 13, 13);
    // Hot wins over indeterminate, and disabled wins over indeterminate. The indeterminate inner
    // ring uses highlight, and the normal one uses the window colour.
    if (hot && !dsbld)
        DrwFrm2(p, pal, box, S::DkShadow3d, S::BtnHighlight, S::BtnShadow, S::BtnFace);
    else if (dsbld)
        DrwFrm2(p, pal, box, S::BtnShadow, S::BtnHighlight, S::BtnFace, S::BtnFace);
    else if (indtrm)
        DrwFrm2(p, pal, box, S::BtnShadow, S::BtnHighlight, S::BtnHighlight, S::BtnHighlight);
    else
        DrwFrm2(p, pal, box, S::BtnShadow, S::BtnHighlight, S::Window, S::Window);
}

struct Pt {
    int x, y;
};
// Each entry is one pixel offset from the ring's origin. radFrm paints the four tables in turn,
// each in its own colour.
constexpr Pt kOutUL[] = {{1, 9}, {1, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {1, 3}, {1, 2},
                         {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}, {9, 1}};
constexpr Pt kInUL[] = {{2, 8}, {1, 7}, {1, 6}, {1, 5}, {1, 4}, {2, 3}, {2, 2},
                        {3, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 2}};
constexpr Pt kInLR[] = {{2, 9}, {3, 9}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 9},
                        {9, 9}, {9, 8}, {10, 7}, {10, 6}, {10, 5}, {10, 4}, {9, 3}};
constexpr Pt kOutLR[] = {{2, 10}, {3, 10}, {4, 11}, {5, 11}, {6, 11}, {7, 11}, {8, 10}, {9, 10},
                         {10, 9}, {10, 8}, {11, 7}, {11, 6}, {11, 5}, {11, 4}, {10, 3}, {10, 2}};

template <std::size_t N>
void dots(QPainter& p, int x, int y, const Pt (&pts)[N], const QColor& c)
{
    // One 1×1 fill per listed point.
    for (const Pt& d : pts) p.fillRect(x + d.x, y + d.y, 1, 1, c);
}

void radFrm(QPainter& p, const QPalette& pal, const QRect& r, bool hot, bool dsbld)
{
    const int x = r.x();
    // Centred for a 12-pixel height; for example, a rect 20 pixels high starts 4 pixels down.
    const int y = r.y() + (r.height() - 12) / 2;
    dots(p, x, y, kOutUL, FltLk::GtSysClr(pal, S::BtnShadow));
    // Disabled gives face, hot gives dark shadow, and otherwise the window colour is used.
    dots(p, x, y, kInUL, FltLk::GtSysClr(pal, dsbld ? S::BtnFace : hot ? S::DkShadow3d : S::Window));
    dots(p, x, y, kInLR, FltLk::GtSysClr(pal, S::BtnFace));
    dots(p, x, y, kOutLR, FltLk::GtSysClr(pal, dsbld ? S::BtnHighlight : S::Window));
}

}  // namespace

// QProxyStyle takes ownership of the base style passed in.
CFltLkStl::CFltLkStl(QStyle* base, int mode) : QProxyStyle(base), m_nMode(mode) {}

FltLkKnd CFltLkStl::KndOf(const QWidget* w)
{
    // Windows are never classified, so top-level widgets keep the base look.
    if (!w || w->isWindow()) return FltLkKnd::None;
    if (const auto* b = qobject_cast<const QPushButton*>(w)) return b->isFlat() ? FltLkKnd::None : FltLkKnd::Btn;
    if (qobject_cast<const QCheckBox*>(w)) return FltLkKnd::Chk;
    if (qobject_cast<const QRadioButton*>(w)) return FltLkKnd::Rad;
    if (qobject_cast<const QComboBox*>(w)) return FltLkKnd::Cmb;
    // Tested before the generic spin box, because a date/time edit is also a QAbstractSpinBox.
    // With a calendar popup it is framed like a combo.
    if (const auto* dt = qobject_cast<const QDateTimeEdit*>(w)) return dt->calendarPopup() ? FltLkKnd::Cmb : FltLkKnd::Spn;
    if (qobject_cast<const QAbstractSpinBox*>(w)) return FltLkKnd::Spn;
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // The edit of a combo or spin box is framed by its owner.
        const QWidget* par = w->parentWidget();
        if (qobject_cast<const QComboBox*>(par) || qobject_cast<const QAbstractSpinBox*>(par)) return FltLkKnd::None;
        return e->hasFrame() ? FltLkKnd::Edt : FltLkKnd::None;
    }
    // Headers without clickable sections are left alone.
    if (const auto* h = qobject_cast<const QHeaderView*>(w)) return h->sectionsClickable() ? FltLkKnd::Hdr : FltLkKnd::None;
    if (const auto* sa = qobject_cast<const QAbstractScrollArea*>(w))
        return sa->frameShape() != QFrame::NoFrame ? FltLkKnd::Ctl : FltLkKnd::None;
    // Bars inside a scroll area become OwnScrl, and all others Scrl.
    if (qobject_cast<const QScrollBar*>(w)) return ownngArea(w) ? FltLkKnd::OwnScrl : FltLkKnd::Scrl;
    if (qobject_cast<const QSlider*>(w)) return FltLkKnd::Trk;
    return FltLkKnd::None;
}

bool CFltLkStl::IsRstyld(const QWidget* w) const
{
    const FltLkKnd k = KndOf(w);
    if (k == FltLkKnd::None) return false;
    // Own bars follow their area, so the bars of an unframed list are never repainted.
    if (k == FltLkKnd::OwnScrl) return IsRstyld(ownngArea(w));
    // Mode 1 repaints every kind, free scroll bars included, but only inside dialogs. Other modes
    // repaint everywhere except free scroll bars.
    if (m_nMode == 1) return inDlg(w);
    return k != FltLkKnd::Scrl;
}

bool CFltLkStl::IsHot(const QWidget* w, FltLkKnd knd)
{
    if (!w) return false;
    if (knd == FltLkKnd::OwnScrl) {
        const QAbstractScrollArea* a = ownngArea(w);
        // An own bar is hot under the mouse, or whenever its area is hot through hover or focus.
        return w->underMouse() || (a && IsHot(a, FltLkKnd::Ctl));
    }
    if (w->underMouse()) return true;
    // Check boxes and radio buttons are hot only on hover, never through focus.
    if (knd == FltLkKnd::Chk || knd == FltLkKnd::Rad) return false;
    const QWidget* f = QApplication::focusWidget();
    // Focus in a child counts too, so the edit inside a combo makes the combo hot.
    return f && (f == w || w->isAncestorOf(f));
}

int CFltLkStl::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const
{
    const int v = QProxyStyle::pixelMetric(pm, opt, w);
    // Room for both rings of the frame around a list's contents.
    if (pm == PM_DefaultFrameWidth && KndOf(w) == FltLkKnd::Ctl && IsRstyld(w)) return std::max(v, 2);
    return v;
}

void CFltLkStl::polish(QWidget* w)
{
    QProxyStyle::polish(w);
    if (KndOf(w) == FltLkKnd::None) return;
    // WA_Hover makes hover changes repaint and sets State_MouseOver, which the header sections
    // use.
    w->setAttribute(Qt::WA_Hover, true);
    w->installEventFilter(this);
}

void CFltLkStl::unpolish(QWidget* w)
{
    w->removeEventFilter(this);
    QProxyStyle::unpolish(w);
}

bool CFltLkStl::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        if (auto* w = qobject_cast<QWidget*>(o)) {
            // Repainting lets the new IsHot result show.
            w->update();
            // The frame of a scroll area's own bars follows the area.
            if (const auto* sa = qobject_cast<QAbstractScrollArea*>(w)) {
                sa->horizontalScrollBar()->update();
                sa->verticalScrollBar()->update();
            }
        }
        break;
    default:
        break;
    }
    // Events are only observed, never consumed.
    return QProxyStyle::eventFilter(o, e);
}

void CFltLkStl::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    // The base draws first, so the flat frame lands on top of its output.
    QProxyStyle::drawPrimitive(pe, opt, p, w);
    if (!opt || !IsRstyld(w)) return;
    const FltLkKnd k = KndOf(w);
    const bool dsbld = !(opt->state & State_Enabled);
    const QPalette& pal = opt->palette;
    switch (pe) {
    case PE_PanelLineEdit:
        if (k == FltLkKnd::Edt) {
            const auto* fo = qstyleoption_cast<const QStyleOptionFrame*>(opt);
            // Only edits with a frame line get one here.
            if (fo && fo->lineWidth > 0) {
                // A read-only edit gets the disabled inner ring.
                const bool ro = static_cast<const QLineEdit*>(w)->isReadOnly();
                bsFrm(*p, pal, opt->rect, IsHot(w, k), dsbld || ro);
            }
        }
        break;
    case PE_Frame:
        if (k == FltLkKnd::Ctl) bsFrm(*p, pal, opt->rect, IsHot(w, k), dsbld);
        break;
    case PE_PanelButtonCommand:
        if (k == FltLkKnd::Btn) {
            const auto* b = static_cast<const QPushButton*>(w);
            // Hot and default are dropped when the button is disabled; checked is kept.
            btnFrm(*p, pal, opt->rect, IsHot(w, k) && !dsbld, b->isDefault() && !dsbld, b->isChecked());
        }
        break;
    case PE_IndicatorCheckBox:
        // State_NoChange is the partially checked state of a tristate box.
        if (k == FltLkKnd::Chk) chkFrm(*p, pal, opt->rect, IsHot(w, k), dsbld, opt->state & State_NoChange);
        break;
    case PE_IndicatorRadioButton:
        if (k == FltLkKnd::Rad) radFrm(*p, pal, opt->rect, IsHot(w, k), dsbld);
        break;
    default:
        break;
    }
}

void CFltLkStl::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                   const QWidget* w) const
{
    QProxyStyle::drawComplexControl(cc, opt, p, w);
    if (!opt || !IsRstyld(w)) return;
    const FltLkKnd k = KndOf(w);
    const bool dsbld = !(opt->state & State_Enabled);
    const bool hot = IsHot(w, k) && !dsbld;
    const QPalette& pal = opt->palette;
    switch (cc) {
    case CC_ComboBox: {
        const auto* co = qstyleoption_cast<const QStyleOptionComboBox*>(opt);
        if (co && !co->frame) break;
        bsFrm(*p, pal, opt->rect, hot, dsbld);
        // The drop square sits inside both rings, as wide as a scroll bar at the right. For
        // example, a 100-wide rect at x 0 with extent 16 spans x 82 to 97.
        QRect drp = opt->rect.adjusted(2, 2, -2, -2);
        drp.setLeft(drp.right() + 1 - pixelMetric(PM_ScrollBarExtent, opt, w));
        // A disabled drop square is flattened to face colour.
        if (dsbld)
            DrwFrm2(*p, pal, drp, S::BtnFace, S::BtnFace, S::BtnFace, S::BtnFace);
        else
            arrwFrm(*p, pal, drp, hot);
        break;
    }
    case CC_SpinBox: {
        const auto* so = qstyleoption_cast<const QStyleOptionSpinBox*>(opt);
        if (!so || !so->frame) break;
        const bool ro = static_cast<const QAbstractSpinBox*>(w)->isReadOnly();
        bsFrm(*p, pal, opt->rect, hot, dsbld || ro);
        // A spin box without buttons gets only the outer frame.
        if (so->buttonSymbols == QAbstractSpinBox::NoButtons) break;
        for (SubControl sc : {SC_SpinBoxUp, SC_SpinBoxDown}) {
            const QRect r = subControlRect(cc, opt, sc, w);
            if (r.isValid()) arrwFrm(*p, pal, r, hot);
        }
        break;
    }
    case CC_ScrollBar:
        for (SubControl sc : {SC_ScrollBarSubLine, SC_ScrollBarAddLine, SC_ScrollBarSlider}) {
            const QRect r = subControlRect(cc, opt, sc, w);
            // Both arrows and the thumb share the bar's hot state; the thumb of a disabled bar is
            // left unframed.
            if (r.isValid() && !(sc == SC_ScrollBarSlider && dsbld)) arrwFrm(*p, pal, r, hot);
        }
        break;
    case CC_Slider: {
        // Only the groove is framed, sunken when hot; the handle keeps the base look.
        const QRect g = subControlRect(cc, opt, SC_SliderGroove, w);
        if (hot)
            DrwFrm2(*p, pal, g, S::BtnShadow, S::BtnHighlight, S::DkShadow3d, S::Light3d);
        else
            DrwFrm2(*p, pal, g, S::BtnShadow, S::BtnHighlight, S::BtnFace, S::BtnFace);
        break;
    }
    default:
        break;
    }
}

void CFltLkStl::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    QProxyStyle::drawControl(ce, opt, p, w);
    // Only header sections are reframed.
    if (ce != CE_HeaderSection || !opt || !IsRstyld(w)) return;
    // The section under the cursor is the hot item.
    if (opt->state & State_MouseOver)
        DrwFrm2(*p, opt->palette, opt->rect, S::BtnHighlight, S::DkShadow3d, S::Light3d, S::BtnShadow);
    else
        DrwFrm2(*p, opt->palette, opt->rect, S::BtnHighlight, S::BtnShadow, S::BtnFace, S::BtnFace);
}

// Restores the base style when the manager goes.
CFltLkMgr::~CFltLkMgr() { RmvHk(-1); }

namespace {
bool onUiThrd(int thrdId)
{
    // Only thread id -1 is accepted, and only on the application's own thread; anything else does
    // nothing.
    return thrdId == -1 && qApp && QThread::currentThread() == qApp->thread();
}
}  // namespace

void CFltLkMgr::InstHk(int thrdId, int mode)
{
    if (!onUiThrd(thrdId)) return;
    // A second install only changes the mode of the existing proxy.
    if (m_pStl) {
        m_pStl->StMode(mode);
        return;
    }
    // The name is kept so removal can rebuild the same base style.
    m_sBsStlNme = QApplication::style()->name();
    // A new instance of the current style becomes the proxy's base.
    auto* stl = new CFltLkStl(QStyleFactory::create(m_sBsStlNme), mode);
    QApplication::setStyle(stl);  // the application owns it from here
    m_pStl = stl;
}

void CFltLkMgr::RmvHk(int thrdId)
{
    if (!m_pStl || !onUiThrd(thrdId)) return;
    // When a style of the saved name can be made, it replaces the proxy; either way the manager
    // forgets the proxy.
    if (QStyle* bs = QStyleFactory::create(m_sBsStlNme)) QApplication::setStyle(bs);
    m_pStl.clear();
}
