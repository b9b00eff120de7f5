#include "CPrevwPopUpBar.h"

#include "CPrvwMnWnd.h"
#include "CTLPreviewView.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "res/DlgIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWindow>

using namespace HdrCtl;

namespace {
// The keep-on-screen check polls the mouse this often, and waits this long after the release.
constexpr int kPollMs = 100;
}  // namespace

CPrevwPopUpBar::CLyt CPrevwPopUpBar::Lyt(const CHdrFlgs& shw, const std::array<QSize, kCnt>& szs)
{
    CLyt l;
    int w = 0;
    int h = 0;
    int top = 0;
    int prv = -1;
    const auto pr = [&] { return l.at[size_t(prv)]; };
    // The table's order: the view-mode image comes before its label.
    static constexpr std::array<int, kCnt> kOrd{kNme, kExp,  kKwdLbl, kKwdCmb, kVwImg, kVwLbl, kDrp, kOrg,
                                                kCmts, kRjct, kNvr,   kTrn,    kPrv,   kNxt,   kChk, kGrd};
    for (int i : kOrd) {
        if (!shw[size_t(i)]) continue;
        const QSize s = szs[size_t(i)];
        QPoint at;
        if (prv < 0) {
            at = i == kPrv ? QPoint(5, 1) : QPoint(5, 5);
            if (i == kPrv) top = 5;
            if (i != kVwImg) w = s.width() + 5;
            // The first control adds its height as its row of the table says.
            if (i == kNme || i == kExp || i == kKwdLbl || i == kKwdCmb || i == kVwLbl ||
                (i == kPrv && !shw[kVwLbl]) || (i == kGrd && !shw[kNxt]))
                h += s.height() + 5;
            if (i == kNxt) h += s.height() + 1;
        } else {
            const QRect p = pr();
            const auto nwLn = [&] {
                at = QPoint(5, p.bottom() + 1 + 5);
                w = s.width() + 5;
            };
            switch (i) {
            case kExp:
                nwLn();
                h += s.height() + 5;
                break;
            case kKwdLbl:
                nwLn();
                h += s.height() + 5;
                break;
            case kKwdCmb:
                if (prv == kKwdLbl) {
                    at = QPoint(p.right() + 1 + 5, p.y());
                    w += s.width() + 5;
                } else {
                    nwLn();
                    h += s.height() + 5;
                }
                break;
            case kVwImg: nwLn(); break;
            case kVwLbl:
                at = QPoint(p.x() - 3, p.y());
                w += s.width() + 5;
                h += s.height() + 5;
                break;
            case kDrp: at = QPoint(p.right() + 1 - 4 - s.width(), p.y() + 4); break;
            case kOrg:
                at = QPoint(p.right() + 1 + 9, p.y());
                w += s.width() + 5;
                break;
            case kPrv:
                at = QPoint(p.right() + 1 + 5, p.y() - 5);
                top = p.y();
                w += s.width() + 5;
                if (!shw[kVwLbl]) h += s.height() + 5;
                break;
            case kNxt:
                at = QPoint(p.x(), p.bottom() + 1 + 2);
                h += s.height() + 1;
                break;
            case kChk:
                at = QPoint(p.right() + 1 + 5, top);
                w += s.width() + 5;
                break;
            case kGrd:
                at = QPoint(p.right() + 1 + 5, p.y());
                top = at.y();
                w += s.width() + 5;
                if (!shw[kNxt]) h += s.height() + 5;
                break;
            default:  // comments, Reject, Never Show, Transfer
                at = QPoint(p.right() + 1 + 5, p.y());
                top = at.y();
                w += s.width() + 5;
                break;
            }
        }
        // The next-resume image takes the width of the image above it.
        l.at[size_t(i)] = QRect(at, i == kNxt && prv >= 0 ? QSize(pr().width(), s.height()) : s);
        prv = i;
    }
    l.sz = QSize(w + 5, h + 5);
    return l;
}

CPrevwPopUpBar::CPrevwPopUpBar(CPrevwHdrBar& hdr)
    : QWidget(&hdr, Qt::Popup | Qt::FramelessWindowHint), m_hdr(hdr), m_c(this)
{
    setObjectName(QStringLiteral("PrevwPopUpBar"));
    setProperty("dlgId", DlgIds::IDD_PRVWPOPUPBAR);
    // A click outside closes the bar and goes no further: the chevron pressed again closes it
    // rather than opening it anew.
    setAttribute(Qt::WA_NoMouseReplay);
    m_c.vwLbl->StTxt(QStringLiteral("Original view"));
    for (int i = 0; i < kCnt; ++i) m_c.At(i)->hide();
    const auto on = [this](int i, auto fn) { connect(m_c.Img(i), &CHdrImg::clckd, this, fn); };
    on(kOrg, [this] { m_hdr.OnOrgVw(m_nRw); });
    on(kCmts, [this] {
        m_hdr.ShCmnts4Rec();
        m_c.Img(kCmts)->LdBmp(m_hdr.GtCmntsOpn() ? CPrevwHdrBar::kCmtsOpnImg : CPrevwHdrBar::kCmtsImg);
    });
    // Reject and Never Show close the bar at once only when they are ignored; otherwise it
    // goes when it loses the focus (the confirmation takes it).
    on(kRjct, [this] {
        if (m_hdr.OnRjct(m_nRw) == 0) HdPopUpBar();
    });
    on(kNvr, [this] {
        if (m_hdr.OnNvrShw(m_nRw) == 0) HdPopUpBar();
    });
    on(kTrn, [this] {
        m_hdr.OnTrn(m_nRw);
        HdPopUpBar();
    });
    on(kPrv, [this] {
        HdPopUpBar();
        m_hdr.MvPrv(m_nRw);
        m_hdr.RfrshLyt(1);
    });
    on(kNxt, [this] {
        HdPopUpBar();
        m_hdr.MvNxt(m_nRw);
        m_hdr.RfrshLyt(1);
    });
    on(kGrd, [this] {
        m_hdr.TglGrdFrmHdr(false);
        HdPopUpBar();
    });
    on(kDrp, [this] {
        HdPopUpBar();
        m_hdr.StVwResDrpDwn();
    });
    // The check box and a keyword choice leave the bar open.
    connect(m_c.chk, &QCheckBox::clicked, this, [this](bool c) {
        m_hdr.StChkBx(c ? 1 : 0);
        m_hdr.OnChkSelResm(c ? 1 : 0);
    });
    connect(m_c.kwdCmb, &QComboBox::activated, this, [this](int idx) {
        m_hdr.StKwdCmbSel(idx);
        m_hdr.OnSelChgCmbKwd(idx);
        m_hdr.RfrshLyt(1);
    });
    // The view-mode label opens the menu as the arrow does.
    m_c.vwLbl->installEventFilter(this);
    // The bar goes when the focus goes to another window of ours or to another program; menus,
    // lists and tips opened over it do not count.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &CPrevwPopUpBar::OnFcsWnd);
}

bool CPrevwPopUpBar::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_c.vwLbl && ev->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        HdPopUpBar();
        m_hdr.StVwResDrpDwn();
        m_hdr.RfrshLyt(1);
        return true;
    }
    return QWidget::eventFilter(obj, ev);
}

void CPrevwPopUpBar::OnFcsWnd(QWindow* w)
{
    if (m_bHddn || !isVisible()) return;
    if (w && (w == windowHandle() || w->type() == Qt::Popup || w->type() == Qt::ToolTip)) return;
    // The header's own window keeps the bar: the bar opens over it.
    if (w && w == m_hdr.window()->windowHandle()) return;
    HdPopUpBar();
}

void CPrevwPopUpBar::StCurRecIdx(int row) { m_nRw = row; }

void CPrevwPopUpBar::StChkBx(int chk) { m_c.chk->setChecked(chk != 0); }

void CPrevwPopUpBar::HdPopUpBar()
{
    if (!m_bHddn) hide();
    m_bHddn = true;
}

void CPrevwPopUpBar::hideEvent(QHideEvent* ev)
{
    QWidget::hideEvent(ev);
    // Closed by a click elsewhere or another window taking over.
    m_bHddn = true;
    StVwMdFrmSvd();
}

void CPrevwPopUpBar::StVwMdFrmSvd()
{
    int md = GtLstSvdVw();
    if (md < 0 || md > 3) {
        md = 2;
        StLstSvdVw(2);
    }
    m_c.vwLbl->StTxt(CPrevwHdrBar::VwMdNme(md));
    m_c.Img(kVwImg)->LdBmp(CPrevwHdrBar::VwMdImg(md));
    if (md == 3) m_c.Img(kOrg)->LdBmp(296);
}

void CPrevwPopUpBar::CpyHdr()
{
    const CHdrCtls& h = m_hdr.Ctls();
    m_c.kwdCmb->clear();
    for (int i = 0; i < h.kwdCmb->count(); ++i) m_c.kwdCmb->addItem(h.kwdCmb->itemText(i));
    m_c.kwdCmb->setCurrentIndex(h.kwdCmb->currentIndex());
    m_c.kwdCmb->setEnabled(h.kwdCmb->isEnabled());
    for (int i : {kOrg, kRjct, kNvr, kTrn, kPrv, kNxt, kGrd, kDrp, kVwImg}) {
        m_c.Img(i)->LdBmp(h.Img(i)->GtBmp());
        m_c.Img(i)->StActv(h.Img(i)->IsActv());
    }
    m_c.Img(kCmts)->LdBmp(m_hdr.GtCmntsOpn() ? CPrevwHdrBar::kCmtsOpnImg : CPrevwHdrBar::kCmtsImg);
    m_c.Img(kCmts)->StActv(true);
    m_c.chk->setChecked(h.chk->isChecked());
    // The Original View picture for the shown file kind, at every opening.
    // Captured text shows here as a page in the browser, as any kind but documents and text.
    const int knd = GlblSt::ShwnRecFlTyp;
    const CPrevwHdrBar::COrgPic pic = CPrevwHdrBar::OrgPicFor(knd == kFlTypSelTxt ? kFlTypHtml : knd);
    m_c.Img(kOrg)->LdBmp(pic.img);
    if (CPrvwMnWnd* mn = m_hdr.GtMnWnd()) mn->StCmdIcn(CPrevwHdrBar::kCmdOrgVw, pic.icn);
    m_Shw = m_hdr.GtHddn();
    if (CTLPreviewView::KwdActv() != 1) m_Shw[kKwdLbl] = m_Shw[kKwdCmb] = false;
    m_c.nme->StTxt(m_hdr.GtNme());
    m_c.exp->StTxt(m_hdr.GtExp());
    m_nRw = m_hdr.GtCurRecIdx();
}

void CPrevwPopUpBar::Opn(const QPoint& pos)
{
    CpyHdr();
    m_Pos = pos;
    StVwMdFrmSvd();
    m_bHddn = false;
    LytOut();
    show();
    activateWindow();
    // Once the mouse button that opened it is up, the bar is kept on the screen.
    m_nPosPhs = 0;
    if (!m_PosTmr.isActive()) m_PosTmr.start(kPollMs, this);
}

void CPrevwPopUpBar::LytOut()
{
    std::array<QSize, kCnt> szs{};
    for (int i = 0; i < kCnt; ++i) {
        m_c.At(i)->hide();
        szs[size_t(i)] = Geo()[size_t(i)].size();
    }
    // The labels are fitted to their texts.
    for (CLblStatic* l : {m_c.nme, m_c.exp})
        szs[size_t(l == m_c.nme ? kNme : kExp)].setWidth(l->fontMetrics().horizontalAdvance(l->text()) + 6);
    const CLyt l = Lyt(m_Shw, szs);
    for (int i = 0; i < kCnt; ++i) {
        if (!m_Shw[size_t(i)]) continue;
        m_c.At(i)->setGeometry(l.at[size_t(i)]);
        m_c.At(i)->show();
    }
    m_c.At(kVwImg)->raise();
    m_c.At(kDrp)->raise();
    setGeometry(QRect(m_Pos, l.sz));
}

void CPrevwPopUpBar::timerEvent(QTimerEvent* ev)
{
    if (ev->timerId() != m_PosTmr.timerId()) {
        QWidget::timerEvent(ev);
        return;
    }
    if (m_nPosPhs == 0) {
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
        m_nPosPhs = 1;
        return;
    }
    m_PosTmr.stop();
    if (!m_bHddn) GtUtls()->KpWndOnScrn2(this);
}

void CPrevwPopUpBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& fp = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), fp.GtLghtClr(), fp.GtDrkClr());
}
