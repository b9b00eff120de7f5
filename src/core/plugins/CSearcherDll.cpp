/*
 * Loads the keyword-search library on demand and calls exports one to ten by ordinal through a
 * function table. Each call-through checks its arguments and its entry, then forwards the call,
 * answering -1 (null, 0 or nothing for some) when either fails. StFns installs a given table in
 * place of the library.
 */
#include "CSearcherDll.h"

namespace {
bool isEmpty(const char* text) { return !text || !*text; }
// A text with a length is empty only when the length says so: it may start with a NUL byte.
bool isEmpty(const char* text, const int* len) { return len && *len > 0 ? !text : isEmpty(text); }
}  // namespace

CSearcherDll::~CSearcherDll() { Free(); }

int CSearcherDll::Ld()
{
    // A table is already installed, either loaded or given through StFns, so nothing is reloaded.
    if (m_ldd) return 1;
    if (m_lib.load(QStringLiteral("QvSearcher.dll"))) {
        CSrchrFns f;
        f.FndKwds = m_lib.functionAt<QvFindKeywordsFn>(1);
        f.StOwnrWnd = m_lib.functionAt<QvSetOwnerWindowFn>(2);
        f.StSrchTxt = m_lib.functionAt<QvSetSearchTextFn>(3);
        f.SrchKwd = m_lib.functionAt<QvSearchKeywordFn>(4);
        f.GtFndKwd = m_lib.functionAt<QvGetFoundKeywordFn>(5);
        f.Stp = m_lib.functionAt<QvStopFn>(6);
        f.ClrSrch = m_lib.functionAt<QvClearSearchFn>(7);
        f.FndKwdInTxt = m_lib.functionAt<QvFindKeywordInTextFn>(8);
        f.GtMtchPos = m_lib.functionAt<QvGetMatchPositionsFn>(9);
        f.RunSrch = m_lib.functionAt<QvRunSearchFn>(10);
        m_fns = f;
        m_ldd = 1;
    } else {
        // A failed load still answers 1 but leaves m_ldd at 0, so the next Ld tries again.
        m_fns = {};
    }
    return 1;
}

int CSearcherDll::Free()
{
    // -1 when no table is installed, which also covers a load that failed.
    if (!m_ldd) return -1;
    m_fns = {};
    m_lib.unload();
    m_ldd = 0;
    return 1;
}

void CSearcherDll::StFns(const CSrchrFns& fns)
{
    // Any loaded library is released before the given table is installed. m_ldd is then set, so Ld
    // never replaces the table.
    m_lib.unload();
    m_fns = fns;
    m_ldd = 1;
}

int CSearcherDll::FndKwds(const char* txt, int txtLen, const char* const* htWrds, int htCnt, int rsv) const
{
    // Rejected only when the text is empty and there is also no hit-word list; either one alone is
    // enough to search.
    if ((isEmpty(txt) && !htWrds) || !m_fns.FndKwds) return -1;
    return m_fns.FndKwds(txt, txtLen, htWrds, htCnt, rsv);
}

int CSearcherDll::StOwnrWnd(void* const* wnd, int rsv) const
{
    // Both the pointer and the handle it points to must be non-null.
    if (!wnd || !*wnd || !m_fns.StOwnrWnd) return -1;
    return m_fns.StOwnrWnd(wnd, rsv);
}

int CSearcherDll::StSrchTxt(const char* flPth, const char* txtPth, int rsv) const
{
    // Only the text path is checked; the file path may be null or empty.
    if (isEmpty(txtPth) || !m_fns.StSrchTxt) return -1;
    return m_fns.StSrchTxt(flPth, txtPth, rsv);
}

int CSearcherDll::SrchKwd(const char* kwd, QvHitBlock* blk, int rsv) const
{
    if (isEmpty(kwd) || !blk || !m_fns.SrchKwd) return -1;
    return m_fns.SrchKwd(kwd, blk, rsv);
}

const char* CSearcherDll::GtFndKwd(int idx) const
{
    if (idx < 0 || !m_fns.GtFndKwd) return nullptr;
    return m_fns.GtFndKwd(idx);
}

void CSearcherDll::Stp() const
{
    if (m_fns.Stp) m_fns.Stp();
}

int CSearcherDll::FndKwdInTxt(const char* kwd, const int* kwdLen, const char* txt, const int* txtLen, int rsv) const
{
    if (isEmpty(kwd, kwdLen) || isEmpty(txt, txtLen) || !m_fns.FndKwdInTxt) return -1;
    return m_fns.FndKwdInTxt(kwd, kwdLen, txt, txtLen, rsv);
}

int CSearcherDll::GtMtchPos(QvHitBlock* blk, int rsv) const
{
    if (!blk || !m_fns.GtMtchPos) return -1;
    return m_fns.GtMtchPos(blk, rsv);
}

int CSearcherDll::RunSrch(int mode, int rsv) const
{
    // A missing entry answers 0 here, not -1.
    if (!m_fns.RunSrch) return 0;
    return m_fns.RunSrch(mode, rsv);
}
