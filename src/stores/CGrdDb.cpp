/*
 * Owns one result set's row table, mail store and keyword data, together with the per-set grid
 * state kept beside them.
 */
#include "CGrdDb.h"

#include "CGrdDbStr.h"
#include "CMlDbStr.h"
#include "core/CLogFile.h"
#include "core/ExcGrd.h"

#include <new>

CGrdDb::CGrdDb() = default;

CGrdDb::~CGrdDb()
{
    // The row table is destroyed first, then the mail store, then the keyword data.
    m_GrdDbStr.reset();
    m_MlDbStr.reset();
    m_KwdDta.reset();
    m_UsrClmnMap.clear();
}

int CGrdDb::GtKyCnt(const QString& kwdTxt, int orgn, const CKwdEnv& env)
{
    return RunGrdLn(QStringLiteral(" -- GtKyCnt -- EXCEPTION RAISED -- "), 0, [&] {
        // Each call discards the previous keyword data and makes new data. With nothrow, a failed
        // allocation gives null instead of throwing, so it is logged and 0 is returned.
        m_KwdDta.reset(new (std::nothrow) CKwdDta);
        if (!m_KwdDta) {
            WrtLg(QStringLiteral(" -- GtKyCnt -- INVALID keyword data -- "));
            return 0;
        }
        return m_KwdDta->GtKyCnt(kwdTxt, orgn, env);
    });
}

void CGrdDb::IntStrs(const QString& rwFlNme, int clCnt, const QString& mlBsNme)
{
    // Calling this again destroys the previous row table, whose destructor removes its row file.
    m_GrdDbStr = std::make_unique<CGrdDbStr>(clCnt, rwFlNme);
    m_MlBsNme = mlBsNme;
    m_MlDbStr = std::make_unique<CMlDbStr>(mlBsNme);
}

void CGrdDb::GtUsrClmnMap(CUsrClmnMap& mp) const
{
    if (!m_UsrClmnMap.isEmpty()) mp = m_UsrClmnMap;
}

void CGrdDb::StUsrClmnMap(const CUsrClmnMap& mp)
{
    if (!mp.isEmpty()) m_UsrClmnMap = mp;
}
