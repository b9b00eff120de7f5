#pragma once
// One item to process: 69 numbered text fields, one hit count per search term, a text buffer
// and the keyword-search blocks made for it, and the context of the run it belongs to.
// The record owns its text buffer and its search blocks: the blocks move to the row table
// when the record becomes a row and are freed with the record otherwise.
#include "CRunCtx.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CSrchBlks;

class CQueueRec {
public:
    static constexpr int kFldCnt = 69;
    static constexpr int kMxHitCnt = 0xFFFF;

    // Field numbers that every part of the processing reads.
    static constexpr int kFlPth = 37;
    static constexpr int kSrcKnd = 38;
    static constexpr int kPrPrsd = 47;
    static constexpr int kMlIdx = 61;
    static constexpr int kAttCnt = 52;
    static constexpr int kCnvFl = 63;
    static constexpr int kRsmTxt = 67;
    static constexpr int kPlnTxt = 68;

    CQueueRec();
    virtual ~CQueueRec();
    CQueueRec(const CQueueRec&) = delete;
    CQueueRec& operator=(const CQueueRec&) = delete;

    // 0 for a null text or an index outside 0..68 (nothing changes), else 1.
    int StFld(int idx, const QString& txt);
    // The field's text; a null text outside 0..68.
    QString GtFld(int idx) const;

    // Sizes the hit counts to n zeroes; ignored for n < 0 or n >= 0xFFFF.
    void SzHitArr(int n);
    int GtHitCnt() const { return int(m_Hits.size()); }
    // 0 outside the array.
    int GtHit(int i) const;
    // Ignored outside the array.
    void StHit(int i, int val);

    // Frees the current buffer and owns the given one.
    void StTxtBuf(std::unique_ptr<char[]> buf);
    // The buffer; null when none.
    char* GtTxtBuf() const { return m_TxtBuf.get(); }
    void FreeTxtBuf() { m_TxtBuf.reset(); }

    // The keyword-search blocks of the record; null when none.
    void StSrchBlks(std::unique_ptr<CSrchBlks> blks);
    CSrchBlks* GtSrchBlks() const { return m_SrchBlks.get(); }
    // Hands the blocks over (to the row table, as the new row's data).
    std::unique_ptr<CSrchBlks> TkSrchBlks();

    const CRunCtxPtr& GtRunCtx() const { return m_RunCtx; }
    void StRunCtx(CRunCtxPtr ctx) { m_RunCtx = std::move(ctx); }
    // The run the record was queued in (CQueueMgr's run id); 0 when it was queued while no
    // run was open.
    std::uint64_t GtRunId() const { return m_nRunId; }
    void StRunId(std::uint64_t id) { m_nRunId = id; }

    // Copies the 69 fields, the hit counts (size and values), the run context and the run; the
    // text buffer and the search blocks stay with their record.
    void Cpy(const CQueueRec& src);

private:
    std::array<QString, kFldCnt> m_Flds;
    std::vector<int> m_Hits;
    std::unique_ptr<char[]> m_TxtBuf;
    std::unique_ptr<CSrchBlks> m_SrchBlks;
    CRunCtxPtr m_RunCtx;
    std::uint64_t m_nRunId = 0;
};
