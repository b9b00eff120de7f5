#include "CPrevwHdrBar.h"

#include "CPrevwFndBar.h"
#include "CPrvwBmps.h"
#include "CPrvwMnWnd.h"
#include "CTLPreviewView.h"
#include "controls/CFrmPnt.h"
#include "core/CLogFile.h"
#include "core/CPauseDlg.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CTLGridView.h"
#include "processing/CBusLgc.h"
#include "stores/CGrdDb.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"
#include "res/DlgIds.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kGrdImgId = 9;
// The grid image sits at the bar's right end, this far in.
constexpr int kGrdImgRgt = 8;
constexpr int kKwdX = 8;
constexpr int kKwdCmbW = 180;
const QString kAllKwds = QStringLiteral("All Keywords");

bool SnptOrTxt(int md) { return md == 1 || md == 2; }
}  // namespace

CHdrImg::CHdrImg(int id, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HdrImg%1").arg(id));
    setProperty("ctlId", id);
    setFixedSize(CPrvwBmps::Gt(CPrvwBmps::kFrst).size());
}

void CHdrImg::LdBmp(int res)
{
    if (res == m_nRes) return;
    m_nRes = res;
    update();
}

void CHdrImg::StActv(bool on)
{
    m_bActv = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CHdrImg::paintEvent(QPaintEvent*)
{
    const QPixmap pm = CPrvwBmps::Gt(m_nRes);
    if (pm.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
}

void CHdrImg::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton && m_bActv) emit clckd();
    QWidget::mousePressEvent(ev);
}

CPrevwHdrBar::CPrevwHdrBar(CTLPreviewView& vw) : QWidget(&vw), m_vw(vw)
{
    setObjectName(QStringLiteral("PrevwHdrBar"));
    setProperty("dlgId", DlgIds::IDD_PRVWHDRBAR);
    m_pGrdImg = new CHdrImg(kGrdImgId, this);
    connect(m_pGrdImg, &CHdrImg::clckd, this, [this] { TglGrdFrmHdr(false); });
    StGrdImg(kGrdGry);
    m_pKwdLbl = new QLabel(QStringLiteral("Show Sentences Containing :"), this);
    m_pKwdLbl->setObjectName(QStringLiteral("KwdLbl"));
    m_pKwdCmb = new QComboBox(this);
    m_pKwdCmb->setObjectName(QStringLiteral("KwdCmb"));
    m_pKwdLbl->hide();
    m_pKwdCmb->hide();
    // Only the user's choice runs the handler; filling the box does not.
    connect(m_pKwdCmb, &QComboBox::activated, this, &CPrevwHdrBar::OnSelChgCmbKwd);
}

QString CPrevwHdrBar::KwdOf(const QString& itm) { return itm.section(QLatin1Char('('), 0, 0).trimmed(); }

int CPrevwHdrBar::HtsOf(const QString& itm)
{
    const qsizetype opn = itm.indexOf(QLatin1Char('('));
    if (opn < 0) return 0;
    const qsizetype cls = itm.indexOf(QLatin1Char(')'), opn);
    return itm.mid(opn + 1, cls < 0 ? -1 : cls - opn - 1).trimmed().toInt();
}

QStringList CPrevwHdrBar::KwdItms(const QStringList& fnd)
{
    QStringList out;
    if (fnd.isEmpty()) return out;
    out << kAllKwds;
    for (QString itm : fnd) {
        itm = itm.trimmed();
        while (itm.endsWith(QLatin1Char(','))) itm.chop(1);
        out << itm.trimmed();
    }
    return out;
}

int CPrevwHdrBar::StCurRecInfo(int row, const QStringList& /*flds*/)
{
    int rslt = 1;
    RunGrdVoid("PrevwHdrBar", "StCurRecInfo", [&] {
        if (m_bEmpt) ShHdrBarCtrls(1, 0);
        CBusLgc* bus = m_vw.GtBusLgc();
        QStringList fnd;
        if (bus) bus->GtFrmKwdCnt(row, fnd);
        const QStringList itms = KwdItms(fnd);
        const bool shw = CTLPreviewView::KwdActv() == 1 && !itms.isEmpty();
        if (shw && m_pKwdCmb->currentIndex() >= 0) m_Kwd = KwdOf(m_pKwdCmb->currentText());
        m_pKwdLbl->setVisible(shw);
        m_pKwdCmb->setVisible(shw);
        m_nRw = row;
        m_pKwdCmb->clear();
        UpdPrvNxtBtns();
        if (itms.isEmpty()) return;
        m_pKwdCmb->addItems(itms);
        // Back or Forward to a result set brings back the box's choice made there.
        if (GlblSt::NvgBsyFlg) {
            const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
            const int sel = db ? db->GtKwdLstSel() : -1;
            if (sel > 0 && sel < itms.size()) m_Kwd = KwdOf(itms[sel]);
        }
        int at = 0;
        for (int i = 0; i < itms.size(); ++i)
            if (KwdOf(itms[i]).compare(m_Kwd, Qt::CaseInsensitive) == 0) {
                at = i;
                break;
            }
        m_pKwdCmb->setCurrentIndex(at);
        const int md = GtLstSvdVw();
        m_pKwdCmb->setEnabled(md != 0 && md != 3);
        if (at > 0 && HtsOf(itms[at]) == 0)
            rslt = 3;
        else if (at > 0 && SnptOrTxt(md)) {
            m_vw.JstNvgtHtmlKeywd(KwdOf(itms[at]));
            rslt = 4;
        }
    });
    return rslt;
}

void CPrevwHdrBar::OnSelChgCmbKwd(int idx)
{
    RunGrdVoid("PrevwHdrBar", "OnSelChgCmbKwd", [&] {
        HdPopUpBar();
        if (m_bEmpt) ShHdrBarCtrls(1, 0);
        if (idx <= 0) {
            m_vw.ShCurrRes(m_nRw, GtLstSvdVw(), 1);
        } else {
            const QString itm = m_pKwdCmb->itemText(idx);
            m_Kwd = KwdOf(itm);
            if (HtsOf(itm) == 0)
                m_vw.ShEmptRes(3, m_Kwd, 0);
            else
                m_vw.JstNvgtHtmlKeywd(m_Kwd);
        }
        if (CPrevwFndBar* fb = m_vw.GtFndBar()) fb->ClrFndRslt();
    });
}

bool CPrevwHdrBar::GtKwdLstSel(int& sel) const
{
    if (m_pKwdCmb->count() == 0) return false;
    sel = m_pKwdCmb->currentIndex();
    return true;
}

void CPrevwHdrBar::StVwMdUi(int, int, int) {}

void CPrevwHdrBar::ShHdrBarCtrls(int rec, int knd)
{
    m_bEmpt = rec == 0;
    if (m_bEmpt) {
        if (knd != 3) m_pKwdCmb->setEnabled(false);
        m_pKwdLbl->hide();
        m_pKwdCmb->hide();
    } else {
        m_pKwdCmb->setEnabled(SnptOrTxt(GtLstSvdVw()));
    }
    // A hidden grid keeps its image, so the next click still reads as Show Grid.
    StGrdImg(m_bEmpt ? kGrdGry : (GlblSt::GrdHddnFlg ? kGrdHddn : kGrdShwn));
}

void CPrevwHdrBar::EnblKwdCmb(int on) { m_pKwdCmb->setEnabled(on != 0); }

void CPrevwHdrBar::ClrKwdCmb()
{
    m_pKwdCmb->clear();
    m_Kwd.clear();
}

void CPrevwHdrBar::StRjctNvrShwImg(int, int) {}

void CPrevwHdrBar::StCurRecIdx(int row)
{
    CBusLgc* bus = m_vw.GtBusLgc();
    if (bus && row >= 0 && row < bus->GtCurrGridDbRecCnt()) m_nRw = row;
}

void CPrevwHdrBar::ShNxtResm()
{
    CBusLgc* bus = m_vw.GtBusLgc();
    const int cnt = bus ? bus->GtCurrGridDbRecCnt() : 0;
    if (cnt <= 0) {
        m_vw.ShEmptRes(2, QString(), 0);
        return;
    }
    if (m_nRw >= cnt) m_nRw = cnt - 1;
    m_vw.ShCurrRes(m_nRw, GtLstSvdVw(), 0);
}

void CPrevwHdrBar::TglGrdFrmHdr(bool frmMnu)
{
    HdPopUpBar();
    if (m_bEmpt && !frmMnu) return;
    TglGrdPne(frmMnu ? 0 : 1);
}

void CPrevwHdrBar::TglGrdPne(int updImg)
{
    RunGrdVoid("PrevwHdrBar", "TglGrdPne", [&] {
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
        StGrdTip();
    });
}

void CPrevwHdrBar::StGrdImg(int res)
{
    m_nGrdImg = res;
    m_pGrdImg->LdBmp(res);
    m_pGrdImg->StActv(res != kGrdGry);
    StGrdTip();
}

void CPrevwHdrBar::StGrdTip()
{
    // The tip names what a click does now.
    m_pGrdImg->setToolTip(GlblSt::GrdHddnFlg ? QStringLiteral("Show Grid") : QStringLiteral("Hide Grid"));
}

void CPrevwHdrBar::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    m_pGrdImg->move(width() - kGrdImgRgt - m_pGrdImg->width(), (height() - m_pGrdImg->height()) / 2);
    const int lblW = m_pKwdLbl->sizeHint().width();
    m_pKwdLbl->setGeometry(kKwdX, 0, lblW, height());
    const int cmbH = m_pKwdCmb->sizeHint().height();
    m_pKwdCmb->setGeometry(kKwdX + lblW + 4, (height() - cmbH) / 2, kKwdCmbW, cmbH);
}

void CPrevwHdrBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CFrmPnt& fp = CFrmPnt::Of(this);
    CFrmPnt::FllGrdnt(p, rect(), fp.GtLghtClr(), fp.GtDrkClr());
}
