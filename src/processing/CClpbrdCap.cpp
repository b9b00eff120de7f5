/*
 * Copies another program's window through the clipboard: Run points m_hldr at the window, copies
 * its selection and, unless selOnly, selects all and copies. After each successful copy RdPss
 * waits for data and reads HTML, rich text and plain text into the matching fields.
 */
#include "CClpbrdCap.h"

#include "CClpbrdRdr.h"

int Wt4Clpbrd(Desktop& dsk, int tmoMs)
{
    const std::int64_t strt = dsk.tickMs();
    while (dsk.tickMs() - strt < tmoMs) {
        if (!dsk.clipboardFormats().isEmpty()) return 1;
        dsk.sleepMs(CClpbrdCap::kClpPllMs);
    }
    return 0;
}

void CClpbrdCap::RdPss(QString& html, QString& rtf, QString& txt, int tmoMs)
{
    html.clear();
    rtf.clear();
    txt.clear();
    if (!Wt4Clpbrd(m_dsk, tmoMs)) return;
    CClpbrdRdr rdr(m_dsk);
    html = rdr.GtHtml();
    rtf = rdr.GtRtf();
    txt = rdr.GtTxt();
    rdr.ClsClpbrd();
}

int CClpbrdCap::Run(WndId w, int selOnly)
{
    for (QString* s : {&m_selHtml, &m_selRtf, &m_selTxt, &m_allHtml, &m_allRtf, &m_allTxt, &m_unused})
        s->clear();
    m_hldr.StHwnd(w);
    int rslt = m_hldr.Cpy();
    if (rslt > 0) RdPss(m_selHtml, m_selRtf, m_selTxt, kSelPssMs);
    // Emptied between the passes so the select-all wait cannot succeed on the selection's leftover
    // data.
    m_dsk.clearClipboard();
    if (!selOnly) {
        rslt = m_hldr.SelAllNCpy();
        if (rslt > 0) RdPss(m_allHtml, m_allRtf, m_allTxt, kAllPssMs);
    }
    m_hldr.GoHome();
    return rslt;
}
