/*
 * Wraps SQLite's default VFS so that each file a connection opens counts its growth past its size
 * at open into one atomic total held against the room. Opn lays out CFl and then the real layer's
 * file object in the one block SQLite gives per file, names temporary files in the chosen folder
 * and records the starting size. Wrt and Trnc reserve growth through Tk before passing the call
 * down and give it back when the call fails or the file shrinks. Cls gives back a non-main file's
 * growth, and every other method goes straight to the real layer.
 */
#include "CPrpVfs.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <unistd.h>

// One open file: SQLite's file object of the wrapper, followed in the same block by the file
// object of the system's layer.
struct CPrpVfs::CFl {
    sqlite3_file base;
    CPrpVfs* vfs;
    // Points just past this struct into the same block, where Opn places the real layer's file
    // object.
    sqlite3_file* rl;
    long long org;  // its size when opened: not growth
    // The size last accepted by Tk; its growth past org is this file's share of the room's total.
    long long sz;
    bool kpt;       // the database file itself, whose bytes stay when it closes
    char nme[512];  // the name made for a temporary file, alive as long as the file
};

struct CPrpVfs::CImpl {
    static sqlite3_vfs* Rl(sqlite3_vfs* v) { return static_cast<CPrpVfs*>(v->pAppData)->m_RlVfs; }
    static CFl* Fl(sqlite3_file* f) { return reinterpret_cast<CFl*>(f); }
    // A size at or below the opened size counts as zero: with org 1000, a size of 800 gives 0 and
    // a size of 1300 gives 300.
    static long long Grwth(const CFl* f, long long sz) { return std::max(0LL, sz - f->org); }

    // Takes the room that growing the file to sz needs; false when the room has it not.
    static bool Tk(CFl* f, long long sz)
    {
        // d is the change in counted growth: with org 1000, old sz 1200 and new size 1500, d is
        // 500 - 200 = 300.
        const long long d = Grwth(f, sz) - Grwth(f, f->sz);
        if (d > 0) {
            // Several files of one room may grow at once; a failed exchange reloads u, and the
            // bound is checked again against the fresh total before any bytes are taken.
            long long u = f->vfs->m_Usd.load();
            do {
                if (u + d > f->vfs->m_Rm) {
                    // A refusal sets the flag only; the total and the file's size stay as they
                    // were.
                    f->vfs->m_Fll = true;
                    return false;
                }
            } while (!f->vfs->m_Usd.compare_exchange_weak(u, u + d));
        } else {
            // A shrink releases -d bytes; an unchanged size releases nothing.
            f->vfs->m_Usd -= -d;
        }
        f->sz = sz;
        return true;
    }

    static int Cls(sqlite3_file* p)
    {
        CFl* f = Fl(p);
        // The real file is closed only when its layer gave it methods.
        const int rc = f->rl->pMethods ? f->rl->pMethods->xClose(f->rl) : SQLITE_OK;
        // A journal or temporary file is gone (or empty) once closed.
        if (!f->kpt) f->vfs->m_Usd -= Grwth(f, f->sz);
        return rc;
    }
    static int Rd(sqlite3_file* p, void* b, int n, sqlite3_int64 o) { return Fl(p)->rl->pMethods->xRead(Fl(p)->rl, b, n, o); }
    static int Wrt(sqlite3_file* p, const void* b, int n, sqlite3_int64 o)
    {
        CFl* f = Fl(p);
        const long long old = f->sz;
        const long long end = std::max(f->sz, (long long)(o) + n);
        // The room is taken before the write, so a refused write touches no byte; a failed real
        // write puts the counted size back to old and releases what was taken.
        if (!Tk(f, end)) return SQLITE_FULL;
        const int rc = f->rl->pMethods->xWrite(f->rl, b, n, o);
        if (rc != SQLITE_OK) Tk(f, old);
        return rc;
    }
    static int Trnc(sqlite3_file* p, sqlite3_int64 sz)
    {
        CFl* f = Fl(p);
        // Growth is reserved before an upward truncate; a shrink is counted only once the real
        // truncate succeeds, so a failed shrink keeps the larger count.
        if (sz > f->sz && !Tk(f, sz)) return SQLITE_FULL;
        const int rc = f->rl->pMethods->xTruncate(f->rl, sz);
        if (rc == SQLITE_OK && sz < f->sz) Tk(f, sz);
        return rc;
    }
    static int Sync(sqlite3_file* p, int fl) { return Fl(p)->rl->pMethods->xSync(Fl(p)->rl, fl); }
    static int FlSz(sqlite3_file* p, sqlite3_int64* sz) { return Fl(p)->rl->pMethods->xFileSize(Fl(p)->rl, sz); }
    static int Lck(sqlite3_file* p, int l) { return Fl(p)->rl->pMethods->xLock(Fl(p)->rl, l); }
    static int Unlck(sqlite3_file* p, int l) { return Fl(p)->rl->pMethods->xUnlock(Fl(p)->rl, l); }
    static int ChkRsrvd(sqlite3_file* p, int* o) { return Fl(p)->rl->pMethods->xCheckReservedLock(Fl(p)->rl, o); }
    static int FlCtrl(sqlite3_file* p, int op, void* a)
    {
        // A size hint grows the file without a write: it is refused here rather than counted.
        if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_NOTFOUND;
        return Fl(p)->rl->pMethods->xFileControl(Fl(p)->rl, op, a);
    }
    static int SctrSz(sqlite3_file* p) { return Fl(p)->rl->pMethods->xSectorSize(Fl(p)->rl); }
    static int DvcChr(sqlite3_file* p) { return Fl(p)->rl->pMethods->xDeviceCharacteristics(Fl(p)->rl); }
    static int ShmMp(sqlite3_file* p, int i, int sz, int e, void volatile** o)
    {
        return Fl(p)->rl->pMethods->xShmMap(Fl(p)->rl, i, sz, e, o);
    }
    static int ShmLck(sqlite3_file* p, int o, int n, int fl) { return Fl(p)->rl->pMethods->xShmLock(Fl(p)->rl, o, n, fl); }
    static void ShmBrr(sqlite3_file* p) { Fl(p)->rl->pMethods->xShmBarrier(Fl(p)->rl); }
    static int ShmUnmp(sqlite3_file* p, int d) { return Fl(p)->rl->pMethods->xShmUnmap(Fl(p)->rl, d); }

    static const sqlite3_io_methods kMths;

    static int Opn(sqlite3_vfs* v, const char* nme, sqlite3_file* p, int flgs, int* outFlgs)
    {
        CPrpVfs* self = static_cast<CPrpVfs*>(v->pAppData);
        CFl* f = Fl(p);
        f->base.pMethods = nullptr;
        f->vfs = self;
        // The real layer's object starts right after CFl, in the extra bytes that szOsFile adds.
        f->rl = reinterpret_cast<sqlite3_file*>(f + 1);
        f->rl->pMethods = nullptr;
        f->org = 0;
        f->sz = 0;
        // Only the main database keeps its bytes at close; every other file gives its growth back
        // in Cls.
        f->kpt = (flgs & SQLITE_OPEN_MAIN_DB) != 0;
        f->nme[0] = 0;
        const char* use = nme;
        if (!nme) {
            // A temporary file: in the caller's folder, removed by the system's layer as soon as
            // it is open (it is opened to be deleted on close).
            const QByteArray n = self->m_TmpDir + "tlprp-" + QByteArray::number(qint64(::getpid())) + '-' +
                                 QByteArray::number(self->m_Seq.fetch_add(1)) + ".tmp";
            // Two bytes are kept for the trailing NULs; a name too long refuses the open rather
            // than being cut.
            if (std::size_t(n.size()) + 2 > sizeof f->nme) return SQLITE_CANTOPEN;
            std::memset(f->nme, 0, sizeof f->nme);  // a name SQLite reads parameters after ends in two NULs
            std::memcpy(f->nme, n.constData(), std::size_t(n.size()));
            use = f->nme;
            flgs |= SQLITE_OPEN_DELETEONCLOSE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE;
        }
        sqlite3_vfs* rl = Rl(v);
        const int rc = rl->xOpen(rl, use, f->rl, flgs, outFlgs);
        if (rc != SQLITE_OK) return rc;
        sqlite3_int64 sz = 0;
        // org and sz start at the existing size, so a reopened database counts only what it grows;
        // a failed size query leaves both at 0, and every byte then counts.
        if (f->rl->pMethods && f->rl->pMethods->xFileSize(f->rl, &sz) == SQLITE_OK) f->org = f->sz = sz;
        // Methods are set only after the real open succeeds, so SQLite does not call Cls for a
        // file that failed to open.
        p->pMethods = &kMths;
        return SQLITE_OK;
    }
    static int Dlt(sqlite3_vfs* v, const char* n, int s) { return Rl(v)->xDelete(Rl(v), n, s); }
    static int Accss(sqlite3_vfs* v, const char* n, int fl, int* o) { return Rl(v)->xAccess(Rl(v), n, fl, o); }
    static int FllPth(sqlite3_vfs* v, const char* n, int sz, char* o) { return Rl(v)->xFullPathname(Rl(v), n, sz, o); }
    static void* DlOpn(sqlite3_vfs* v, const char* n) { return Rl(v)->xDlOpen(Rl(v), n); }
    static void DlErr(sqlite3_vfs* v, int n, char* o) { Rl(v)->xDlError(Rl(v), n, o); }
    static void (*DlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return Rl(v)->xDlSym(Rl(v), h, s); }
    static void DlCls(sqlite3_vfs* v, void* h) { Rl(v)->xDlClose(Rl(v), h); }
    static int Rndm(sqlite3_vfs* v, int n, char* o) { return Rl(v)->xRandomness(Rl(v), n, o); }
    static int Slp(sqlite3_vfs* v, int us) { return Rl(v)->xSleep(Rl(v), us); }
    static int Tm(sqlite3_vfs* v, double* o) { return Rl(v)->xCurrentTime(Rl(v), o); }
    static int LstErr(sqlite3_vfs* v, int n, char* o) { return Rl(v)->xGetLastError(Rl(v), n, o); }
    static int Tm64(sqlite3_vfs* v, sqlite3_int64* o) { return Rl(v)->xCurrentTimeInt64(Rl(v), o); }
};

// Version 2: no memory-mapped pages, so that every byte written passes Wrt.
const sqlite3_io_methods CPrpVfs::CImpl::kMths = {2,        &Cls,    &Rd,     &Wrt,    &Trnc,    &Sync,    &FlSz,
                                                  &Lck,     &Unlck,  &ChkRsrvd, &FlCtrl, &SctrSz, &DvcChr, &ShmMp,
                                                  &ShmLck,  &ShmBrr, &ShmUnmp, nullptr, nullptr};

CPrpVfs::CPrpVfs(const QString& tmpDir, long long room)
    : m_Vfs(std::make_unique<sqlite3_vfs>()), m_TmpDir(QFile::encodeName(tmpDir)), m_Rm(room)
{
    if (!m_TmpDir.endsWith('/')) m_TmpDir += '/';
    // Without a default VFS of version 2 or later, the object stays unregistered and GtNme gives
    // an empty name.
    sqlite3_vfs* rl = sqlite3_vfs_find(nullptr);
    if (!rl || rl->iVersion < 2) return;
    m_RlVfs = rl;
    // The object's address in hex keeps the name distinct among live objects.
    m_Nme = "tlprp-" + QByteArray::number(quintptr(this), 16);
    sqlite3_vfs& v = *m_Vfs;
    v.iVersion = 2;
    // SQLite allocates this many bytes for each open file: CFl followed by the real layer's
    // object.
    v.szOsFile = int(sizeof(CFl)) + rl->szOsFile;
    v.mxPathname = rl->mxPathname;
    v.zName = m_Nme.constData();
    v.pAppData = this;
    v.xOpen = &CImpl::Opn;
    v.xDelete = &CImpl::Dlt;
    v.xAccess = &CImpl::Accss;
    v.xFullPathname = &CImpl::FllPth;
    v.xDlOpen = &CImpl::DlOpn;
    v.xDlError = &CImpl::DlErr;
    v.xDlSym = &CImpl::DlSym;
    v.xDlClose = &CImpl::DlCls;
    v.xRandomness = &CImpl::Rndm;
    v.xSleep = &CImpl::Slp;
    v.xCurrentTime = &CImpl::Tm;
    v.xGetLastError = &CImpl::LstErr;
    v.xCurrentTimeInt64 = &CImpl::Tm64;
    // The second argument 0 keeps it from becoming the default, so only connections that open it
    // by name use it.
    m_Rgstrd = sqlite3_vfs_register(&v, 0) == SQLITE_OK;
}

CPrpVfs::~CPrpVfs()
{
    // Only a VFS that SQLite took is unregistered.
    if (m_Rgstrd) sqlite3_vfs_unregister(m_Vfs.get());
}

const char* CPrpVfs::GtNme() const { return m_Rgstrd ? m_Nme.constData() : ""; }
