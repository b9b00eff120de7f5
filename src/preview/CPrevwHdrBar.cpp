/*
 * Builds and runs the preview's header bar: the candidate's name and experience labels, a keyword
 * box, a view-mode label framing its picture and arrow, image buttons for record actions and a
 * check box, all placed first at the fixed rectangles of Geo. StCurRecInfo fills the bar for each
 * row the view shows, and the image buttons and the view-mode menu pass their actions to the grid
 * view, the business logic and the main window. ShHdrBarCtrls switches between the empty state,
 * with greyed pictures that ignore clicks, and the filled one. On resize the bar shifts the group
 * from the keyword label rightwards, hides controls that reach the right edge behind a chevron
 * that opens the pop-up bar, and fits the two labels again.
 */
#include "CPrevwHdrBar.h"

#include "CPrevwFndBar.h"
#include "CPrevwPopUpBar.h"
#include "CPrvwBmps.h"
#include "CPrvwMnWnd.h"
#include "CTLPreviewView.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "core/AppObjs.h"
#include "core/CPauseDlg.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CTLGridView.h"
#include "platform/WinMsg.h"
#include "processing/CBusLgc.h"
#include "res/DlgIds.h"
#include "res/MsgIds.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

using namespace HdrCtl;

namespace {
// KwdItms puts this item at index 0, which the code treats as no keyword chosen.
const QString kAllKwds = QStringLiteral("All Keywords");
constexpr const char* kRjctSts = "Rejected - Remove from grid";
constexpr const char* kNvrSts = "Never Show - Remove from grid permanently";
// The view-mode commands in the menu's order, by mode.
constexpr std::array<int, 4> kVwCmds{32890, 32891, 32886, 32887};
// The group from the keyword label rightwards, which the wide-bar shift moves.
constexpr std::array<int, 14> kGrp{kKwdLbl, kKwdCmb, kVwImg, kDrp, kVwLbl, kOrg, kCmts,
                                   kRjct,   kNvr,    kTrn,   kPrv, kNxt,  kChk, kGrd};
// The order the overflow test walks.
constexpr std::array<int, 16> kTstOrd{kNme, kExp,  kKwdLbl, kKwdCmb, kVwLbl, kVwImg, kDrp, kOrg,
                                      kCmts, kRjct, kNvr,   kTrn,    kPrv,   kNxt,   kChk, kGrd};
// Wider than this the bar keeps its group at the template's place.
constexpr int kWdW = 1000;
// kShft is the first left shift of the group, kShftAgn a later one while the keyword box shows;
// kChvrnW is the chevron's width, which LblRm also keeps free at the right.
constexpr int kShft = 200;
constexpr int kShftAgn = 100;
constexpr int kChvrnW = 14;
// The least room between the experience label and the keyword label.
constexpr int kLblGap = 10;
// A label is this much wider than its text.
constexpr int kLblPad = 6;
// A narrow bar moves the group left no further than leaves the labels room for a name of this
// many letters beside a long experience text.
constexpr int kNmeRsrvChrs = 10;

// The widths of the name and experience labels in the room left of the group.
struct CLblFt {
    int nme;
    int exp;
};
CLblFt FtLbls(int nmeW, int expW, int rm)
{
    // The gap counts only when both labels have text. Example: nmeW 120, expW 200, rm 250 give avl
    // 240; both do not fit, so the name keeps min(120, max(40, 120)) = 120 and the experience gets
    // 120.
    const int avl = std::max(0, rm - (nmeW > 0 && expW > 0 ? kLblGap : 0));
    if (nmeW + expW <= avl) return {nmeW, expW};
    // The name first, down to half the room; the experience text takes what is left.
    const int nme = std::min(nmeW, std::max(avl - expW, avl / 2));
    return {nme, std::min(expW, avl - nme)};
}

// Modes 1 and 2 are the ones in which the keyword box is enabled and a chosen keyword is navigated
// to.
bool SnptOrTxt(int md) { return md == 1 || md == 2; }
// Any value outside 0 to 3 is read as mode 2.
int RecKnd(int md) { return md >= 0 && md <= 3 ? md : 2; }
}  // namespace

// ---- The controls ---------------------------------------------------------------------------

const std::array<QRect, kCnt>& HdrCtl::Geo()
{
    // Pixel rectangles from the bar's left edge, in the control index order of the trailing notes;
    // layout later moves or resizes controls from these places.
    static const std::array<QRect, kCnt> g{
        QRect(5, 10, 150, 16),    // name
        QRect(160, 10, 150, 16),  // experience
        QRect(380, 10, 166, 16),  // keyword label
        QRect(550, 6, 110, 24),   // keyword box
        QRect(665, 6, 130, 24),   // view-mode label, framing the view-mode image and arrow
        QRect(804, 7, 22, 22),    // Original View
        QRect(829, 7, 22, 22),    // comments
        QRect(854, 7, 22, 22),    // Reject
        QRect(879, 7, 22, 22),    // Never Show
        QRect(904, 7, 22, 22),    // Transfer
        QRect(929, 1, 16, 16),    // previous resume
        QRect(929, 19, 16, 16),   // next resume, below it
        QRect(949, 9, 18, 18),    // check box
        QRect(971, 7, 22, 22),    // grid
        QRect(668, 7, 22, 22),    // view-mode image
        QRect(769, 7, 22, 22),    // drop-down arrow
    };
    return g;
}

CHdrImg::CHdrImg(int id, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HdrImg%1").arg(id));
    setProperty("ctlId", id);
}

void CHdrImg::LdBmp(int res)
{
    // Setting the same resource again skips the repaint.
    if (res == m_nRes) return;
    m_nRes = res;
    update();
}

void CHdrImg::StActv(bool on)
{
    // An inactive image ignores clicks in mousePressEvent, and the hand cursor marks only the ones
    // that react.
    m_bActv = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CHdrImg::paintEvent(QPaintEvent*)
{
    // The picture is drawn in the largest centred square, so a non-square widget keeps it square.
    const int s = std::min(width(), height());
    // At the widget's device pixel ratio; a null pixmap draws nothing.
    const QPixmap pm = CPrvwBmps::Gt(m_nRes, devicePixelRatioF());
    if (pm.isNull()) return;
    QPainter p(this);
    p.drawPixmap(QRect((width() - s) / 2, (height() - s) / 2, s, s), pm);
}

void CHdrImg::mousePressEvent(QMouseEvent* ev)
{
    // The press still goes on to QWidget after clckd.
    if (ev->button() == Qt::LeftButton && m_bActv) emit clckd();
    QWidget::mousePressEvent(ev);
}

CHdrCtls::CHdrCtls(QWidget* bar)
{
    // Every label shares a transparent background and an 8-point font.
    const auto lbl = [bar](int i, const char* nme) {
        auto* l = new CLblStatic(bar);
        l->setObjectName(QLatin1String(nme));
        l->setProperty("ctlId", kIds[size_t(i)]);
        l->StTrnsprnt(1);
        l->StFntNm(QStringLiteral("Tahoma"));
        l->StFntSz(8);
        return l;
    };
    nme = lbl(kNme, "NmeLbl");
    nme->StFntBld(true);
    exp = lbl(kExp, "ExpLbl");
    exp->StFntBld(true);
    kwdLbl = lbl(kKwdLbl, "KwdLbl");
    kwdLbl->StTxt(QStringLiteral("Show Sentences Containing :"));
    vwLbl = lbl(kVwLbl, "VwMdLbl");
    vwLbl->StBrdr(true).StLnkCrsr(Qt::PointingHandCursor);
    // The mode's name sits between the view-mode image and the arrow the label frames.
    vwLbl->setAlignment(Qt::AlignVCenter);
    // The margins keep the mode's name between the image and the arrow; with Geo the left margin
    // is 690 - 665 = 25 and the right one 795 - 769 = 26.
    vwLbl->setContentsMargins(Geo()[kVwImg].right() + 1 - Geo()[kVwLbl].left(), 0,
                              Geo()[kVwLbl].right() + 1 - Geo()[kDrp].left(), 0);
    vwLbl->StTxt(QStringLiteral("Full Resume"));
    kwdCmb = new QComboBox(bar);
    kwdCmb->setObjectName(QStringLiteral("KwdCmb"));
    kwdCmb->setProperty("ctlId", kIds[kKwdCmb]);
    chk = new QCheckBox(bar);
    chk->setObjectName(QStringLiteral("SelChk"));
    chk->setProperty("ctlId", kIds[kChk]);
    // NoFocus keeps a click on the check box from taking the focus.
    chk->setFocusPolicy(Qt::NoFocus);
    w[kNme] = nme;
    w[kExp] = exp;
    w[kKwdLbl] = kwdLbl;
    w[kKwdCmb] = kwdCmb;
    w[kVwLbl] = vwLbl;
    w[kChk] = chk;
    // The remaining ten slots are image controls, each tagged with its id.
    for (int i : {kOrg, kCmts, kRjct, kNvr, kTrn, kPrv, kNxt, kGrd, kVwImg, kDrp}) w[size_t(i)] = new CHdrImg(kIds[size_t(i)], bar);
    // Every control starts at its template rectangle.
    for (int i = 0; i < kCnt; ++i) At(i)->setGeometry(Geo()[size_t(i)]);
    // The frame's images lie on top of it.
    w[kVwImg]->raise();
    w[kDrp]->raise();
}

// ---- Construction -----------------------------------------------------------------------------

CPrevwHdrBar::CPrevwHdrBar(CTLPreviewView& vw) : QWidget(&vw), m_vw(vw), m_c(this)
{
    setObjectName(QStringLiteral("PrevwHdrBar"));
    setProperty("dlgId", DlgIds::IDD_PRVWHDRBAR);
    for (int i = 0; i < kCnt; ++i) {
        // The filter sees presses on every control: each one posts the grid focus message and
        // closes the pop-up bar.
        m_c.At(i)->installEventFilter(this);
        const auto [ttl, txt] = TipOf(kIds[size_t(i)], false);
        // A tip with a second line shows title and text; ids without a tip get none.
        if (!ttl.isEmpty()) m_c.At(i)->setToolTip(txt.isEmpty() ? ttl : ttl + QLatin1Char('\n') + txt);
    }
    const auto on = [this](int i, auto fn) { connect(m_c.Img(i), &CHdrImg::clckd, this, fn); };
    on(kGrd, [this] { TglGrdFrmHdr(false); });
    on(kCmts, [this] {
        // Each click that runs an action first closes the pop-up bar.
        HdPopUpBar();
        if (m_bEmpt) return;
        PstGrdFcs();
        ShCmnts4Rec();
    });
    on(kRjct, [this] {
        HdPopUpBar();
        OnRjct(m_nRw);
    });
    on(kNvr, [this] {
        HdPopUpBar();
        OnNvrShw(m_nRw);
    });
    on(kTrn, [this] { OnTrn(m_nRw); });
    on(kOrg, [this] { OnOrgVw(m_nRw); });
    on(kNxt, [this] { MvNxt(m_nRw); });
    on(kPrv, [this] { MvPrv(m_nRw); });
    on(kDrp, [this] { StVwResDrpDwn(); });
    // clicked fires only for the user's click, so StChkBx setting the box does not run
    // OnChkSelResm.
    connect(m_c.chk, &QCheckBox::clicked, this, [this](bool c) {
        HdPopUpBar();
        OnChkSelResm(c ? 1 : 0);
    });
    // Only the user's choice runs the handler; filling the box does not.
    connect(m_c.kwdCmb, &QComboBox::activated, this, [this](int idx) {
        HdPopUpBar();
        OnSelChgCmbKwd(idx);
    });

    m_pChvrn = new QToolButton(this);
    m_pChvrn->setObjectName(QStringLiteral("HdrChvrn"));
    m_pChvrn->setProperty("ctlId", kChvrnId);
    m_pChvrn->setAutoRaise(true);
    m_pChvrn->setIcon(QIcon(CPrvwBmps::Gt(CPrvwBmps::kChvrn)));
    m_pChvrn->setFixedSize(kChvrnW, CPrvwBmps::kSz);
    m_pChvrn->hide();
    connect(m_pChvrn, &QToolButton::clicked, this, &CPrevwHdrBar::OnTglPopUpBar);

    // A stored mode outside 0 to 3 is rewritten as 2 and shown as 2 through RecKnd.
    const int md = GtLstSvdVw();
    if (md < 0 || md > 3) StLstSvdVw(2);
    ApplyVwMd(RecKnd(md), true);
    // Made after the mode is applied; StChkBx and StCurRecIdx check for it, so calls before this
    // point skip it.
    m_pPopUp = std::make_unique<CPrevwPopUpBar>(*this);
    // Everything starts in the empty state: no record yet.
    ShHdrBarCtrls(0, 1);
    // From here on StCurRecInfo also runs the overflow test.
    m_bLytd = true;
}

CPrevwHdrBar::~CPrevwHdrBar() = default;

QLabel* CPrevwHdrBar::GtKwdLbl() const { return m_c.kwdLbl; }

CPrvwMnWnd* CPrevwHdrBar::GtMnWnd() const { return m_vw.GtMnWnd(); }

std::pair<QString, QString> CPrevwHdrBar::TipOf(int id, bool grdHddn)
{
    switch (id) {
    case 1029: return {QStringLiteral("Comments"), QStringLiteral("Click here to Add/Edit Comments")};
    // The grid's tip names what a click will do: Show Grid while the grid is hidden.
    case 9: return {grdHddn ? QStringLiteral("Show Grid") : QStringLiteral("Hide Grid"), {}};
    case 1030: return {QStringLiteral("Reject"), {}};
    case 1031: return {QStringLiteral("Never Show"), {}};
    case 1032: return {QStringLiteral("Transfer"), {}};
    case 1033: return {QStringLiteral("Original View"), {}};
    case 1034: return {QStringLiteral("View Previous Resume"), {}};
    case 1035: return {QStringLiteral("View Next Resume"), {}};
    case 1041: return {QStringLiteral("View Resume"), QStringLiteral("Click here to view the resume in different mode")};
    case 1114: return {QStringLiteral("Select Resume"), {}};
    default: return {};
    }
}

// ---- Filling the bar for a row -------------------------------------------------------------------

QString CPrevwHdrBar::KwdOf(const QString& itm) { return itm.section(QLatin1Char('('), 0, 0).trimmed(); }

int CPrevwHdrBar::HtsOf(const QString& itm)
{
    // Example: "java (3)" gives 3, "java" gives 0, and "java (3" without a closing bracket reads
    // to the end and gives 3; text that is not a number gives 0.
    const qsizetype opn = itm.indexOf(QLatin1Char('('));
    if (opn < 0) return 0;
    const qsizetype cls = itm.indexOf(QLatin1Char(')'), opn);
    return itm.mid(opn + 1, cls < 0 ? -1 : cls - opn - 1).trimmed().toInt();
}

QStringList CPrevwHdrBar::KwdItms(const QStringList& fnd)
{
    QStringList out;
    // No found keywords give an empty list, which keeps the keyword box hidden.
    if (fnd.isEmpty()) return out;
    out << kAllKwds;
    for (QString itm : fnd) {
        // Trailing commas and spaces go: " java (3),, " becomes "java (3)".
        itm = itm.trimmed();
        while (itm.endsWith(QLatin1Char(','))) itm.chop(1);
        out << itm.trimmed();
    }
    return out;
}

QString CPrevwHdrBar::ExpTxt(int yrs)
{
    // Zero or negative years show a dash.
    return yrs > 0 ? QStringLiteral("Experience : %1 Yrs Approx.").arg(yrs) : QStringLiteral("Experience : -");
}

int CPrevwHdrBar::StCurRecInfo(int row, const QStringList& flds)
{
    // 1 is the plain result; 3 means the chosen keyword has no hits, and 4 that a snippet or text
    // mode navigated to it.
    int rslt = 1;
    RunGrdVoid("StCurRecInfo", [&] {
        // A missing field reads as empty; fields 10 and 11 make the name, 17 the years and 2 the
        // check box.
        const auto fld = [&](int i) { return i < flds.size() ? flds[i] : QString(); };
        m_Nme = (fld(10) + QLatin1Char(' ') + fld(11)).toUpper().trimmed();
        m_c.nme->StTxt(m_Nme);
        // The first filled row after the empty state makes the controls active again.
        if (m_bEmpt) ShHdrBarCtrls(1, 0);
        m_Exp = ExpTxt(CUtls::GtIntVal(fld(17)));
        m_c.exp->StTxt(m_Exp);
        StChkBx(CUtls::GtIntVal(fld(2)));
        CBusLgc* bus = m_vw.GtBusLgc();
        QStringList fnd;
        if (bus) bus->GtFrmKwdCnt(row, fnd);
        const QStringList itms = KwdItms(fnd);
        const bool shw = CTLPreviewView::KwdActv() == 1 && !itms.isEmpty();
        // The chosen keyword is read before the box is cleared, so the next row keeps it if that
        // row found it too.
        if (shw && m_c.kwdCmb->currentIndex() >= 0) m_Kwd = KwdOf(m_c.kwdCmb->currentText());
        m_c.kwdLbl->setVisible(shw && !m_Hddn[kKwdLbl]);
        m_c.kwdCmb->setVisible(shw && !m_Hddn[kKwdCmb]);
        m_bKwdShw = shw;
        StCurRecIdx(row);
        m_nRw = row;
        m_c.kwdCmb->clear();
        // Shows or hides the comments window as the comments button says, then fills it with the
        // new row's name and comments.
        m_vw.ShCmntsWnd(m_bCmntsOpn ? 1 : 0);
        if (bus) m_vw.StCmntsWndTxt(m_Nme, bus->GtCmtRResByIdx(row, 0));
        UpdPrvNxtBtns();
        if (!itms.isEmpty()) {
            m_c.kwdCmb->addItems(itms);
            // Back or Forward to a result set brings back the box's choice made there.
            if (GlblSt::NvgBsyFlg) {
                const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
                const int sel = db ? db->GtKwdLstSel() : -1;
                if (sel > 0 && sel < itms.size()) m_Kwd = KwdOf(itms[sel]);
            }
            int at = 0;
            // Keywords are matched without their hit count and ignoring case; no match selects
            // index 0.
            for (int i = 0; i < itms.size(); ++i)
                if (KwdOf(itms[i]).compare(m_Kwd, Qt::CaseInsensitive) == 0) {
                    at = i;
                    break;
                }
            m_c.kwdCmb->setCurrentIndex(at);
            const int md = GtLstSvdVw();
            // Modes 0 and 3 disable the box; modes 1 and 2 enable it.
            m_c.kwdCmb->setEnabled(md != 0 && md != 3);
            // A chosen keyword without hits answers 3; in mode 1 or 2 a chosen keyword with hits
            // is navigated to and answers 4.
            if (at > 0 && HtsOf(itms[at]) == 0)
                rslt = 3;
            else if (at > 0 && SnptOrTxt(md)) {
                ShRsmBsdOnSentSel();
                rslt = 4;
            }
        }
        AtSzCtrls();
        // The overflow test runs only after construction has finished and while the bar shows.
        if (m_bLytd && isVisible()) Ovrflw();
        update();
    });
    return rslt;
}

int CPrevwHdrBar::LblRm() const
{
    // The leftmost control of the group that shows, or the chevron's place when none does.
    const int lmt = width() - kEdgMrgn;
    // Example: width 1000 starts lft at 985; a keyword label at 380 with the name at 5 gives a
    // room of 380 - 10 - 5 = 365.
    int lft = width() - kChvrnW - 1;
    for (int i : kGrp) {
        if ((i == kKwdLbl || i == kKwdCmb) && !m_bKwdShw) continue;
        const QRect r = m_c.At(i)->geometry();
        // Controls already past the right limit are about to be hidden, so they do not bound the
        // room.
        if (r.right() + 1 < lmt) lft = std::min(lft, r.x());
    }
    return std::max(0, lft - kLblGap - m_c.nme->x());
}

const QWidget* CPrevwHdrBar::LblLmt() const
{
    // With keywords active the group begins at the keyword label, otherwise at the view-mode
    // label.
    return CTLPreviewView::KwdActv() == 1 ? static_cast<const QWidget*>(m_c.kwdLbl) : m_c.vwLbl;
}

int CPrevwHdrBar::LblRsrv() const
{
    // The experience text of a long career and a name of about ten letters.
    const int exp = m_c.exp->fontMetrics().horizontalAdvance(ExpTxt(99)) + kLblPad;
    const int nme = m_c.nme->fontMetrics().averageCharWidth() * kNmeRsrvChrs + kLblPad;
    return nme + kLblGap + exp + kLblGap;
}

void CPrevwHdrBar::AtSzCtrls()
{
    // Only the two labels change: they take their text's width within the room left of the
    // group, which stays where the bar's width put it; a text without room is elided and
    // its whole text becomes the label's tip.
    const QRect nr = m_c.nme->geometry();
    const QFontMetrics nfm = m_c.nme->fontMetrics();
    const QFontMetrics efm = m_c.exp->fontMetrics();
    // A label needs its text's width plus kLblPad; empty text needs 0, and FtLbls then gives it
    // neither room nor gap.
    const int nedN = m_Nme.isEmpty() ? 0 : nfm.horizontalAdvance(m_Nme) + kLblPad;
    const int nedE = m_Exp.isEmpty() ? 0 : efm.horizontalAdvance(m_Exp) + kLblPad;
    const CLblFt ft = FtLbls(nedN, nedE, LblRm());
    const auto fit = [](CLblStatic* l, const QFontMetrics& fm, const QString& txt, int ned, int w) {
        // An elided label carries its whole text as tip; a label that fits has no tip.
        const QString shwn = w >= ned ? txt : fm.elidedText(txt, Qt::ElideRight, std::max(0, w - kLblPad));
        l->setText(shwn);
        l->setToolTip(shwn == txt ? QString() : txt);
    };
    fit(m_c.nme, nfm, m_Nme, nedN, ft.nme);
    fit(m_c.exp, efm, m_Exp, nedE, ft.exp);
    // At least 1 pixel wide even when no room is left.
    m_c.nme->resize(std::max(ft.nme, 1), nr.height());
    // The experience label starts right after the name and the gap, or at the name's x when the
    // name got no room.
    m_c.exp->setGeometry(nr.x() + ft.nme + (ft.nme > 0 ? kLblGap : 0), m_c.exp->y(), std::max(ft.exp, 1),
                         m_c.exp->height());
}

void CPrevwHdrBar::OnSelChgCmbKwd(int idx)
{
    RunGrdVoid("OnSelChgCmbKwd", [&] {
        if (m_bEmpt) ShHdrBarCtrls(1, 0);
        // Index 0 or no selection shows the current resume in the saved mode; any other item is a
        // keyword.
        if (idx <= 0) {
            m_vw.ShCurrRes(m_nRw, GtLstSvdVw(), 1);
        } else {
            const QString itm = m_c.kwdCmb->itemText(idx);
            m_Kwd = KwdOf(itm);
            if (HtsOf(itm) == 0) {
                // A keyword with zero hits shows the empty result of kind 3 instead of navigating.
                m_vw.ShEmptRes(3, m_Kwd, 0);
            } else {
                m_vw.ShCmntsWnd(m_bCmntsOpn ? 1 : 0);
                m_vw.JstNvgtHtmlKeywd(m_Kwd);
            }
        }
        // A new keyword choice clears the find bar's occurrence count.
        if (CPrevwFndBar* fb = m_vw.GtFndBar()) fb->ClrFndRslt();
    });
}

int CPrevwHdrBar::ShRsmBsdOnSentSel()
{
    const int sel = m_c.kwdCmb->currentIndex();
    // No keyword chosen answers 4 without navigating; a chosen one is navigated to and answers 1.
    if (sel <= 0) return 4;
    m_vw.JstNvgtHtmlKeywd(KwdOf(m_c.kwdCmb->itemText(sel)));
    return 1;
}

bool CPrevwHdrBar::GtKwdLstSel(int& sel) const
{
    // An empty box answers false and leaves sel untouched.
    if (m_c.kwdCmb->count() == 0) return false;
    sel = m_c.kwdCmb->currentIndex();
    return true;
}

void CPrevwHdrBar::StKwdCmbSel(int idx) { m_c.kwdCmb->setCurrentIndex(idx); }

void CPrevwHdrBar::EnblKwdCmb(int on) { m_c.kwdCmb->setEnabled(on != 0); }

void CPrevwHdrBar::ClrKwdCmb()
{
    m_c.kwdCmb->clear();
    // The kept keyword goes too, so the next row starts at index 0.
    m_Kwd.clear();
}

// ---- View mode ----------------------------------------------------------------------------------

QString CPrevwHdrBar::VwMdNme(int md)
{
    switch (md) {
    case 0: return QStringLiteral("Google View");
    case 1: return QStringLiteral("Snippet View");
    case 3: return QStringLiteral("Original View");
    // Mode 2 and any unknown mode share the last name.
    default: return QStringLiteral("Text View");
    }
}

int CPrevwHdrBar::VwMdImg(int md)
{
    switch (md) {
    case 0: return 248;
    case 1: return 244;
    case 3: return 296;
    default: return 241;
    }
}

CPrevwHdrBar::COrgPic CPrevwHdrBar::OrgPicOf(int flTyp, bool frfx)
{
    // Word-processor and text kinds have their own pair; every other kind uses a browser pair, a
    // different one when frfx is set.
    if (flTyp == kFlTypDoc || flTyp == kFlTypRtf) return {295, 298};
    if (flTyp == kFlTypTxt || flTyp == kFlTypSelTxt) return {294, 297};
    return frfx ? COrgPic{337, 336} : COrgPic{296, 299};
}

CPrevwHdrBar::COrgPic CPrevwHdrBar::OrgPicFor(int flTyp)
{
    // The desktop's browser is asked only for a kind the browser shows.
    const bool brwsr = flTyp != kFlTypDoc && flTyp != kFlTypRtf && flTyp != kFlTypTxt && flTyp != kFlTypSelTxt;
    // Only kinds that go to a browser look at the default browser's name.
    return OrgPicOf(flTyp, brwsr && GtUtls()->GtDefBrw().contains(QLatin1String("firefox"), Qt::CaseInsensitive));
}

void CPrevwHdrBar::ApplyVwMd(int md, bool orgToo)
{
    m_c.vwLbl->StTxt(VwMdNme(md));
    // In mode 3 the view image follows the file kind through StVwMdUi, so here it is set only when
    // orgToo asks.
    if (md != 3 || orgToo) StImg(kVwImg, VwMdImg(md), !m_bEmpt);
    if (md == 3 && orgToo) {
        StImg(kOrg, 296, !m_bEmpt);
        if (CPrvwMnWnd* mn = m_vw.GtMnWnd()) mn->StCmdIcn(kCmdOrgVw, 299);
    }
}

void CPrevwHdrBar::StVwMdUi(int md, int flTyp, int frc)
{
    RunGrdVoid("StVwMdUi", [&] {
        // A hidden view-mode label skips the update unless frc is set.
        if (m_Hddn[kVwLbl] && frc == 0) return;
        // Mode 1 needs the keyword box; without it mode 2 is shown instead.
        if (md == 1 && !KwdCmbShwn()) md = 2;
        if (md < 0 || md > 3) {
            md = 2;
            StLstSvdVw(2);
        }
        m_c.vwLbl->StTxt(VwMdNme(md));
        const COrgPic pic = OrgPicFor(flTyp);
        StImg(kOrg, pic.img, !m_bEmpt);
        if (CPrvwMnWnd* mn = m_vw.GtMnWnd()) mn->StCmdIcn(kCmdOrgVw, pic.icn);
        StImg(kVwImg, md == 3 ? pic.img : VwMdImg(md), !m_bEmpt);
        // With sz 0, RfrshLyt only hides again the controls the last overflow test marked hidden.
        RfrshLyt(0);
    });
}

std::unique_ptr<QMenu> CPrevwHdrBar::BldVwMdMnu()
{
    auto mnu = std::make_unique<QMenu>(QStringLiteral("Resume View"));
    mnu->setObjectName(QStringLiteral("VwMdMnu"));
    // Mode 1 is offered only with keywords active and the box shown; mode 0 only when
    // GlblSt::PpdGrdFlg is set and GlblSt::PpdFlRunFlg is not 1.
    const bool noSnpt = CTLPreviewView::KwdActv() != 1 || !KwdCmbShwn();
    const bool noGgl = GlblSt::PpdGrdFlg == 0 || GlblSt::PpdFlRunFlg == 1;
    for (int md = 0; md < 4; ++md) {
        if ((md == 0 && noGgl) || (md == 1 && noSnpt)) continue;
        const int cmd = kVwCmds[size_t(md)];
        QAction* a = mnu->addAction(VwMdNme(md));
        a->setData(cmd);
        a->setObjectName(QStringLiteral("Cmd%1").arg(cmd));
        // Each action runs OnVwMd with its command id.
        connect(a, &QAction::triggered, this, [this, cmd] { OnVwMd(cmd); });
    }
    return mnu;
}

void CPrevwHdrBar::StVwResDrpDwn()
{
    HdPopUpBar();
    if (m_bEmpt) return;
    const std::unique_ptr<QMenu> mnu = BldVwMdMnu();
    activateWindow();
    // exec blocks until the menu closes, and the menu is destroyed when this function returns.
    mnu->exec(QCursor::pos());
}

void CPrevwHdrBar::OnVwMd(int cmd)
{
    if (m_bEmpt) return;
    const auto it = std::find(kVwCmds.begin(), kVwCmds.end(), cmd);
    // Unknown command ids are ignored.
    if (it == kVwCmds.end()) return;
    const int md = int(it - kVwCmds.begin());
    ApplyVwMd(md, false);
    StLstSvdVw(md);
    // Modes 0 and 3 disable the keyword box; 1 and 2 leave it as it was.
    if (md == 0 || md == 3) EnblKwdCmb(0);
    m_vw.ShCurrRes(m_nRw, md, 1);
}

// ---- Record and empty states ------------------------------------------------------------------

void CPrevwHdrBar::StImg(int i, int res, bool actv)
{
    CHdrImg* img = m_c.Img(i);
    img->LdBmp(res);
    img->StActv(actv);
}

void CPrevwHdrBar::ShHdrBarCtrls(int rec, int knd)
{
    // rec 0 is the empty state; knd 3 keeps the name and experience labels and the box's state as
    // they are.
    m_bEmpt = rec == 0;
    m_pChvrn->setEnabled(!m_bEmpt);
    const int md = GtLstSvdVw();
    if (m_bEmpt) {
        if (knd != 3) {
            m_Nme.clear();
            m_Exp.clear();
            m_c.nme->StTxt(QString());
            m_c.exp->StTxt(QString());
            AtSzCtrls();
            m_c.kwdCmb->setEnabled(false);
        }
        // The greyed view image follows the saved mode, one picture each for modes 0, 1 and 2 and
        // a shared one for anything else.
        StImg(kVwImg, md == 0 ? 402 : md == 1 ? 400 : md == 2 ? 401 : 320, false);
        StImg(kOrg, 320, false);
        StImg(kCmts, 317, false);
        StImg(kRjct, 321, false);
        StImg(kNvr, 319, false);
        StImg(kTrn, 316, false);
        StImg(kPrv, 311, false);
        StImg(kNxt, 313, false);
        StImg(kDrp, 267, false);
        StGrdImg(kGrdGry);
        m_c.chk->setChecked(false);
        m_c.chk->setEnabled(false);
        m_c.kwdLbl->hide();
        m_c.kwdCmb->hide();
        m_bKwdShw = false;
        m_c.vwLbl->unsetCursor();
        return;
    }
    // The greyed pictures give way to their active ones until the row's view mode sets them.
    for (int i : {kVwImg, kOrg}) {
        const int bmp = m_c.Img(i)->GtBmp();
        // ActvOf gives 0 for a picture without an active counterpart, which then stays as it is.
        StImg(i, CPrvwBmps::ActvOf(bmp) ? CPrvwBmps::ActvOf(bmp) : bmp, true);
    }
    StImg(kCmts, m_bCmntsOpn ? kCmtsOpnImg : kCmtsImg, true);
    StImg(kRjct, 245, true);
    StImg(kNvr, 246, true);
    StImg(kTrn, 247, true);
    StImg(kDrp, 267, true);
    UpdPrvNxtBtns();
    // A hidden grid keeps its image, so the next click still reads as Show Grid.
    StGrdImg(GlblSt::GrdHddnFlg ? kGrdHddn : kGrdShwn);
    // The keyword box is enabled only in modes 1 and 2.
    m_c.kwdCmb->setEnabled(SnptOrTxt(md));
    m_c.chk->setEnabled(true);
    m_c.vwLbl->setCursor(Qt::PointingHandCursor);
}

void CPrevwHdrBar::StRjctNvrShwImg(int which, int actv)
{
    if (m_bEmpt) return;
    // which 1 is Reject and 2 Never Show; actv 0 sets the other picture and makes the button
    // ignore clicks.
    if (which == 1) StImg(kRjct, actv ? 245 : 321, actv != 0);
    if (which == 2) StImg(kNvr, actv ? 246 : 319, actv != 0);
}

void CPrevwHdrBar::StChkBx(int chk)
{
    m_c.chk->setChecked(chk != 0);
    // The pop-up bar mirrors the check box.
    if (m_pPopUp) m_pPopUp->StChkBx(chk);
}

int CPrevwHdrBar::GtChkBx() const { return m_c.chk->isChecked() ? 1 : 0; }

void CPrevwHdrBar::StCurRecIdx(int row)
{
    CBusLgc* bus = m_vw.GtBusLgc();
    // A missing business logic or an out-of-range row leaves m_nRw unchanged.
    if (!bus || row < 0 || row >= bus->GtCurrGridDbRecCnt()) return;
    m_nRw = row;
    if (m_pPopUp) m_pPopUp->StCurRecIdx(row);
}

std::pair<int, int> CPrevwHdrBar::PrvNxtImgs(int row, int cnt)
{
    // Example with 5 records: row 0 gives {311, 312}, row 2 {314, 312}, row 4 {314, 313}; one
    // record or none gives {311, 313}. UpdPrvNxtBtns makes only 314 and 312 clickable.
    if (cnt <= 1) return {311, 313};
    if (row <= 0) return {311, 312};
    return {314, row >= cnt - 1 ? 313 : 312};
}

void CPrevwHdrBar::UpdPrvNxtBtns()
{
    if (m_bEmpt) return;
    CBusLgc* bus = m_vw.GtBusLgc();
    const auto [prv, nxt] = PrvNxtImgs(m_nRw, bus ? bus->GtCurrGridDbRecCnt() : 0);
    StImg(kPrv, prv, prv == 314);
    StImg(kNxt, nxt, nxt == 312);
}

void CPrevwHdrBar::ShNxtResm()
{
    RunGrdVoid("ShNxtResm", [&] {
        CBusLgc* bus = m_vw.GtBusLgc();
        const int cnt = bus ? bus->GtCurrGridDbRecCnt() : 0;
        if (cnt <= 0) {
            m_vw.ShEmptRes(2, QString(), 0);
            return;
        }
        // A row past the end, after records left the grid, falls back to the last one.
        if (m_nRw >= cnt) m_nRw = cnt - 1;
        m_vw.ShCurrRes(m_nRw, GtLstSvdVw(), 0);
    });
}

// ---- Record actions -------------------------------------------------------------------------------

void CPrevwHdrBar::PstGrdFcs()
{
    if (CTLGridView* gv = m_vw.GtGrdVw()) PostMsg(gv, MsgIds::WM_TL_PRVWFCS);
}

void CPrevwHdrBar::MrkVstd(int row)
{
    if (CTLGridView* gv = m_vw.GtGrdVw()) gv->StRecVstSts(row);
}

void CPrevwHdrBar::ShCmnts4Rec()
{
    RunGrdVoid("ShCmnts4Rec", [&] {
        if (m_bEmpt) return;
        // A second click while the window is open closes it and saves the text.
        if (m_bCmntsOpn) {
            SvCmtsNUpdUi();
            return;
        }
        m_vw.ShCmntsWnd(1);
        m_bCmntsOpn = true;
        StImg(kCmts, kCmtsOpnImg, true);
        // Opening the comments marks the row visited.
        MrkVstd(m_nRw);
    });
}

void CPrevwHdrBar::SvCmtsNUpdUi()
{
    RunGrdVoid("SvCmtsNUpdUi", [&] {
        if (m_bEmpt) return;
        m_vw.ShCmntsWnd(0);
        SvCmtsInfo();
        m_bCmntsOpn = false;
        StImg(kCmts, kCmtsImg, true);
    });
}

int CPrevwHdrBar::OnRjct(int row)
{
    // Answers 0 without acting when the bar is empty or GlblSt::ShwnRecStsKnd is 1; otherwise 1,
    // even when the grid does not apply the status.
    if (m_bEmpt || GlblSt::ShwnRecStsKnd == 1) return 0;
    RunGrdVoid("OnRjct", [&] {
        CTLGridView* gv = m_vw.GtGrdVw();
        CBusLgc* bus = m_vw.GtBusLgc();
        if (!gv || !bus) return;
        // The rejected row leaves the grid: the row that takes its place is another record.
        CGrdDbStr* rws = nullptr;
        bus->GtTLGrdDBPtr(rws);
        const auto recAt = [&](int r) { return rws && r >= 0 && r < rws->GtRwCnt() ? rws->GtClTxt(r, 0) : QString(); };
        // The record text in column 0 is read before the status change.
        const QString rec = recAt(row);
        bool aplyd = false;
        gv->PrcRecrtStsInGrd(row, QString::fromLatin1(kRjctSts), &aplyd);
        if (!aplyd) return;
        // The row is marked visited only when the same record still sits there; if the record left
        // the grid, the row now holds another one, which is left as it was.
        if (!rec.isEmpty() && recAt(row) == rec) MrkVstd(row);
        gv->setFocus();
    });
    return 1;
}

int CPrevwHdrBar::OnNvrShw(int row)
{
    if (m_bEmpt || GlblSt::ShwnRecStsKnd == 2) return 0;
    RunGrdVoid("OnNvrShw", [&] {
        CTLGridView* gv = m_vw.GtGrdVw();
        if (!gv) return;
        // Never Show marks the row visited before the status change, unlike Reject.
        MrkVstd(row);
        bool aplyd = false;
        gv->PrcRecrtStsInGrd(row, QString::fromLatin1(kNvrSts), &aplyd);
        if (aplyd) gv->setFocus();
    });
    return 1;
}

void CPrevwHdrBar::OnTrn(int row)
{
    HdPopUpBar();
    if (m_bEmpt) return;
    RunGrdVoid("OnTrn", [&] {
        MrkVstd(row);
        CTLGridView* gv = m_vw.GtGrdVw();
        CBusLgc* bus = m_vw.GtBusLgc();
        if (gv && bus) {
            // The main window's destination index becomes the current one before the transfer.
            if (CPrvwMnWnd* mn = m_vw.GtMnWnd()) StCurrDst(mn->GtDstIdx());
            bus->TrnRec({row}, 1);
            bus->HdTrnStsDlg();
            gv->UpdSelSts();
        }
        PstGrdFcs();
    });
}

void CPrevwHdrBar::OnOrgVw(int row)
{
    HdPopUpBar();
    if (m_bEmpt) return;
    RunGrdVoid("OnOrgVw", [&] {
        MrkVstd(row);
        PstGrdFcs();
        if (CTLGridView* gv = m_vw.GtGrdVw()) gv->OpnOrgFle(row);
    });
}

void CPrevwHdrBar::MvNxt(int row)
{
    HdPopUpBar();
    if (m_bEmpt) return;
    RunGrdVoid("MvNxt", [&] {
        CBusLgc* bus = m_vw.GtBusLgc();
        CTLGridView* gv = m_vw.GtGrdVw();
        // The throw ends the guarded lambda when the grid or the business logic is missing.
        if (!bus || !gv) throw std::runtime_error("no grid view");
        // On the last row nothing moves.
        if (row + 1 < bus->GtCurrGridDbRecCnt()) gv->MvGrdRecNxtRPrv(CTLGridView::kVkDown);
    });
}

void CPrevwHdrBar::MvPrv(int row)
{
    HdPopUpBar();
    if (m_bEmpt) return;
    RunGrdVoid("MvPrv", [&] {
        CTLGridView* gv = m_vw.GtGrdVw();
        if (!m_vw.GtBusLgc() || !gv) throw std::runtime_error("no grid view");
        if (row - 1 >= 0) gv->MvGrdRecNxtRPrv(CTLGridView::kVkUp);
    });
}

void CPrevwHdrBar::OnChkSelResm(int chk)
{
    RunGrdVoid("OnChkSelResm", [&] {
        if (CTLGridView* gv = m_vw.GtGrdVw()) gv->ChkCurRsm(chk);
        PstGrdFcs();
    });
}

// ---- Pop-up bar ------------------------------------------------------------------------------------

void CPrevwHdrBar::HdPopUpBar()
{
    if (m_pPopUp) m_pPopUp->HdPopUpBar();
}

void CPrevwHdrBar::OnTglPopUpBar()
{
    // A second chevron click hides a shown pop-up bar.
    if (!m_pPopUp->IsHddn()) {
        m_pPopUp->HdPopUpBar();
        return;
    }
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    // Opens below the bar, 15 pixels left of its right edge, under the chevron placed at width() -
    // 15.
    m_pPopUp->Opn(QPoint(r.right() + 1 - 15, r.bottom() + 1));
}

// ---- Grid pane ---------------------------------------------------------------------------------------

void CPrevwHdrBar::TglGrdFrmHdr(bool frmMnu)
{
    HdPopUpBar();
    // From the header the toggle needs a record; from the menu it runs even when empty.
    if (m_bEmpt && !frmMnu) return;
    // updImg is 1 only from the header button; the final StGrdImg(GtGrdImg()) sets the picture in
    // every case.
    TglGrdPne(frmMnu ? 0 : 1);
}

void CPrevwHdrBar::TglGrdPne(int updImg)
{
    RunGrdVoid("TglGrdPne", [&] {
        CPrvwMnWnd* mn = m_vw.GtMnWnd();
        CTLGridView* gv = m_vw.GtGrdVw();
        if (!GlblSt::GrdHddnFlg) {
            StGrdHddn(1);
            if (mn) mn->HdGrdPne();
            if (gv) gv->StGrdMltSel(0);
            GlblSt::GrdHddnFlg = 1;
            if (updImg == 1) StGrdImg(kGrdHddn);
            if (mn) mn->StCmdIcn(kCmdHdGrd, kIcnHdGrd);
        } else {
            StGrdHddn(0);
            GlblSt::GrdHddnFlg = 0;
            if (mn) mn->ShPne();
            if (updImg == 1) StGrdImg(kGrdShwn);
            if (gv) gv->StGrdMltSel(1);
            // The grid lays itself out again before its row is selected.
            CPauseDlg().DoModal();
            if (gv) gv->SelCurRw();
            if (mn) mn->StCmdIcn(kCmdHdGrd, kIcnShGrd);
        }
        StGrdImg(GtGrdImg());
    });
}

void CPrevwHdrBar::StGrdImg(int res)
{
    // The grey picture makes the button ignore clicks.
    StImg(kGrd, res, res != kGrdGry);
    // The tip names what a click does now.
    m_c.At(kGrd)->setToolTip(TipOf(9, GlblSt::GrdHddnFlg != 0).first);
}

// ---- Layout ------------------------------------------------------------------------------------------

void CPrevwHdrBar::MvGrp(int dx)
{
    if (dx == 0) return;
    for (int i : kGrp) m_c.At(i)->move(m_c.At(i)->pos() + QPoint(dx, 0));
}

void CPrevwHdrBar::ChkNMvCntrls()
{
    RunGrdVoid("ChkNMvCntrls", [&] {
        const bool hddn = GlblSt::GrdHddnFlg != 0;
        // With the grid hidden only an earlier shift is undone; no new shift starts.
        if (hddn && !m_bShftd) return;
        // The labels' room is the same for every row, so the rows never move the group.
        const int room = LblLmt()->x() - (m_c.nme->x() + LblRsrv());
        if (!m_bShftd && room <= 0) return;
        const bool wd = width() > kWdW || hddn;
        m_nLstW = width();
        if (!m_bShftd && !wd) {
            // Never into the labels' room: our fonts are wider than the bar's measures assume,
            // and the group would leave no room for the candidate's name.
            const int amnt = std::min(KwdCmbShwn() && m_bShftdOnce ? kShftAgn : kShft, room);
            if (amnt <= 0) return;
            m_nShft = amnt;
            m_bShftdOnce = true;
            MvGrp(-m_nShft);
            m_bShftd = true;
        } else if (m_bShftd && wd) {
            // A shift amount outside 1 to 999 clears the shift without moving the group.
            if (m_nShft >= 1 && m_nShft <= 999) MvGrp(m_nShft);
            m_nShft = 0;
            m_bShftd = false;
        }
    });
}

void CPrevwHdrBar::Ovrflw()
{
    // kEdgMrgn keeps controls off the last pixels of the bar.
    const int lmt = width() - kEdgMrgn;
    for (int i : kTstOrd) {
        if ((i == kKwdLbl || i == kKwdCmb) && !m_bKwdShw) continue;
        QWidget* c = m_c.At(i);
        // The view image is hidden whenever its framing label is.
        const bool frc = i == kVwImg && m_Hddn[kVwLbl];
        if (frc || c->x() + c->width() >= lmt) {
            c->hide();
            m_Hddn[size_t(i)] = true;
            // The chevron sits 15 pixels from the right edge, centred vertically.
            m_pChvrn->move(width() - 15, (height() - m_pChvrn->height()) / 2);
            m_pChvrn->show();
            m_pChvrn->raise();
        } else {
            c->show();
            m_Hddn[size_t(i)] = false;
            m_pChvrn->hide();
        }
    }
    m_pChvrn->setEnabled(!m_bEmpt);
    update();
}

void CPrevwHdrBar::OnSize(const QSize& old)
{
    // Read before ChkNMvCntrls, which can change it.
    const bool wasShftd = m_bShftd;
    AtSzCtrls();
    ChkNMvCntrls();
    const int dx = width() - old.width();
    // With the grid hidden and no shift in effect the group follows the width change; a growing
    // bar with the chevron showing is left to the overflow test.
    if (GlblSt::GrdHddnFlg && !wasShftd && dx != 0 && old.width() > 0 && !(m_pChvrn->isVisible() && dx > 0)) {
        const int lblEnd = m_c.nme->x() + LblRsrv();
        const bool rm = lblEnd < LblLmt()->x();
        // Growing always moves the group right by dx; shrinking moves it left only while the
        // labels' reserve ends before the group. Example: 40 pixels narrower, reserve ending at
        // 300 and group at 380, moves the group to 340.
        if (dx > 0 || rm) MvGrp(dx);
        if (dx < 0 && m_c.kwdLbl->isVisible() && m_c.kwdLbl->x() <= lblEnd &&
            m_c.kwdCmb->x() - (m_c.kwdLbl->x() + m_c.kwdLbl->width()) >= 10) {
            // Room left between label and box: the label moves up to the box.
            m_c.kwdLbl->move(m_c.kwdCmb->x() - 10 - m_c.kwdLbl->width(), m_c.kwdLbl->y());
        }
    }
    // The overflow test runs after the moves so it tests the new places; the labels are then
    // fitted to the room that is left.
    Ovrflw();
    AtSzCtrls();
}

void CPrevwHdrBar::RfrshLyt(int sz)
{
    if (sz == 1) OnSize(size());
    for (int i = 0; i < kCnt; ++i)
        if (m_Hddn[size_t(i)]) m_c.At(i)->hide();
}

void CPrevwHdrBar::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // The first resize has no valid old size, so the width ChkNMvCntrls last recorded is used.
    OnSize(ev->oldSize().isValid() ? ev->oldSize() : QSize(m_nLstW, height()));
}

bool CPrevwHdrBar::event(QEvent* ev)
{
    // A WinMsgEvent carrying kMsgTglGrd toggles the grid with updImg 0; every other event goes to
    // QWidget.
    if (ev->type() == WinMsgEvent::eventType() && static_cast<WinMsgEvent*>(ev)->msg() == kMsgTglGrd) {
        TglGrdPne(0);
        return true;
    }
    return QWidget::event(ev);
}

bool CPrevwHdrBar::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::MouseButtonPress) {
        PstGrdFcs();
        HdPopUpBar();
        // A left press on the view-mode label opens the menu and is consumed; other presses go on
        // to the control.
        if (obj == m_c.vwLbl && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
            StVwResDrpDwn();
            return true;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

void CPrevwHdrBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& fp = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), fp.GtLghtClr(), fp.GtDrkClr());
}
