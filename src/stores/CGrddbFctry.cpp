/*
 * Implements the result-set factory. GtNFleNme advances a counter and names each set's files,
 * CrtGrdDB sizes the row table by the keyword count and appends the set to a list of shared
 * pointers, and the other methods look sets up by index or name or delete sets and their files.
 * Most methods pass their body to a RunGrd helper together with the value to return when it does
 * not complete. CrtGrdDB asks for file names before it builds the set, so the counter moves even
 * when creation then fails.
 */
#include "CGrddbFctry.h"

#include "CFtrMgr.h"
#include "CGrdDbStr.h"
#include "StrObjs.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

// Deletes the regular files of a folder whose names pass the test; failures are ignored.
template <class F>
void delFlsWhere(const QString& dir, F&& match)
{
    // Hidden and system files are listed too, so they are also removed. Folders are never listed,
    // and a missing folder yields an empty list, so nothing is removed.
    const QFileInfoList fls = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : fls)
        if (match(fi.fileName())) QFile::remove(fi.filePath());
}

}  // namespace

// DelAllGrdStr releases the sets but removes no file itself.
CGrddbFctry::~CGrddbFctry() { DelAllGrdStr(); }

QString CGrddbFctry::GtTmpDir()
{
    return Paths::join(GtUtls()->GtWrkDir(), QStringLiteral("TLDatabase"));
}

int CGrddbFctry::GtNFleNme(QString& rwFlNme, QString& mlBsNme)
{
    return RunGrdLn(QStringLiteral(" -- GtNFleNme -- EXCEPTION RAISED -- "), 0, [&] {
        const QString dir = GtTmpDir();
        if (!QFileInfo(dir).isDir()) QDir().mkpath(dir);
        // The counter moves before the names are built, so the first set gets TlGridDB1.tmp and
        // TlMailDB1. The mail base has no extension; its store files add one.
        ++m_nFlCntr;
        rwFlNme = Paths::join(dir, QStringLiteral("TlGridDB%1.tmp").arg(m_nFlCntr));
        mlBsNme = Paths::join(dir, QStringLiteral("TlMailDB%1").arg(m_nFlCntr));
        return 1;
    });
}

CGrdDb* CGrddbFctry::CrtGrdDB(const QString& kwdTxt, int orgn)
{
    return RunGrdLn(QStringLiteral(" -- CrtGrdDB -- EXCEPTION RAISED -- "), static_cast<CGrdDb*>(nullptr),
                    [&]() -> CGrdDb* {
                        QString rwFl;
                        QString mlBs;
                        GtNFleNme(rwFl, mlBs);
                        // A failed allocation returns null before the list and current index are
                        // touched, though the counter has already moved.
                        std::unique_ptr<CGrdDb> db(new (std::nothrow) CGrdDb);
                        if (!db) return nullptr;
                        // A copy, so filling in the default hot-word source leaves m_KwdEnv as the
                        // caller set it.
                        CKwdEnv env = m_KwdEnv;
                        if (!env.htWrds)
                            env.htWrds = [] { return CKwdDta::GtEnblHtWrds(GtFtrMgrPtr()->GtHtWrdMp()); };
                        // The keyword count decides the row table's column count.
                        const int kwdCnt = db->GtKyCnt(kwdTxt, orgn, env);
                        // For example, 3 keywords give 68 + 3 = 71 row columns.
                        db->IntStrs(rwFl, kFxdClCnt + kwdCnt, mlBs);
                        m_GrdDbs.push_back(std::move(db));
                        m_nCurIdx = int(m_GrdDbs.size()) - 1;
                        return m_GrdDbs.back().get();
                    });
}

CGrdDb* CGrddbFctry::GtCurGrdDb() const { return GtGrdDbAt(m_nCurIdx); }

CGrdDb* CGrddbFctry::GtGrdDbAt(int idx) const
{
    return (idx >= 0 && idx < GtGrdDbCnt()) ? m_GrdDbs[std::size_t(idx)].get() : nullptr;
}

std::shared_ptr<CGrdDb> CGrddbFctry::GtGrdDbRef(int idx) const
{
    // The returned copy keeps the set alive after a later erase from the list.
    return (idx >= 0 && idx < GtGrdDbCnt()) ? m_GrdDbs[std::size_t(idx)] : nullptr;
}

CGrdDb* CGrddbFctry::GtGrdDbPtr(int idx) const
{
    CGrdDb* db = GtGrdDbAt(idx);
    if (!db) WrtLg(QStringLiteral(" -- GtGrdDbPtr -- Invalid Index -- "));
    return db;
}

void CGrddbFctry::DelGrdDbTmpFls(int idx)
{
    RunGrdVoid("DelAllTmpFls", [&] {
        if (idx < 0 || idx >= GtGrdDbCnt()) return;
        CGrdDb* db = m_GrdDbs[std::size_t(idx)].get();
        // The names are taken before the erase, because the erase may destroy the set when no one
        // else holds it.
        const QString rwFl = db->GtGrdDbStr() ? db->GtGrdDbStr()->GtFlNme() : QString();
        const QString mlBs = db->GtMlBsNme();
        m_GrdDbs.erase(m_GrdDbs.begin() + idx);
        if (!rwFl.isEmpty()) QFile::remove(rwFl);
        if (mlBs.isEmpty()) return;
        // Exactly this store's files: "TlMailDB1.eoc", never "TlMailDB10.eoc".
        const QFileInfo bs(mlBs);
        const QString prfx = bs.fileName() + u'.';
        delFlsWhere(bs.path(), [&](const QString& nm) { return nm.startsWith(prfx, Qt::CaseInsensitive); });
    });
}

void CGrddbFctry::DelAllGrdStr()
{
    RunGrdLnVoid(QStringLiteral(" -- DelAllGrdStr -- EXCEPTION RAISED -- "), [&] {
        for (auto& db : m_GrdDbs) db.reset();
        m_GrdDbs.clear();
        // With the counter at 0, later sets are named from 1 again and reuse earlier file names.
        m_nFlCntr = 0;
        m_nCurIdx = -1;
    });
}

void CGrddbFctry::DelAllTmpFls()
{
    RunGrdVoid("DelAllTmpFls", [&] {
        // The test ignores case and matches the files of every set, including sets still in the
        // list.
        delFlsWhere(GtTmpDir(), [](const QString& nm) { return nm.startsWith(QStringLiteral("Tl"), Qt::CaseInsensitive); });
    });
}

int CGrddbFctry::GtStrIdxByFlNme(const QString& nme, int& cd, int chkFlg) const
{
    return RunGrd("GtStrIdxByFlNme", -1, [&] {
        for (int i = 0; i < GtGrdDbCnt(); ++i) {
            const CGrdDb& db = *m_GrdDbs[std::size_t(i)];
            if (!TextCompare::equalsNoCase(db.GtFlNme(), nme)) continue;
            // cd is written only on this path; otherwise it keeps the caller's value.
            if (chkFlg == 1 && db.GtLdAbrtFlg() == 1) cd = kLdAbrtCd;
            return i;
        }
        return -1;
    });
}

QString CGrddbFctry::GtFlNmeByIdx(int idx) const
{
    return RunGrd("GtFlNmeByIdx", QString(), [&] {
        const CGrdDb* db = GtGrdDbAt(idx);
        return db ? db->GtFlNme() : QString();
    });
}

int CGrddbFctry::StClrUsfldInfoFlgInAll()
{
    // With an empty list nothing changes and the result is still 1.
    for (auto& db : m_GrdDbs) {
        db->StClrUsfldInfoFlg(1);
        db->ClrUsrClmnMap();
    }
    return 1;
}

void CGrddbFctry::StClrUsfldInfoFlg(int val)
{
    RunGrdVoid("GrddbFctry", "StClrUsfldInfoFlg", [&] {
        if (CGrdDb* db = GtCurGrdDb()) db->StClrUsfldInfoFlg(val);
    });
}

int CGrddbFctry::CnVClrUsfldInfoFlg() const
{
    return RunGrd("GrddbFctry", "CnVClrUsfldInfoFlg", 0, [&] {
        const CGrdDb* db = GtCurGrdDb();
        return db ? db->GtClrUsfldInfoFlg() : 0;
    });
}
