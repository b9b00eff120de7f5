/*
 * The preview pane beside the results grid: a header bar on top, a find bar at the bottom and a
 * web view between them. ShCurrRes works out the effective view mode with GtEffMd, has a page
 * written (or built by the business logic through a CPrvwPgDoc from HndDoc) and navigates to it.
 * Every empty or error state goes through ShEmptRes instead. Snippet links come back from the page
 * into ExpndCllpsSnpt, and each step gets a fresh document that is flushed at once. The comments
 * window is tied to a record number and saved when the logic changes, the row is re-shown or the
 * view is destroyed. Searches run scripts in the application world and answer through callbacks
 * that are dropped once the view is gone.
 */
#include "CTLPreviewView.h"

#include "CCmntsWnd.h"
#include "CPrevwFndBar.h"
#include "CPrevwHdrBar.h"
#include "CPrevwPg.h"
#include "CPrvwPgDoc.h"
#include "controls/CCmdUI.h"
#include "controls/CRsIcn.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CTLGridView.h"
#include "platform/WinMsg.h"
#include "processing/CBusLgc.h"
#include "res/CtrlIds.h"
#include "res/MsgIds.h"
#include "stores/CGrdDbStr.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMenu>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {
// Grid columns read by this view: the record number (RecOfRw), the file path (ShCurrRes), the
// status (status icons and the status submenu) and the job (job submenu).
constexpr int kClRec = 0;
constexpr int kClPth = 37;
constexpr int kClSts = 9;
constexpr int kClJb = 20;

// The context menu's own commands and their pictures.
constexpr const char* kCntxtCpy = "Copy";
constexpr const char* kCntxtSelAll = "Select All";
constexpr const char* kCntxtRptBg = "Report as Bug...";
// Indexed by id - kCntxtFrst in FllCntxtMnu, so their order must stay that of Copy, Select All and
// Report as Bug in PlnCntxtMnu.
constexpr int kIcnCpy = 255;
constexpr int kIcnSelAll = 191;
constexpr int kIcnRptBg = 331;
// Offered in the status submenu for every record, unlike the rejected and never-show entries.
constexpr const char* kCntxtIntrstd = "Interested";

// The fixed pages (string resources 61471, 61501-61503 and the "already open" text).
constexpr const char* kPgBlnk = "<html></html>";
constexpr const char* kPgNoRes = "<html>\n<body>\n<center>\nThere is no resume(s) to view.\n</center>\n<body>\n<html>";
// The %1 texts are filled by GtEmptPgTxt with the HTML-escaped keyword or path.
constexpr const char* kPgNoKwd =
    "<html>\n<body>\n<center>\nKeyword \"%1\" is not present in the current resume.\n</center>\n<body>\n<html>";
constexpr const char* kPgMvd = "<html>\n<body>\n<center>\nThe resume file \"%1\" moved or deleted.\n</center>\n<body>\n<html>";
constexpr const char* kPgNoWrd =
    "<html>\n<body>\n<center>\nWord is not installed in this system.Hence you can't view this resume.\n</center>\n<body>\n<html>";
constexpr const char* kPgOpn =
    "<html><body><center>The resume file \"%1\" is already open in another window.</center><body><html>";

// The snippet pages' click and hover handlers, run in the application world because the
// page's own scripts are off: a click takes the tint off the sentences the last More step
// revealed (their ids are in the hidden input "FirstLine"); keyword spans "clr:0" light up
// under the mouse.
constexpr const char* kPgScrpt =
    "(function(){var b=document.body;if(!b)return;"
    "b.addEventListener('click',function(){var p=document.getElementById('FirstLine');if(!p)return;"
    "var ids=String(p.value).split('/');for(var i=0;i<ids.length;i++){var o=document.getElementById(ids[i]);"
    "if(o)o.className='DECOLOR_LINE';}p.value='';},false);"
    "b.addEventListener('mouseover',function(e){if(e.target&&e.target.id==='clr:0')e.target.className='COLOR_ITEM';},false);"
    "b.addEventListener('mouseout',function(e){if(e.target&&e.target.id==='clr:0')e.target.className='DECOLOR_ITEM';},false);"
    "})();";

// Find Next: from one character after the start of the kept match (none: the top), the next
// match is selected, kept and scrolled to the top. a = [text, from the top, backward, match case].
constexpr const char* kFndScrpt =
    "(function(a){var s=window.getSelection();var k=a[1]?null:window.__tlFnd;window.__tlFnd=null;"
    "s.removeAllRanges();"
    "if(k){try{var r=document.createRange();r.setStart(k.startContainer,k.startOffset);r.collapse(true);"
    "s.addRange(r);s.modify('move',a[2]?'backward':'forward','character');}catch(e){k=null;s.removeAllRanges();}}"
    "if(!window.find(a[0],a[3],a[2],false,false,false,false)){s.removeAllRanges();return k?6:0;}"
    "var m=s.getRangeAt(0).cloneRange();window.__tlFnd=m;"
    "var el=m.startContainer.nodeType===1?m.startContainer:m.startContainer.parentElement;"
    "if(el&&el.scrollIntoView)el.scrollIntoView(true);return 1;})";

// Highlight: every match of the text (overlapping ones counted, as the search steps one
// character on) gets the colours, wrapped in spans over the text nodes it covers, so the page's
// markup is never re-parsed. a = [text, background, text colour, match case]. The count.
constexpr const char* kHghScrpt =
    "(function(a){var t=a[0],b=document.body;if(!t||!b)return 0;var cs=a[3];if(!cs)t=t.toLowerCase();"
    "var w=document.createTreeWalker(b,NodeFilter.SHOW_TEXT,null),ns=[],all='',n;"
    "while((n=w.nextNode())){var p=n.parentNode?n.parentNode.nodeName:'';if(p==='SCRIPT'||p==='STYLE')continue;"
    "ns.push([n,all.length,n.data.length]);all+=n.data;}"
    "var low=cs?all:all.toLowerCase(),cnt=0,rs=[],i=low.indexOf(t);"
    "while(i>=0){cnt++;var e=i+t.length;if(rs.length&&i<=rs[rs.length-1][1])rs[rs.length-1][1]=Math.max(rs[rs.length-1][1],e);"
    "else rs.push([i,e]);i=low.indexOf(t,i+1);}"
    "var lst=null;for(var k=ns.length-1;k>=0;k--){var nd=ns[k][0],o=ns[k][1],l=ns[k][2];"
    "for(var j=rs.length-1;j>=0;j--){var s0=Math.max(rs[j][0],o),e0=Math.min(rs[j][1],o+l);if(s0>=e0)continue;"
    "var mid=nd.splitText(s0-o);mid.splitText(e0-s0);var sp=document.createElement('span');"
    "sp.style.backgroundColor=a[1];sp.style.color=a[2];mid.parentNode.insertBefore(sp,mid);sp.appendChild(mid);"
    "if(!lst)lst=sp;}}"
    "if(lst&&lst.scrollIntoView)lst.scrollIntoView(true);return cnt;})";

// Builds "fn(args);" with the arguments as one compact JSON array, so texts reach the script
// quoted; e.g. Call(kFndScrpt, ["abc",true,false,false]) gives the function text followed by
// (["abc",true,false,false]);.
QString Call(const char* fn, const QJsonArray& a)
{
    return QLatin1String(fn) + QLatin1Char('(') + QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)) +
           QStringLiteral(");");
}
}  // namespace

// Order matters: the profile exists before the page that uses it, and the page gets its script and
// link hook before the browser shows it.
CTLPreviewView::CTLPreviewView(QWidget* parent) : QWidget(parent), m_pOrgVw(std::make_unique<COrgVwCch>())
{
    setObjectName(QStringLiteral("CTLPreviewView"));
    m_pHdr = new CPrevwHdrBar(*this);
    m_pFnd = new CPrevwFndBar(*this);
    m_pPrfl = CPrevwPg::MkPrfl(this);
    m_pBrwsr = new CPrevwBrwsr(this);
    m_pBrwsr->setObjectName(QStringLiteral("PreviewBrowser"));
    m_pBrwsr->setProperty("ctrlId", CtrlIds::IDC_PRVW_BRWSR);
    m_pBrwsr->setWindowTitle(QStringLiteral("Talentra"));
    m_pPg = new CPrevwPg(m_pPrfl, m_pBrwsr);
    // Put in the page's script collection, so every later load runs the click and hover handlers
    // at DocumentReady, in the main frame only.
    QWebEngineScript scr;
    scr.setName(QStringLiteral("TlPgScrpt"));
    scr.setWorldId(QWebEngineScript::ApplicationWorld);
    scr.setInjectionPoint(QWebEngineScript::DocumentReady);
    scr.setRunsOnSubFrames(false);
    scr.setSourceCode(QString::fromLatin1(kPgScrpt));
    m_pPg->scripts().insert(scr);
    // Link clicks on snippet pages come back as a sentence number and a link kind.
    m_pPg->onLnk = [this](int n, int knd) { ExpndCllpsSnpt(n, knd); };
    m_pBrwsr->setPage(m_pPg);
    m_pBrwsr->onMnu = [this](const QPoint& pt) { ShCntxtMnu(pt); };
    // Each widget the browser hands over gets this view as its event filter, so its keys and
    // clicks reach eventFilter.
    m_pBrwsr->onPrxy = [this](QWidget* p) { p->installEventFilter(this); };
    // The bars' clicks and Tab hand the focus to the page.
    setFocusProxy(m_pBrwsr);
    m_pFnd->hide();
    // The comments window: made hidden, placed by the page when it has no place of its own.
    m_pCmnts = new CCmntsWnd(*this);
    // The window is placed against the browser, not this view.
    m_pCmnts->StPgWnd(m_pBrwsr);
    // Places the bars once now; resizeEvent repeats it.
    Lyt();
}

CTLPreviewView::~CTLPreviewView()
{
    if (m_pCmnts) {
        // Pending comments are saved while the business logic and the window still exist.
        SvCmntsOfRec();
        m_pCmnts->OnDstry();
        delete m_pCmnts.data();
    }
    m_pCntxtMnu.reset();
    // The page goes before its profile, the browser before its page.
    delete m_pBrwsr;
    m_pBrwsr = nullptr;
    // Cleared so that Nvgt, ExecCmd and the searches, which test m_pPg, do nothing from here on.
    m_pPg = nullptr;
    delete m_pPrfl;
}

QWebEngineView* CTLPreviewView::GtBrwsr() const { return m_pBrwsr; }

void CTLPreviewView::StBusLgc(CBusLgc* bus)
{
    // A change of logic first saves the old record's comments through the old logic; setting the
    // same logic again saves nothing.
    if (bus != m_pBus) SvCmntsOfRec();
    m_pBus = bus;
}

// One page file in the work directory, rewritten for each row and empty state.
QString CTLPreviewView::GtPgPth() const { return GtUtls()->GtWrkDir() + QLatin1String(kPgNme); }

// ---- Rules --------------------------------------------------------------------------------------

CTLPreviewView::CEffMd CTLPreviewView::GtEffMd(int md, int ppdGrd, int kwdActv)
{
    // Traces: mode 0 on a job-board page (ppdGrd 0) with keywords gives 1 and sv, without keywords
    // 2 and sv; mode 0 elsewhere stays 0 with keywords; mode 1 without keywords becomes 2; mode 3
    // always stays 3.
    CEffMd e{md, false};
    // Only result sets of a job-board page carry a search-engine snippet.
    if (e.md == 0 && ppdGrd == 0) {
        e.md = kwdActv == 1 ? 1 : 2;
        e.sv = true;
    }
    // Without active keywords only Original View (3) survives; every other mode falls back to Text
    // View (2).
    if (kwdActv != 1 && e.md != 3) e.md = 2;
    return e;
}

QString CTLPreviewView::GtEmptPgTxt(int knd, const QString& txt)
{
    // Escaped so a path or keyword with < or & shows as written.
    const QString esc = txt.toHtmlEscaped();
    switch (knd) {
    case 1: return QString::fromLatin1(kPgBlnk);
    case 2: return QString::fromLatin1(kPgNoRes);
    case 3: return QString::fromLatin1(kPgNoKwd).arg(esc);
    case 4: return QString::fromLatin1(kPgMvd).arg(esc);
    case 5: return QString::fromLatin1(kPgNoWrd);
    case 6: return QString::fromLatin1(kPgOpn).arg(esc);
    // An unknown kind gives an empty text, which ShEmptRes takes as nothing to show.
    default: return {};
    }
}

QString CTLPreviewView::CtAtEndMrk(const QString& txt)
{
    static const QString kEod = QChar(0xF3) + QStringLiteral("EndOfDocument") + QChar(0xF3);
    const qsizetype at = txt.indexOf(kEod);
    // Keeps what comes before the first end marker; a text without one comes back whole.
    return at < 0 ? txt : txt.left(at);
}

// Keywords count as active when ChkKwdStr reports 1 or the global keyword-column flag is 1.
int CTLPreviewView::KwdActv() { return (ChkKwdStr() == 1 || GlblSt::KwdColFlg == 1) ? 1 : 0; }

// ---- Layout -------------------------------------------------------------------------------------

void CTLPreviewView::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // The bars are laid out before the comments window follows the new size.
    Lyt();
    MvCmntsWnd();
}

void CTLPreviewView::MvCmntsWnd()
{
    const QRect now(mapToGlobal(QPoint(0, 0)), size());
    const QRect lst = m_LstRct;
    // The rectangle is kept on every call, even when nothing moves, so the next change is measured
    // from the latest size.
    m_LstRct = now;
    // The first call only records the rectangle.
    if (lst.isNull() || !isVisible() || !m_pCmnts || !m_pCmnts->isVisible()) return;
    const QPoint d(now.width() - lst.width(), now.height() - lst.height());
    // Only the change of size moves the window; e.g. growing from 800x600 to 900x650 moves it by
    // (100, 50), keeping its distance from the bottom-right corner.
    if (!d.isNull()) m_pCmnts->move(m_pCmnts->pos() + d);
}

void CTLPreviewView::Lyt()
{
    const int w = width();
    const int h = height();
    m_pHdr->setGeometry(0, 0, w, kHdrH);
    m_pHdr->show();
    m_pFnd->setGeometry(0, h - kFndH, w, kFndH);
    // The find bar shows only while results are available.
    m_pFnd->setVisible(GlblSt::RsltsAvlFlg == 1);
    // Starts 2 pixels left of the view and 2 wider, below the header area; the height never goes
    // negative.
    QRect b(-2, kBrwsrY, w + 2, std::max(0, h - kBrwsrY));
    // First reaches one pixel into the find bar; FtBrwsrToFndBar then trims it above the bar or
    // stretches it over the bar, depending on the flag.
    b.setBottom(m_pFnd->geometry().top() + 2 - 1);
    m_pBrwsr->setGeometry(b);
    FtBrwsrToFndBar(GlblSt::RsltsAvlFlg);
}

void CTLPreviewView::FtBrwsrToFndBar(int flg)
{
    QRect b = m_pBrwsr->geometry();
    const QRect f = m_pFnd->geometry();
    // Flag 1 only shrinks the browser to end above the bar; flag 0 stretches it to the bar's
    // bottom (the bar is hidden then); any other value leaves the geometry.
    if (flg == 1) {
        if (b.bottom() >= f.top()) b.setBottom(f.top() - 1);
    } else if (flg == 0) {
        b.setBottom(f.bottom());
    } else {
        return;
    }
    m_pBrwsr->setGeometry(b);
}

void CTLPreviewView::ShFndBar(bool shw) { m_pFnd->setVisible(shw); }

// ---- Showing a row ------------------------------------------------------------------------------

std::shared_ptr<CPrvwPgDoc> CTLPreviewView::HndDoc()
{
    // A fresh document on the current page each time: the logic's builder changes go to it, and
    // the caller may Flsh it or leave the queue to go once the event loop runs again.
    auto doc = std::make_shared<CPrvwPgDoc>(m_pPg);
    if (m_pBus) m_pBus->StPrevwDoc(doc);
    return doc;
}

void CTLPreviewView::Nvgt(const QString& pth, int own)
{
    if (m_pPg) m_pPg->Nvgt(pth, own);
}

void CTLPreviewView::BlnkUnwrtn(const char* op)
{
    // A failed page write does not leave the old page showing.
    WrtLg(QStringLiteral(" -- %1 -- Preview page not written, the view is blanked -- ").arg(QLatin1String(op)));
    if (m_pPg) m_pPg->Blnk();
}

void CTLPreviewView::ShCurrRes(int row, int mode, int sv)
{
    // Runs under the exception guard, which logs the given text.
    RunGrdLnVoid(QStringLiteral(" -- ShCurrRes -- EXCEPTION RAISED -- "), [&] {
        CBusLgc* bus = m_pBus;
        if (!bus || bus->GtCurrGridDbRecCnt() <= 0) {
            WrtLg(QStringLiteral(" -- ShCurrRes -- Grid db record count is 0 -- "));
            // An empty result set shows the no-resumes page.
            ShEmptRes(2, QString(), 0);
            return;
        }
        FtBrwsrToFndBar(1);
        ShFndBar(true);
        // A new page has no expanded lines yet.
        m_ExpndLns.clear();
        CGrdDbStr* rws = nullptr;
        bus->GtTLGrdDBPtr(rws);
        if (!rws) {
            WrtLg(QStringLiteral(" -- ShCurrRes -- Could Not get Grid db Pointer -- "));
            return;
        }
        if (row < 0 || row >= rws->GtRwCnt()) {
            WrtLg(QStringLiteral(" -- ShCurrRes -- row id is INVALID -- "));
            return;
        }
        const QString pth = rws->GtClTxt(row, kClPth);
        const int knd = CUtls::GtFlTyp(pth);
        GlblSt::ShwnRecFlTyp = knd;
        // With sv 1 the pending comments are saved through the header bar; otherwise the window is
        // emptied and lets go of its record.
        if (sv == 1) {
            m_pHdr->SvCmtsInfo();
        } else {
            StCmntsWndTxt(QString(), QString());
            if (m_pCmnts) m_pCmnts->DrpRec();
        }
        const QString txt =
            CtAtEndMrk(bus->GtCmtRResByIdx(row, knd == kFlTypHtml ? CBusLgc::kSelHdr : CBusLgc::kSelRsm));
        QStringList flds;
        bus->GtRecByIdx(row, flds);
        CFrmDtaMap frm;
        QString inf;
        bus->GtFrmDta(inf, flds, frm, 1);
        const QString pg = GtPgPth();

        const CEffMd em = GtEffMd(mode, GlblSt::PpdGrdFlg, KwdActv());
        // Only a mode changed by the job-board rule is stored as the last saved view.
        if (em.sv) StLstSvdVw(em.md);
        const int md = em.md;
        int wrt = 1;
        // Mode 0 writes the logic's snippet text straight into the page file; modes 1 and 2 let
        // the logic build the page, with a document handed over first; mode 3 writes nothing, so
        // wrt stays 1.
        if (md == 0) {
            wrt = CUtls::WrtInf2HtmlPg(pg, bus->GtGoggSnpt(row));
        } else if (md == 1 || md == 2) {
            CKwdClrMap clrs;
            bus->GtFrmKwdInMp(row, clrs);
            HndDoc();
            wrt = md == 1 ? bus->BldSnptPg(pg, frm, txt, clrs, 0, 0) : bus->BldTxtPg(pg, frm, txt, clrs, 0, 0);
        }

        const int rslt = m_pHdr->StCurRecInfo(row, flds);
        if (rslt == 3) WrtLg(QStringLiteral(" -- ShCurrRes -- No matching keyword found for the current resume. -- "));
        m_pHdr->StVwMdUi(md, knd, row == 0 ? 1 : 0);
        m_pFnd->ClrFndRslt();
        m_pFnd->EnblFndCtrls(1);
        // Original View follows the file itself, the others the written page.
        m_CurPgPth = md == 3 ? pth : pg;

        // The checks go in this order: a missing file wins in every mode, then a missing keyword
        // (Snippet and Text View), then the header's own page, then Original View, then a failed
        // write.
        if (!QFileInfo::exists(pth)) {
            ShEmptRes(4, pth, 0);
        } else if (rslt == 3 && (md == 1 || md == 2)) {
            ShEmptRes(3, m_pHdr->GtKwd(), 0);
        } else if (rslt == 4 && md <= 2) {
            // The header bar has shown its keyword's page already.
        } else if (md == 3) {
            OrgVw(pth, knd);
            // In Original View the find controls stay on only for HTML and text files.
            if (knd != kFlTypHtml && knd != kFlTypTxt) m_pFnd->EnblFndCtrls(0);
        } else if (wrt < 1) {
            BlnkUnwrtn("ShCurrRes");
        } else {
            // Google View shows outside HTML; Snippet and Text View are the program's pages,
            // only Snippet View's with links that step.
            Nvgt(pg, md == 0 ? CPrevwPg::kPgOut : md == 1 ? CPrevwPg::kPgSnpt : CPrevwPg::kPgOwn);
        }
        // Resets the search so the next Find Next starts at the top.
        FndNxtInPg(QString(), 0, 0, 1, {});
        UpdRjctNvrShwIcns(rws->GtClTxt(row, kClSts));
        if (m_pGrdVw) m_pGrdVw->UpdSelSts();
    });
}

void CTLPreviewView::RfrshRw(int row)
{
    // Only the row the header bar shows is re-shown, and not while the header is empty.
    if (m_pHdr->IsEmpt() == 1 || m_pHdr->GtCurRecIdx() != row) return;
    // Google and Original View show no cell of the row: nothing there went stale.
    const int md = GtEffMd(GtLstSvdVw(), GlblSt::PpdGrdFlg, KwdActv()).md;
    // sv 1 keeps the pending comments by saving them rather than dropping them.
    if (md == 1 || md == 2) ShCurrRes(row, GtLstSvdVw(), 1);
}

void CTLPreviewView::OrgVw(const QString& pth, int knd)
{
    // Only doc and rtf files need more than a plain navigation.
    if (knd != kFlTypDoc && knd != kFlTypRtf) {
        // A pdf opens in the engine's viewer; html and text files show as outside pages.
        Nvgt(pth, CPrevwPg::kPgOut);
        return;
    }
    if (GtUtls()->IsWrdInstld() == 0) {
        // No word processor to show the file in: the converter's HTML of it.
        const QString html = m_pOrgVw ? m_pOrgVw->GtHtml(pth) : QString();
        if (html.isEmpty())
            ShEmptRes(5, QString(), 0);
        else
            Nvgt(html, CPrevwPg::kPgOut);
        return;
    }
    // A file open in another window gives that page with its path.
    if (GtUtls()->FndWhtFlOpnOrNt(pth) != 0)
        ShEmptRes(6, pth, 0);
    else
        Nvgt(pth, CPrevwPg::kPgOut);
}

void CTLPreviewView::ShEmptRes(int knd, const QString& txt, int frc)
{
    RunGrdVoid("ShEmptRes", [&] {
        // The blank page is skipped while the logic is gathering results, unless forced.
        if (knd == 1 && frc == 0 && m_pBus && m_pBus->CnAccmlteRslts() == 1) return;
        const QString html = GtEmptPgTxt(knd, txt);
        if (html.isEmpty()) return;
        const QString pg = GtPgPth();
        const int wrt = CUtls::WrtInf2HtmlPg(pg, html);
        // Kinds 3 and up show the header's controls.
        m_pHdr->ShHdrBarCtrls(knd >= 3 ? 1 : 0, knd);
        if (knd == 4) m_pHdr->EnblKwdCmb(0);
        // The browser takes over the find bar's area and the bar is hidden.
        FtBrwsrToFndBar(0);
        ShFndBar(false);
        // The comments window goes away only for the blank and no-resumes pages.
        if (knd == 1 || knd == 2) ShCmntsWnd(0);
        m_CurPgPth = pg;
        if (wrt == 1)
            Nvgt(pg, CPrevwPg::kPgOwn);
        else
            BlnkUnwrtn("ShEmptRes");
        CGrdDbStr* rws = nullptr;
        if (m_pBus && m_pBus->GtTLGrdDBPtr(rws) == 1 && rws) {
            const int rw = m_pHdr->GtCurRecIdx();
            // The status icons keep following the header's row when it is valid and its status
            // cell is not empty.
            const QString sts = rw >= 0 && rw < rws->GtRwCnt() ? rws->GtClTxt(rw, kClSts) : QString();
            if (!sts.isEmpty()) UpdRjctNvrShwIcns(sts);
        }
    });
}

int CTLPreviewView::UpdRjctNvrShwIcns(const QString& sts)
{
    // For each of the two images the second argument is 0 when the status kind matches it and 1
    // otherwise; e.g. kind 2 gives image 1 a 1 and image 2 a 0. The kind is also kept globally for
    // the context menu.
    const int knd = GtRecStsKnd(sts);
    GlblSt::ShwnRecStsKnd = knd;
    m_pHdr->StRjctNvrShwImg(1, knd == 1 ? 0 : 1);
    m_pHdr->StRjctNvrShwImg(2, knd == 2 ? 0 : 1);
    return knd;
}

// ---- Snippet pages ------------------------------------------------------------------------------

void CTLPreviewView::ExpndCllpsSnpt(int n, int knd)
{
    if (!m_pBus) return;
    // Made before the logic's call so that the call's page changes are queued on it; Flsh then
    // sends them at once.
    const auto doc = HndDoc();
    switch (knd) {
    case CPrevwPg::kLnkMore:
        m_pBus->ShMoreSnt(n);
        // Lines are kept in the order expanded; expanding the same line twice adds it twice.
        m_ExpndLns.append(n);
        break;
    case CPrevwPg::kLnkMorePara:
        m_pBus->ShMorePara(n);
        m_ExpndLns.append(n);
        break;
    case CPrevwPg::kLnkLess: {
        m_pBus->ShLessSnt(n);
        const qsizetype at = m_ExpndLns.indexOf(n);
        // Less removes only the first entry of that line.
        if (at >= 0) m_ExpndLns.removeAt(at);
        break;
    }
    default: break;
    }
    // An unknown link kind flushes an empty queue.
    doc->Flsh();
}

void CTLPreviewView::CllpsFrstExpndLn()
{
    if (m_ExpndLns.isEmpty() || !m_pBus) return;
    const auto doc = HndDoc();
    // Collapses the oldest line still expanded; e.g. after expanding 4 and then 9, Ctrl+Z
    // collapses 4.
    m_pBus->ShLessSnt(m_ExpndLns.takeFirst());
    doc->Flsh();
}

void CTLPreviewView::JstNvgtHtmlKeywd(const QString& kwd)
{
    RunGrdVoid("JstNvgtHtmlKeywd", [&] {
        if (!m_pBus) return;
        HndDoc();
        // The page is shown only when the build reports 1 or more; otherwise the current page
        // stays.
        if (m_pBus->BldKwdSnpt(kwd) >= 1) {
            ShFndBar(true);
            // The keyword's page carries the snippet links in both views.
            Nvgt(GtPgPth(), CPrevwPg::kPgSnpt);
        }
    });
}

// ---- Services -----------------------------------------------------------------------------------

void CTLPreviewView::HdPopUpBar() { m_pHdr->HdPopUpBar(); }

void CTLPreviewView::RfrshHdrBarLyt() { m_pHdr->RfrshLyt(1); }

void CTLPreviewView::UpdPrvNxtBtns() { m_pHdr->UpdPrvNxtBtns(); }

void CTLPreviewView::StCurRecIdx(int row) { m_pHdr->StCurRecIdx(row); }

void CTLPreviewView::ShNxtResmInPrevw(int row)
{
    RunGrdVoid("ShNxtResmInPrevw", [&] {
        m_pHdr->StCurRecIdx(row);
        m_pHdr->ShNxtResm();
    });
}

// ---- Comments -----------------------------------------------------------------------------------

CCmntsWnd* CTLPreviewView::GtCmntsWnd() const { return m_pCmnts; }

int CTLPreviewView::GtCmntsVisSts() { return m_pHdr->GtCmntsOpn(); }

QString CTLPreviewView::GtCmntsWndTxt() { return m_pCmnts ? m_pCmnts->GtTxt() : QString(); }

int CTLPreviewView::RecOfRw(int row) const
{
    CGrdDbStr* rws = nullptr;
    // -1 when there is no logic or store, the row is out of range or its cell is empty; otherwise
    // the cell's integer value.
    if (!m_pBus || m_pBus->GtTLGrdDBPtr(rws) != 1 || !rws || row < 0 || row >= rws->GtRwCnt()) return -1;
    const QString v = rws->GtClTxt(row, kClRec).trimmed();
    return v.isEmpty() ? -1 : CUtls::GtIntVal(v);
}

void CTLPreviewView::StCmntsWndTxt(const QString& cptn, const QString& txt)
{
    if (!m_pCmnts) return;
    // A new text (or another record) starts the window afresh; the same text again only renames
    // the window, and a change typed meanwhile stays pending.
    const int rec = RecOfRw(m_pHdr->GtCurRecIdx());
    // Compared before the new caption and text are set, so the check sees the window's old record
    // and text.
    const bool frsh = rec != m_pCmnts->GtRec() || txt != m_pCmnts->GtTxt();
    m_pCmnts->StCptnNTxt(cptn, txt);
    if (!frsh) return;
    CGrdDbStr* rws = nullptr;
    if (m_pBus) m_pBus->GtTLGrdDBPtr(rws);
    // The window keeps the store with the record; SvCmntsOfRec saves only into that same store.
    m_pCmnts->StRec(rec, rws);
}

int CTLPreviewView::SvCmntsOfRec()
{
    // Returns 0 when there is nothing to save, 1 once saved, -1 on failure or exception.
    return RunGrd("SvCmntsOfRec", -1, [&] {
        if (!m_pCmnts || !m_pBus || !m_pCmnts->IsChngd()) return 0;
        CGrdDbStr* rws = nullptr;
        m_pBus->GtTLGrdDBPtr(rws);
        // The record's row in the result set it came from, wherever sorts and removals put it.
        int row = -1;
        // The record is looked up by number in the current store, first match winning; e.g. record
        // 42 sorted to row 7 is saved at row 7.
        if (rws && rws == m_pCmnts->GtRecStr()) {
            for (int r = 0, n = rws->GtRwCnt(); r < n && row < 0; ++r)
                if (RecOfRw(r) == m_pCmnts->GtRec()) row = r;
        }
        if (row < 0) {
            WrtLg(QStringLiteral(" -- SvCmntsOfRec -- The record of the comments is no longer shown -- "));
            // The window lets go of the record it can no longer save.
            m_pCmnts->DrpRec();
            return -1;
        }
        if (m_pBus->StCmntsByIdx(row, m_pCmnts->GtTxt()) != 1) return -1;
        // Marked saved only after the logic accepts the text, then the row's recruiter status is
        // updated in the store.
        m_pCmnts->MrkSvd();
        GtTlStrAccPtr()->UpdRecrtStsInTlDb(row);
        return 1;
    });
}

void CTLPreviewView::ShCmntsWnd(int shw)
{
    if (!m_pCmnts) return;
    // Shown only while results are available; any other call hides it.
    if (shw == 1 && GlblSt::RsltsAvlFlg == 1)
        m_pCmnts->ShwCmntsWnd();
    else
        m_pCmnts->hide();
}

void CTLPreviewView::ShCmnts4Rec()
{
    // The header bar keeps whether the window is open for the row.
    PstGrdFcs();
    m_pHdr->ShCmnts4Rec();
}

void CTLPreviewView::TglGrdFrmMnu() { m_pHdr->TglGrdFrmHdr(true); }

// The header bar's save of the comments is the window's own: it knows the record and the text
// it was filled with.
void CPrevwHdrBar::SvCmtsInfo() { m_vw.SvCmntsOfRec(); }

void CTLPreviewView::SvPndngCmts(int blnk)
{
    m_pHdr->SvCmtsInfo();
    // With blnk 1 the window is also emptied and lets go of its record.
    if (blnk != 1) return;
    StCmntsWndTxt(QString(), QString());
    if (m_pCmnts) m_pCmnts->DrpRec();
}

void CTLPreviewView::SvCmntNUpdUI()
{
    RunGrdVoid("Preview", "SvCmntNUpdUI", [&] {
        // The comments are saved before the header bar updates its controls.
        SvCmntsOfRec();
        m_pHdr->SvCmtsNUpdUi();
    });
}

// ---- Context menu -------------------------------------------------------------------------------

CTLPreviewView::CCntxtPln CTLPreviewView::PlnCntxtMnu(const QStringList& jbs, const QStringList& stss,
                                                     const QString& sts, const QString& jb, int stsKnd)
{
    CCntxtPln p;
    const auto add = [&](int id, const QString& t, int sub, const QString& cur) {
        // Id 0 is a separator; an item is ticked when the current value is not empty and equals
        // its text, ignoring case.
        p.itms.append({id, t, sub, id != 0 && !cur.isEmpty() && t.compare(cur, Qt::CaseInsensitive) == 0});
    };
    add(kCntxtFrst, QLatin1String(kCntxtCpy), 0, {});
    add(kCntxtFrst + 1, QLatin1String(kCntxtSelAll), 0, {});
    add(0, {}, 0, {});
    add(kCntxtFrst + 2, QLatin1String(kCntxtRptBg), 0, {});
    add(0, {}, 0, {});
    // Ids: kCntxtFrst+0 to +2 are Copy, Select All and Report as Bug; jobs start at +3 with the
    // select entry, then at most kCntxtMxJbs jobs and the edit entry.
    p.jbOfs = 3;
    int id = kCntxtFrst + p.jbOfs;
    add(id++, QLatin1String(CTLGridView::kSelJb), 1, jb);
    const int nJbs = std::min<int>(int(jbs.size()), kCntxtMxJbs);
    for (int i = 0; i < nJbs; ++i) add(id++, jbs.at(i), 1, jb);
    add(id++, QLatin1String(CTLGridView::kEdtLst), 1, jb);
    // One id stays free between the two submenus.
    p.stsOfs = 6 + nJbs;
    id = kCntxtFrst + p.stsOfs;
    add(id++, QLatin1String(CTLGridView::kSelSts), 2, sts);
    add(id++, QLatin1String(kCntxtIntrstd), 2, sts);
    // A record already of status kind 1 or 2 is not offered that status again.
    if (stsKnd != 1) add(id++, QLatin1String(CTLGridView::kRjctd), 2, sts);
    if (stsKnd != 2) add(id++, QLatin1String(CTLGridView::kNvrShw), 2, sts);
    const int nStss = std::min<int>(int(stss.size()), kCntxtMxStss);
    for (int i = 0; i < nStss; ++i) add(id++, stss.at(i), 2, sts);
    add(id++, QLatin1String(CTLGridView::kEdtLst), 2, sts);
    return p;
}

int CTLPreviewView::BldCntxtMnu()
{
    // No menu without results.
    if (!m_pBus || m_pBus->GtCurrGridDbRecCnt() <= 0) return -1;
    QStringList jbs;
    QStringList stss;
    QString sts;
    QString jb;
    if (m_pGrdVw) {
        m_pGrdVw->GtAlRecrtRJbCtgInArr(kClJb, jbs);
        m_pGrdVw->GtAlRecrtRJbCtgInArr(kClSts, stss);
        m_pGrdVw->GtCurrRsmRecrtStsNJbCtg(sts, jb);
    }
    FllCntxtMnu(PlnCntxtMnu(jbs, stss, sts, jb, GlblSt::ShwnRecStsKnd));
    return 1;
}

void CTLPreviewView::FllCntxtMnu(const CCntxtPln& pln)
{
    // A menu still open is closed before it is replaced; both submenus are children of the new
    // menu.
    if (m_pCntxtMnu) m_pCntxtMnu->close();
    m_pCntxtMnu = std::make_unique<QMenu>();
    m_pCntxtMnu->setObjectName(QStringLiteral("PrvwCntxtMnu"));
    QMenu* const mn[3] = {m_pCntxtMnu.get(), new QMenu(QLatin1String(kCntxtJbMnu), m_pCntxtMnu.get()),
                          new QMenu(QLatin1String(kCntxtStsMnu), m_pCntxtMnu.get())};
    const int icns[] = {kIcnCpy, kIcnSelAll, kIcnRptBg};
    for (const CCntxtItm& it : pln.itms) {
        // An out-of-range submenu number goes to the nearest of the three menus.
        QMenu* m = mn[std::clamp(it.sub, 0, 2)];
        if (it.id == 0) {
            m->addSeparator();
            continue;
        }
        QAction* a = AdCmdItm(m, it.txt, it.id);
        // Only the first three top-level commands carry pictures.
        if (it.sub == 0 && it.id - kCntxtFrst < 3) a->setIcon(CRsIcn::Gt(icns[it.id - kCntxtFrst]));
        if (it.chk) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        const int id = it.id;
        // Each action calls back with its own id.
        connect(a, &QAction::triggered, this, [this, id] { OnCntxtMnuCmd(id); });
    }
    // The submenus come after every top-level item.
    m_pCntxtMnu->addMenu(mn[1]);
    m_pCntxtMnu->addMenu(mn[2]);
    // Kept so that OnCntxtMnuCmd can tell job ids from status ids.
    m_nFrstJbOfs = pln.jbOfs;
    m_nFrstStsOfs = pln.stsOfs;
}

int CTLPreviewView::ShCntxtMnu(const QPoint& pt)
{
    if (BldCntxtMnu() != 1) return -1;
    // (-1, -1) comes from the menu key: the menu opens 5 pixels in from the view's corner.
    const QPoint at = pt == QPoint(-1, -1) ? mapToGlobal(QPoint(5, 5)) : pt;
    m_pCntxtMnu->popup(at);
    return 1;
}

void CTLPreviewView::OnCntxtMnuCmd(int id)
{
    RunGrdVoid("OnCntxtMnuCmd", [&] {
        // Ids outside the menu's range, or a click with no menu, do nothing.
        if (id < kCntxtFrst || id >= kCntxtEnd || !m_pCntxtMnu) return;
        QString txt;
        // Searches the menu and its submenus for the action with this id, stopping at the first
        // text found.
        const std::function<void(const QMenu*)> fnd = [&](const QMenu* m) {
            for (const QAction* a : m->actions()) {
                if (!txt.isEmpty()) return;
                if (a->menu())
                    fnd(a->menu());
                else if (GtCmdId(a) == id)
                    txt = a->text().trimmed();
            }
        };
        fnd(m_pCntxtMnu.get());
        if (txt.isEmpty()) return;
        // The text decides first: a list entry named like one of the page's commands runs it.
        const auto is = [&](const char* t) { return txt.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
        if (is(kCntxtCpy)) {
            ExecCmd(1);
            return;
        }
        if (is(kCntxtSelAll)) {
            ExecCmd(0);
            return;
        }
        if (!m_pGrdVw) return;
        const int row = m_pHdr->GtCurRecIdx();
        if (is(kCntxtRptBg)) {
            // The row is kept globally before the report is made.
            GlblSt::PopupRw = row;
            m_pGrdVw->RptAsBg(row);
            return;
        }
        // The use counts follow only a change that was made.
        if (id >= kCntxtFrst + m_nFrstJbOfs && id < kCntxtFrst + m_nFrstStsOfs) {
            m_pGrdVw->ChsRwStsRJb(row, kClJb, txt);
            m_pGrdVw->SelCurRw();
        } else if (id >= kCntxtFrst + m_nFrstStsOfs) {
            m_pGrdVw->ChsRwStsRJb(row, kClSts, txt);
            m_pGrdVw->SelCurRw();
        }
    });
}

void CTLPreviewView::ClrKwdCmb(int frc)
{
    // Same rule as ShEmptRes: while results are being gathered the combo is cleared only when
    // forced.
    if (frc == 0 && m_pBus && m_pBus->CnAccmlteRslts() == 1) return;
    m_pHdr->ClrKwdCmb();
}

void CTLPreviewView::StFcsToPrevw() { m_pBrwsr->setFocus(Qt::OtherFocusReason); }

void CTLPreviewView::StFcsToGrd()
{
    RunGrdVoid("StFcsToGrd", [&] {
        // Backtab focus reason, as Shift+Tab leaves the page this way.
        if (m_pGrdVw) m_pGrdVw->setFocus(Qt::BacktabFocusReason);
    });
}

void CTLPreviewView::ExecCmd(int cpy)
{
    if (m_pPg) m_pPg->triggerAction(cpy ? QWebEnginePage::Copy : QWebEnginePage::SelectAll);
}

void CTLPreviewView::PstGrdFcs()
{
    // Posted, so the grid handles the focus after the current event.
    if (m_pGrdVw) PostMsg(m_pGrdVw, MsgIds::WM_TL_PRVWFCS);
}

void CTLPreviewView::OnBarClk(bool fcsPg)
{
    PstGrdFcs();
    HdPopUpBar();
    // The page gets the focus only when asked.
    if (fcsPg) StFcsToPrevw();
}

// ---- Messages and keys ------------------------------------------------------------------------

void CTLPreviewView::OnShRsmMsg(int row) { ShCurrRes(row, GtLstSvdVw(), 1); }

void CTLPreviewView::OnShBlnkPgMsg() { ShEmptRes(1, QString(), 0); }

void CTLPreviewView::OnChkStsMsg(int chk) { m_pHdr->StChkBx(chk); }

bool CTLPreviewView::event(QEvent* ev)
{
    if (ev->type() == WinMsgEvent::eventType()) {
        auto* m = static_cast<WinMsgEvent*>(ev);
        switch (m->msg()) {
        // The message's lParam carries the row, or the check state.
        case MsgIds::WM_TL_SHWRES: OnShRsmMsg(int(m->lParam())); return true;
        case MsgIds::WM_TL_BLNKPG: OnShBlnkPgMsg(); return true;
        case MsgIds::WM_TL_CHKSTS: OnChkStsMsg(int(m->lParam())); return true;
        default: break;
        }
    }
    // Every other event goes the usual way.
    return QWidget::event(ev);
}

int CTLPreviewView::PreTrnsltKey(QKeyEvent* k)
{
    // Returns 1 for a key it handled, which eventFilter then swallows; 0 lets the key through.
    const bool ctrl = k->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && k->key() == Qt::Key_C) {
        ExecCmd(1);
        return 1;
    }
    if (ctrl && k->key() == Qt::Key_Z) {
        CllpsFrstExpndLn();
        return 1;
    }
    if (k->key() == Qt::Key_Backtab) {
        StFcsToGrd();
        return 1;
    }
    if (k->key() == Qt::Key_Menu) {
        ShCntxtMnu(QPoint(-1, -1));
        return 1;
    }
    return 0;
}

bool CTLPreviewView::eventFilter(QObject* obj, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::KeyPress:
        // Handled keys stop here; mouse presses below always go on to the target.
        if (PreTrnsltKey(static_cast<QKeyEvent*>(ev))) return true;
        break;
    case QEvent::MouseButtonPress: {
        const auto b = static_cast<QMouseEvent*>(ev)->button();
        // A left click gives the grid the focus; left and right clicks both close the header's
        // pop-up bar.
        if (b == Qt::LeftButton) PstGrdFcs();
        if (b == Qt::LeftButton || b == Qt::RightButton) HdPopUpBar();
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(obj, ev);
}

// ---- Page search --------------------------------------------------------------------------------

void CTLPreviewView::FndNxtInPrevw(const QString& txt, CFndDn dn)
{
    // A new search starts without highlight text and with a zero count.
    m_HghTxt.clear();
    m_nFndCnt = 0;
    const QPointer<CTLPreviewView> me(this);
    // The answer is this search's own: a search still under way must not count into it.
    FndNxtInPg(txt, 0, 0, 0, [me, dn](int r) {
        // The answer is dropped once the view is gone.
        if (me && dn) dn(r);
    });
}

void CTLPreviewView::HghlghtInPrevw(const QString& txt, CFndDn dn)
{
    // The highlight text is kept and the count starts again.
    m_HghTxt = txt;
    m_nFndCnt = 0;
    const QPointer<CTLPreviewView> me(this);
    HghlghtAllInPg(txt, 0, [me, dn](int n) {
        if (me && dn) dn(n);
    });
}

void CTLPreviewView::FndNxtInPg(const QString& txt, int flgs, int bck, int rst, CFndDn dn)
{
    // A reset runs no script: it only makes the next search start at the top.
    if (rst == 1) {
        m_bFndTop = true;
        if (dn) dn(kFndNone);
        return;
    }
    // A different text also starts at the top.
    if (txt != m_LstSrchTxt) {
        m_bFndTop = true;
        m_LstSrchTxt = txt;
    }
    if (!m_pPg) {
        if (dn) dn(kFndOk);
        return;
    }
    // Only the first run after a start searches from the top; later runs continue one character
    // past the kept match.
    const bool top = m_bFndTop;
    m_bFndTop = false;
    // Bit 4 of the flags asks for matching case.
    const QJsonArray a{txt, top, bck != 0, (flgs & 4) != 0};
    const QPointer<CTLPreviewView> me(this);
    // The script answers 1 when a match is selected, 0 when none is found from the top and 6 when
    // none is found after a kept match.
    m_pPg->runJavaScript(Call(kFndScrpt, a), QWebEngineScript::ApplicationWorld, [me, dn](const QVariant& v) {
        if (!me) return;
        // No answer (no page yet): nothing found.
        const int r = v.isValid() ? v.toInt() : kFndOk;
        if (r == kFndOk && v.isValid()) ++me->m_nFndCnt;
        // This answer makes the next search start over from the top.
        if (r == kFndWrpd) me->m_bFndTop = true;
        if (dn) dn(v.isValid() ? r : kFndNone);
    });
}

void CTLPreviewView::HghlghtAllInPg(const QString& txt, int flgs, CFndDn dn)
{
    // Leading and trailing spaces are trimmed; an empty text or no page answers 0 without a
    // script.
    const QString t = txt.trimmed();
    if (t.isEmpty() || !m_pPg) {
        if (dn) dn(0);
        return;
    }
    const QJsonArray a{t, QLatin1String(kHghClr), QLatin1String(kHghTxtClr), (flgs & 4) != 0};
    const QPointer<CTLPreviewView> me(this);
    // The count is added to m_nFndCnt; e.g. "aa" in "aaa" counts 2 matches but wraps one span over
    // all three characters, and the last match is scrolled into view.
    m_pPg->runJavaScript(Call(kHghScrpt, a), QWebEngineScript::ApplicationWorld, [me, dn](const QVariant& v) {
        if (!me) return;
        const int n = v.isValid() ? v.toInt() : 0;
        me->m_nFndCnt += n;
        if (dn) dn(n);
    });
}
