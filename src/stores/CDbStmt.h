#pragma once
// One prepared statement of the store database with its bound parameters. Every value the
// program puts into a statement goes through here as a parameter, never into the SQL text.
#include <QHash>
#include <QString>

#include <cstddef>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A parameter: SQL NULL, an integer or a text.
using CDbVal = std::variant<std::nullptr_t, qint64, QString>;
using CDbPrms = std::vector<CDbVal>;

class CDbStmt {
public:
    // Compiles one statement; a text holding more than one statement is refused.
    CDbStmt(sqlite3* db, const QString& sql);
    ~CDbStmt();
    CDbStmt(CDbStmt&& other) noexcept;
    CDbStmt& operator=(CDbStmt&& other) noexcept;
    CDbStmt(const CDbStmt&) = delete;
    CDbStmt& operator=(const CDbStmt&) = delete;

    bool IsOk() const { return m_Stmt != nullptr; }
    // Binds the values to the parameters 1..n; false unless the count matches and all bind.
    bool Bnd(const CDbPrms& prms);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Stp();

    // The column of a result by its name (compared exactly, case included); -1 for none.
    int ClIdx(const QString& name) const;
    bool IsNll(int cl) const;
    QString Txt(int cl) const;
    qint64 Int(int cl) const;

    // The connection's last error text, for the log.
    QString ErrTxt() const;

private:
    void Fnlz();

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Stmt = nullptr;
    // Column name -> index, made on the first look-up: a row read cell by cell by name
    // compared every column's name for every cell.
    mutable QHash<QString, int> m_ClIdx;
};
