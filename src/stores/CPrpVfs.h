#pragma once
// The files of one connection held to one room: what its database file grows by and every
// journal and temporary file it writes (sort files among them) count together against a
// number of bytes, and its temporary files are made in a folder of the caller's choosing
// rather than the system's. A write past the room fails with SQLITE_FULL, which rolls the
// statement back. Registered with SQLite under a name of its own for the object's life; the
// connection that uses it must be closed before the object goes.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

struct sqlite3_vfs;

class CPrpVfs {
public:
    // tmpDir: an existing folder for the temporary files; room: the bytes they may all take.
    CPrpVfs(const QString& tmpDir, long long room);
    ~CPrpVfs();
    CPrpVfs(const CPrpVfs&) = delete;
    CPrpVfs& operator=(const CPrpVfs&) = delete;

    // The name to open a connection with; empty when SQLite did not take it.
    const char* GtNme() const;
    // true once a write was refused for want of room.
    bool WsFll() const { return m_Fll.load(); }
    // The bytes the files take beyond what the database file held when it was opened.
    long long GtUsd() const { return m_Usd.load(); }

    struct CFl;
    struct CImpl;

private:
    friend struct CImpl;
    std::unique_ptr<sqlite3_vfs> m_Vfs;
    sqlite3_vfs* m_RlVfs = nullptr;  // the system's layer below
    QByteArray m_Nme;
    QByteArray m_TmpDir;  // ending in '/'
    const long long m_Rm;
    std::atomic<long long> m_Usd{0};
    std::atomic<unsigned> m_Seq{0};
    std::atomic<bool> m_Fll{false};
    bool m_Rgstrd = false;
};
