/*
 * Holds a run's search terms and searches one document at a time. BldTrms makes each term's
 * lower-cased Windows-1252 bytes. VldNSrch first asks the resume parser store whether the document
 * is a resume, when that check is on. Then, under the terms' lock, it has the search library count
 * each term into a hit block, keeps the count in the term and hands the blocks to the record.
 */
#include "CKwdSrchr.h"

#include "CQueueRec.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CParserFactory.h"
#include "core/plugins/CResParserStore.h"
#include "core/plugins/CSearcherDll.h"

#include <QFile>
#include "platform/Win1252.h"
#include "stores/CSrchBlks.h"

#include <cstring>

void CKwdSrchr::BldTrms(const QStringList& kwds, int n)
{
    // A negative n gives no terms, and an n above the list's length gives one term per keyword.
    std::vector<CSrchTrm> trms(std::size_t(std::max(0, std::min(n, int(kwds.size())))));
    for (std::size_t i = 0; i < trms.size(); ++i) {
        CSrchTrm& t = trms[i];
        t.m_Trm = kwds[qsizetype(i)];
        t.m_LwrTrm = t.m_Trm.toLower();
        t.m_LwrBts = Win1252::fromUnicode(t.m_LwrTrm);
        t.m_nLen = int(t.m_LwrBts.size());
    }
    // The new terms are built outside the lock and swapped in whole, so a search sees either the
    // old set or the new one.
    std::lock_guard lock(m_Mtx);
    m_Trms = std::move(trms);
}

int CKwdSrchr::RstHtCnts()
{
    std::lock_guard lock(m_Mtx);
    for (CSrchTrm& t : m_Trms) t.m_nHitCnt = 0;
    return 1;
}

int CKwdSrchr::GtTrmCnt() const
{
    std::lock_guard lock(m_Mtx);
    return int(m_Trms.size());
}

QStringList CKwdSrchr::GtTrms() const
{
    std::lock_guard lock(m_Mtx);
    QStringList out;
    for (const CSrchTrm& t : m_Trms) out << t.m_Trm;
    return out;
}

int CKwdSrchr::GtHtCnt(int i) const
{
    std::lock_guard lock(m_Mtx);
    return (i >= 0 && i < int(m_Trms.size())) ? m_Trms[std::size_t(i)].m_nHitCnt : 0;
}

int CKwdSrchr::IsVldtnRun()
{
    // The resume validator, once turned on, checks the documents of every source.
    return (GtDoVldtn() == 1 || GlblSt::PpdThrdStrtdFlg != 0) ? 1 : 0;
}

int CKwdSrchr::VldNSrch(CQueueRec& rec, const QString& txtPth, int)
{
    if (txtPth.isEmpty()) return -1;
    m_nPrsrKnd = kPrsrKnd;
    const QString flPth = rec.GtFld(CQueueRec::kFlPth);
    auto* prsr = dynamic_cast<CResParserStore*>(GtPrsrFctry()->GtStore(CStore::TYP_RESPARSER));
    if (!prsr) {
        WrtLg(QStringLiteral("Could Not Get Res Parser Store from factory"));
        return -1;
    }
    if (IsVldtnRun()) {
        if (GlblSt::NoVldtFlg) {
            WrtLg(QStringLiteral("From PPD it is File Validation is Shut Off!"));
        } else {
            // A record that carries its text in memory is checked from there, without reading the
            // file.
            const int r = rec.GtTxtBuf() ? prsr->IsRsmTxt(rec.GtTxtBuf(), m_nPrsrKnd)
                                         : prsr->IsRsmFl(txtPth, m_nPrsrKnd);
            const QString nme = CUtls::GtFlNme(txtPth);
            if (r != CResParserStore::RSM_YES) {
                WrtLg(QStringLiteral("FILE: %1 - Processed, Not Resume. - %2 ").arg(nme).arg(r));
                return -5;
            }
            WrtLg(QStringLiteral("FILE: %1 - Processed, Is Resume.- %2 ").arg(nme).arg(r));
        }
    }
    WrtLg(QStringLiteral("Search  Process Has Begun"));
    // The lock is held through the whole search, so BldTrms and the getters wait until this
    // document's counts are in.
    std::lock_guard lock(m_Mtx);
    // Without the library every term simply has no hits.
    if (m_Dll.IsLdd()) {
        // Paths cross as the file system's bytes: Windows-1252 cannot spell every name.
        const QByteArray fl = QFile::encodeName(flPth);
        const QByteArray txt = QFile::encodeName(txtPth);
        // When the library refuses the text, no hit blocks reach the record and the terms keep the
        // previous document's counts.
        if (m_Dll.StSrchTxt(fl.constData(), txt.constData(), 0) == -1) return 0;
    }
    const int n = int(m_Trms.size());
    auto blks = std::make_unique<CSrchBlks>(n);
    for (int i = 0; i < n; ++i) {
        CSrchTrm& t = m_Trms[std::size_t(i)];
        QvHitBlock* b = blks->GtBlk(i);
        b->termCount = n;
        // The term is cut to QV_TERM_SIZE - 1 bytes so that the terminating zero still fits.
        const std::size_t len = std::min<std::size_t>(std::size_t(t.m_LwrBts.size()), QV_TERM_SIZE - 1);
        std::memcpy(b->term, t.m_LwrBts.constData(), len);
        b->term[len] = '\0';
        if (m_Dll.IsLdd()) m_Dll.SrchKwd(t.m_LwrBts.constData(), b, 0);
        t.m_nHitCnt = b->count;
        // A score outside 0 to 100 is stored as 0.
        if (b->score < 0 || b->score > 100) b->score = 0;
    }
    rec.StSrchBlks(std::move(blks));
    return 1;
}
