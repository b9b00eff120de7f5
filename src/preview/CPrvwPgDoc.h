#pragma once
// The preview page as the snippet builder changes it: every change becomes a statement of one
// script that runs in the page's application script world (the page's own scripts are off),
// sent when the step that queued it has finished. Texts travel JSON-quoted, never spliced into
// the script. The page is only watched: once it is gone the changes are refused.
#include "processing/CSnptBldr.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>

class CPrvwPgDoc : public CPrvwDoc {
public:
    explicit CPrvwPgDoc(QWebEnginePage* pg);
    ~CPrvwPgDoc() override;

    int ClrElmt(const QByteArray& id) override;
    int StElmtInnrHtml(const QByteArray& id, const QByteArray& html) override;
    int StElmtInnrHtmlIfEmpt(const QByteArray& id, const QByteArray& html) override;
    int StElmtAttr(const QByteArray& id, const QByteArray& nme, const QByteArray& val) override;

    // Sends what is queued as one script now (the queue also goes by itself once the event
    // loop runs again).
    void Flsh();
    QWebEnginePage* GtPg() const { return m_pPg; }

private:
    int Qu(const char* op, const QList<QByteArray>& args);

    QPointer<QWebEnginePage> m_pPg;
    QStringList m_Stmts;
    QTimer m_Tmr;
};
