#pragma once
// The preview's page host: the web page with the program's rules for what it may load and
// where its links lead, and the browser widget whose right click opens the program's menu.
//   - The page's own scripts never run; the program's scripts run in the application world.
//   - Outside HTML (a search-engine snippet, a resume file) reaches neither the network nor
//     other local files; the program's own pages may load their images beside them.
//   - The snippet links "More:", "MorePara:" and "Less:" are taken by scheme and never
//     followed; they step the snippet only on the program's own snippet page (elsewhere they
//     would write that page's sentences into another page). http and https links open in the
//     desktop's browser, a mailto link only as one plain address; every other navigation the
//     view did not start is refused.
//   - The profile keeps nothing on disk and downloads nothing.
#include <QPointer>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <atomic>
#include <functional>

class QWebEngineProfile;

// What the pages may load besides the page itself: never anything from the network, and from
// local files only while the program's own page is shown (its images lie beside it).
class CPrevwRqFltr : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    void StOwnPg(bool own) { m_bOwn = own; }

private:
    std::atomic<bool> m_bOwn{false};
};

class CPrevwPg : public QWebEnginePage {
    Q_OBJECT
public:
    // The link kinds of the snippet pages.
    enum { kLnkNone = -1, kLnkMore = 0, kLnkLess = 1, kLnkMorePara = 2 };
    // Whose page is shown: outside HTML, one of the program's pages, the program's snippet page.
    enum { kPgOut = 0, kPgOwn = 1, kPgSnpt = 2 };

    explicit CPrevwPg(QWebEngineProfile* prf, QObject* parent = nullptr);

    // Shows a file of the kind given (kPgOut, kPgOwn, kPgSnpt).
    void Nvgt(const QString& pth, int own);
    int GtPgKnd() const { return m_nOwn; }
    // The empty page.
    void Blnk();
    // The target of the last navigation the view started.
    QUrl GtOwndUrl() const { return m_Ownd; }

    // The kind of a snippet link and its line number; kLnkNone for any other address.
    static int LnkKnd(const QUrl& url, int& n);
    // A mailto address that names exactly one plain address and nothing else.
    static bool IsPlnMlTo(const QUrl& url);

    // A snippet link was clicked (line, kind).
    std::function<void(int, int)> onLnk;
    // Opens an http, https or mailto address outside; the utility object's by default.
    std::function<int(const QString&)> opnUrl;

    // An off-the-record profile that cancels every download and filters what pages load.
    static QWebEngineProfile* MkPrfl(QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    void Ld(const QUrl& url, int own);

    QUrl m_Ownd;
    int m_nOwn = kPgOut;
    CPrevwRqFltr* m_pFltr = nullptr;
};

// The browser widget: the program's context menu in place of the browser's, no drops.
class CPrevwBrwsr : public QWebEngineView {
    Q_OBJECT
public:
    explicit CPrevwBrwsr(QWidget* parent = nullptr);

    // A right click (screen point) or the menu key ((-1, -1)).
    std::function<void(const QPoint&)> onMnu;
    // The widget that takes the page's keys and clicks, once the engine has made it.
    std::function<void(QWidget*)> onPrxy;

protected:
    void contextMenuEvent(QContextMenuEvent* ev) override;
    bool event(QEvent* ev) override;

private:
    QPointer<QWidget> m_pPrxy;
};
