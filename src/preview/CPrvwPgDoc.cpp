/*
 * Queues edits to the shown page's elements and sends them together as one script. Each call turns
 * its byte arguments from Windows-1252 into a JSON array and appends a call to one of the four
 * helper functions. A zero-interval single-shot timer runs Flsh once control returns to the event
 * loop, so all edits of one pass go in one runJavaScript call in the application world;
 * destruction flushes what is still queued.
 */
#include "CPrvwPgDoc.h"

#include "platform/Win1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineScript>

namespace {
// The four operations; `a` holds the JSON-quoted arguments.
constexpr const char* kFns =
    "var E=function(i){return document.getElementById(i);};"
    "var C=function(a){var e=E(a[0]);if(e)e.innerHTML='';};"
    "var H=function(a){var e=E(a[0]);if(e)e.innerHTML=a[1];};"
    "var F=function(a){var e=E(a[0]);if(e&&e.innerHTML==='')e.innerHTML=a[1];};"
    // An input's "value" attribute is only its starting value once the page's click has
    // emptied it: the current value is what the page reads.
    "var A=function(a){var e=E(a[0]);if(!e)return;"
    "if(e.tagName==='INPUT'&&a[1].toLowerCase()==='value')e.value=a[2];else e.setAttribute(a[1],a[2]);};";
}  // namespace

CPrvwPgDoc::CPrvwPgDoc(QWebEnginePage* pg) : m_pPg(pg)
{
    m_Tmr.setSingleShot(true);
    m_Tmr.setInterval(0);
    QObject::connect(&m_Tmr, &QTimer::timeout, [this] { Flsh(); });
}

CPrvwPgDoc::~CPrvwPgDoc() { Flsh(); }

int CPrvwPgDoc::Qu(const char* op, const QList<QByteArray>& args)
{
    // Returns -1 and queues nothing with no page, no arguments or an empty element id.
    if (!m_pPg || args.isEmpty() || args.first().isEmpty()) return -1;
    QJsonArray a;
    for (const QByteArray& b : args) a.append(Win1252::toUnicode(b));
    // JSON quoting keeps quotes in the HTML from breaking the statement: id "x" and html "<b>"
    // give H(["x","<b>"]);.
    m_Stmts << QStringLiteral("%1(%2);").arg(QLatin1String(op),
                                             QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)));
    // Only the first call of a pass starts the timer; later ones join its batch.
    if (!m_Tmr.isActive()) m_Tmr.start();
    return 1;
}

int CPrvwPgDoc::ClrElmt(const QByteArray& id) { return Qu("C", {id}); }

int CPrvwPgDoc::StElmtInnrHtml(const QByteArray& id, const QByteArray& html) { return Qu("H", {id, html}); }

int CPrvwPgDoc::StElmtInnrHtmlIfEmpt(const QByteArray& id, const QByteArray& html) { return Qu("F", {id, html}); }

int CPrvwPgDoc::StElmtAttr(const QByteArray& id, const QByteArray& nme, const QByteArray& val)
{
    if (nme.isEmpty()) return -1;
    return Qu("A", {id, nme, val});
}

void CPrvwPgDoc::Flsh()
{
    m_Tmr.stop();
    if (m_Stmts.isEmpty()) return;
    const QString js = QStringLiteral("(function(){") + QLatin1String(kFns) + m_Stmts.join(QString()) +
                       QStringLiteral("})();");
    m_Stmts.clear();
    if (m_pPg) m_pPg->runJavaScript(js, QWebEngineScript::ApplicationWorld);
}
