#pragma once
// The program's one connection object to a database: the store database "TlStore.mdb" is an
// SQLite file. Values always travel as bound parameters (CDbStmt).
//
// The worker thread and the user-interface thread share one connection, so the object
// carries a recursive mutex: each call takes it, and a caller that runs a query and then
// reads its rows (or runs several statements that belong together) holds Lck() across them.
#include "CDbStmt.h"
#include "platform/LockOrder.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One object of a database's schema, as sqlite_schema lists it.
struct CDbSchmObj {
    QString typ;  // "table", "index", "view", "trigger"
    QString nme;
    QString tbl;
    QString sql;  // empty for the indexes SQLite makes itself
    bool sqlNll = false;
};

class CPrpVfs;

// What a database from outside is held to beyond SQLite's own soundness, checked before its
// integrity check (which reads every page and compares every index's keys, at a cost the
// content decides): Pre, given its schema, answers why the file is refused (empty when it is
// not) and fills qrys with queries that answer no row for an acceptable file, each with why it
// is refused when one does (%1 the first column of its first row). A query given mxByts reads
// no value longer than that many bytes: it stops at the first such value, before reading it,
// and the file is refused with lngWhy. Its temporary files go to TmpDir (when given) and may
// take Rm bytes; Why gets the reason of a refusal. Once Cncl (when given) is raised, the
// statement running stops and the file counts as refused.
struct CDbFrgnChk {
    struct CQry {
        QString sql;
        QString why;
        int mxByts = 0;
        QString lngWhy{};
    };
    std::function<QString(const std::vector<CDbSchmObj>&, std::vector<CQry>&)> Pre;
    QString TmpDir;
    long long Rm = 0;
    QString Why;
    const std::atomic<bool>* Cncl = nullptr;
};

class CDbAcc {
public:
    // The text order of the store, registered on every connection: equal when two texts
    // differ only in case, for every letter (SQLite's own NOCASE folds A-Z only).
    static constexpr const char* kNoCsColl = "TLNOCASE";

    CDbAcc();
    virtual ~CDbAcc();
    CDbAcc(const CDbAcc&) = delete;
    CDbAcc& operator=(const CDbAcc&) = delete;

    // Creates a new database file, mode 0600, never 0 bytes. 1 when created; 0 on failure,
    // and a file that already exists is a failure that leaves it untouched. Works open or
    // closed and opens nothing.
    int CrtDb(const QString& path);
    // Opens an existing database file (WAL journal); 1 when open, 0 otherwise. A file that
    // is missing or is not a database fails.
    int OpnDb(const QString& path);
    // Opens an existing database file to be brought to its current form before it is in use:
    // the file leaves WAL mode and keeps a rollback journal beside it (emptied, not removed, at
    // each commit), its temporary files (those of sorts among them) in the folder tmpDir; the
    // file's growth, the journal and the temporary files together take grwth bytes at most (a
    // statement that would take more fails and leaves nothing behind). 1 when open, 0 otherwise.
    // Once cncl (when given) is raised, the statement running fails and rolls back.
    int OpnPrp(const QString& path, long long grwth, const QString& tmpDir, const std::atomic<bool>* cncl = nullptr);
    // 1 when a statement since OpnPrp failed because its files would have taken more than they
    // may.
    int WsFll() const;
    // Ends the current query and closes the connection; nothing when closed.
    void ClsDb();
    int IsOpn() const;

    // Writes the open database compacted into a new file (mode 0600; an existing file is
    // refused and left) through SQLite's VACUUM INTO, its path a bound parameter: rows still
    // in the write-ahead log go with it, freed pages do not. 1 when the copy is complete; 0
    // closed, inside a transaction or on failure, and a failed copy leaves no file. Once cncl
    // (when given) is raised, the copy stops as a failed one.
    int VcmInto(const QString& dst, const std::atomic<bool>* cncl = nullptr);
    // Moves every row of the write-ahead log into the database file and empties the log, so
    // that the file alone holds the store. 1 when the whole log was moved; 0 closed or busy.
    int ChkPntTrnc();
    // 1 when the file is a database that passes SQLite's integrity check; opens its own
    // connection and leaves this object as it is.
    static int ChkIntgrty(const QString& path);
    // Reads the schema of a database file that came from outside, touching nothing of it: the
    // file is opened read-only in SQLite's defensive mode with its schema untrusted (no
    // trigger or view of it runs, no function is called from it, cells are checked as they
    // are read) and must first pass the integrity check. 1 with every object of sqlite_schema
    // in objs; 0 for a file that is no sound database.
    // With chk, its checks run after the schema is read and before the integrity check.
    static int RdFrgnSchm(const QString& path, std::vector<CDbSchmObj>& objs, CDbFrgnChk* chk = nullptr);

    // Runs one statement that returns no rows. 1 on success; otherwise 0 with
    // "Failed to execute ddl: <statement>" in the log, and nothing of it stays.
    int ExecuteDDL(const QString& sql, const CDbPrms& prms = {});
    // Starts a query, replacing the current one; 1 when it compiled and took its values.
    int ExctQry(const QString& sql, const CDbPrms& prms = {});
    // The next row of the current query; 1 for a row, 0 at the end or on failure. A failure
    // is logged ("Failed to read query: <statement>") and told apart by QryFld.
    int MvNxt();
    // 1 when the last query failed while its rows were read, so that its 0 from MvNxt was no
    // end of rows; 0 otherwise.
    int QryFld() const;
    // Columns of the current row by name (exact, case included). A missing column, a NULL
    // value, no current row or a closed object give "" and 0.
    QString GtStr(const QString& cl);
    int GtInt(const QString& cl);
    // The column's date as "Mmm dd, yyyy HH:mm:ss" in English; a missing or NULL column
    // leaves the text as it was. 0 when closed, else 1.
    int GtDtTxt(const QString& cl, QString& txt);

    // Statements between BgnTrn and CmtTrn land together or, after RlbTrn, not at all.
    // They nest. Each answers 1 on success, 0 otherwise.
    int BgnTrn();
    int CmtTrn();
    int RlbTrn();
    // 1 while a transaction is open, so that what it commits is not yet on disk.
    int InTrn() const;

    // Lock order, one rule for the whole program: the store connection's lock, then a mail
    // store's (CMlDbFls), then a row table's (CGrdDbStr), never the other way round. No
    // thread holds any of them while it sends a blocking message to the main thread, shows a
    // message box or otherwise waits for the user: the main thread may be waiting for the same
    // lock. Worker and driver threads post (PostMsg) when they need no answer. The ranked
    // mutexes (platform/LockOrder.h) check the order, and SendMsg and the message boxes check
    // that none is held, with a soft assert.
    using Mtx = RankedMutex<std::recursive_mutex, LockOrder::StrDb>;
    [[nodiscard]] std::unique_lock<Mtx> Lck() const { return std::unique_lock(m_Mtx); }

    // The stored form of a date (ISO 8601 local time) and back.
    static QString DtToDb(const QDateTime& dt);
    static QDateTime DtFrmDb(const QString& txt);

private:
    int ExecRw(const char* sql);

    mutable Mtx m_Mtx;
    sqlite3* m_Db = nullptr;
    std::optional<CDbStmt> m_Qry;
    QString m_QrySql;
    bool m_HasRw = false;
    bool m_QryFld = false;
    bool m_Fll = false;
    std::unique_ptr<CPrpVfs> m_PrpVfs;  // OpnPrp's files, closed after the connection
};

// A transaction for one scope: rolled back unless Cmt() succeeded. Holds the connection's
// lock for its life.
class CDbTrn {
public:
    explicit CDbTrn(CDbAcc& db);
    ~CDbTrn();
    CDbTrn(const CDbTrn&) = delete;
    CDbTrn& operator=(const CDbTrn&) = delete;

    bool IsOk() const { return m_nOk != 0; }
    int Cmt();

private:
    CDbAcc& m_Db;
    std::unique_lock<CDbAcc::Mtx> m_Lck;
    int m_nOk = 0;
    int m_nDn = 0;
};
