#pragma once
// A capture of another program's window in two passes: its selection, then all its text,
// each read from the clipboard as HTML, rich text and plain text.
#include "CSrcWndHldr.h"

#include <QString>

class CClpbrdCap {
public:
    static constexpr int kSelPssMs = 2000;    // the selection pass waits this long for data
    static constexpr int kAllPssMs = 12000;   // the select-all pass, for long pages
    static constexpr int kClpPllMs = 50;

    explicit CClpbrdCap(Desktop& dsk) : m_dsk(dsk), m_hldr(dsk) {}
    virtual ~CClpbrdCap() = default;

    // Runs the selection pass and, unless selOnly, the select-all pass, then presses Home in
    // the window. 1 when a window was given, else 0.
    int Run(WndId w, int selOnly);

    const QString& GtSelHtml() const { return m_selHtml; }
    const QString& GtSelRtf() const { return m_selRtf; }
    const QString& GtSelTxt() const { return m_selTxt; }
    const QString& GtAllHtml() const { return m_allHtml; }
    const QString& GtAllRtf() const { return m_allRtf; }
    const QString& GtAllTxt() const { return m_allTxt; }

private:
    void RdPss(QString& html, QString& rtf, QString& txt, int tmoMs);

    Desktop& m_dsk;
    QString m_selHtml, m_selRtf, m_selTxt;
    QString m_allHtml, m_allRtf, m_allTxt;
    QString m_unused;
    CSrcWndHldr m_hldr;
};

// Waits until the clipboard offers at least one format, polling every 50 ms. 1 when it
// does within tmoMs, else 0.
int Wt4Clpbrd(Desktop& dsk, int tmoMs);
