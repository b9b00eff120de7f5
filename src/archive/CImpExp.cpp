// The run of an import or export on the window's thread: its refusals while the program is
// busy, its boxes, the progress window over the work off that thread, and the file copies and
// disk figures every step asks for.
#include "CImpExp.h"

#include "ArcFls.h"
#include "ArcNms.h"
#include "ArcTxts.h"
#include "CArcChk.h"
#include "CImpPrgsDlg.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "platform/IniFile.h"
#include "platform/MsgBoxWidth.h"
#include "platform/Paths.h"
#include "stores/StrObjs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using ArcNms::Enc;
using namespace ArcFls;
using namespace ArcTxts;

const char kPrcsTxt[] = "Talentra is currently processing resumes. Please wait for the current process to complete "
                        "and try again!";
// The progress window's label while the files an import replaced go back.
const char kBckLbl[] = "Putting back the files the import replaced...";
const char kTrnsTxt[] = "Talentra is currently transfering resumes. Please wait for the current process to complete "
                        "and try again!";

}  // namespace

CImpExp::CImpExp(QString prgDir, QString wrkDir, CTlStrAcc* st)
    : m_PrgDir(Paths::withSlash(prgDir.isEmpty() ? Paths::programDir() : prgDir)),
      m_WrkDir(wrkDir.isEmpty() ? GtUtls()->GtWrkDir().trimmed() : Paths::withSlash(wrkDir)), m_pStr(st)
{
    if (!m_WrkDir.isEmpty()) m_WrkDir = Paths::withSlash(m_WrkDir);
}

CImpExp::~CImpExp() { RmTmp(); }

CTlStrAcc* CImpExp::Str() const { return m_pStr ? m_pStr : GtTlStrAccPtr(); }

void CImpExp::StMlMd(int opt)
{
    m_nMlMd = opt;
    // The archive lies in the working folder, which only the user may enter.
    if (opt == 1) m_ZpFldr = m_WrkDir;
}

bool CImpExp::Bsy()
{
    // The worker opens store connections of its own, which nothing keeps out of a swap.
    if (GlblSt::GrbBsyFlg) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kPrcsTxt));
        return true;
    }
    if (GlblSt::TrnBsyFlg) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kTrnsTxt));
        return true;
    }
    return false;
}

int CImpExp::Run(int md)
{
    if (md != 0 && md != 1) return 0;
    // The window takes input while a run plans or its Cancel ends: a second press, or a run
    // of the other kind, would share this one's "Temp" and flags.
    if (m_Rng) {
        Lg(QStringLiteral(" -- CImpExp -- Run -- an import or export is under way; nothing started"));
        return 0;
    }
    m_Rng = true;
    const auto endRn = qScopeGuard([this] { m_Rng = false; });
    if (Bsy()) return 0;
    if (m_WrkDir.isEmpty()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kIntrnlErr));
        return 0;
    }
    // Whatever stops a run, the user learns that it failed and why; an import has put back
    // what it replaced before its exception reaches here.
    int r = 0;
    const char* why = nullptr;
    try {
        r = md == 1 ? Exprt() : Imprt();
    } catch (const std::bad_alloc&) {
        why = CArcChk::kNoMem;
    } catch (...) {
        why = CArcChk::kUnxpctd;
    }
    if (why) {
        Lg(QStringLiteral(" -- %1 -- Exception Raised -- ").arg(QLatin1String(md == 1 ? "Exprt" : "Imprt")));
        RmTmp();
        MsgBx(QMessageBox::Critical, QString::fromLatin1(md == 1 ? kExpExc : kImpExc).arg(QLatin1String(why)));
        return 0;
    }
    RmTmp();
    return r;
}

void CImpExp::MsgBx(int icn, const QString& txt) { ShBx(icn, txt, m_pOwnr); }

void CImpExp::ShBx(int icn, const QString& txt, QWidget* ownr)
{
    QMessageBox bx(QMessageBox::Icon(icn), QString::fromLatin1(kCptn), txt, QMessageBox::Ok, ownr);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    bx.exec();
    QApplication::restoreOverrideCursor();
}

QString CImpExp::GtOfrdZpNme() const
{
    const QString n = IniFile(m_PrgDir + QLatin1String(kIniNme)).readString(QStringLiteral("PROPERTIES"), QStringLiteral("ZIPNAME")).trimmed();
    return n.isEmpty() ? QString::fromLatin1(kDfltZpNme) : n;
}

bool CImpExp::RdImpExpIni()
{
    m_InstMsks.clear();
    m_WrkMsks.clear();
    const QString pth = m_PrgDir + QLatin1String(kIniNme);
    if (!IsPlnFl(pth)) return false;
    const IniFile ini(pth);
    m_IniZpNme = ini.readString(QStringLiteral("PROPERTIES"), QStringLiteral("ZIPNAME"));
    const auto rd = [&](const char* sctn, QStringList& msks) {
        const int n = ini.readInt(QLatin1String(sctn), QStringLiteral("COUNT"), 0);
        for (int i = 1; i <= n; ++i) {
            const QString v = ini.readString(QLatin1String(sctn), QStringLiteral("FILE%1").arg(i)).trimmed();
            if (!v.isEmpty()) msks << QLatin1Char('*') + v;
        }
    };
    rd("FILES_INS_DIR", m_InstMsks);
    rd("FILES_WRK_DIR", m_WrkMsks);
    return !m_InstMsks.isEmpty() && !m_WrkMsks.isEmpty();
}

void CImpExp::ExpndMsks(const QStringList& msks, const QString& dir, QStringList& nms) const
{
    // Each file once, by its exact name: names that differ in case alone are two files here,
    // and both go.
    QSet<QString> seen(nms.cbegin(), nms.cend());
    const QStringList fls = PlnFls(dir);
    for (const QString& m : msks) {
        // Names match without regard to case, as the masks were written for; links are left.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(m), QRegularExpression::CaseInsensitiveOption);
        for (const QString& n : fls) {
            if (n.isEmpty() || seen.contains(n) || !re.match(n).hasMatch() || n.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0)
                continue;
            seen.insert(n);
            nms << n;
        }
    }
}

bool CImpExp::ChkStp(int) { return true; }

int CImpExp::RnmAt(int from, const char* nme, int to, const char* nw, unsigned flgs) const { return SysRnm(from, nme, to, nw, flgs); }

bool CImpExp::IsStrFl(const QString& pth) const
{
    return QFileInfo(pth).fileName().compare(kDbNme, Qt::CaseInsensitive) == 0 &&
           QFileInfo(pth).absolutePath() == QFileInfo(m_WrkDir + kDbNme).absolutePath();
}

long long CImpExp::FrByts(const QString& dir) const
{
    struct statvfs sv {};
    if (::statvfs(Enc(dir).constData(), &sv) != 0) return -1;
    return (long long)(sv.f_bavail) * (long long)(sv.f_frsize);
}

long long CImpExp::FrFls(const QString& dir) const
{
    struct statvfs sv {};
    // A file system that counts no inodes (f_files 0) makes files without limit.
    if (::statvfs(Enc(dir).constData(), &sv) != 0 || sv.f_files == 0) return -1;
    return (long long)(sv.f_favail);
}

bool CImpExp::CpyFl(const QString& src, const QString& dst)
{
    const Fd in(::open(Enc(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!IsPlnFl(src) || !in.ok()) return false;
    const QString tmp = Bsd(dst, ".tlimp");
    const QByteArray tp = Enc(tmp);
    ::unlink(tp.constData());
    // A file that exists keeps its permissions; a new one is the user's alone.
    struct stat sb {};
    const mode_t md = (::lstat(Enc(dst).constData(), &sb) == 0 && S_ISREG(sb.st_mode)) ? (sb.st_mode & 0666) : 0600;
    const int fd = ::open(tp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, md);
    if (fd < 0) return false;
    ::fchmod(fd, md);
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t got = RdFll(in.get(), buf.data(), buf.size());
        if (got <= 0) {
            ok = ok && got == 0;
            break;
        }
        const char* p = buf.data();
        ssize_t left = got;
        while (left > 0) {
            const ssize_t w = ::write(fd, p, std::size_t(left));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            p += w;
            left -= w;
        }
        if (!ok) break;
    }
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tp.constData(), Enc(dst).constData()) != 0) ok = false;
    if (!ok) ::unlink(tp.constData());
    return ok;
}

bool CImpExp::PlnOffUi(const std::function<void()>& wrk, const QString& lbl)
{
    m_Cncl = false;
    m_Rnmng = false;
    m_BckAll = 0;
    m_BckDn = 0;
    std::atomic<bool> endd{false};
    // The progress window, once the work takes longer than a moment; only where there are windows.
    std::unique_ptr<CImpPrgsDlg> dlg;
    std::unique_ptr<QTimer> bck;
    bool crsr = false;
    const auto shw = [&] {
        dlg->show();
        if (crsr) return;
        // The window's Cancel still takes a click.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        crsr = true;
    };
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dlg = std::make_unique<CImpPrgsDlg>(lbl, true, m_pOwnr);
        dlg->setMinimumDuration(kPrgsMs);
        QObject::connect(dlg.get(), &QProgressDialog::canceled, dlg.get(), [&] {
            m_Cncl = true;
            // Once files may have taken their places, the window stays while they go back.
            if (m_Rnmng.load())
                dlg->StBck(QString::fromLatin1(kBckLbl), m_BckAll.load());
            else
                dlg->cancel();
        });
        QTimer::singleShot(kPrgsMs, dlg.get(), [&] {
            if ((m_Cncl.load() && !dlg->IsBck()) || endd.load()) return;
            shw();
        });
        // While files go back, after Cancel or a failure, the window says so and how many are
        // back, until the work has ended.
        bck = std::make_unique<QTimer>();
        bck->setInterval(50);
        QObject::connect(bck.get(), &QTimer::timeout, dlg.get(), [&] {
            const std::size_t all = m_BckAll.load();
            if (all == 0 || endd.load()) return;
            dlg->StBck(QString::fromLatin1(kBckLbl), all);
            dlg->StDn(m_BckDn.load());
            if (!dlg->isVisible()) shw();
        });
        bck->start();
    }
    const auto end = qScopeGuard([&] {
        bck.reset();
        if (crsr) QApplication::restoreOverrideCursor();
        dlg.reset();
    });
    CImpPrgsDlg::RunOff(
        [&] {
            const auto dn = qScopeGuard([&] { endd = true; });
            wrk();
        },
        &m_Cncl);
    return !m_Cncl.load();
}
