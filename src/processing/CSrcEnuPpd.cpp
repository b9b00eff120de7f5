// The page-parser sources of the enumeration: the browser page into the page file, the start
// of the page parser, and the parser's records turned into queue records.
#include "CBusLgc.h"
#include "CClpbrdCap.h"
#include "CClpbrdRdr.h"
#include "CQueueMgr.h"
#include "CQueueRec.h"
#include "CSrcEnu.h"
#include "CSrcWndHldr.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/plugins/CDrvGlbls.h"
#include "core/plugins/CDrvLst.h"
#include "core/plugins/CPPDDll.h"
#include "core/plugins/CPPDDriver.h"
#include "core/plugins/CPpdDta.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
constexpr const char* kNoBrwsMsg = "Open search engine window for Talentra to retrieve search results and try again!";
constexpr const char* kGnWndMsg =
    "Talentra encountered an Error while processing search results. Please ensure that the window is opened and try again!";
constexpr const char* kHndOvrMsg =
    "Talentra encountered an error while processing search results! Please ensure that the window is opened and try again!";
constexpr const char* kIeCls = "IEFrame";
// A candidate's name as a file name stays well below the file system's limit.
constexpr int kMxNmeLen = 200;

// Firefox on Linux joins page and program with an em dash where other systems use "-".
bool IsFrxTtl(const QString& ttl)
{
    return ttl.contains(QLatin1String("- Mozilla Firefox")) || ttl.contains(QStringLiteral("\u2014 Mozilla Firefox"));
}

// The record field of a per-page entry type; -1 for types the program ignores.
int PgFld(int typ)
{
    switch (typ) {
    case 1: return 10;
    case 2: return 11;
    case 9: return 22;
    case 10: return 23;
    case 13: return 13;
    case 14: return 14;
    case 15: return 15;
    case 16: return 24;
    case 26: return 16;
    case 28: return 25;
    case 31: return 26;
    case 39: return 12;
    default: break;
    }
    return (typ >= 128 && typ <= 135) ? 28 + (typ - 128) : -1;
}

// Bulk entry types.
enum : int { kBlkCtl = 0, kBlkLnk = 35, kBlkMd = 36, kBlkKwd = 59, kBlkSnpt = 128, kBlkPg = 129, kBlkVld = 130, kBlkPgFl = 131 };
constexpr int kSnptCol = 64;
constexpr int kPgNoCol = 65;
constexpr int kPgFlCol = 66;
constexpr int kLnkMd = 4;  // links processed but never rows
}  // namespace

void CSrcEnu::CmpltOnce()
{
    if (m_bCmpltd) return;
    m_bCmpltd = true;
    if (m_hst.HsMnWnd()) m_hst.OnGrbCmplt();
}

CPPDDriver* CSrcEnu::GtPpdDrv(const QString& pfx)
{
    const int src = GtGrbSrc();
    if (src < kPpdFrst || src > kPpdLst) {
        WrtLg(pfx + QStringLiteral("Invalid source index -- "));
        return nullptr;
    }
    CDrvLst* lst = m_hst.GtCapSrcLst();
    auto* drv = lst ? dynamic_cast<CPPDDriver*>(lst->GtDrv(src - kPpdFrst)) : nullptr;
    if (!drv) WrtLg(pfx + QStringLiteral("Invalid driver pointer -- "));
    return drv;
}

int CSrcEnu::BgnEnuPpdFls()
{
    return RunGrd("BgnEnuPpdFls", 1, [&] {
        m_bCmpltd = false;
        m_BrwsrMp.clear();
        m_hBrwsr = 0;
        if (!m_dsk.available()) {
            m_hst.MsgBx(m_dsk.unavailableText(), CSrcEnuHst::kOwnTl);
            CmpltOnce();
            return 1;
        }
        EnAllWndOpnd();
        if (StrtPrcPpdFls() == 1 && PrcPpdLnks() == 1) return 1;
        CmpltOnce();
        return 1;
    });
}

void CSrcEnu::EnAllWndOpnd()
{
    RunGrdVoid("EnAllWndOpnd", [&] {
        for (const WndId w : m_dsk.topLevelWindows()) {
            if (!m_dsk.exists(w)) continue;
            const QString cls = GtWndCls(m_dsk, w).left(260);
            const QString ttl = m_dsk.windowTitle(w).left(260);
            const bool frx = (cls == QLatin1String("MozillaWindowClass") || cls == QLatin1String("MozillaUIWindowClass")) && IsFrxTtl(ttl);
            if (cls == QLatin1String(kIeCls) || frx) ChkNEnuPpdWnd(cls, ttl, w);
        }
    });
}

void CSrcEnu::ChkNEnuPpdWnd(const QString&, const QString& ttl, WndId w)
{
    if (!GtPpdDrv(QStringLiteral(" -- ChkNEnuPpdWnd -- "))) return;
    m_BrwsrMp.emplace_back(w, ttl);
}

int CSrcEnu::StrtPrcPpdFls()
{
    return RunGrd("StrtPrcPpdFls", 0, [&] {
        if (m_BrwsrMp.empty()) {
            m_hst.MsgBx(QString::fromLatin1(kNoBrwsMsg), CSrcEnuHst::kOwnTl);
            CmpltOnce();
            return -5;
        }
        WndId w = 0;
        QString ttl;
        if (m_BrwsrMp.size() == 1) {
            w = m_BrwsrMp.front().first;
            ttl = m_BrwsrMp.front().second;
        } else {
            w = WndId(GlblSt::TrgtWnd.load());
            for (const auto& [h, t] : m_BrwsrMp)
                if (h == w) ttl = t;
        }
        if (w == 0) return -1;
        if (!m_dsk.exists(w)) {
            m_hst.MsgBx(QString::fromLatin1(kGnWndMsg), CSrcEnuHst::kOwnTl);
            return -1;
        }
        m_hBrwsr = w;
        // The page is copied from the window that is read, which need not be the window the
        // grab started from.
        m_dsk.clearClipboard();
        CSrcWndHldr hldr(m_dsk);
        hldr.StHwnd(w);
        hldr.SelAllNCpy();
        m_dsk.sleepMs(kPpdCpyWtMs);
        return IsFrxTtl(ttl) ? WrtMozFrxHTML2Fle(w) : CrtTmpHtmlFle4ParFrmHnd(w);
    });
}

int CSrcEnu::CrtTmpHtmlFle4ParFrmHnd(WndId w)
{
    return RunGrd("CrtTmpHtmlFle4ParFrmHnd", 0, [&] {
        m_hIeBrwsr = 0;
        for (const WndId c : m_dsk.topLevelWindows()) {
            if (c != w || GtWndCls(m_dsk, c) != QLatin1String(kIeCls)) continue;
            m_hIeBrwsr = c;
            return CrHTMLTmpFle();
        }
        return -1;
    });
}

QString CSrcEnu::RmvUnwInfo(const QString& html)
{
    const qsizetype at = html.indexOf(QLatin1String("SourceURL:"));
    if (at <= 0) return html;
    const qsizetype eol = html.indexOf(QLatin1String("\r\n"), at);
    if (eol <= 0 || eol >= html.size()) return html;
    return html.mid(eol + 2);
}

int CSrcEnu::CrHTMLTmpFle()
{
    return RunGrd("CrHTMLTmpFle", 0, [&] {
        QString html;
        {
            CClpbrdRdr rdr(m_dsk);
            html = rdr.GtHtml();
        }
        html = RmvUnwInfo(html);
        if (!m_hIeBrwsr) {
            WrtLg(QStringLiteral(" -- CrHTMLTmpFle -- member browser pointer is invalid -- "));
            return 0;
        }
        const QString pg = GtPpdPgFl();
        QFile::remove(pg);
        if (CPPDDriver::WrtPgFl(pg, html) != 1) {
            WrtLg(QStringLiteral(" -- CrHTMLTmpFle -- File open failure -- "));
            return -1;
        }
        return 1;
    });
}

QString CSrcEnu::GtMozFrxDta(WndId w)
{
    return RunGrd("GtMozFrxDta", QString(), [&] {
        // Brought forward twice: the first call may only lift a minimised window.
        m_dsk.activate(w);
        m_dsk.sleepMs(kFrxFrntWtMs);
        m_dsk.activate(w);
        CClpbrdCap cap(m_dsk);
        cap.Run(w, 0);
        return cap.GtAllHtml();
    });
}

int CSrcEnu::WrtMozFrxHTML2Fle(WndId w)
{
    return RunGrd("WrtMozFrxHTML2Fle", 0, [&] {
        if (w == 0) return 0;
        const QString pgFl = GtPpdPgFl();
        QFile::remove(pgFl);
        const QString pg = GtMozFrxDta(w);
        if (m_hst.HsToolWnd()) m_hst.BrngToolWndFrnt();
        if (pg.isEmpty()) return 1;
        return CPPDDriver::WrtPgFl(pgFl, pg);
    });
}

void CSrcEnu::StrtPpd(CPPDDriver& drv)
{
    drv.StBrwsrWnd(TlDrvWnd(m_hBrwsr));
    drv.StMnWndHnd(TlDrvWnd(m_hst.GtMnWndHnd()));
    StDrvTrgtWnd(m_hst.GtDrvDtaWnd());
    StDrvStsWnd(m_hst.GtDrvDtaWnd());
    // Stop pressed while the start waited for the previous parse: no run goes on to say so.
    const int strtd = drv.PrsFleUsBlRLpDta(GtPpdPgFl());
    CPPDDll* dll = drv.GtPPDDll();
    if (strtd == 0 && dll && (dll->GtPpdCap() & TL_PPD_CAP_BULK) == 0 && m_hst.HsMnWnd())
        m_hst.StStsTxt(QStringLiteral("Processing Resumes..."), 0);
    if (m_hst.HsToolWnd()) m_hst.ShMnWndFrmTl();
}

namespace {
// The wait cursor while a page parser is started.
class CWtCrsr {
public:
    explicit CWtCrsr(CSrcEnuHst& hst) : m_hst(hst) { m_hst.ShWtCrsr(true); }
    ~CWtCrsr() { m_hst.ShWtCrsr(false); }
    CWtCrsr(const CWtCrsr&) = delete;
    CWtCrsr& operator=(const CWtCrsr&) = delete;

private:
    CSrcEnuHst& m_hst;
};
}  // namespace

int CSrcEnu::PrcPpdLnks()
{
    return RunGrd("PrcPpdLnks", -1, [&] {
        const CWtCrsr crsr(m_hst);
        CPPDDriver* drv = GtPpdDrv(QStringLiteral(" -- PrcPpdLnks -- "));
        if (!drv) return -1;
        // A per-page parser reads the page as the browser put it on the clipboard; a bulk
        // parser reads the page file as the browser reading left it.
        CPPDDll* dll = drv->GtPPDDll();
        if (dll && (dll->GtPpdCap() & TL_PPD_CAP_BULK) == 0) drv->AppSrcUrlPgCntnt(GtPpdPgFl());
        StrtPpd(*drv);
        return 1;
    });
}

int CSrcEnu::StSrcPpdFrmWndNme(const QString& ttl)
{
    return RunGrd("StSrcPpdFrmWndNme", -1, [&] {
        const QString low = ttl.toLower();
        const CDrvLst* lst = m_hst.GtCapSrcLst();
        for (int i = 0; lst && i < lst->GtArrCnt(); ++i) {
            const CDriver* drv = lst->GtDrv(i);
            if (!drv || drv->GtKnd() != CDriver::kPpd) continue;
            // A bulk parser is known by its title, a per-page parser by its link name. A
            // nameless driver would take every page handed over.
            const QString nme = (CBusLgc::IsPpdSpsBlkDta(drv) == 1 ? drv->GtTtl() : drv->GtLnkNme()).toLower();
            if (nme.isEmpty() || !low.contains(nme)) continue;
            StGrbSrc(kPpdFrst + i);
            return 1;
        }
        return -1;
    });
}

int CSrcEnu::PrcPpdFrmBrowr(const QString& html, const QString& ttl, WndId wnd)
{
    return RunGrd("PrcPpdFrmBrowr", 0, [&] {
        WrtLg(QStringLiteral(" -- PrcPpdFrmBrowr -- ProcessPPDsFromBrowser called -- "));
        if (StSrcPpdFrmWndNme(ttl) != 1) {
            WrtLg(QStringLiteral(" -- PrcPpdFrmBrowr --  Setting source ppd form window name FAILED -- "));
            return 0;
        }
        if (html.isEmpty() || wnd == 0) {
            m_hst.MsgBx(QString::fromLatin1(kHndOvrMsg), CSrcEnuHst::kOwnTl);
            return 0;
        }
        if (m_dsk.exists(wnd)) m_hBrwsr = wnd;
        // The handed-over page is the page: the clipboard holds whatever the user copied last.
        CPPDDriver::WrtPgFl(GtPpdPgFl(), html);
        const CWtCrsr crsr(m_hst);
        CPPDDriver* drv = GtPpdDrv(QStringLiteral(" -- PrcPpdFrmBrowr --  "));
        if (!drv) return -1;
        StrtPpd(*drv);
        WrtLg(QStringLiteral(" -- PrcPpdFrmBrowr -- ProcessPPDsFromBrowser Staring Process -- "));
        return 1;
    });
}

int CSrcEnu::PrcPpdLPDta(const CPpdDta* dta)
{
    return RunGrd("PrcPpdLPDta", 0, [&] {
        if (!dta) return -1;
        const QList<CPpdEnt> ents = dta->GtEnts();
        if (ents.isEmpty()) {
            WrtLg(QStringLiteral(" -- PrcPpdLPDta -- NO LP DATA SO RETURNING -- "));
            return 0;
        }
        CQueueRec rec;
        for (const CPpdEnt& e : ents) {
            const int fld = PgFld(e.m_nTyp);
            if (fld >= 0) rec.StFld(fld, e.m_sTxt);
        }
        rec.StFld(CQueueRec::kPrPrsd, QStringLiteral("1"));
        rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
        GtRsmCntntNSve(&rec);
        WrtLg(QStringLiteral(" -- PrcPpdLPDta -- Adding PPD LINK TO QUEUE - Going to Add -- "));
        if (GlblSt::AbrtFlg) {
            WrtLg(QStringLiteral(" -- PrcPpdLPDta -- Abort called -- "));
            return -1;
        }
        m_queMgr.Add(rec);
        m_dsk.sleepMs(kPpdQueWtMs);
        WrtLg(QStringLiteral(" -- PrcPpdLPDta -- Adding PPD LINK TO QUEUE - After Adding -- "));
        return 1;
    });
}

void CSrcEnu::GtRsmCntntNSve(CQueueRec* rec)
{
    RunGrdVoid("GtRsmCntntNSve", [&] {
        if (!rec) {
            WrtLg(QStringLiteral(" -- GtRsmCntntNSve -- Invalid resume data pointer -- "));
            return;
        }
        CPPDDriver* drv = GtPpdDrv(QStringLiteral(" -- GtRsmCntntNSve -- "));
        if (!drv) return;
        const QString frst = rec->GtFld(10);
        const QString lst = rec->GtFld(11);
        // Names come from a web page: no separators, dots or control characters reach the path.
        QString nme = CBusLgc::ClnFlNme((frst.isEmpty() ? lst : frst + QLatin1Char(' ') + lst).left(kMxNmeLen));
        if (nme.isEmpty()) nme = QStringLiteral("Resume");
        const char* html = nullptr;
        const char* text = nullptr;
        drv->GtRsm(&html, &text, 1);
        QString cnt = Win1252::fromCString(html);
        QString ext = QStringLiteral(".html");
        if (cnt.isEmpty()) {
            cnt = Win1252::fromCString(text);
            if (!cnt.isEmpty()) ext = QStringLiteral(".txt");
        }
        const QString dir = Paths::join(GtUtls()->GtWrkDir(), QString::fromLatin1(kDwnldFldr));
        QDir().mkpath(dir);
        const QString want = Paths::join(dir, nme + ext);
        if (QDir::cleanPath(QFileInfo(want).absolutePath()) != QDir::cleanPath(dir)) {
            WrtLg(QStringLiteral(" -- GtRsmCntntNSve -- Name leaves the download folder -- "));
            return;
        }
        const QString pth = CUtls::GtUnqFlNme(want);
        // The unique name was reserved as an empty file; without a resume no file is kept.
        if (cnt.isEmpty())
            QFile::remove(pth);
        else
            CUtls::WrtInf2HtmlPg(pth, cnt);
        rec->StFld(CQueueRec::kFlPth, pth);
    });
}

QString CSrcEnu::DwnldLnkPth(const QString& lnk, const QString& dwnldDir)
{
    QString pth = lnk;
    const QUrl url(lnk);
    if (url.isLocalFile()) {
        pth = url.toLocalFile();
    } else if (url.scheme().size() > 1) {
        return {};  // a web address: the worker reads files only
    }
    const QFileInfo fi(pth);
    if (!fi.isAbsolute()) return {};
    const QString real = fi.canonicalFilePath();
    const QString base = QFileInfo(dwnldDir).canonicalFilePath();
    if (real.isEmpty() || base.isEmpty() || !real.startsWith(base + QLatin1Char('/'))) return {};
    return QFileInfo(real).isFile() ? real : QString();
}

int CSrcEnu::PrcPpdBlkDta(const CPpdDta* dta)
{
    return RunGrd("PrcPpdBlkDta", 0, [&] {
        if (!dta) return -1;
        if (!dta->m_pBlk) {
            WrtLg(QStringLiteral(" -- PrcPpdBlkDta -- NO BULK DATA SO RETURNING -- "));
            return 0;
        }
        const QString dwnld = Paths::join(GtUtls()->GtWrkDir(), QString::fromLatin1(kDwnldFldr));
        int md = 0;
        for (const QList<CPpdEnt>& blk : dta->GtBlks()) {
            CQueueRec rec;
            bool lnk = false;
            for (const CPpdEnt& e : blk) {
                const QString txt = e.m_sTxt.trimmed();
                switch (e.m_nTyp) {
                case kBlkCtl:
                    GlblSt::GrbHndOvrFlg = 0;
                    if (txt == QLatin1String("CANCEL")) {
                        WrtLg(QStringLiteral(" -- PrcPpdBlkDta -- Cancel Clicked By The User -- "));
                        m_hst.OnGrbCmplt();
                        GlblSt::PrvFndCnt = 0;
                        m_queMgr.ClrAll();
                        m_hst.ShCurGrdDb();
                    }
                    break;
                case kBlkLnk: {
                    if (txt.isEmpty()) break;
                    // A page decides what the worker reads: only files a driver downloaded.
                    const QString pth = DwnldLnkPth(txt, dwnld);
                    if (pth.isEmpty()) {
                        WrtLg(QStringLiteral(" -- PrcPpdBlkDta -- Resume link outside the download folder refused -- "));
                        break;
                    }
                    rec.StFld(CQueueRec::kFlPth, pth);
                    rec.StFld(CQueueRec::kSrcKnd, md == kLnkMd ? QStringLiteral("3") : QStringLiteral("0"));
                    lnk = true;
                    break;
                }
                case kBlkMd: md = CUtls::GtIntVal(txt); break;
                case kBlkKwd:
                    if (txt.isEmpty()) break;
                    StKwdStr(CUtls::RmvFlTypSfx(txt));
                    m_hst.ClrTlKwdNFcsMn();
                    break;
                case kBlkSnpt: rec.StFld(kSnptCol, txt); break;
                case kBlkPg: rec.StFld(kPgNoCol, txt); break;
                case kBlkVld:
                    if (txt == QLatin1String("N")) GlblSt::NoVldtFlg = 1;
                    else if (txt == QLatin1String("Y")) GlblSt::NoVldtFlg = 0;
                    break;
                case kBlkPgFl: rec.StFld(kPgFlCol, txt); break;
                default: break;
                }
            }
            if (!lnk) continue;
            if (GlblSt::AbrtFlg) return -1;
            // The open run's result set, once the list's keyword is known and before its first
            // link is queued: the main window prepares one for a bulk delivery only when a
            // keyword came before it, so a list without one (or the first chain of one with
            // it) would have no set to go to. After a cancel the run is closed: nothing new.
            if (!GlblSt::RsPrpdFlg && GlblSt::GrbBsyFlg) {
                m_hst.AllGrdStrGrbPrc(0, 0);
                GlblSt::RsPrpdFlg = 1;
            }
            m_queMgr.Add(rec);
            m_dsk.sleepMs(kPpdQueWtMs);
        }
        return 1;
    });
}
