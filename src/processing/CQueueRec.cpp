/*
 * Holds one record's fields and hit counts behind bounds checks. An out-of-range index leaves the
 * record unchanged, and a read outside the range answers a null text or 0. The text buffer and
 * search blocks are owned and change hands only by moving.
 */
#include "CQueueRec.h"

#include "stores/CSrchBlks.h"

// Fields start as empty texts, so that a field in range is never mistaken for one outside it.
CQueueRec::CQueueRec() { m_Flds.fill(QStringLiteral("")); }
CQueueRec::~CQueueRec() = default;

int CQueueRec::StFld(int idx, const QString& txt)
{
    // A null text is refused along with a bad index, so a stored field is never null; only GtFld
    // answers null, and only for an index outside the range.
    if (txt.isNull() || idx < 0 || idx >= kFldCnt) return 0;
    m_Flds[std::size_t(idx)] = txt;
    return 1;
}

QString CQueueRec::GtFld(int idx) const
{
    if (idx < 0 || idx >= kFldCnt) return {};
    return m_Flds[std::size_t(idx)];
}

void CQueueRec::SzHitArr(int n)
{
    // n of 0 empties the counts, and any accepted size drops the old values, so counts must be set
    // again with StHit afterwards.
    if (n < 0 || n >= kMxHitCnt) return;
    m_Hits.assign(std::size_t(n), 0);
}

int CQueueRec::GtHit(int i) const
{
    return (i >= 0 && i < GtHitCnt()) ? m_Hits[std::size_t(i)] : 0;
}

void CQueueRec::StHit(int i, int val)
{
    if (i >= 0 && i < GtHitCnt()) m_Hits[std::size_t(i)] = val;
}

void CQueueRec::StTxtBuf(std::unique_ptr<char[]> buf) { m_TxtBuf = std::move(buf); }

void CQueueRec::StSrchBlks(std::unique_ptr<CSrchBlks> blks) { m_SrchBlks = std::move(blks); }

std::unique_ptr<CSrchBlks> CQueueRec::TkSrchBlks() { return std::move(m_SrchBlks); }

void CQueueRec::Cpy(const CQueueRec& src)
{
    // A copy onto itself returns at once; the destination's own buffer and blocks are never
    // touched.
    if (&src == this) return;
    m_Flds = src.m_Flds;
    m_Hits = src.m_Hits;
    m_RunCtx = src.m_RunCtx;
    m_nRunId = src.m_nRunId;
}
