// The replacement of the user's files by an import's, off the window's thread and whole or not
// at all: a backup of each replaced file, a journal on disk (CImpJrnl), the renames, the store
// opened on the new set, then the journal removed, the point of no return; a failure or a Cancel
// before it puts every replaced file back and removes the ones it added. Also the staging
// folder "Temp" of every run, made fresh and removed after it, and the settling at the
// program's start of what a run the system ended left there.
#include "CImpExp.h"

#include "ArcFls.h"
#include "ArcNms.h"
#include "ArcTxts.h"
#include "CImpJrnl.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ArcNms::Dec;
using ArcNms::Enc;
using namespace ArcFls;
using namespace ArcTxts;

const char kBakNme[] = "bak";  // the replaced files, in "Temp"

// What earlier runs left to remove is moved aside under this name and a number.
const char kRmPfx[] = ".Temp-rm-";

// Removes the entry nme of the folder dir on a thread of the application's pool, which the
// program's end waits for: the removal stops there, and the next start removes the rest.
void BgRm(const QByteArray& dir, const std::string& nme)
{
    QThreadPool::globalInstance()->start([dir, nme] {
        const Fd d(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (d.ok()) RmTreeAt(d.get(), nme.c_str(), SysRnm, [] { return QCoreApplication::closingDown(); });
    });
}

// Moves the entry nme of the open folder wrk (the folder dir) aside and removes it on a thread
// of its own, so that nothing waits for it; where it cannot be moved, it is removed here.
bool RmAsd(int wrk, const QByteArray& dir, const char* nme, const RnmFn& rnm)
{
    struct stat sb {};
    if (::fstatat(wrk, nme, &sb, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (S_ISDIR(sb.st_mode)) {
        unsigned long long n = 0;
        const std::string asd = MvToFrNme(rnm, wrk, nme, wrk, kRmPfx, n, 999);
        if (!asd.empty()) {
            BgRm(dir, asd);
            return true;
        }
    }
    return RmTreeAt(wrk, nme, rnm);
}

// Whether a path names a hidden copy of the program's own beside an archive: ".<name>.tlnew",
// or the zip library's file on its way to that name (".<name>.tlnew." and six characters).
bool IsOwnNw(const QByteArray& nme, const QByteArray& nw)
{
    if (nme == nw) return nme.startsWith('.') && nme.endsWith(".tlnew");
    if (!nme.startsWith(nw + '.') || nme.size() != nw.size() + 7) return false;
    for (qsizetype i = nw.size() + 1; i < nme.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nme[i]))) return false;
    return true;
}

// Removes the hidden archive an export of the open folder tmp (its "Temp") named, with what the
// zip library left on its way to it, when the export ended short of its place.
void StlExp(int tmp)
{
    QByteArray pth;
    {
        const Fd f(::openat(tmp, kExpMrk, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        char buf[PATH_MAX + 1];
        const ssize_t n = f.ok() ? RdFll(f.get(), buf, sizeof buf) : -1;
        if (n <= 0 || n > PATH_MAX) return;
        pth = QByteArray(buf, n);
    }
    const qsizetype cut = pth.lastIndexOf('/');
    if (cut < 0) return;
    const QByteArray nw = pth.mid(cut + 1);
    if (!IsOwnNw(nw, nw)) return;
    const Fd d(::open(pth.left(cut + 1).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!d.ok()) return;
    for (const auto& [n, dir] : Lst(d.get())) {
        const QByteArray b = QByteArray::fromStdString(n);
        if (!dir && IsOwnNw(b, nw) && ::unlinkat(d.get(), n.c_str(), 0) == 0)
            Lg(QStringLiteral(" -- CImpExp -- an export that did not end left a hidden archive, removed -- %1").arg(Dec(pth.left(cut + 1) + b)));
    }
    ::fsync(d.get());
}

// Settles what a run the system ended left in the "Temp" of the open folder wrk: an export's
// hidden archive goes; an import that had begun to put its files in place is rolled back.
// false when "Temp" must stay: it holds a journal that could not be read or carried out.
bool StlLft(int wrk)
{
    const Fd tmp = OpnDir(wrk, CImpExp::kTmpNme);
    if (!tmp.ok()) return true;
    StlExp(tmp.get());
    CImpJrnl j;
    const int rd = CImpJrnl::Rd(tmp.get(), j);
    if (rd == 0) return true;
    if (rd < 0) {
        Lg(QStringLiteral(" -- CImpExp -- the journal of an import that did not end cannot be read; Temp is kept"));
        return false;
    }
    Lg(QStringLiteral(" -- CImpExp -- an import that did not end is rolled back -- %1 files").arg(j.ents.size()));
    if (!j.Rlbck() || !CImpJrnl::Rm(tmp.get())) {
        Lg(QStringLiteral(" -- CImpExp -- the roll-back of an import that did not end is not complete; Temp is kept"));
        return false;
    }
    return true;
}

// Every file written in the folders below reaches the disk: one sync per file system.
void SyncDirs(const QSet<QString>& dirs)
{
    QSet<dev_t> dn;
    for (const QString& d : dirs) {
        const Fd fd(::open(Enc(d).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd.ok()) continue;
        struct stat sb {};
        if (::fstat(fd.get(), &sb) == 0 && !dn.contains(sb.st_dev)) {
            dn.insert(sb.st_dev);
            ::syncfs(fd.get());
        }
        ::fsync(fd.get());
    }
}

// A file, or a folder's entries, reach the disk.
void Fsync(const QString& pth, bool dir)
{
    const Fd fd(::open(Enc(pth).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (dir ? O_DIRECTORY : 0)));
    if (fd.ok()) ::fsync(fd.get());
}

// Files that many are synced with their file system at once (which waits for everything it
// holds, also what other programs wrote); fewer one by one.
constexpr qsizetype kMnyFls = 64;

}  // namespace

bool CImpExp::MkTmp()
{
    RmTmp();
    const Fd wrk(::open(Enc(m_WrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!wrk.ok()) {
        Lg(QStringLiteral(" -- CImpExp -- cannot open -- %1").arg(m_WrkDir));
        return false;
    }
    // A "Temp" an earlier run could not remove (or a link of that name) goes first, never
    // followed; one that will not go is moved aside, also where the file system takes no
    // rename flags, so it never stops a run.
    const RnmFn rnm = std::bind_front(&CImpExp::RnmAt, this);
    // What it holds is settled first: a "Temp" with an import's journal may hold the only copy
    // of a file of the user's. The store is closed while its file may be put back.
    {
        CTlStrAcc* st = Str();
        std::unique_lock<CDbAcc::Mtx> lck;
        CImpJrnl j;
        const Fd tmp = OpnDir(wrk.get(), kTmpNme);
        const bool jrnl = tmp.ok() && CImpJrnl::Rd(tmp.get(), j) != 0;
        if (jrnl && st) {
            lck = st->GtDbAcc().Lck();
            if (st->GtDbAcc().IsOpn()) st->GtDbAcc().ChkPntTrnc();
            st->ClsTlStr();
        }
        const bool stld = StlLft(wrk.get());
        if (jrnl && st) st->OpnTlStr();
        if (!stld) return false;
    }
    if (!RmTreeAt(wrk.get(), kTmpNme, rnm)) {
        unsigned long long n = 0;
        const std::string aside = MvToFrNme(rnm, wrk.get(), kTmpNme, wrk.get(), ".Temp-stale-", n, 999);
        if (!aside.empty())
            Lg(QStringLiteral(" -- CImpExp -- an old staging folder could not be removed, moved aside -- %1")
                   .arg(QString::fromStdString(aside)));
    }
    if (::mkdirat(wrk.get(), kTmpNme, 0700) != 0) {
        Lg(QStringLiteral(" -- CImpExp -- cannot create -- %1%2").arg(m_WrkDir, QLatin1String(kTmpNme)));
        return false;
    }
    m_TmpDir = m_WrkDir + QLatin1String(kTmpNme);
    m_KpTmp = false;
    return true;
}

void CImpExp::RmTmp()
{
    if (m_TmpDir.isEmpty()) return;
    if (m_KpTmp) {
        m_TmpDir.clear();
        return;
    }
    // Tens of thousands of backups of replaced files take long to remove (they free the old
    // files): such a folder is moved aside and removed off the window's thread, and nothing
    // waits for it.
    const Fd wrk(::open(Enc(m_WrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const RnmFn rnm = std::bind_front(&CImpExp::RnmAt, this);
    const bool bg = std::exchange(m_BgRm, false);
    if (!wrk.ok() || !(bg ? RmAsd(wrk.get(), Enc(m_WrkDir), kTmpNme, rnm) : RmTreeAt(wrk.get(), kTmpNme, rnm)))
        Lg(QStringLiteral(" -- CImpExp -- cannot remove -- %1").arg(m_TmpDir));
    m_TmpDir.clear();
}

bool CImpExp::RmLftTmp(const QString& wrkDir)
{
    const Fd wrk(::open(Enc(wrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!wrk.ok() && errno == ENOENT) return true;
    if (wrk.ok() && StlLft(wrk.get())) {
        const QByteArray dir = Enc(Paths::withSlash(wrkDir));
        // What the removals of earlier runs left when the program ended goes too.
        for (const auto& [n, isDir] : Lst(wrk.get()))
            if (isDir && n.starts_with(kRmPfx)) BgRm(dir, n);
        if (RmAsd(wrk.get(), dir, kTmpNme, SysRnm)) return true;
    }
    Lg(QStringLiteral(" -- CImpExp -- RmLftTmp -- cannot remove -- %1").arg(Paths::withSlash(wrkDir) + QLatin1String(kTmpNme)));
    return false;
}

void CImpExp::WtBgRm() { QThreadPool::globalInstance()->waitForDone(); }

void CImpExp::Stp()
{
    if (!ChkStp(++m_nStp)) throw CEnd{};
}

bool CImpExp::Rplc(CImpPln& plan, QString& why)
{
    std::vector<CRplc>& pln = plan.pln;
    m_nStp = 0;
    const Fd tmp(::open(Enc(m_TmpDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!tmp.ok()) {
        why = QStringLiteral("no staging folder");
        return false;
    }
    const auto cncld = [&] {
        why.clear();
        return false;
    };
    // The settings are merged into a copy, which takes the file's place as any other file does.
    if (!plan.mrg.empty()) {
        const QString mrgDir = m_TmpDir + QStringLiteral("/mrg");
        const QString mrgd = mrgDir + QLatin1Char('/') + QLatin1String(kSttngsNme);
        if (::mkdir(Enc(mrgDir).constData(), 0700) != 0 || !CpyFl(m_WrkDir + QLatin1String(kSttngsNme), mrgd) ||
            !IniFile(mrgd).writeStrings(plan.mrg)) {
            why = QStringLiteral("the settings could not be merged");
            return false;
        }
        for (CRplc& r : pln)
            if (r.src.isEmpty()) r.src = mrgd;
    }
    // The store is closed, and held so, while its file may change: nothing opens it on the old
    // file, which a rename then replaces under it.
    CTlStrAcc* st = Str();
    const bool str = st && std::any_of(pln.begin(), pln.end(), [&](const CRplc& r) { return IsStrFl(r.dst); });
    std::unique_lock<CDbAcc::Mtx> strLck;
    if (str) {
        strLck = st->GtDbAcc().Lck();
        // The store file alone must hold every row before it is replaced.
        if (st->GtDbAcc().IsOpn() && st->GtDbAcc().ChkPntTrnc() != 1) {
            why = QStringLiteral("the store is busy");
            return false;
        }
        st->ClsTlStr();
    }
    const QString bakDir = m_TmpDir + QLatin1Char('/') + QLatin1String(kBakNme);
    if (::mkdir(Enc(bakDir).constData(), 0700) != 0) {
        why = QStringLiteral("no backup folder");
        return false;
    }
    m_BgRm = true;
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    if (!QFileInfo(pgDir).isDir() && std::any_of(pln.begin(), pln.end(), [&](const CRplc& r) { return r.dst.startsWith(pgDir); }))
        QDir().mkpath(pgDir);

    // Each file that will be replaced gets a second name in the backup folder (a copy where the
    // file system makes none): nothing of the user's changes yet, and an end here leaves a
    // "Temp" that may go.
    CImpJrnl j;
    j.ents.reserve(pln.size());
    QSet<QString> dstDirs;
    QHash<QString, dev_t> devs;  // folder -> its file system
    const dev_t tmpDev = DevOf(m_TmpDir);
    QHash<QString, int> uses;  // one file of an archive of one folder may go to two places
    for (const CRplc& r : pln) ++uses[r.src];
    std::vector<unsigned> mds;  // the mode each new file gets
    mds.reserve(pln.size());
    int n = 0;
    for (const CRplc& r : pln) {
        if (m_Cncl.load()) return cncld();
        CImpJrnl::CEnt e;
        e.dst = Enc(r.dst);
        e.bsd = Enc(Bsd(r.dst, ".tlnew"));
        e.str = IsStrFl(r.dst);
        const QString dir = r.dst.left(r.dst.lastIndexOf(QLatin1Char('/')));
        dstDirs.insert(dir);
        auto dv = devs.constFind(dir);
        if (dv == devs.cend()) dv = devs.insert(dir, DevOf(dir));
        struct stat sb {};
        unsigned md = 0600;
        if (::lstat(e.dst.constData(), &sb) == 0) {
            // A file that exists keeps its permissions; a link of the user's is kept as the link it is.
            if (S_ISREG(sb.st_mode)) md = sb.st_mode & 0666;
            e.bak = Enc(bakDir + QLatin1Char('/') + QString::number(n++));
            Stp();
            if (::link(e.dst.constData(), e.bak.constData()) != 0) {
                if (!S_ISREG(sb.st_mode) || !CpyFl(r.dst, Dec(e.bak))) {
                    why = QStringLiteral("no backup of %1").arg(r.dst);
                    return false;
                }
                e.bakCpy = true;
            }
        }
        // What takes the place: the unpacked file itself, by a rename, where it lies on the
        // place's file system and goes to no other place; else a copy beside the place.
        e.frm = --uses[r.src] == 0 && *dv == tmpDev ? Enc(r.src) : e.bsd;
        j.ents.push_back(std::move(e));
        mds.push_back(md);
    }

    // From the first copy beside a place on, the journal names every hidden copy, and from the
    // first rename on every file's place, its backup and the file that took it: an end at any
    // point is rolled back at the next start. Before the journal is removed, a failure or a
    // Cancel rolls back here.
    bool jrnl = false;
    const auto rlbck = [&] {
        if (str) {
            if (st->GtDbAcc().IsOpn()) st->GtDbAcc().ChkPntTrnc();
            st->ClsTlStr();
        }
        if (jrnl) {
            if (!j.Rlbck() || !CImpJrnl::Rm(tmp.get())) {
                // "Temp" holds what could not be put back: it stays for the next start.
                Lg(QStringLiteral(" -- CImpExp -- Imprt -- the roll-back is not complete; Temp is kept -- %1").arg(m_TmpDir));
                m_KpTmp = true;
            }
        }
        if (str && QFileInfo::exists(m_WrkDir + kDbNme)) st->OpnTlStr();
    };
    const auto fld = [&](const QString& w) {
        why = w;
        rlbck();
        return false;
    };
    // "Temp" itself, and so the journal in it, stays across a power cut.
    Fsync(m_WrkDir, true);
    try {
        const bool cpys = std::any_of(j.ents.begin(), j.ents.end(), [](const CImpJrnl::CEnt& e) { return e.frm == e.bsd; });
        if (cpys) {
            j.stg = 1;
            Stp();
            if (!j.Wrt(tmp.get())) return fld(QStringLiteral("the journal could not be written"));
            jrnl = true;
        }
        for (std::size_t k = 0; k < j.ents.size(); ++k) {
            if (m_Cncl.load()) {
                rlbck();
                return cncld();
            }
            CImpJrnl::CEnt& e = j.ents[k];
            if (e.frm == e.bsd) {
                Stp();
                if (!CImpJrnl::CpyOnDsk(Enc(pln[k].src), e.bsd, mds[k])) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst));
            } else {
                if (::chmod(e.frm.constData(), mds[k]) != 0) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst));
            }
            struct stat sb {};
            if (::lstat(e.frm.constData(), &sb) != 0) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst));
            e.dev = quint64(sb.st_dev);
            e.ino = quint64(sb.st_ino);
        }
        // Every file that replaces one, and every backup, on disk before the first place
        // changes. A file that goes to a free place replaces nothing: it reaches the disk
        // with the renames, before the point of no return.
        const bool mny = qsizetype(j.ents.size()) > kMnyFls;
        const bool rplcs = std::any_of(j.ents.begin(), j.ents.end(), [](const CImpJrnl::CEnt& e) { return !e.bak.isEmpty(); });
        Stp();
        if (mny && rplcs) {
            QSet<QString> all = dstDirs;
            all.insert(m_TmpDir);
            SyncDirs(all);
        } else if (rplcs) {
            for (std::size_t k = 0; k < j.ents.size(); ++k)
                if (!j.ents[k].bak.isEmpty() && j.ents[k].frm != j.ents[k].bsd) Fsync(Dec(j.ents[k].frm), false);
            for (const CImpJrnl::CEnt& e : j.ents)
                if (e.bakCpy) Fsync(Dec(e.bak), false);
            Fsync(bakDir, true);
        }
        j.stg = 2;
        Stp();
        if (!j.Wrt(tmp.get())) return fld(QStringLiteral("the journal could not be written"));
        jrnl = true;

        // The files to their places, each by one rename. One whose place was free goes there
        // only while it is free: a file that came meanwhile is the user's.
        for (std::size_t k = 0; k < j.ents.size(); ++k) {
            if (m_Cncl.load()) {
                rlbck();
                return cncld();
            }
            const CImpJrnl::CEnt& e = j.ents[k];
            Stp();
            bool ok = true;
            if (e.bak.isEmpty()) {
                if (RnmAt(AT_FDCWD, e.frm.constData(), AT_FDCWD, e.dst.constData(), RENAME_NOREPLACE) != 0) {
                    struct stat sb {};
                    ok = (errno == EINVAL || errno == ENOSYS) && ::lstat(e.dst.constData(), &sb) != 0 && errno == ENOENT &&
                         ::rename(e.frm.constData(), e.dst.constData()) == 0;
                }
            } else {
                ok = ::rename(e.frm.constData(), e.dst.constData()) == 0;
            }
            if (!ok) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst));
            if (e.str) {
                // No log of a replaced store may be replayed into the new one.
                QFile::remove(pln[k].dst + QStringLiteral("-wal"));
                QFile::remove(pln[k].dst + QStringLiteral("-shm"));
            }
        }
        Stp();
        if (mny) {
            SyncDirs(dstDirs);
        } else {
            for (const CImpJrnl::CEnt& e : j.ents)
                if (e.bak.isEmpty()) Fsync(Dec(e.dst), false);
            for (const QString& d : dstDirs) Fsync(d, true);
        }
        if (m_Cncl.load()) {
            rlbck();
            return cncld();
        }
        Stp();
        if (!FnlChk()) return fld(QStringLiteral("the store does not open after the import"));
        // The point of no return: the new set is whole on disk and the store opens on it.
        Stp();
        if (!CImpJrnl::Rm(tmp.get())) return fld(QStringLiteral("the journal could not be removed"));
        // Past it, an end leaves the new set, and "Temp" may go.
        Stp();
    } catch (const CEnd&) {
        throw;
    } catch (...) {
        rlbck();
        throw;
    }
    return true;
}

bool CImpExp::FnlChk()
{
    CTlStrAcc* st = Str();
    if (!st || !QFileInfo::exists(m_WrkDir + kDbNme)) return true;
    return st->OpnTlStr() == 1;
}
