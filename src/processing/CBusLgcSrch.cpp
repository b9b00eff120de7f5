// The business logic's search within results and the keyword-count texts of a row.
#include "CBusLgc.h"
#include "CBusStps.h"
#include "CBusWnds.h"
#include "CQueueMgr.h"
#include "CQueueRec.h"
#include "CRunSink.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "stores/CFtrMgr.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/StrObjs.h"

// The body runs under RunGrd with 0 as its fallback result, so every early exit and every failure
// gives 0.
int CBusLgc::SrchWthnSrch(const QString& kwds)
{
    return RunGrd("SrchWthnSrch", 0, [&]() -> int {
        // Without the main window nothing is reset or copied, so the current grid and run state
        // stay as they were.
        if (!m_pWnds || !m_pWnds->HsMnWnd()) {
            WrtLg(QStringLiteral(" -- SrchWthnSrch -- Could Not MAINFRAME Pointer -- "));
            return 0;
        }
        const CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        const CGrdDbStr* rws = db ? db->GtGrdDbStr() : nullptr;
        if (!rws) {
            WrtLg(QStringLiteral(" -- SrchWthnSrch -- Could Not Get griddb Pointer -- "));
            return 0;
        }
        if (m_pWnds->HsPrvw()) m_pWnds->ShEmptRes(1, QString());
        m_pWnds->PrpGrd4NwRsts(1);
        m_pWnds->HndNvgBtn(2);
        // The last selected row of the current set is saved before the grid is prepared for new
        // results.
        if (m_pStps) m_pStps->SveLstSelRwInfInGrdStr();
        if (m_pSnk) m_pSnk->OnGrbStrt();
        GlblSt::RunKnd = kGrbMdWthnRes;
        // Every readable row of the current grid store becomes one queue record, and rows for
        // which GtRw does not return 1 are skipped.
        m_ResDta.clear();
        const int n = rws->GtRwCnt();
        for (int r = 0; r < n; ++r) {
            QStringList cells;
            if (rws->GtRw(r, cells) != 1) continue;
            auto rec = std::make_unique<CQueueRec>();
            // At most fields 0 to 64 are copied: a row of 70 cells fills fields 0 to 64 and drops
            // 65 to 69, while a row of 10 cells fills fields 0 to 9.
            for (int f = 0; f <= 64 && f < cells.size(); ++f) rec->StFld(f, cells[f]);
            rec->StFld(CQueueRec::kMlIdx, QStringLiteral("0"));
            m_ResDta.push_back(std::move(rec));
        }
        GlblSt::SrchTrmCnt = 0;
        StKwdStr(kwds);
        AllGrdStrGrbPrc(1, 1);
        // The result of StrtSrchWthnSrch, which is 1 unless its guard fails, becomes the result of
        // this search.
        return StrtSrchWthnSrch();
    });
}

int CBusLgc::StrtSrchWthnSrch()
{
    return RunGrd("StrtSrchWthnSrch", 0, [&]() -> int {
        for (const auto& rec : m_ResDta) {
            // The abort flag is checked before each record, so records after an abort are never
            // queued, but they are still dropped below.
            if (GlblSt::AbrtFlg) break;
            if (m_pQueMgr) m_pQueMgr->Add(*rec);
            // The second file count grows for each record even when there is no queue manager.
            IncScndFlCnt();
        }
        m_ResDta.clear();
        return 1;
    });
}

// Keyword j's count is read from the 1-based column kFrstClId + j, so from cell index kFrstClId +
// j - 1. Columns outside the row are skipped. Counts above 0 are always kept, zero counts only
// when inclZr is 1, and negative counts never. For example, keywords "a" and "b" with counts 3 and
// 0 give "a (3)" with inclZr 0, and "a (3), b (0)" with inclZr 1.
QString CBusLgc::FrmKwdStrCnt(const CKwdDta& kwd, const QStringList& cells, int inclZr, int htOnly)
{
    QStringList kwds;
    kwd.GtFndKwds(kwds);
    // When htOnly is set but no feature manager is returned, the hit-word map is empty, so every
    // keyword is skipped and the text is empty.
    const CFtrMgr* ftr = htOnly ? GtFtrMgrPtr() : nullptr;
    const QMap<QString, int> ht = ftr ? ftr->GtHtWrdMp() : QMap<QString, int>();
    QString out;
    for (int j = 0; j < kwds.size(); ++j) {
        const int c = CKwdDta::kFrstClId + j;
        if (c <= 0 || c > cells.size()) continue;
        const int cnt = CUtls::GtIntVal(cells[c - 1]);
        if (!(cnt > 0 || (inclZr == 1 && cnt >= 0))) continue;
        if (htOnly && !ht.contains(kwds[j])) continue;
        out += QStringLiteral("%1 (%2), ").arg(kwds[j]).arg(cnt);
    }
    // Trimming removes the space after the last entry, and that leaves a trailing comma for the
    // loop below to chop.
    out = out.trimmed();
    while (out.startsWith(QLatin1Char(','))) out.remove(0, 1);
    while (out.endsWith(QLatin1Char(','))) out.chop(1);
    return out;
}

QString CBusLgc::GtFrmKwdStrCnt(const QStringList& cells, int inclZr)
{
    return RunGrd("GtFrmKwdStrCnt", QString(""), [&]() -> QString {
        CRsPtrs p;
        // If any grid store pointer is missing, the text is empty; otherwise every found keyword
        // is listed, not only the hit words.
        if (GtRsPtrs(nullptr, p) != 1) {
            WrtLg(QStringLiteral(" -- GtFrmKwdStrCnt -- Could Not Get One of The Grid Store Pointers -- "));
            return QString("");
        }
        return FrmKwdStrCnt(*p.kwd, cells, inclZr, 0);
    });
}

QString CBusLgc::GtFrmHtKwdStrCnt(const QStringList& cells)
{
    return RunGrd("GtFrmHtKwdStrCnt", QString(""), [&]() -> QString {
        CRsPtrs p;
        if (GtRsPtrs(nullptr, p) != 1) {
            WrtLg(QStringLiteral(" -- GtFrmHtKwdStrCnt -- Could Not Get One of The Grid Store Pointers -- "));
            return QString("");
        }
        // Only hit words with a count above 0 are listed.
        return FrmKwdStrCnt(*p.kwd, cells, 0, 1);
    });
}
