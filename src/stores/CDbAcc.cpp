#include "CDbAcc.h"

#include "CPrpVfs.h"

#include "core/CLogFile.h"
#include "core/ExcGrd.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Another connection of this process (the comments reader) may hold the write lock briefly.
constexpr int kBsyMs = 5000;

// The store's text order: both whole texts decoded as QString::fromUtf8 does (a byte-order mark
// at the very start dropped, one elsewhere kept, every byte that is no UTF-8 one replacement
// character) and compared with every letter's case folded. Every index on disk was built in
// that order. Runs for every comparison of every sort and index search, so the ASCII front of
// both texts is compared in place and only what follows the first other byte is decoded (into
// buffers on the stack where they fit), without making two strings each time.
int CmpNoCsRst(const char* a, int n1, const char* b, int n2, bool atStrt)
{
    // Lengths in UTF-16 never exceed those in bytes.
    QVarLengthArray<QChar, 512> x(n1 + 1);
    QVarLengthArray<QChar, 512> y(n2 + 1);
    // After an ASCII front the tail does not start the text: a mark there is a character.
    const QStringDecoder::Flags flgs =
        atStrt ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    const auto dcd = [flgs](QVarLengthArray<QChar, 512>& buf, const char* p, int n) {
        QStringDecoder d(QStringDecoder::Utf8, flgs);
        return QStringView(buf.data(), d.appendToBuffer(buf.data(), QByteArrayView(p, n)) - buf.data());
    };
    return dcd(x, a, n1).compare(dcd(y, b, n2), Qt::CaseInsensitive);
}

int CmpNoCs(void*, int n1, const void* a, int n2, const void* b)
{
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        const unsigned c = p[i];
        const unsigned d = q[i];
        if ((c | d) & 0x80U) break;
        if (c == d) continue;
        const unsigned fc = c - 'A' < 26U ? c + 32U : c;
        const unsigned fd = d - 'A' < 26U ? d + 32U : d;
        if (fc != fd) return int(fc) - int(fd);
    }
    if (i == n) {
        // An empty text equals one that is only a mark, which decodes to nothing.
        const auto* r = n1 > n2 ? p : q;
        if (n == 0 && n1 + n2 == 3 && r[0] == 0xEF && r[1] == 0xBB && r[2] == 0xBF) return 0;
        return n1 - n2;
    }
    try {
        return CmpNoCsRst(static_cast<const char*>(a) + i, n1 - i, static_cast<const char*>(b) + i, n2 - i, i == 0);
    } catch (...) {
        // No exception may cross SQLite; a plain byte order is still an order.
        const int c = std::memcmp(a, b, std::size_t(n));
        return c != 0 ? c : n1 - n2;
    }
}

sqlite3* OpnCnn(const QString& path, const char* jrnl = "PRAGMA journal_mode=WAL", const char* vfs = nullptr)
{
    sqlite3* db = nullptr;
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, vfs) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBsyMs);
    if (sqlite3_create_collation_v2(db, CDbAcc::kNoCsColl, SQLITE_UTF8, nullptr, &CmpNoCs, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Switching to WAL reads the file's header, so this also refuses a file that is not a
    // database; for a new file it writes the first page.
    if (sqlite3_exec(db, jrnl, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// A long statement stops once the caller's flag is raised (an import the user cancelled).
int OnPrgs(void* cncl) { return static_cast<const std::atomic<bool>*>(cncl)->load() ? 1 : 0; }
void StCncl(sqlite3* db, const std::atomic<bool>* cncl)
{
    constexpr int kPrgsOps = 4096;  // virtual machine steps between two looks at the flag
    if (db && cncl) sqlite3_progress_handler(db, kPrgsOps, &OnPrgs, const_cast<std::atomic<bool>*>(cncl));
}

}  // namespace

CDbAcc::CDbAcc() = default;
CDbAcc::~CDbAcc() { ClsDb(); }

int CDbAcc::CrtDb(const QString& path)
{
    return RunGrd("CrtDb", 0, [&]() -> int {
        if (path.isEmpty()) return 0;
        const QByteArray p = QFile::encodeName(path);
        const int fd = ::open(p.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) return 0;
        ::close(fd);
        sqlite3* db = OpnCnn(path);
        sqlite3_close_v2(db);
        if (!db || QFile(path).size() <= 0) {
            QFile::remove(path);
            return 0;
        }
        return 1;
    });
}

int CDbAcc::OpnDb(const QString& path)
{
    auto lck = Lck();
    ClsDb();
    return RunGrd("OpnDb", 0, [&]() -> int {
        m_Db = OpnCnn(path);
        return m_Db ? 1 : 0;
    });
}

int CDbAcc::OpnPrp(const QString& path, long long grwth, const QString& tmpDir, const std::atomic<bool>* cncl)
{
    auto lck = Lck();
    ClsDb();
    return RunGrd("OpnPrp", 0, [&]() -> int {
        m_Fll = false;
        m_PrpVfs = std::make_unique<CPrpVfs>(tmpDir, std::max(0LL, grwth));
        if (!*m_PrpVfs->GtNme()) {
            m_PrpVfs.reset();
            return 0;
        }
        // Every page it reads comes through the wrapper's file, none mapped.
        m_Db = OpnCnn(path, "PRAGMA journal_mode=TRUNCATE", m_PrpVfs->GtNme());
        if (m_Db && sqlite3_exec(m_Db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr) == SQLITE_OK) {
            StCncl(m_Db, cncl);
            return 1;
        }
        // Leaving WAL mode writes the header through the journal: that too may find no room.
        m_Fll = m_PrpVfs->WsFll();
        ClsDb();
        return 0;
    });
}

int CDbAcc::WsFll() const
{
    auto lck = Lck();
    return m_Fll || (m_PrpVfs && m_PrpVfs->WsFll()) ? 1 : 0;
}

void CDbAcc::ClsDb()
{
    auto lck = Lck();
    m_Qry.reset();
    m_HasRw = false;
    if (m_Db) sqlite3_close_v2(m_Db);
    m_Db = nullptr;
    m_PrpVfs.reset();
}

int CDbAcc::IsOpn() const
{
    auto lck = Lck();
    return m_Db ? 1 : 0;
}

int CDbAcc::VcmInto(const QString& dst, const std::atomic<bool>* cncl)
{
    auto lck = Lck();
    if (!m_Db || !sqlite3_get_autocommit(m_Db)) return 0;
    return RunGrd("VcmInto", 0, [&]() -> int {
        // No statement of this connection may be running while it vacuums.
        m_Qry.reset();
        m_HasRw = false;
        const QByteArray p = QFile::encodeName(dst);
        // Made empty first, so that SQLite writes into a file that is the user's alone.
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return 0;
        ::close(fd);
        int ok = 0;
        sqlite3_stmt* st = nullptr;
        StCncl(m_Db, cncl);
        if (sqlite3_prepare_v2(m_Db, "VACUUM INTO ?1", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT) == SQLITE_OK)
            ok = sqlite3_step(st) == SQLITE_DONE ? 1 : 0;
        sqlite3_finalize(st);
        if (cncl) sqlite3_progress_handler(m_Db, 0, nullptr, nullptr);
        if (!ok) {
            ::unlink(p.constData());
            WrtLg(QStringLiteral("Failed to copy the store to: %1 (%2)").arg(dst, QString::fromUtf8(sqlite3_errmsg(m_Db))));
        }
        return ok;
    });
}

int CDbAcc::ChkPntTrnc()
{
    auto lck = Lck();
    if (!m_Db) return 0;
    return RunGrd("ChkPntTrnc", 0, [&]() -> int {
        m_Qry.reset();
        m_HasRw = false;
        int logFrms = -1;
        int done = -1;
        const int rc = sqlite3_wal_checkpoint_v2(m_Db, "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrms, &done);
        return rc == SQLITE_OK && logFrms == done ? 1 : 0;
    });
}

int CDbAcc::ChkIntgrty(const QString& path)
{
    return RunGrd("ChkIntgrty", 0, [&]() -> int {
        sqlite3* db = OpnCnn(path);
        if (!db) return 0;
        int ok = 0;
        {
            // Only "ok" as the one row: every other answer names a fault.
            CDbStmt st(db, QStringLiteral("PRAGMA integrity_check"));
            int rows = 0;
            while (st.Stp() == SQLITE_ROW) {
                ++rows;
                ok = (rows == 1 && st.Txt(0) == QLatin1String("ok")) ? 1 : 0;
            }
            if (rows != 1) ok = 0;
        }
        sqlite3_close_v2(db);
        return ok;
    });
}

int CDbAcc::RdFrgnSchm(const QString& path, std::vector<CDbSchmObj>& objs, CDbFrgnChk* chk)
{
    objs.clear();
    return RunGrd("RdFrgnSchm", 0, [&]() -> int {
        std::unique_ptr<CPrpVfs> vfs;
        if (chk && !chk->TmpDir.isEmpty()) {
            vfs = std::make_unique<CPrpVfs>(chk->TmpDir, chk->Rm);
            if (!*vfs->GtNme()) return 0;
        }
        sqlite3* db = nullptr;
        const QByteArray p = QFile::encodeName(path);
        const int rc = sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, vfs ? vfs->GtNme() : nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> own(db, &sqlite3_close);
        if (rc != SQLITE_OK || !db) return 0;
        // Before the schema is first read: nothing of it may run or be trusted.
        int on = -1;
        if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &on) != SQLITE_OK || on != 1) return 0;
        if (sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on) != SQLITE_OK || on != 0) return 0;
        if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on) != SQLITE_OK || on != 0) return 0;
        if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &on) != SQLITE_OK || on != 0) return 0;
        sqlite3_busy_timeout(db, kBsyMs);
        // Its indexes may use the store's text order; the integrity check compares with it.
        if (sqlite3_create_collation_v2(db, kNoCsColl, SQLITE_UTF8, nullptr, &CmpNoCs, nullptr) != SQLITE_OK) return 0;
        if (sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr) != SQLITE_OK)
            return 0;
        if (chk) StCncl(db, chk->Cncl);
        {
            CDbStmt st(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
            int r = 0;
            while ((r = st.Stp()) == SQLITE_ROW) objs.push_back({st.Txt(0), st.Txt(1), st.Txt(2), st.Txt(3), st.IsNll(3)});
            if (r != SQLITE_DONE) {
                objs.clear();
                return 0;
            }
        }
        const auto no = [&](const QString& why) {
            objs.clear();
            if (chk) chk->Why = why;
            return 0;
        };
        if (chk && chk->Pre) {
            std::vector<CDbFrgnChk::CQry> qrys;
            if (const QString why = chk->Pre(objs, qrys); !why.isEmpty()) return no(why);
            for (const CDbFrgnChk::CQry& q : qrys) {
                const int lim = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, q.mxByts > 0 ? q.mxByts : -1);
                CDbStmt st(db, q.sql);
                const int r = st.Stp();
                sqlite3_limit(db, SQLITE_LIMIT_LENGTH, lim);
                if (r == SQLITE_ROW) return no(q.why.arg(st.Txt(0)));
                if (r == SQLITE_TOOBIG && q.mxByts > 0) return no(q.lngWhy);
                if (r != SQLITE_DONE) return no({});
            }
        }
        CDbStmt st(db, QStringLiteral("PRAGMA integrity_check"));
        int rows = 0;
        bool ok = false;
        int r = 0;
        while ((r = st.Stp()) == SQLITE_ROW) ok = ++rows == 1 && st.Txt(0) == QLatin1String("ok");
        if (r != SQLITE_DONE || rows != 1 || !ok) return no({});
        return 1;
    });
}

int CDbAcc::ExecuteDDL(const QString& sql, const CDbPrms& prms)
{
    auto lck = Lck();
    if (!m_Db) return 0;
    return RunGrd("ExecuteDDL", 0, [&]() -> int {
        CDbStmt st(m_Db, sql);
        // One statement is atomic by itself: a failure leaves nothing of it behind.
        if (st.Bnd(prms)) {
            const int rc = st.Stp();
            if (rc == SQLITE_DONE) return 1;
            if ((rc & 0xFF) == SQLITE_FULL) m_Fll = true;
        }
        WrtLg(QStringLiteral("Failed to execute ddl: %1").arg(sql));
        return 0;
    });
}

int CDbAcc::ExctQry(const QString& sql, const CDbPrms& prms)
{
    auto lck = Lck();
    if (!m_Db) return 0;
    return RunGrd("ExctQry", 0, [&]() -> int {
        m_Qry.reset();
        m_HasRw = false;
        m_QryFld = false;
        CDbStmt st(m_Db, sql);
        if (!st.Bnd(prms)) return 0;
        m_Qry.emplace(std::move(st));
        m_QrySql = sql;
        return 1;
    });
}

int CDbAcc::MvNxt()
{
    auto lck = Lck();
    if (!m_Db || !m_Qry) return 0;
    return RunGrd("MvNxt", 0, [&]() -> int {
        const int rc = m_Qry->Stp();
        m_HasRw = rc == SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            m_QryFld = true;
            WrtLg(QStringLiteral("Failed to read query: %1").arg(m_QrySql));
        }
        // A finished statement would start over on the next step: drop it.
        if (!m_HasRw) m_Qry.reset();
        return m_HasRw ? 1 : 0;
    });
}

int CDbAcc::QryFld() const
{
    auto lck = Lck();
    return m_QryFld ? 1 : 0;
}

QString CDbAcc::GtStr(const QString& cl)
{
    auto lck = Lck();
    if (!m_Db || !m_HasRw) return {};
    return RunGrd("GtStr", QString(), [&]() -> QString {
        const int i = m_Qry->ClIdx(cl);
        return i < 0 || m_Qry->IsNll(i) ? QString() : m_Qry->Txt(i);
    });
}

int CDbAcc::GtInt(const QString& cl)
{
    auto lck = Lck();
    if (!m_Db || !m_HasRw) return 0;
    return RunGrd("GtInt", 0, [&]() -> int {
        const int i = m_Qry->ClIdx(cl);
        return i < 0 || m_Qry->IsNll(i) ? 0 : int(m_Qry->Int(i));
    });
}

int CDbAcc::GtDtTxt(const QString& cl, QString& txt)
{
    auto lck = Lck();
    if (!m_Db) return 0;
    const int rc = RunGrd("GtDtTxt", -1, [&]() -> int {
        const int i = m_HasRw ? m_Qry->ClIdx(cl) : -1;
        if (i < 0 || m_Qry->IsNll(i)) return 1;
        const QDateTime dt = DtFrmDb(m_Qry->Txt(i));
        if (dt.isValid()) txt = QLocale::c().toString(dt, QStringLiteral("MMM dd, yyyy HH:mm:ss"));
        return 1;
    });
    if (rc < 0) txt.clear();
    return 1;
}

int CDbAcc::ExecRw(const char* sql)
{
    auto lck = Lck();
    return m_Db && sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : 0;
}

int CDbAcc::BgnTrn() { return ExecRw("SAVEPOINT tl_trn"); }
int CDbAcc::CmtTrn() { return ExecRw("RELEASE tl_trn"); }
int CDbAcc::InTrn() const
{
    auto lck = Lck();
    return m_Db && sqlite3_get_autocommit(m_Db) == 0 ? 1 : 0;
}
int CDbAcc::RlbTrn() { return ExecRw("ROLLBACK TO tl_trn") && ExecRw("RELEASE tl_trn") ? 1 : 0; }

QString CDbAcc::DtToDb(const QDateTime& dt) { return dt.toString(Qt::ISODate); }

QDateTime CDbAcc::DtFrmDb(const QString& txt)
{
    QString t = txt.trimmed();
    if (t.size() > 10 && t[10] == QLatin1Char(' ')) t[10] = QLatin1Char('T');
    return QDateTime::fromString(t, Qt::ISODate);
}

CDbTrn::CDbTrn(CDbAcc& db) : m_Db(db), m_Lck(db.Lck()), m_nOk(db.BgnTrn()) {}

CDbTrn::~CDbTrn()
{
    if (m_nOk && !m_nDn) m_Db.RlbTrn();
}

int CDbTrn::Cmt()
{
    if (!m_nOk || m_nDn) return 0;
    m_nDn = m_Db.CmtTrn();
    return m_nDn;
}
