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
#include "CImpPrgsDlg.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <memory>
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

// The progress window's label at the start after an import that did not end.
const char kStlLbl[] = "Putting back the files of a settings import that did not end...";
// The boxes of an import's journal that cannot be read.
const char kJrnlBx[] = "A settings import that did not end could not be undone: its record of the files it replaced cannot be "
                       "read.\r\nThe files of yours it had replaced are kept in \"%1\", under their names in the working folder "
                       "(\"Working folder\") and the program folder (\"Program folder\"). Files of the archive may still be in "
                       "their places: copy yours back from there where you need them.";
const char kJrnlNoBak[] = "A settings import that did not end could not be undone: its record of the files it replaced cannot be "
                          "read.\r\nIt had kept none of your files, so none was replaced.";
const char kJrnlKptFld[] = "A settings import that did not end could not be undone: its record of the files it replaced cannot be "
                           "read.\r\nThe files of yours it had replaced are in \"%1\", which could not be moved to a folder of its "
                           "own (%2), so Import and Export cannot run until it is. The log says more.";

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

// The folders an import of the program folder prg and the working folder wrk writes in.
CImpJrnl::CPlcs Plcs(const QString& prg, const QString& wrk)
{
    const QByteArray w = Enc(Paths::withSlash(wrk));
    return {Enc(Paths::withSlash(prg)), w, w + CImpExp::kPgDirNme + '/', w + CImpExp::kTmpNme + '/', CArcChk::kStrNme};
}

// What an import keeps of an unreadable journal's backups is moved to this name and a number
// in the working folder: the user's, never removed by the program.
const char kKptPfx[] = "Import backup ";

// The backups of an import whose journal cannot be read (why, for the log), in "Temp/bak" of the
// open folder tmp: moved into the working folder wrk (the folder wrkDir) under a name of their
// own, so that "Temp" may go and Import and Export run again, and the user told in a box where
// they are. false, told too, when they could not be moved: "Temp" then stays.
bool KpBak(int wrk, int tmp, const QString& wrkDir, const RnmFn& rnm, const QByteArray& why, QWidget* ownr)
{
    // A box only where there are windows, on their thread; the log says it everywhere.
    const auto bx = [&](int icn, const QString& txt) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (qobject_cast<const QApplication*>(app) && QThread::currentThread() == app->thread()) CImpExp::ShBx(icn, txt, ownr);
    };
    const QString lgHd = QStringLiteral(" -- CImpExp -- the journal of an import that did not end cannot be read (%1)").arg(Dec(why));
    struct stat sb {};
    if (::fstatat(tmp, CImpJrnl::kBakNme, &sb, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(sb.st_mode)) {
        Lg(lgHd + QStringLiteral("; it kept no file of the user's"));
        CImpJrnl::Rm(tmp);
        bx(QMessageBox::Warning, QString::fromLatin1(kJrnlNoBak));
        return true;
    }
    unsigned long long n = 0;
    const std::string kpt = MvToFrNme(rnm, tmp, CImpJrnl::kBakNme, wrk, kKptPfx, n, 999);
    if (kpt.empty()) {
        const int err = errno;
        const QString bak = Paths::withSlash(wrkDir) + QLatin1String(CImpExp::kTmpNme) + QLatin1Char('/') + QLatin1String(CImpJrnl::kBakNme);
        Lg(lgHd + QStringLiteral("; the files it replaced could not be moved aside, Temp is kept -- %1: %2").arg(bak, SysErr(err)));
        bx(QMessageBox::Critical, QString::fromLatin1(kJrnlKptFld).arg(Shwn(bak), SysErr(err)));
        return false;
    }
    ::fsync(wrk);
    // Told once: what is left in "Temp" is an ordinary leftover now.
    CImpJrnl::Rm(tmp);
    const QString kptPth = Paths::withSlash(wrkDir) + Dec(QByteArray::fromStdString(kpt));
    Lg(lgHd + QStringLiteral("; the files it replaced are kept in -- %1").arg(kptPth));
    bx(QMessageBox::Warning, QString::fromLatin1(kJrnlBx).arg(Shwn(kptPth)));
    return true;
}

// Settles what a run the system ended left in the "Temp" of the open folder wrk (the folder
// wrkDir), of the folders plcs: an export's hidden archive goes; an import that had begun to
// put its files in place is rolled back, where wnd says so off the window's thread behind a
// window of its own, shown before the journal is read; an import whose journal cannot be read
// is told in a box owned by ownr, its backups kept for the user (KpBak). false when "Temp" must
// stay: it holds what a roll-back could not put back, or backups that could not be moved.
bool StlLft(int wrk, const QString& wrkDir, const CImpJrnl::CPlcs& plcs, const RnmFn& rnm, bool wnd, QWidget* ownr)
{
    const Fd tmp = OpnDir(wrk, CImpExp::kTmpNme);
    if (!tmp.ok()) return true;
    StlExp(tmp.get());
    struct stat sb {};
    if (::fstatat(tmp.get(), CImpJrnl::kNme, &sb, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) return true;
    std::unique_ptr<CImpPrgsDlg> dlg;
    if (wnd && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dlg = std::make_unique<CImpPrgsDlg>(QString::fromLatin1(kStlLbl), false, ownr);
        dlg->StBck(QString::fromLatin1(kStlLbl), 0);
        dlg->show();
    }
    std::atomic<std::size_t> all{0};
    std::atomic<std::size_t> dn{0};
    int rd = 0;
    QByteArray why;
    bool ok = false;
    CImpJrnl::CFlt flt;
    const auto stl = [&] {
        try {
            CImpJrnl j;
            rd = CImpJrnl::Rd(tmp.get(), plcs, j, &why);
            if (rd != 1) return;
            all = j.ents.size();
            Lg(QStringLiteral(" -- CImpExp -- an import that did not end is rolled back -- %1 files").arg(j.ents.size()));
            ok = j.Rlbck(tmp.get(), rnm, &dn, &flt);
            if (ok && !CImpJrnl::Rm(tmp.get())) {
                flt = {QByteArray(CImpJrnl::kNme), errno};
                ok = false;
            }
        } catch (...) {
            ok = false;
        }
    };
    if (dlg) {
        QTimer tck;
        tck.setInterval(50);
        QObject::connect(&tck, &QTimer::timeout, dlg.get(), [&] {
            dlg->StBck(QString::fromLatin1(kStlLbl), all.load());
            dlg->StDn(dn.load());
        });
        tck.start();
        CImpPrgsDlg::RunOff(stl, nullptr);
    } else {
        stl();
    }
    dlg.reset();
    if (rd == 0) return true;
    if (rd < 0) return KpBak(wrk, tmp.get(), wrkDir, rnm, why, ownr);
    if (!ok) {
        Lg(QStringLiteral(" -- CImpExp -- the roll-back of an import that did not end is not complete; Temp is kept -- %1: %2")
               .arg(Dec(flt.pth), SysErr(flt.err)));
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
        const CImpJrnl::CPlcs plcs = Plcs(m_PrgDir, m_WrkDir);
        const bool jrnl = tmp.ok() && CImpJrnl::Rd(tmp.get(), plcs, j) == 1;
        if (jrnl && st) {
            lck = st->GtDbAcc().Lck();
            if (st->GtDbAcc().IsOpn()) st->GtDbAcc().ChkPntTrnc();
            st->ClsTlStr();
        }
        const bool stld = StlLft(wrk.get(), m_WrkDir, plcs, rnm, false, m_pOwnr);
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
    // A window of its own says so while an import's files go back.
    if (wrk.ok() && StlLft(wrk.get(), wrkDir, Plcs(Paths::programDir(), wrkDir), SysRnm, true, nullptr)) {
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

void CImpExp::StlUnrd()
{
    const Fd wrk(::open(Enc(m_WrkDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!wrk.ok()) return;
    const Fd tmp = OpnDir(wrk.get(), kTmpNme);
    CImpJrnl j;
    const CImpJrnl::CPlcs plcs = Plcs(m_PrgDir, m_WrkDir);
    if (tmp.ok() && CImpJrnl::Rd(tmp.get(), plcs, j) < 0) StlLft(wrk.get(), m_WrkDir, plcs, std::bind_front(&CImpExp::RnmAt, this), false, m_pOwnr);
}

bool CImpExp::Rplc(CImpPln& plan, QString& why)
{
    std::vector<CRplc>& pln = plan.pln;
    m_nStp = 0;
    m_RplcErr = 0;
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
            m_RplcErr = errno;
            why = QStringLiteral("the settings could not be merged: %1").arg(SysErr(m_RplcErr));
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
    const QString bakDir = m_TmpDir + QLatin1Char('/') + QLatin1String(CImpJrnl::kBakNme);
    if (::mkdir(Enc(bakDir).constData(), 0700) != 0) {
        m_RplcErr = errno;
        why = QStringLiteral("no backup folder: %1").arg(SysErr(m_RplcErr));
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
    // Each backup under its own name relative to its folder: where the journal cannot be read,
    // the user finds the files by their names.
    const CImpJrnl::CPlcs plcs = Plcs(m_PrgDir, m_WrkDir);
    QSet<QByteArray> bakDirs;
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
            e.bak = CImpJrnl::BakPth(plcs, e.dst);
            Stp();
            const QByteArray bd = e.bak.left(e.bak.lastIndexOf('/'));
            if (!e.bak.isEmpty() && !bakDirs.contains(bd)) {
                if (!CImpJrnl::MkBakDirs(plcs, e.bak)) {
                    m_RplcErr = errno;
                    why = QStringLiteral("no backup folder for %1: %2").arg(r.dst, SysErr(m_RplcErr));
                    return false;
                }
                bakDirs.insert(bd);
            }
            if (e.bak.isEmpty() || ::link(e.dst.constData(), e.bak.constData()) != 0) {
                if (!S_ISREG(sb.st_mode) || !CpyFl(r.dst, Dec(e.bak))) {
                    m_RplcErr = S_ISREG(sb.st_mode) ? errno : 0;
                    why = m_RplcErr ? QStringLiteral("no backup of %1: %2").arg(r.dst, SysErr(m_RplcErr)) : QStringLiteral("no backup of %1").arg(r.dst);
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
            // The progress window names the roll-back and counts the files back.
            m_BckAll = j.ents.size();
            CImpJrnl::CFlt flt;
            if (!j.Rlbck(tmp.get(), std::bind_front(&CImpExp::RnmAt, this), &m_BckDn, &flt) || !CImpJrnl::Rm(tmp.get())) {
                // "Temp" holds what could not be put back: it stays for the next start.
                Lg(QStringLiteral(" -- CImpExp -- Imprt -- the roll-back is not complete; Temp is kept -- %1 -- %2: %3")
                       .arg(m_TmpDir, Dec(flt.pth), SysErr(flt.err ? flt.err : errno)));
                m_KpTmp = true;
            }
        }
        if (str && QFileInfo::exists(m_WrkDir + kDbNme)) st->OpnTlStr();
    };
    // A failure of the system names its error.
    const auto fld = [&](const QString& w, int err = 0) {
        m_RplcErr = err;
        why = err ? QStringLiteral("%1: %2").arg(w, SysErr(err)) : w;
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
            if (!j.Wrt(tmp.get())) return fld(QStringLiteral("the journal could not be written"), errno);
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
                if (!CImpJrnl::CpyOnDsk(Enc(pln[k].src), e.bsd, mds[k])) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
            } else {
                if (::chmod(e.frm.constData(), mds[k]) != 0) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
            }
            struct stat sb {};
            if (::lstat(e.frm.constData(), &sb) != 0) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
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
            for (const QByteArray& d : bakDirs) Fsync(Dec(d), true);
        }
        j.stg = 2;
        Stp();
        if (!j.Wrt(tmp.get())) return fld(QStringLiteral("the journal could not be written"), errno);
        jrnl = true;
        // From here a Cancel puts files back behind the progress window.
        m_Rnmng = true;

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
            if (!ok) return fld(QStringLiteral("cannot restore %1").arg(pln[k].dst), errno);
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
        if (!CImpJrnl::Rm(tmp.get())) return fld(QStringLiteral("the journal could not be removed"), errno);
        m_Rnmng = false;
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
