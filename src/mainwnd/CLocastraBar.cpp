/*
 * Builds and drives the tool window's grab bar: logo, From box, arrow, To box and Grab button in
 * one row of fixed-size widgets. CrtGrbBrCtrls creates them, fills both box menus and selects
 * Selected Text. Mouse moves and left presses on the boxes, logo and arrow come through
 * eventFilter; they update hot state and tooltips, open a box's menu and then widen that box. Menu
 * commands arrive as WM_COMMAND events and go to OnCmd, which sets the source or goes through
 * SlDst for the destination. The shared GlblSt::CurDstDrvIdx decides whether the destination is a
 * folder (index equal to the driver count) or a driver's action.
 */
#include "CLocastraBar.h"

#include "CQvXTPControl.h"
#include "TlRes.h"
#include "controls/CArrwStc.h"
#include "controls/CBmpStc.h"

#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CDriver.h"
#include "core/plugins/CDriverFactory.h"
#include "processing/CBusLgc.h"
#include "processing/CEpnMnuMp.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

namespace {
const char kCptn[] = "Talentra Pro v5.0";
// Shown by OnCmd when a grab or transfer is busy and no hand-over flag is set.
const char kBsyTxt[] = "Talentra is currently processing resumes. Please wait for the current process to complete or Hit "
                       "on \"Stop / Abort\" button and try again!";
// Image ids passed to RsImg; kImgLogo goes to the logo's LdBmp instead.
constexpr int kImgSelTxt = 190;
constexpr int kImgSelAll = 191;
constexpr int kImgSelFl = 308;
constexpr int kImgFldr = CDstLstBldr::kImgFldr;
constexpr int kImgShwGrd = CDstLstBldr::kImgShwGrd;
constexpr int kImgLogo = 359;

struct CSrc {
    int id;
    int img;
    const char* txt;
};
// The fixed sources head the source menu, and OnCmd matches these ids before any other range.
constexpr CSrc kSrcs[] = {
    {CLocastraBar::kSelTxt, kImgSelTxt, "Selected Text"},
    {CLocastraBar::kSelAll, kImgSelAll, "Select All"},
    {CLocastraBar::kSelFl, kImgSelFl, "Selected Resume File"},
    {CLocastraBar::kSelFldr, kImgFldr, "Selected Folder"},
};

QString srcTp(const QString& txt) { return QStringLiteral("Grab Source: %1").arg(txt); }
QString dstTp(const QString& txt) { return QStringLiteral("Grab Destination: %1").arg(txt); }
void lg(const char* txt) { WrtLg(QString::fromLatin1(txt)); }

// Round-rectangle region of a widget's size with 16 x 16 corner ellipses.
void rndRgn(QWidget* w)
{
    QPainterPath pth;
    pth.addRoundedRect(QRectF(w->rect()), 8, 8);
    w->setMask(QRegion(pth.toFillPolygon().toPolygon()));
}
}  // namespace

// ---- The running program's host ---------------------------------------------------------

CDrvLst* CAppGrbBrHst::GtCapSrcLst() { return GtDrvFctry() ? GtDrvFctry()->GtCapSrcLst() : nullptr; }
CDrvLst* CAppGrbBrHst::GtDstLst() { return GtDrvFctry() ? GtDrvFctry()->GtDstLst() : nullptr; }
CDstOpts* CAppGrbBrHst::GtDstOpts() { return m_pBus; }
CEpnMnuMp* CAppGrbBrHst::GtEpnMnuMp() { return m_pBus ? &m_pBus->GtEpnMnuMp() : nullptr; }
// The slot is looked up by name, so a main window without SlDstCmbItm(int) gets no call.
void CAppGrbBrHst::SlDstCmbItm(int n)
{
    // The main window's destination combo follows the bar once the window offers it.
    if (m_pMnFrm && m_pMnFrm->metaObject()->indexOfMethod("SlDstCmbItm(int)") >= 0)
        QMetaObject::invokeMethod(m_pMnFrm, "SlDstCmbItm", Qt::DirectConnection, Q_ARG(int, n));
}

// ---- The bar --------------------------------------------------------------------------

CLocastraBar::CLocastraBar(CGrbBrHst& hst, QWidget* parent) : QToolBar(parent), m_hst(hst)
{
    setObjectName(QStringLiteral("LocastraBar"));
    setProperty("ctrlId", kBarId);
    setMovable(false);
    setFloatable(false);
    // The bar is exactly as wide as its controls: the tool window is fitted to it.
    setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; margin: 0px; }"));
    setContentsMargins(0, 0, 0, 0);
    setMouseTracking(true);
}

CLocastraBar::~CLocastraBar() = default;

// Maps the bar's image ids to the style's standard icons at 16 x 16; an unknown id gets the file
// icon.
QPixmap CLocastraBar::RsImg(int id)
{
    // Plain stand-ins for the program's bitmaps, from the style's standard icons.
    QStyle::StandardPixmap sp = QStyle::SP_FileIcon;
    switch (id) {
    case kImgSelTxt: sp = QStyle::SP_FileDialogDetailedView; break;
    case kImgSelAll: sp = QStyle::SP_DesktopIcon; break;
    case kImgSelFl: sp = QStyle::SP_FileIcon; break;
    case kImgFldr: sp = QStyle::SP_DirIcon; break;
    case kImgShwGrd: sp = QStyle::SP_FileDialogListView; break;
    default: break;
    }
    return QApplication::style()->standardIcon(sp).pixmap(16, 16);
}

void CLocastraBar::CrtGrbBrCtrls()
{
    // The From box starts narrow unless m_nFllLyt is set, while the To box always starts full
    // width and expanded.
    m_pSrcBx = new CGrbBox(kSrcBxId, this, this);
    m_pSrcBx->setObjectName(QStringLiteral("SrcBx"));
    m_pSrcBx->setFixedSize(m_nFllLyt ? kBxW : kBxCllpsW, kBxH);
    m_pSrcBx->StCptn(QStringLiteral("From:"));
    m_pDstBx = new CGrbBox(kDstBxId, this, this);
    m_pDstBx->setObjectName(QStringLiteral("DstBx"));
    m_pDstBx->setFixedSize(kBxW, kBxH);
    m_pDstBx->StCptn(QStringLiteral("To:"));

    // Arrow, Grab button and logo: plain stand-ins for the bitmap statics and the button.
    m_pArrw = new CArrwStc(this);
    m_pArrw->setObjectName(QStringLiteral("Arrw"));
    m_pArrw->setProperty("ctrlId", kArrwId);
    m_pArrw->setFixedSize(kArrwW, kArrwH);
    m_pSrcBx->StExpnd(m_nFllLyt);
    m_pDstBx->StExpnd(1);

    InitTlRes();
    m_pLogo = new CBmpStc(this);
    m_pLogo->setObjectName(QStringLiteral("Logo"));
    m_pLogo->setProperty("ctrlId", kLogoId);
    m_pLogo->LdBmp(kImgLogo);
    m_pLogo->LdHvrBmp(kImgLogo);
    m_pLogo->setFixedSize(kLogoW, kLogoH);
    m_pLogo->StCrsr(QCursor(Qt::PointingHandCursor));
    m_pLogo->setMouseTracking(true);

    m_pGrbBtn = new CQvXTPControl(this);
    m_pGrbBtn->setObjectName(QStringLiteral("GrbBtn"));
    m_pGrbBtn->setProperty("cmdId", kGrbId);
    m_pGrbBtn->setToolTip(QStringLiteral("Click to transfer address"));
    m_pGrbBtn->setFixedSize(kGrbW, kBxH);
    connect(m_pGrbBtn, &QToolButton::clicked, this, &CLocastraBar::GrbClckd);

    // The logo sits left of the source box.
    addWidget(m_pLogo);
    addWidget(m_pSrcBx);
    addWidget(m_pArrw);
    addWidget(m_pDstBx);
    addWidget(m_pGrbBtn);
    // The Grab button is left out of the filter and handles its own clicks through GrbClckd.
    for (QWidget* w : {static_cast<QWidget*>(m_pSrcBx), static_cast<QWidget*>(m_pDstBx), static_cast<QWidget*>(m_pLogo),
                       static_cast<QWidget*>(m_pArrw)})
        w->installEventFilter(this);

    // BldSrcMnu also rebuilds the destination menu through RldDstLst, so both menus are filled
    // before the first source is shown.
    BldSrcMnu();
    StSrc(kSelTxt, QStringLiteral("Selected Text"), RsImg(kImgSelTxt));
    m_nSrcId = kSelTxt;
}

void CLocastraBar::BldSrcMnu()
{
    CBoxMnu& mnu = m_pSrcBx->Mnu();
    // Emptied first, so a rebuild never doubles the items.
    mnu.RmvAll();
    for (const CSrc& s : kSrcs) mnu.AdItm(s.id, QString::fromLatin1(s.txt), RsImg(s.img));
    CDrvLst* lst = m_hst.GtCapSrcLst();
    if (CEpnMnuMp* mp = m_hst.GtEpnMnuMp()) {
        for (const CEpnMnuItm& it : mp->Bld(lst)) {
            const CDriver* drv = CDriverFactory::GtDrv(lst, it.drvIdx);
            const QString sfx = it.fldr ? QStringLiteral("Folder") : QStringLiteral("Email");
            mnu.AdItm(it.id, drv->GtLnkNme() + QStringLiteral(" ") + sfx, DrvImg(drv));
        }
    }
    // Each page-parser driver gets id kPpdFrst plus its list index, so the one at index 3 is
    // kPpdFrst + 3; OnCmd subtracts kPpdFrst to find it again.
    const int cnt = lst ? lst->GtArrCnt() : 0;
    for (int i = 0; i < cnt; ++i) {
        const CDriver* drv = lst->GtDrv(i);
        if (drv && drv->GtKnd() == CDriver::kPpd) mnu.AdItm(kPpdFrst + i, PpdTxt(drv), DrvImg(drv));
    }
    RldDstLst();
}

void CLocastraBar::RldDstLst()
{
    CDstOpts* opts = m_hst.GtDstOpts();
    // Without options the old destination items stay. A failed build, by contrast, leaves the menu
    // empty and writes a log line.
    if (!opts) return;
    QStringList fldrs;
    GtDstFldrLst(fldrs);
    const CDstLstBldr::Rslt r = CDstLstBldr::Bld(m_hst.GtDstLst(), *opts, GtLstSvdDstPrdNme(), fldrs, true);
    CBoxMnu& mnu = m_pDstBx->Mnu();
    mnu.RmvAll();
    if (!r.ok) {
        lg(" -- RldDstLst -- Driver iterator invalid -- ");
        return;
    }
    // With no driver of the saved name the actions take the first driver's image.
    m_dstDrvImg = DrvImg(r.imgDrv);
    for (const CDstLstBldr::Itm& it : r.itms)
        mnu.AdItm(it.id, it.txt, it.img == CDstLstBldr::kImgDrv ? m_dstDrvImg : RsImg(it.img));
}

// Returns the stored destination index, or -1 for a negative n. If the grid setting reads 1, only
// "Show in Grid" is shown and kShwGrdIdx is returned, with nothing stored.
int CLocastraBar::SlDst(int n)
{
    if (n < 0) return -1;
    if (GtShwGrdBfrTrnsfr(1) == 1) {
        ShDst(QStringLiteral("Show in Grid"), RsImg(kImgShwGrd));
        return CDstLstBldr::kShwGrdIdx;
    }
    const CDrvLst* dst = m_hst.GtDstLst();
    const int cnt = dst ? dst->GtArrCnt() : 0;
    const int c = GlblSt::CurDstDrvIdx;
    // cap stays 1 unless c names the saved driver. It also stays 1 when c is past the driver
    // count.
    int cap = 1;
    if (c < cnt) {
        if (const CDriver* drv = dst->GtDrv(c)) {
            m_pDstBx->StImg(DrvImg(drv));
            m_pDstBx->StTpTxt(dstTp(drv->GtLnkNme()));
            // The box offers what the list offers: with no driver of the saved name (a fresh
            // working folder's default names none of ours) that is the Home actions, whatever
            // driver c could do.
            if (CDstLstBldr::IsSvdDrv(drv, GtLstSvdDstPrdNme())) cap = drv->GtSpprtOpts();
        }
    }
    if (c == cnt) {
        // Folder codes carry an offset: kFldrOff + 2 becomes folder 2.
        if (n >= CDstLstBldr::kFldrOff) n -= CDstLstBldr::kFldrOff;
        QString txt;
        if (n > 0) {
            // The n-th folder counted as the list counts them: folders without a display
            // path take no number.
            QStringList fldrs;
            GtDstFldrLst(fldrs);
            // With three folders where the second has no display path, n = 2 picks the third.
            int k = 0;
            for (const QString& f : fldrs) {
                const QString shrt = CUtls::GtShrtPth(f);
                if (!shrt.isEmpty() && ++k == n) {
                    txt = shrt;
                    break;
                }
            }
        }
        // A folder that is no longer listed falls back to the default folder, so that box
        // and stored destination agree.
        if (txt.isEmpty()) {
            n = 0;
            txt = QStringLiteral("Default Folder");
        }
        StCurrDst(n);
        ShDst(txt, RsImg(kImgFldr));
        return n;
    }
    // An action the driver does not offer becomes the first one it offers, or action 1 when
    // FrstActOf gives 0 or less.
    if (!CDstLstBldr::IsActOffrd(n, cap)) {
        const int frst = CDstLstBldr::FrstActOf(cap);
        n = frst > 0 ? frst : 1;
    }
    StCurrDst(n);
    m_pDstBx->StTxt(CDstLstBldr::ActTxt(n));
    return n;
}

void CLocastraBar::ShDst(const QString& txt, const QPixmap& img)
{
    m_pDstBx->StTxt(txt);
    m_pDstBx->StImg(img);
    m_pDstBx->StTpTxt(dstTp(txt));
}

void CLocastraBar::StSrc(int id, const QString& txt, const QPixmap& img)
{
    m_pSrcBx->StImg(img);
    m_pSrcBx->StTxt(txt);
    m_pSrcBx->StTpTxt(srcTp(txt));
    m_nSrcId = id;
}

QPixmap CLocastraBar::DrvImg(const CDriver* drv) const
{
    // An empty pixmap when there is no driver or it has no small icon.
    if (!drv || drv->GtSmlIcn().isNull()) return {};
    return QPixmap::fromImage(drv->GtSmlIcn());
}

QString CLocastraBar::PpdTxt(const CDriver* drv) const
{
    return CBusLgc::IsPpdSpsBlkDta(drv) == 1 ? drv->GtTtl() : drv->GtLnkNme();
}

// Ids outside kSelTxt..kDstLst return false, and event then answers 0. Every id inside the range
// returns true, even one that matches no branch. Ranges are tried in order: fixed sources, page
// parsers, the e-mail map, then destinations from kDstFrst.
bool CLocastraBar::OnCmd(int id)
{
    if (id < kSelTxt || id > kDstLst) return false;
    RunGrdVoid("Oncmd", [&] {
        for (const CSrc& s : kSrcs)
            if (s.id == id) {
                StSrc(id, QString::fromLatin1(s.txt), RsImg(s.img));
                return;
            }
        if (id >= kPpdFrst && id <= kPpdLst) {
            const CDriver* drv = CDriverFactory::GtDrv(m_hst.GtCapSrcLst(), id - kPpdFrst);
            if (drv) StSrc(id, PpdTxt(drv), DrvImg(drv));
            return;
        }
        if (id >= CEpnMnuMp::kFrstId && id <= kEpnLst) {
            // n is the item's place in the e-mail map, and GtDrvIdx turns it into a driver index.
            const int n = id - CEpnMnuMp::kFrstId;
            CDrvLst* lst = m_hst.GtCapSrcLst();
            CEpnMnuMp* mp = m_hst.GtEpnMnuMp();
            if (!lst || !mp) {
                lg(" -- Oncmd -- Invalid driver itr -- ");
                return;
            }
            const CDriver* drv = lst->GtDrv(mp->GtDrvIdx(n));
            if (!drv) {
                lg(" -- Oncmd -- Invalid driver ptr -- ");
                return;
            }
            const QString sfx = mp->IsFldrItm(n) == 1 ? QStringLiteral("Folder") : QStringLiteral("Email");
            StSrc(id, drv->GtLnkNme() + QStringLiteral(" ") + sfx, DrvImg(drv));
            return;
        }
        if (id < kDstFrst) return;

        const CDrvLst* dst = m_hst.GtDstLst();
        // The destination is a folder when the current index equals the driver count, which is 0
        // when there is no list.
        const bool fldr = GlblSt::CurDstDrvIdx.load() == (dst ? dst->GtArrCnt() : 0);
        // Show in Grid is its own id, also where folder codes run past it.
        const bool shwGrd = id == CDstLstBldr::kShwGrd;
        int n = id - kDstFrst;
        if (fldr && !shwGrd && n >= CDstLstBldr::kFldrOff) n -= CDstLstBldr::kFldrOff;
        // The busy check comes before any change. The hand-over flag lets one destination change
        // through and is cleared right after, so the next command while busy is refused.
        if ((GlblSt::GrbBsyFlg || GlblSt::TrnBsyFlg) && !GlblSt::GrbHndOvrFlg) {
            QWidget* own = window();
            QMessageBox::warning(own, QString::fromLatin1(kCptn), QString::fromLatin1(kBsyTxt));
            return;
        }
        GlblSt::GrbHndOvrFlg = 0;
        // Show in Grid turns the setting on. Any other nonzero action, or any folder, turns it
        // off. Action 0 of a driver leaves it as it was.
        if (shwGrd)
            StShwGrdBfrTrnsfr(1);
        else if (n != 0 || fldr)
            StShwGrdBfrTrnsfr(0);
        // A negative answer from SlDst is sent to the combo as 0.
        int st = SlDst(shwGrd ? CDstLstBldr::kShwGrdIdx : n);
        if (st < 0) st = 0;
        // The combo takes what the box now shows, also where an action not offered fell back.
        m_hst.SlDstCmbItm(st);
        // The index is kept only while the grid setting is off.
        if (GtShwGrdBfrTrnsfr(1) == 0) {
            m_nDstIdx = st;
            StCurrDst(st);
        }
    });
    return true;
}

// Nothing happens before CrtGrbBrCtrls has made the boxes. The source box gets full width and
// expands; the destination box collapses unless m_nFllLyt is set.
void CLocastraBar::LytSrcExpnd()
{
    if (!m_pSrcBx) return;
    m_pSrcBx->setFixedWidth(kBxW);
    m_pDstBx->setFixedWidth(m_nFllLyt ? kBxW : kBxCllpsW);
    m_pSrcBx->StExpnd(1);
    m_pDstBx->StExpnd(m_nFllLyt);
    Rfs();
}

void CLocastraBar::LytDstExpnd()
{
    if (!m_pSrcBx) return;
    m_pSrcBx->setFixedWidth(m_nFllLyt ? kBxW : kBxCllpsW);
    m_pDstBx->setFixedWidth(kBxW);
    m_pSrcBx->StExpnd(m_nFllLyt);
    m_pDstBx->StExpnd(1);
    Rfs();
}

void CLocastraBar::RlytGrbBr()
{
    LytSrcExpnd();
    rndRgn(this);
}

void CLocastraBar::Rfs()
{
    m_pSrcBx->Lyt();
    m_pDstBx->Lyt();
    // The bar takes its new width now, not at the next layout pass: the window is fitted to it.
    layout()->invalidate();
    // The bar is resized to its size hint at once, so its width follows the boxes' new fixed
    // widths.
    resize(sizeHint());
    layout()->activate();
    rndRgn(this);
    if (QWidget* w = window()) w->update();
}

// Boxes are tested before the logo; the arrow and the Grab button give no tooltip.
QString CLocastraBar::TpTxtAt(const QPoint& pt) const
{
    if (!m_pSrcBx) return {};
    if (m_pSrcBx->geometry().contains(pt)) return m_pSrcBx->GtTpTxt();
    if (m_pDstBx->geometry().contains(pt)) return m_pDstBx->GtTpTxt();
    if (m_pLogo->geometry().contains(pt)) return QString::fromLatin1(kLogoTp);
    return {};
}

void CLocastraBar::OnMsMv(const QPoint& barPt)
{
    m_pSrcBx->UpdHot(m_pSrcBx->mapFrom(this, barPt));
    m_pDstBx->UpdHot(m_pDstBx->mapFrom(this, barPt));
    const QString tp = TpTxtAt(barPt);
    // The tooltip is shown again only when its text changes or it has been hidden. The point (-1,
    // -1) that Leave sends lies outside every child, so it clears both hot states and hides the
    // tip.
    if (tp == m_sTpShwn && QToolTip::isVisible()) return;
    m_sTpShwn = tp;
    if (tp.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(barPt), tp, this);
}

void CLocastraBar::OnLBtnDn(const QPoint& barPt, const QPoint& glbl)
{
    if (QWidget* w = window()) {
        w->raise();
        w->activateWindow();
    }
    // The window is raised and activated before anything else, also for a logo click that opens
    // the home page.
    if (m_pLogo->geometry().contains(barPt)) {
        GtUtls()->OpnInDsk(QUrl(QString::fromLatin1(kHmPg)), window());
        return;
    }
    if (m_pSrcBx->geometry().contains(barPt)) {
        // After the menu is tracked the box's hot state is cleared, and the clicked box becomes
        // the wide one.
        m_pSrcBx->Mnu().Trck(glbl);
        m_pSrcBx->ClrHot();
        LytSrcExpnd();
    } else if (m_pDstBx->geometry().contains(barPt)) {
        m_pDstBx->Mnu().Trck(glbl);
        m_pDstBx->ClrHot();
        LytDstExpnd();
    }
}

bool CLocastraBar::eventFilter(QObject* obj, QEvent* ev)
{
    auto* w = qobject_cast<QWidget*>(obj);
    if (w && (ev->type() == QEvent::MouseMove || ev->type() == QEvent::MouseButtonPress)) {
        auto* me = static_cast<QMouseEvent*>(ev);
        // The geometry tests use bar coordinates, so the child's point is mapped into the bar
        // first.
        const QPoint barPt = w->mapTo(this, me->position().toPoint());
        if (ev->type() == QEvent::MouseMove) {
            OnMsMv(barPt);
        } else if (me->button() == Qt::LeftButton) {
            OnLBtnDn(barPt, me->globalPosition().toPoint());
            // A left press is consumed so the child does not handle it too; other buttons and all
            // moves pass on.
            return true;
        }
    } else if (w && ev->type() == QEvent::Leave) {
        OnMsMv(QPoint(-1, -1));
    }
    return QToolBar::eventFilter(obj, ev);
}

bool CLocastraBar::event(QEvent* ev)
{
    // Every WinMsgEvent is consumed, but only WM_COMMAND is acted on. Its result is 1 when OnCmd
    // took the id.
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        if (m->msg() == MsgIds::WM_COMMAND) m->setResult(OnCmd(int(m->wParam())) ? 1 : 0);
        return true;
    }
    return QToolBar::event(ev);
}
