#include "CImpExp.h"

#include "CZipWrp.h"
#include "QvZip/QvZip.h"
#include "SendMail/SendMail.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "platform/DynLib.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kIntrnlErr[] = "Internal Error. \r\nCould not continue...";
const char kNoZp[] = "Please specify the Zip file path";
const char kExpDn[] = "Export Completed";
const char kImpDn[] = "Import Completed";
const char kExpFld[] = "The settings could not be exported. The log says why.";
const char kImpFld[] = "The settings could not be imported; nothing was changed. The log says why.";
const char kPrcsTxt[] = "Talentra is currently processing resumes. Please wait for the current process to complete "
                        "and try again!";
const char kTrnsTxt[] = "Talentra is currently transfering resumes. Please wait for the current process to complete "
                        "and try again!";
const QString kDbNme = QStringLiteral("TlStore.mdb");

// Settings the import never takes over: where help lives and which demo to start belong to
// this installation.
const char kHlpSctn[] = "HELP_FILES";
const char kDmoKey[] = "DEMO_FILE_NAME";

void Lg(const QString& s) { WrtLg(s); }

bool IsPlnFl(const QString& pth)
{
    struct stat sb {};
    return ::lstat(QFile::encodeName(pth).constData(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// Removes a folder and what it holds without following a link: a link is removed itself.
void RmTree(const QString& dir)
{
    const QFileInfo fi(dir);
    if (fi.isSymLink() || fi.isFile()) {
        QFile::remove(dir);
        return;
    }
    if (!fi.isDir()) return;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo c(p);
        if (c.isDir() && !c.isSymLink())
            RmTree(p);
        else
            QFile::remove(p);
    }
    QDir().rmdir(dir);
}

// The names a list file cannot carry as code: libraries, drivers, programs and scripts.
bool IsCdNme(const QString& nme)
{
    static const char* const kExts[] = {"so", "dll", "exe", "com", "bat", "cmd", "sh", "bin", "run", "py", "pl", "desktop", "appimage"};
    const QString lw = nme.toLower();
    const QString ext = QFileInfo(lw).suffix();
    for (const char* e : kExts)
        if (ext == QLatin1String(e)) return true;
    // Drivers: an extension holding "epn", "ppd" or "prd"; libraries with a version ("x.so.1").
    if (ext.contains(QLatin1String("epn")) || ext.contains(QLatin1String("ppd")) || ext.contains(QLatin1String("prd"))) return true;
    return lw.contains(QLatin1String(".so."));
}

bool IsPrgrmFl(const QString& src)
{
    QFile f(src);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!") || head.startsWith("MZ");
}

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

int CImpExp::Run(int md)
{
    if (md != 0 && md != 1) return 0;
    // The worker opens store connections of its own, which nothing keeps out of a swap.
    if (GlblSt::GrbBsyFlg) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kPrcsTxt));
        return 0;
    }
    if (GlblSt::TrnBsyFlg) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kTrnsTxt));
        return 0;
    }
    if (m_WrkDir.isEmpty()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kIntrnlErr));
        return 0;
    }
    const int r = RunGrd(md == 1 ? "Exprt" : "Imprt", 0, [&] { return md == 1 ? Exprt() : Imprt(); });
    RmTmp();
    return r;
}

void CImpExp::MsgBx(int icn, const QString& txt)
{
    QMessageBox bx(QMessageBox::Icon(icn), QString::fromLatin1(kCptn), txt, QMessageBox::Ok, m_pOwnr);
    bx.exec();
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
    for (const QString& m : msks) {
        // Names match without regard to case, as the masks were written for; links are left.
        const QStringList hits = QDir(dir).entryList({m}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString& n : hits)
            if (!n.isEmpty() && !nms.contains(n, Qt::CaseInsensitive) && n.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) != 0)
                nms << n;
    }
}

bool CImpExp::MkTmp()
{
    RmTmp();
    m_TmpDir = m_WrkDir + QLatin1String(kTmpNme);
    // An old "Temp" (or a link of that name) is removed, never followed.
    RmTree(m_TmpDir);
    if (::mkdir(QFile::encodeName(m_TmpDir).constData(), 0700) != 0) {
        Lg(QStringLiteral(" -- CImpExp -- cannot create -- %1").arg(m_TmpDir));
        m_TmpDir.clear();
        return false;
    }
    return true;
}

void CImpExp::RmTmp()
{
    if (m_TmpDir.isEmpty()) return;
    RmTree(m_TmpDir);
    m_TmpDir.clear();
}

bool CImpExp::IsStrFl(const QString& pth) const
{
    return QFileInfo(pth).fileName().compare(kDbNme, Qt::CaseInsensitive) == 0 &&
           QFileInfo(pth).absolutePath() == QFileInfo(m_WrkDir + kDbNme).absolutePath();
}

bool CImpExp::Stg(const QString& src, const QString& sub, const QString& nme)
{
    const QString dir = m_TmpDir + QLatin1Char('/') + sub;
    if (!QFileInfo(dir).isDir() && ::mkdir(QFile::encodeName(dir).constData(), 0700) != 0) return false;
    const QString dst = dir + QLatin1Char('/') + nme;
    bool ok = false;
    if (IsStrFl(src) && Str()) {
        // The store through SQLite's backup, so rows still in its log go with it.
        CTlStrAcc* st = Str();
        if (st->OpnTlStr() == 1) ok = st->GtDbAcc().BckUp(dst) == 1;
    } else {
        ok = CpyFl(src, dst);
    }
    if (!ok) Lg(QStringLiteral(" -- CpyFls2Tmp -- Err -- %1").arg(src));
    return ok;
}

bool CImpExp::CpyFl(const QString& src, const QString& dst)
{
    QFile in(src);
    if (!IsPlnFl(src) || !in.open(QIODevice::ReadOnly)) return false;
    const QFileInfo di(dst);
    const QString tmp = di.absolutePath() + QStringLiteral("/.") + di.fileName() + QStringLiteral(".tlimp");
    const QByteArray tp = QFile::encodeName(tmp);
    ::unlink(tp.constData());
    // A file that exists keeps its permissions; a new one is the user's alone.
    struct stat sb {};
    const mode_t md = (::lstat(QFile::encodeName(dst).constData(), &sb) == 0 && S_ISREG(sb.st_mode)) ? (sb.st_mode & 0666) : 0600;
    const int fd = ::open(tp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, md);
    if (fd < 0) return false;
    ::fchmod(fd, md);
    bool ok = true;
    QByteArray buf;
    while (ok && !(buf = in.read(1 << 16)).isEmpty()) {
        const char* p = buf.constData();
        qsizetype left = buf.size();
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
    }
    if (in.error() != QFileDevice::NoError) ok = false;
    if (::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tp.constData(), QFile::encodeName(dst).constData()) != 0) ok = false;
    if (!ok) ::unlink(tp.constData());
    return ok;
}

// ---- Export -----------------------------------------------------------------------------

int CImpExp::Exprt()
{
    if (!RdImpExpIni()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kIntrnlErr));
        return 0;
    }
    m_ZpNme = m_IniZpNme;
    QStringList inst;
    QStringList wrk;
    ExpndMsks(m_InstMsks, m_PrgDir, inst);
    ExpndMsks(m_WrkMsks, m_WrkDir, wrk);
    if (!m_nInclSvdRs) {
        for (QStringList* l : {&inst, &wrk})
            l->removeIf([](const QString& n) {
                return n.contains(QLatin1String(".mdb"), Qt::CaseInsensitive) || n.contains(QLatin1String(".eoc"), Qt::CaseInsensitive) ||
                       n.contains(QLatin1String(".ebx"), Qt::CaseInsensitive);
            });
    }
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme);
    const QStringList xtr = QDir(pgDir).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);

    const auto fld = [&](const QString& why) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- %1").arg(why));
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kExpFld));
        return 0;
    };
    if (!MkTmp()) return fld(QStringLiteral("no staging folder"));
    QStringList stgd;
    QString instLst, wrkLst, xtrLst;
    const auto stgLst = [&](const QStringList& nms, const QString& dir, const char* sub, QString& lst) {
        for (const QString& n : nms) {
            if (!Stg(dir + n, QLatin1String(sub), n)) return false;
            lst += QChar(kSep) + n;
            stgd << m_TmpDir + QLatin1Char('/') + QLatin1String(sub) + QLatin1Char('/') + n;
        }
        return true;
    };
    if (!stgLst(inst, m_PrgDir, kInst, instLst) || !stgLst(wrk, m_WrkDir, kWrk, wrkLst) ||
        !stgLst(xtr, Paths::withSlash(pgDir), kXtr, xtrLst))
        return fld(QStringLiteral("a file could not be staged"));

    // The lists go into the archive's own copy: the program folder may be read-only.
    const QString iniCpy = m_TmpDir + QLatin1Char('/') + QLatin1String(kIniNme);
    if (!CpyFl(m_PrgDir + QLatin1String(kIniNme), iniCpy)) return fld(QStringLiteral("no copy of ImpExp.ini"));
    IniFile ini(iniCpy);
    if (!ini.writeString(QStringLiteral("LOCATION"), QLatin1String(kInst), instLst) ||
        !ini.writeString(QStringLiteral("LOCATION"), QLatin1String(kWrk), wrkLst) ||
        !ini.writeString(QStringLiteral("LOCATION"), QLatin1String(kXtr), xtrLst))
        return fld(QStringLiteral("the lists could not be written"));
    stgd.prepend(iniCpy);

    QString zpPth;
    if (!ZpFlsFrmTmp(stgd, zpPth)) return fld(QStringLiteral("the archive could not be written"));
    RmTmp();
    if (m_nMlMd == 1) {
        SndStngsMl(zpPth);
        return 1;
    }
    MsgBx(QMessageBox::Warning, QString::fromLatin1(kExpDn));
    return 1;
}

bool CImpExp::ZpFlsFrmTmp(const QStringList& fls, QString& zpPth)
{
    return RunGrdLn(QStringLiteral(" -- ZpFlsFrmTmp -- Exception Raised -- "), false, [&] {
        CZipWrp zp;
        if (!zp.Load(m_PrgDir + QLatin1String(kZpLib))) return false;
        const QString fldr = m_ZpFldr.isEmpty() ? m_PrgDir : Paths::withSlash(m_ZpFldr);
        const QString nme = m_ZpNme.trimmed().isEmpty() ? QString::fromLatin1(kDfltZpNme) : m_ZpNme.trimmed();
        // Only a plain name inside the folder.
        if (nme.contains(QLatin1Char('/')) || nme == QLatin1String("..") || nme == QLatin1String(".")) return false;
        zpPth = fldr + nme;
        const QByteArray f = QFile::encodeName(fldr);
        const QByteArray n = QFile::encodeName(nme);
        if (zp.StFlPth(f.constData(), 0) != 1 || zp.StFlNme(n.constData(), 0) != 1 || zp.Init() != 1) return false;
        // Every file under the staging folder as its base, so each list keeps its folder.
        const QByteArray base = QFile::encodeName(m_TmpDir + QLatin1Char('/'));
        bool ok = true;
        for (const QString& fl : fls) {
            const QByteArray p = QFile::encodeName(fl);
            if (zp.StFlPth(base.constData(), int(base.size()) + 1) != 1 || zp.AdFl(p.constData(), int(p.size()), 0) != 1) {
                Lg(QStringLiteral(" -- ZpFlsFrmTmp -- Err -- %1").arg(fl));
                ok = false;
                break;
            }
        }
        // Closing writes the archive; a refused one leaves an older archive as it was.
        if (!ok) {
            zp.StFlPth(f.constData(), 0);
            zp.Uninit(0);
            return false;
        }
        return zp.Uninit(0) == 1;
    });
}

bool CImpExp::SndStngsMl(const QString& zpPth)
{
    DynLib lib;
    if (!lib.loadFile(DynLib::fileFor(QLatin1String(kMlLib), m_PrgDir))) return false;
    const auto crt = lib.function<CreateMailFn>("CreateMail");
    const auto dta = lib.function<GetMailDataFn>("GetMailData");
    if (!crt || !dta) return false;
    dta(SENDMAIL_ATTACH, QFile::encodeName(zpPth).constData());
    if (crt("Talentra Settings", "", 1) == -1) {
        QUrl u(QStringLiteral("mailto:"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("subject"), QFileInfo(zpPth).fileName());
        q.addQueryItem(QStringLiteral("body"), QString());
        u.setQuery(q);
        QDesktopServices::openUrl(u);
    }
    lib.unload();
    QThread::msleep(100);
    return true;
}

// ---- Import -----------------------------------------------------------------------------

QStringList CImpExp::SpltLst(const QString& txt)
{
    QStringList out;
    const qsizetype first = txt.indexOf(QChar(kSep));
    if (first < 0) return out;
    for (const QString& p : txt.mid(first + 1).split(QChar(kSep))) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

bool CImpExp::IsRstrbl(const QString& nme, const QStringList& msks, const QString& src)
{
    if (nme.isEmpty() || nme == QLatin1String(".") || nme == QLatin1String("..")) return false;
    for (const QChar c : nme)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (nme.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0 || nme.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0)
        return false;
    if (IsCdNme(nme)) return false;
    bool mtch = false;
    for (const QString& m : msks)
        if (nme.endsWith(m.mid(1), Qt::CaseInsensitive)) mtch = true;
    if (!mtch) return false;
    return src.isEmpty() || !IsPrgrmFl(src);
}

bool CImpExp::ExtFls2Tmp()
{
    return RunGrdLn(QStringLiteral(" -- CImpExp -- -- ExtFls2tmp -- Exception Raised -- "), false, [&] {
        CZipWrp zp;
        if (!zp.Load(m_PrgDir + QLatin1String(kZpLib))) return false;
        const QByteArray f = QFile::encodeName(Paths::withSlash(m_ZpFldr));
        const QByteArray n = QFile::encodeName(m_ZpNme);
        const QByteArray x = QFile::encodeName(m_TmpDir + QLatin1Char('/'));
        return zp.StFlPth(f.constData(), 0) == 1 && zp.StFlNme(n.constData(), 0) == 1 &&
               zp.StExtrctFldr(x.constData(), int(x.size())) == 1 && zp.Extrct() == 1;
    });
}

QString CImpExp::FndInTmp(const QString& sub, const QString& nme) const
{
    // Its list's own folder first; archives without them hold every file in one folder.
    for (const QString& d : {m_TmpDir + QLatin1Char('/') + sub, m_TmpDir}) {
        const QStringList hits = QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QString& h : hits)
            if (h.compare(nme, Qt::CaseInsensitive) == 0) return d + QLatin1Char('/') + h;
    }
    return {};
}

void CImpExp::PlnLst(const QString& lst, const QString& sub, const QString& dstDir, const QStringList& msks,
                     std::vector<CRplc>& pln) const
{
    for (const QString& n : SpltLst(lst)) {
        const QString src = FndInTmp(sub, n);
        if (src.isEmpty()) continue;
        if (!IsRstrbl(n, msks, src)) {
            Lg(QStringLiteral(" -- CpyFlsFrmTmp -- not restored -- %1").arg(n));
            continue;
        }
        const QString dst = dstDir + n;
        const bool dup = std::any_of(pln.begin(), pln.end(), [&](const CRplc& r) { return r.dst == dst; });
        if (!dup) pln.push_back({src, dst, {}, false});
    }
}

int CImpExp::Imprt()
{
    if (m_ZpFldr.trimmed().isEmpty() || m_ZpNme.trimmed().isEmpty()) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kNoZp));
        return 0;
    }
    if (!RdImpExpIni()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kIntrnlErr));
        return 0;
    }
    const auto fld = [&](const QString& why) {
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- %1").arg(why));
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kImpFld));
        return 0;
    };
    if (!MkTmp()) return fld(QStringLiteral("no staging folder"));
    if (!ExtFls2Tmp()) return fld(QStringLiteral("the archive could not be read or was refused"));

    QString arcIni;
    QDirIterator it(m_TmpDir, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext() && arcIni.isEmpty()) {
        const QString p = it.next();
        if (it.fileName().compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0) arcIni = p;
    }
    if (arcIni.isEmpty()) return fld(QStringLiteral("no ImpExp.ini in the archive"));
    const IniFile ini(arcIni);
    const QString loc = QStringLiteral("LOCATION");

    std::vector<CRplc> pln;
    const QFileInfo pi(m_PrgDir);
    const QString instLst = ini.readString(loc, QLatin1String(kInst)).trimmed();
    if (pi.isWritable())
        PlnLst(instLst, QLatin1String(kInst), m_PrgDir, m_InstMsks, pln);
    else if (!SpltLst(instLst).isEmpty())
        Lg(QStringLiteral(" -- CpyFlsFrmTmp -- program folder not writable, skipped -- %1").arg(instLst));
    PlnLst(ini.readString(loc, QLatin1String(kWrk)).trimmed(), QLatin1String(kWrk), m_WrkDir, m_WrkMsks, pln);
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    // Saved pages: any plain name that is no code.
    PlnLst(ini.readString(loc, QLatin1String(kXtr)).trimmed(), QLatin1String(kXtr), pgDir, {QStringLiteral("*")}, pln);

    // An archived store must be sound before anything is replaced.
    bool str = false;
    for (const CRplc& r : pln)
        if (IsStrFl(r.dst)) {
            if (CDbAcc::ChkIntgrty(r.src) != 1) return fld(QStringLiteral("the archived store fails its integrity check"));
            str = true;
        }
    QString arcSttngs;
    {
        QDirIterator si(m_TmpDir, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (si.hasNext() && arcSttngs.isEmpty()) {
            const QString p = si.next();
            if (si.fileName().compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0) arcSttngs = p;
        }
    }
    const QString curSttngs = m_WrkDir + QLatin1String(kSttngsNme);
    if (!arcSttngs.isEmpty() && IsPlnFl(curSttngs)) pln.push_back({QString(), curSttngs, {}, false});  // kept for a roll-back

    // Copies of everything that will be replaced.
    const QString bakDir = m_TmpDir + QStringLiteral("/.bak");
    if (::mkdir(QFile::encodeName(bakDir).constData(), 0700) != 0) return fld(QStringLiteral("no backup folder"));
    CTlStrAcc* st = Str();
    if (str && st) {
        // The store file alone must hold every row before it is copied or replaced.
        auto lck = st->GtDbAcc().Lck();
        if (st->GtDbAcc().IsOpn() && st->GtDbAcc().ChkPntTrnc() != 1) return fld(QStringLiteral("the store is busy"));
        st->ClsTlStr();
    }
    if (!QFileInfo(pgDir).isDir() && std::any_of(pln.begin(), pln.end(), [&](const CRplc& r) { return r.dst.startsWith(pgDir); }))
        QDir().mkpath(pgDir);
    int i = 0;
    for (CRplc& r : pln) {
        if (!QFileInfo::exists(r.dst)) continue;
        r.bak = bakDir + QStringLiteral("/%1").arg(i++);
        if (!CpyFl(r.dst, r.bak)) {
            r.bak.clear();
            Rlbck(pln);
            return fld(QStringLiteral("no backup of %1").arg(r.dst));
        }
    }
    for (CRplc& r : pln) {
        if (r.src.isEmpty()) continue;
        r.dn = true;
        if (!CpyFl(r.src, r.dst)) {
            Rlbck(pln);
            return fld(QStringLiteral("cannot restore %1").arg(r.dst));
        }
        if (IsStrFl(r.dst)) {
            // No log of the replaced store may be replayed into the new one.
            QFile::remove(r.dst + QStringLiteral("-wal"));
            QFile::remove(r.dst + QStringLiteral("-shm"));
        }
    }
    for (CRplc& r : pln)
        if (r.src.isEmpty()) r.dn = true;
    if (!arcSttngs.isEmpty() && !MrgSttngs(arcSttngs)) {
        Rlbck(pln);
        return fld(QStringLiteral("the settings could not be merged"));
    }
    if (!FnlChk()) {
        Rlbck(pln);
        return fld(QStringLiteral("the store does not open after the import"));
    }
    RmTmp();
    MsgBx(QMessageBox::Warning, QString::fromLatin1(kImpDn));
    return 1;
}

bool CImpExp::FnlChk()
{
    CTlStrAcc* st = Str();
    if (!st || !QFileInfo::exists(m_WrkDir + kDbNme)) return true;
    return st->OpnTlStr() == 1;
}

void CImpExp::Rlbck(std::vector<CRplc>& pln)
{
    CTlStrAcc* st = Str();
    if (st) {
        auto lck = st->GtDbAcc().Lck();
        if (st->GtDbAcc().IsOpn()) st->GtDbAcc().ChkPntTrnc();
        st->ClsTlStr();
    }
    for (auto it = pln.rbegin(); it != pln.rend(); ++it) {
        if (!it->dn) continue;
        if (!it->bak.isEmpty()) {
            if (!CpyFl(it->bak, it->dst)) Lg(QStringLiteral(" -- CImpExp -- cannot put back -- %1").arg(it->dst));
        } else if (!it->src.isEmpty()) {
            QFile::remove(it->dst);
        }
        if (IsStrFl(it->dst)) {
            QFile::remove(it->dst + QStringLiteral("-wal"));
            QFile::remove(it->dst + QStringLiteral("-shm"));
        }
    }
    if (st && QFileInfo::exists(m_WrkDir + kDbNme)) st->OpnTlStr();
}

bool CImpExp::MrgSttngs(const QString& archvd)
{
    const QString cur = m_WrkDir + QLatin1String(kSttngsNme);
    QFile f(cur);
    if (!f.open(QIODevice::ReadOnly)) return true;  // nothing to merge into
    QStringList sctns;
    QStringList kys;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString ln = Win1252::toUnicode(raw).trimmed();
        if (ln.isEmpty()) continue;
        const qsizetype br = ln.indexOf(QLatin1Char(']'), 1);
        if (br > 0) {
            const QString s = ln.mid(1, br - 1);
            if (!sctns.contains(s, Qt::CaseInsensitive)) sctns << s;
            continue;
        }
        const qsizetype eq = ln.indexOf(QLatin1Char('='), 1);
        if (eq > 0) {
            const QString k = ln.left(eq).trimmed();
            if (!kys.contains(k, Qt::CaseInsensitive)) kys << k;
        }
    }
    f.close();
    const IniFile arc(archvd);
    IniFile dst(cur);
    QSet<QString> arcSctns;
    for (const QString& s : arc.sections()) arcSctns.insert(s.toLower());
    for (const QString& k : kys) {
        if (k.compare(QLatin1String(kDmoKey), Qt::CaseInsensitive) == 0) continue;
        for (const QString& s : sctns) {
            if (s.compare(QLatin1String(kHlpSctn), Qt::CaseInsensitive) == 0 || !arcSctns.contains(s.toLower())) continue;
            const QString v = arc.readString(s, k);
            if (v.isEmpty() || (dst.hasKey(s, k) && dst.readString(s, k) == v)) continue;
            if (!dst.writeString(s, k, v)) return false;
        }
    }
    return true;
}
