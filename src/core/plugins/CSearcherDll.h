#pragma once
// Entry-point table of the keyword-search library "QvSearcher.dll" (ordinals 1 to 10). Every
// call-through passes its arguments on unchanged and answers the library's result, or its
// default when the argument guard fails or the entry is missing.
#include "QvSearcher/QvSearcher.h"
#include "platform/DynLib.h"

// The ten entries in ordinal order; tests hand in their own set with CSearcherDll::StFns.
struct CSrchrFns {
    QvFindKeywordsFn FndKwds = nullptr;           // 1
    QvSetOwnerWindowFn StOwnrWnd = nullptr;       // 2
    QvSetSearchTextFn StSrchTxt = nullptr;        // 3
    QvSearchKeywordFn SrchKwd = nullptr;          // 4
    QvGetFoundKeywordFn GtFndKwd = nullptr;       // 5
    QvStopFn Stp = nullptr;                       // 6
    QvClearSearchFn ClrSrch = nullptr;            // 7, looked up, never called
    QvFindKeywordInTextFn FndKwdInTxt = nullptr;  // 8
    QvGetMatchPositionsFn GtMtchPos = nullptr;    // 9
    QvRunSearchFn RunSrch = nullptr;              // 10
};

class CSearcherDll {
public:
    static constexpr int kBlkSz = QV_BLOCK_SIZE;  // hit and match blocks
    static constexpr int kMxPos = QV_MAX_POSITIONS;

    CSearcherDll() = default;
    virtual ~CSearcherDll();
    CSearcherDll(const CSearcherDll&) = delete;
    CSearcherDll& operator=(const CSearcherDll&) = delete;

    // Loads "QvSearcher.dll" from the program folder when not loaded yet; a failed load clears
    // every entry and leaves the table unloaded, so the next call tries again. Always 1.
    int Ld();
    // Releases the library and clears the entries; -1 when none was loaded, else 1.
    int Free();
    int IsLdd() const { return m_ldd; }

    // Tests: use these entries in place of a loaded library (marks the table loaded).
    void StFns(const CSrchrFns& fns);
    const CSrchrFns& GtFns() const { return m_fns; }

    // -1 when the text is empty and there are no hot words, or the entry is missing.
    int FndKwds(const char* txt, int txtLen, const char* const* htWrds, int htCnt, int rsv = 0) const;
    // -1 when the handle is 0 or the entry is missing.
    int StOwnrWnd(void* const* wnd, int rsv = 0) const;
    // -1 for an empty text path or a missing entry.
    int StSrchTxt(const char* flPth, const char* txtPth, int rsv = 0) const;
    // -1 for an empty keyword, a null block or a missing entry.
    int SrchKwd(const char* kwd, QvHitBlock* blk, int rsv = 0) const;
    // Null for a negative index or a missing entry.
    const char* GtFndKwd(int idx) const;
    // Nothing when the entry is missing; safe from any thread while a search runs.
    void Stp() const;
    // -1 when keyword or text is empty, or the entry is missing.
    int FndKwdInTxt(const char* kwd, const int* kwdLen, const char* txt, const int* txtLen, int rsv = 0) const;
    // -1 for a null block or a missing entry.
    int GtMtchPos(QvHitBlock* blk, int rsv = 0) const;
    // 0 when the entry is missing.
    int RunSrch(int mode, int rsv = 0) const;

private:
    int m_ldd = 0;
    DynLib m_lib;
    CSrchrFns m_fns;
};
