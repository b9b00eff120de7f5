#include "CPrevwPg.h"

#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "grid/CTLGridView.h"

#include <QContextMenuEvent>
#include <QUrlQuery>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

CPrevwPg::CPrevwPg(QWebEngineProfile* prf, QObject* parent) : QWebEnginePage(prf, parent)
{
    QWebEngineSettings* st = settings();
    st->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    st->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    st->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    st->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    st->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    st->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    st->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Original View shows a pdf with the engine's own viewer.
    st->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    st->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // The pages are written in Windows-1252 and say nothing of their encoding.
    st->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    opnUrl = [](const QString& u) { return GtUtls()->OpnUrlInBrwsr(u); };
    m_pFltr = prf ? prf->findChild<CPrevwRqFltr*>() : nullptr;
}

void CPrevwRqFltr::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QString sch = info.requestUrl().scheme().toLower();
    if (sch == QLatin1String("http") || sch == QLatin1String("https") || sch == QLatin1String("ftp") ||
        sch == QLatin1String("ws") || sch == QLatin1String("wss") || (sch == QLatin1String("file") && !m_bOwn))
        info.block(true);
}

QWebEngineProfile* CPrevwPg::MkPrfl(QObject* parent)
{
    // A profile without a storage name keeps nothing on disk.
    auto* prf = new QWebEngineProfile(parent);
    prf->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    prf->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    connect(prf, &QWebEngineProfile::downloadRequested, prf, [](QWebEngineDownloadRequest* d) { d->cancel(); });
    prf->setUrlRequestInterceptor(new CPrevwRqFltr(prf));
    return prf;
}

void CPrevwPg::Ld(const QUrl& url, int own)
{
    // Local-file access is a page setting, so it is set for the page about to load: the
    // program's pages load their images from beside them, outside HTML loads nothing.
    const bool mn = own == kPgOwn || own == kPgSnpt;
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, mn);
    if (m_pFltr) m_pFltr->StOwnPg(mn);
    m_nOwn = mn ? own : kPgOut;
    m_Ownd = url;
    load(url);
}

void CPrevwPg::Nvgt(const QString& pth, int own) { Ld(QUrl::fromLocalFile(pth), own); }

void CPrevwPg::Blnk() { Ld(QUrl(QStringLiteral("about:blank")), kPgOut); }

int CPrevwPg::LnkKnd(const QUrl& url, int& n)
{
    n = 0;
    const QString sch = url.scheme().toLower();
    int knd = kLnkNone;
    if (sch == QLatin1String("more"))
        knd = kLnkMore;
    else if (sch == QLatin1String("morepara"))
        knd = kLnkMorePara;
    else if (sch == QLatin1String("less"))
        knd = kLnkLess;
    if (knd != kLnkNone) n = CUtls::GtIntVal(url.path());
    return knd;
}

bool CPrevwPg::IsPlnMlTo(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0) return false;
    if (url.hasQuery() || url.hasFragment()) return false;
    const QString addr = url.path(QUrl::FullyDecoded);
    return !addr.contains(QLatin1Char(',')) && CTLGridView::IsPlnEmlAddr(addr);
}

bool CPrevwPg::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool clk = type == NavigationTypeLinkClicked;
    int n = 0;
    const int knd = LnkKnd(url, n);
    if (knd != kLnkNone) {
        // A snippet step only for the user's click in the snippet page itself, never for a page
        // that navigates by itself nor for such a link in outside HTML.
        if (clk && isMainFrame && m_nOwn == kPgSnpt && onLnk) onLnk(n, knd);
        return false;
    }
    if (isMainFrame && !clk && type != NavigationTypeBackForward && url == m_Ownd) return true;
    if (clk && isMainFrame) {
        const QString sch = url.scheme().toLower();
        if (sch == QLatin1String("http") || sch == QLatin1String("https") || IsPlnMlTo(url)) {
            if (opnUrl) opnUrl(url.toString(QUrl::FullyEncoded));
        }
    }
    return false;
}

CPrevwBrwsr::CPrevwBrwsr(QWidget* parent) : QWebEngineView(parent) { setAcceptDrops(false); }

void CPrevwBrwsr::contextMenuEvent(QContextMenuEvent* ev)
{
    ev->accept();
    if (!onMnu) return;
    onMnu(ev->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : ev->globalPos());
}

bool CPrevwBrwsr::event(QEvent* ev)
{
    const bool r = QWebEngineView::event(ev);
    // The engine makes the widget that receives the page's input late, after the first load.
    if (ev->type() == QEvent::ChildAdded || ev->type() == QEvent::ChildPolished || ev->type() == QEvent::LayoutRequest) {
        QWidget* p = focusProxy();
        if (p && p != m_pPrxy) {
            m_pPrxy = p;
            p->setAcceptDrops(false);
            if (onPrxy) onPrxy(p);
        }
    }
    return r;
}
