/*
 * Wraps one prepared SQLite statement: the constructor compiles it, Bnd fills its parameters, Stp
 * runs it a row at a time, and the column readers read the row Stp last produced. Ownership of the
 * compiled statement moves with the object and ends in Fnlz. A statement that failed to compile,
 * or that had trailing text, holds none, so every method then answers as if empty: Stp gives
 * SQLITE_MISUSE, IsNll true, Txt "" and Int 0.
 */
#include "CDbStmt.h"

#include <sqlite3.h>

#include <utility>

CDbStmt::CDbStmt(sqlite3* db, const QString& sql) : m_Db(db)
{
    if (!db) return;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    // Passing the byte length lets SQLite set tail to the end of the first statement, which the
    // check below relies on.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_Stmt, &tail) != SQLITE_OK) {
        Fnlz();
        return;
    }
    // Only white space may follow the statement: a second statement would never run, and
    // the caller would take the first one's result for the whole text.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) Fnlz();
}

CDbStmt::~CDbStmt() { Fnlz(); }

CDbStmt::CDbStmt(CDbStmt&& other) noexcept
    : m_Db(std::exchange(other.m_Db, nullptr)), m_Stmt(std::exchange(other.m_Stmt, nullptr)),
      m_ClIdx(std::exchange(other.m_ClIdx, {}))
{
}

CDbStmt& CDbStmt::operator=(CDbStmt&& other) noexcept
{
    if (this != &other) {
        // The current statement is finalized before the other's is taken; overwriting it would
        // leak it.
        Fnlz();
        m_Db = std::exchange(other.m_Db, nullptr);
        m_Stmt = std::exchange(other.m_Stmt, nullptr);
        m_ClIdx = std::exchange(other.m_ClIdx, {});
    }
    return *this;
}

void CDbStmt::Fnlz()
{
    if (m_Stmt) sqlite3_finalize(m_Stmt);
    m_Stmt = nullptr;
}

bool CDbStmt::Bnd(const CDbPrms& prms)
{
    if (!m_Stmt || sqlite3_bind_parameter_count(m_Stmt) != int(prms.size())) return false;
    for (int i = 0; i < int(prms.size()); ++i) {
        const CDbVal& v = prms[std::size_t(i)];
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<qint64>(&v)) {
            rc = sqlite3_bind_int64(m_Stmt, i + 1, *n);
        } else if (const auto* t = std::get_if<QString>(&v)) {
            const QByteArray utf8 = t->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed at the end
            // of this loop pass.
            rc = sqlite3_bind_text(m_Stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(m_Stmt, i + 1);
        }
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

int CDbStmt::Stp() { return m_Stmt ? sqlite3_step(m_Stmt) : SQLITE_MISUSE; }

int CDbStmt::ClIdx(const QString& name) const
{
    if (!m_Stmt || name.isEmpty()) return -1;
    if (m_ClIdx.isEmpty()) {
        const int n = sqlite3_column_count(m_Stmt);
        for (int i = 0; i < n; ++i) {
            const char* cl = sqlite3_column_name(m_Stmt, i);
            const QString nm = cl ? QString::fromUtf8(cl) : QString();
            // With duplicate names the earliest wins: in "SELECT a, a" the name a maps to 0.
            if (!m_ClIdx.contains(nm)) m_ClIdx.insert(nm, i);  // the first column of a name
        }
    }
    return m_ClIdx.value(name, -1);
}

bool CDbStmt::IsNll(int cl) const { return !m_Stmt || sqlite3_column_type(m_Stmt, cl) == SQLITE_NULL; }

QString CDbStmt::Txt(int cl) const
{
    if (!m_Stmt) return {};
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, cl));
    // The text is fetched before its byte count so the count describes the UTF-8 form just
    // produced.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_Stmt, cl)) : QString();
}

qint64 CDbStmt::Int(int cl) const { return m_Stmt ? sqlite3_column_int64(m_Stmt, cl) : 0; }

QString CDbStmt::ErrTxt() const { return m_Db ? QString::fromUtf8(sqlite3_errmsg(m_Db)) : QString(); }
