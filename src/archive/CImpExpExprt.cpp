// Export: stages every file the masks of "ImpExp.ini" name (program folder and working folder)
// and the saved pages of "SavePPDDB" in a fresh private "Temp" of the working folder, each list
// in a folder of its own (INST, WORK, EXTRA), the store compacted; records the lists in the
// staged copy of "ImpExp.ini" and packs them into a new file beside the archive's place. Before
// it takes that place the archive passes the import's own checks, read as a stream against the
// staged files, so that what Export says it wrote Import restores and no second copy of it is
// made. Then the archive may go to a new e-mail.
#include "CImpExp.h"

#include "ArcFls.h"
#include "ArcNms.h"
#include "ArcTxts.h"
#include "CMlWtch.h"
#include "CZipWrp.h"
#include "QvZip/QvZip.h"
#include "SendMail/SendMail.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "platform/DynLib.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ArcNms::Dec;
using ArcNms::Enc;
using ArcNms::Spl;
using namespace ArcFls;
using namespace ArcTxts;

const char kExpDn[] = "Export Completed";
const char kExpWhy[] = "The settings could not be exported.\r\n%1";
const char kExpChk[] = "The settings could not be exported: Import could not restore the archive they make, so it was "
                       "not written.\r\n%1";
const char kExpMnyPgs[] = "The settings could not be exported.\r\nThe working folder holds %1 saved pages in \"%2\"; a settings "
                          "archive holds at most %3.";
const char kExpMnyFls[] = "The settings could not be exported.\r\n%1 files match the masks of ImpExp.ini; a settings archive holds "
                          "at most %2 of them.";
const char kExpNme[] = "The settings could not be exported.\r\nThe name of the file \"%1\" holds %2, which a settings archive "
                       "cannot hold. Rename the file and export again.";
const char kExpAdd[] = "The settings could not be exported.\r\nThe file \"%1\" could not be added to the archive: %2.";
const char kExpClsh[] = "The settings could not be exported.\r\nThe files \"%1\" and \"%2\" have names that a settings archive "
                        "spells alike (a name that is no UTF-8 reads as CP437 there). Rename one of them and export again.";
const char kExpSpc[] = "The settings could not be exported: there is not enough free space in \"%1\" (%2 bytes are free).";
const char kExpFlEnts[] = "The settings could not be exported: there are no free file entries (inodes) left in \"%1\".";
const char kMlFld[] = "The settings archive could not be attached to a new e-mail.\r\nIt was written to:\r\n%1";
const char kMlFllbckFld[] = "\r\n\r\nA new e-mail without it could not be opened either: %1";
const char kMlNtHndd[] = " -- CImpExp -- SndStngsMl -- the archive was not handed to a new e-mail -- %1";

// The zip library's question while it writes an archive: whether the user cancelled.
int AskCncl(void* cncl) { return static_cast<const std::atomic<bool>*>(cncl)->load() ? 1 : 0; }

}  // namespace

QString CImpExp::NoArcNme(const QString& nme)
{
    for (const QChar c : nme) {
        const char16_t u = c.unicode();
        if (u == '\t') return QStringLiteral("a tab");
        if (u == '\n' || u == '\r') return QStringLiteral("a line break");
        if (u < 0x20) return QStringLiteral("a control character");
        if (u == 0x7F) return QStringLiteral("the character DEL");
        if (u == '\\') return QStringLiteral("a backslash");
    }
    return {};
}

bool CImpExp::IsLstbl(const QString& nme)
{
    if (nme.isEmpty() || nme != nme.trimmed() || nme.contains(QChar(kSep))) return false;
    for (const QChar c : nme)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return Win1252::toUnicode(Win1252::fromUnicode(nme)) == nme;
}

bool CImpExp::Stg(const QString& src, const QString& sub, const QString& nme)
{
    const QString dir = m_TmpDir + QLatin1Char('/') + sub;
    if (!QFileInfo(dir).isDir() && ::mkdir(Enc(dir).constData(), 0700) != 0) return false;
    const QString dst = dir + QLatin1Char('/') + nme;
    bool ok = false;
    if (IsStrFl(src) && Str()) {
        // The store compacted by SQLite, rows still in its log included: an archive never
        // carries the pages the store freed, so Import can refuse any store that does.
        CTlStrAcc* st = Str();
        if (st->OpnTlStr() == 1) ok = st->GtDbAcc().VcmInto(dst, &m_Cncl) == 1;
    } else {
        // A second name costs nothing where the file system allows one; nothing writes to a
        // staged file.
        ok = IsPlnFl(src) && ::link(Enc(src).constData(), Enc(dst).constData()) == 0;
        if (!ok) ok = CpyFl(src, dst);
    }
    if (!ok) {
        m_StgErr = errno;
        Lg(QStringLiteral(" -- CpyFls2Tmp -- Err -- %1").arg(src));
    }
    return ok;
}

bool CImpExp::ExpArc(QString& zpPth, CBx& bx)
{
    if (!RdImpExpIni()) {
        bx = {QMessageBox::Critical, QString::fromLatin1(kIntrnlErr)};
        return false;
    }
    m_ZpNme = m_IniZpNme;
    QStringList inst;
    QStringList wrk;
    ExpndMsks(m_InstMsks, m_PrgDir, inst);
    ExpndMsks(m_WrkMsks, m_WrkDir, wrk);
    // The stores count against the limit whether or not they travel, as Import counts them
    // in the folders it fills: an archive written here always imports back.
    const qsizetype lstCnt = inst.size() + wrk.size();
    if (!m_nInclSvdRs) {
        for (QStringList* l : {&inst, &wrk})
            l->removeIf([](const QString& n) {
                return n.contains(QLatin1String(".mdb"), Qt::CaseInsensitive) || n.contains(QLatin1String(".eoc"), Qt::CaseInsensitive) ||
                       n.contains(QLatin1String(".ebx"), Qt::CaseInsensitive);
            });
    }
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme);
    const QStringList xtr = PlnFls(pgDir);

    // Every refusal's box says which file and why; the log line says it for developers.
    const auto fld = [&](const QString& why, const QString& txt) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- %1").arg(why));
        bx = {QMessageBox::Critical, txt};
        return false;
    };
    const auto bxTxt = [](const QString& txt) { return QString::fromLatin1(kExpWhy).arg(txt); };
    // What an archive cannot carry is refused before anything is staged, and the box says
    // what: more files than Import takes, a name no entry may hold.
    if (xtr.size() > kMaxPgs)
        return fld(QStringLiteral("%1 saved pages, more than %2").arg(xtr.size()).arg(kMaxPgs),
                   QString::fromLatin1(kExpMnyPgs).arg(Fgr(xtr.size()), Shwn(pgDir), Fgr(kMaxPgs)));
    if (lstCnt > kMaxLstFls)
        return fld(QStringLiteral("%1 files of the masks, more than %2").arg(lstCnt).arg(kMaxLstFls),
                   QString::fromLatin1(kExpMnyFls).arg(Fgr(lstCnt), Fgr(kMaxLstFls)));
    const std::pair<const QStringList*, QString> fldrs[] = {{&inst, m_PrgDir}, {&wrk, m_WrkDir}, {&xtr, Paths::withSlash(pgDir)}};
    for (const auto& [nms, dir] : fldrs)
        for (const QString& n : *nms)
            if (const QString why = NoArcNme(n); !why.isEmpty())
                return fld(QStringLiteral("a name no archive holds (%1) -- %2").arg(why, Shwn(dir + n)),
                           QString::fromLatin1(kExpNme).arg(Shwn(dir + n), why));
    if (!MkTmp())
        return fld(QStringLiteral("no staging folder"),
                   bxTxt(QStringLiteral("The folder \"%1\" could not be made.").arg(Shwn(m_WrkDir + QLatin1String(kTmpNme)))));
    QStringList stgd;
    QString instLst, wrkLst, xtrLst;
    QString nStgd;  // the file that could not be staged
    // Saved pages are read where they lie, through a link named as their list folder: a second
    // name for each costs seconds for tens of thousands of them. Where the file system takes
    // no such link, each is staged.
    const bool pgLnk =
        !xtr.isEmpty() && ::symlink(Enc(pgDir).constData(), Enc(m_TmpDir + QLatin1Char('/') + QLatin1String(kXtr)).constData()) == 0;
    const auto stgLst = [&](const QStringList& nms, const QString& dir, const char* sub, QString& lst, bool lnkd = false) {
        for (const QString& n : nms) {
            if (m_Cncl.load()) return false;
            if (!lnkd && !Stg(dir + n, QLatin1String(sub), n)) {
                nStgd = dir + n;
                return false;
            }
            // A name the list would spell otherwise travels as its folder's entry alone.
            if (IsLstbl(n)) lst += QChar(kSep) + n;
            stgd << m_TmpDir + QLatin1Char('/') + QLatin1String(sub) + QLatin1Char('/') + n;
        }
        return true;
    };
    if (!stgLst(inst, m_PrgDir, kInst, instLst) || !stgLst(wrk, m_WrkDir, kWrk, wrkLst) ||
        !stgLst(xtr, Paths::withSlash(pgDir), kXtr, xtrLst, pgLnk)) {
        if (m_Cncl.load()) return false;
        // A file is staged as a second name, or as a copy where it must be (the store): only
        // a copy needs room, and where that is missing the box says so.
        const long long fr = FrByts(m_WrkDir);
        if (fr >= 0 && fr < QFileInfo(nStgd).size() + (1 << 20)) {
            Lg(QStringLiteral(" -- CImpExp -- Exprt -- no room to stage -- %1").arg(nStgd));
            bx = {QMessageBox::Critical, QString::fromLatin1(kExpSpc).arg(QDir::toNativeSeparators(m_WrkDir), Fgr(fr))};
            return false;
        }
        return fld(QStringLiteral("a file could not be staged -- %1").arg(nStgd),
                   bxTxt(QStringLiteral("The file \"%1\" could not be copied into \"%2\" (%3).")
                          .arg(Shwn(nStgd), Shwn(m_TmpDir), QString::fromLocal8Bit(std::strerror(m_StgErr ? m_StgErr : EIO)))));
    }

    // The lists go into the archive's own copy: the program folder may be read-only.
    const QString iniCpy = m_TmpDir + QLatin1Char('/') + QLatin1String(kIniNme);
    if (!CpyFl(m_PrgDir + QLatin1String(kIniNme), iniCpy))
        return fld(QStringLiteral("no copy of ImpExp.ini"),
                   bxTxt(QStringLiteral("The file \"%1\" could not be copied into \"%2\".").arg(Shwn(m_PrgDir + QLatin1String(kIniNme)), Shwn(m_TmpDir))));
    IniFile ini(iniCpy);
    if (!ini.writeStrings({{QStringLiteral("LOCATION"), QLatin1String(kInst), instLst},
                           {QStringLiteral("LOCATION"), QLatin1String(kWrk), wrkLst},
                           {QStringLiteral("LOCATION"), QLatin1String(kXtr), xtrLst}}))
        return fld(QStringLiteral("the lists could not be written"),
                   bxTxt(QStringLiteral("The lists of the archive could not be written into \"%1\".").arg(Shwn(iniCpy))));
    stgd.prepend(iniCpy);

    // The archive is written beside its place and takes it only once the import's own checks
    // pass on it; an older archive of the name stays otherwise.
    // With no folder given, the archive goes into the working folder, as for an e-mail: the
    // program folder is often not the user's to write, and never where the user's files go.
    const QString fldr = m_ZpFldr.trimmed().isEmpty() ? m_WrkDir : Paths::withSlash(m_ZpFldr);
    const QString nme = m_ZpNme.trimmed().isEmpty() ? QString::fromLatin1(kDfltZpNme) : m_ZpNme.trimmed();
    // Only a plain name inside the folder.
    if (nme.contains(QLatin1Char('/')) || nme == QLatin1String("..") || nme == QLatin1String("."))
        return fld(QStringLiteral("no plain archive name"),
                   bxTxt(QStringLiteral("\"%1\" is no plain file name for the archive.").arg(Shwn(nme))));
    zpPth = fldr + nme;
    const QString nw = Bsd(zpPth, ".tlnew");
    const QString nwNme = QFileInfo(nw).fileName();
    ::unlink(Enc(nw).constData());
    // Named in "Temp", on disk, before it is made: whatever ends the export, the next start or
    // export removes it.
    {
        const QByteArray mrk = Enc(QFileInfo(nw).absoluteFilePath());
        const Fd tmp(::open(Enc(m_TmpDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const Fd f(tmp.ok() ? ::openat(tmp.get(), kExpMrk, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600) : -1);
        if (!f.ok() || ::write(f.get(), mrk.constData(), std::size_t(mrk.size())) != mrk.size() || ::fsync(f.get()) != 0 ||
            ::fsync(tmp.get()) != 0)
            return fld(QStringLiteral("the archive's place could not be noted -- %1").arg(zpPth),
                       bxTxt(QStringLiteral("The folder \"%1\" could not be written.").arg(Shwn(m_TmpDir))));
    }
    // The new archive goes whatever ends the export short of its place.
    struct CNw {
        QByteArray pth;
        ~CNw()
        {
            if (!pth.isEmpty()) ::unlink(pth.constData());
        }
    } nwGrd{Enc(nw)};
    CZpFlt flt;
    if (!ZpFlsFrmTmp(stgd, fldr, nwNme, flt)) {
        if (m_Cncl.load()) return false;
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- the archive could not be written -- %1").arg(zpPth));
        // The file a staged one was staged from.
        const auto srcOf = [&](const QString& rel) {
            const auto [sub, n] = Spl(rel);
            return sub == QLatin1String(kInst)  ? m_PrgDir + n
                   : sub == QLatin1String(kWrk) ? m_WrkDir + n
                   : sub == QLatin1String(kXtr) ? Paths::withSlash(pgDir) + n
                                                : m_TmpDir + QLatin1Char('/') + rel;
        };
        const QString sysTxt = QString::fromLocal8Bit(std::strerror(flt.sys ? flt.sys : EIO));
        QString txt;
        if (flt.sys == ENOSPC || flt.sys == EDQUOT) {
            // The system says the same for the last block and the last inode.
            txt = FrFls(fldr) == 0 ? QString::fromLatin1(kExpFlEnts).arg(QDir::toNativeSeparators(fldr))
                                   : QString::fromLatin1(kExpSpc).arg(QDir::toNativeSeparators(fldr), Fgr(std::max(0LL, FrByts(fldr))));
        } else if (!flt.bad.isEmpty()) {
            const QString src = srcOf(flt.bad.mid(m_TmpDir.size() + 1));
            if (flt.err == QVZIP_ERR_EXISTS && !flt.othr.isEmpty()) {
                Lg(QStringLiteral(" -- CImpExp -- Exprt -- two names an archive spells alike -- %1").arg(Shwn(srcOf(Dec(flt.othr)))));
                txt = QString::fromLatin1(kExpClsh).arg(Shwn(srcOf(Dec(flt.othr))), Shwn(src));
            } else {
                const QString why = flt.err == QVZIP_ERR_READ ? QStringLiteral("it cannot be read (%1)").arg(sysTxt)
                                    : flt.err == QVZIP_ERR_KIND ? QStringLiteral("it is no plain file")
                                    : flt.err == QVZIP_ERR_NAME ? QStringLiteral("its name cannot be the name of an entry")
                                    : flt.err == QVZIP_ERR_EXISTS ? QStringLiteral("the archive holds a file of that name already")
                                                                  : QStringLiteral("the zip library refused it");
                txt = QString::fromLatin1(kExpAdd).arg(Shwn(src), why);
            }
        } else {
            txt = bxTxt(QStringLiteral("The archive could not be written to \"%1\" (%2).").arg(Shwn(zpPth), sysTxt));
        }
        bx = {QMessageBox::Critical, txt};
        return false;
    }
    // Read back as Import reads it, against the staged files its entries were made of: no
    // second copy of it is unpacked.
    m_nStp = 0;
    Stp();
    CImpPln chk;
    m_ChkOnly = true;
    const bool ok = PlnImp(fldr, nwNme, chk);
    m_ChkOnly = false;
    if (m_Cncl.load()) return false;
    if (ok && chk.lst > 0) {
        for (const QString& s : chk.skpd) Lg(QStringLiteral(" -- CImpExp -- Exprt -- Import would leave out -- %1").arg(s));
    }
    if (!ok || chk.lst > 0) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- Import would not restore the archive; it is not written -- %1").arg(zpPth));
        // Import's reason, without the words of its own box that do not fit here.
        QString rsn;
        if (!ok) {
            rsn = chk.why;
            for (const char* hd : {kImpFld, kImpHd})
                if (rsn.startsWith(QLatin1String(hd))) rsn = rsn.mid(qsizetype(std::strlen(hd)));
            while (rsn.startsWith(QLatin1String("\r\n"))) rsn = rsn.mid(2);
            if (rsn.isEmpty()) rsn = QStringLiteral("Import refuses it: %1.").arg(chk.lgWhy);
        } else {
            rsn = QStringLiteral("Import would leave out:\r\n") + chk.skpd.mid(0, kMaxRptd).join(QStringLiteral("\r\n"));
        }
        bx = {QMessageBox::Critical, QString::fromLatin1(kExpChk).arg(rsn)};
        return false;
    }
    // A Cancel once the archive is in its place comes too late: the export is done.
    if (!PlcArc(nw, zpPth))
        return fld(QStringLiteral("the archive could not take its place -- %1").arg(zpPth),
                   bxTxt(QStringLiteral("The archive could not be written to \"%1\" (%2).")
                          .arg(Shwn(zpPth), QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)))));
    nwGrd.pth.clear();
    return true;
}

int CImpExp::Exprt()
{
    QString zpPth;
    CBx bx;
    bool plcd = false;
    // The export makes its "Temp" off the window's thread: what an import left there that needs
    // a box is settled first.
    StlUnrd();
    if (!PlnOffUi([&] { plcd = ExpArc(zpPth, bx); }, QStringLiteral("Exporting the settings...")) && !plcd) {
        Lg(QStringLiteral(" -- CImpExp -- Exprt -- the export was cancelled"));
        return 0;
    }
    if (!plcd) {
        if (!bx.txt.isEmpty()) MsgBx(bx.icn, bx.txt);
        return 0;
    }
    RmTmp();
    if (m_nMlMd == 1) {
        m_MlFllbck.clear();
        if (SndStngsMl(zpPth)) return 1;
        Lg(QString::fromLatin1(kMlNtHndd).arg(zpPth));
        // One box for the failure, with the fallback's own failure in it.
        QString txt = QString::fromLatin1(kMlFld).arg(QDir::toNativeSeparators(zpPth));
        if (!m_MlFllbck.isEmpty()) txt += QString::fromLatin1(kMlFllbckFld).arg(m_MlFllbck);
        MsgBx(QMessageBox::Warning, txt);
        return 0;
    }
    MsgBx(QMessageBox::Warning, QString::fromLatin1(kExpDn));
    return 1;
}

bool CImpExp::PlcArc(const QString& src, const QString& dst)
{
    // Moved within a file system, else copied beside its place first; on disk before it
    // replaces an older archive.
    const QFileInfo di(dst);
    QString from = src;
    QString nw;
    if (DevOf(QFileInfo(src).absolutePath()) != DevOf(di.absolutePath())) {
        nw = Bsd(dst, ".tlnew");
        ::unlink(Enc(nw).constData());
        if (!CpyFl(src, nw)) return false;
        from = nw;
    }
    bool ok = false;
    {
        const Fd f(::open(Enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        ok = f.ok() && ::fchmod(f.get(), 0600) == 0 && ::fsync(f.get()) == 0;
    }
    ok = ok && ::rename(Enc(from).constData(), Enc(dst).constData()) == 0;
    if (!ok) {
        if (!nw.isEmpty()) ::unlink(Enc(nw).constData());
        return false;
    }
    const Fd d(::open(Enc(di.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.ok()) ::fsync(d.get());
    return true;
}

bool CImpExp::ZpFlsFrmTmp(const QStringList& fls, const QString& fldr, const QString& nme, CZpFlt& flt)
{
    return RunGrdLn(QStringLiteral(" -- ZpFlsFrmTmp -- Exception Raised -- "), false, [&] {
        CZipWrp zp;
        if (!zp.Load(m_PrgDir + QLatin1String(kZpLib))) return false;
        // The writes stop at Cancel; the library forgets the question before this object goes.
        zp.StWrtCncl(&AskCncl, &m_Cncl);
        const struct CFrgt {
            CZipWrp& zp;
            ~CFrgt() { zp.StWrtCncl(nullptr, nullptr); }
        } frgt{zp};
        const QByteArray f = Enc(fldr);
        const QByteArray n = Enc(nme);
        if (zp.StFlPth(f.constData(), 0) != 1 || zp.StFlNme(n.constData(), 0) != 1 || zp.Init() != 1) return false;
        // Every file under the staging folder as its base, so each list keeps its folder.
        const QByteArray base = Enc(m_TmpDir + QLatin1Char('/'));
        bool ok = true;
        for (const QString& fl : fls) {
            if (m_Cncl.load()) {
                ok = false;
                break;
            }
            const QByteArray p = Enc(fl);
            if (zp.StFlPth(base.constData(), int(base.size()) + 1) != 1 || zp.AdFl(p.constData(), int(p.size()), 0) != 1) {
                Lg(QStringLiteral(" -- ZpFlsFrmTmp -- Err -- %1").arg(fl));
                flt.bad = fl;
                flt.err = zp.GtLstErr(&flt.sys);
                if (flt.err == QVZIP_ERR_EXISTS) flt.othr = zp.GtLstErrNme();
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
        if (zp.Uninit(0) != 1) {
            zp.GtLstErr(&flt.sys);
            return false;
        }
        // An entry that expands past Import's ratio would pass only through the allowance that
        // crafted archives share: the user's own file is stored as it is instead, so that its
        // archive never depends on what the rest of it holds.
        const int strd = zp.StFlPth(f.constData(), 0) == 1 && zp.StFlNme(n.constData(), 0) == 1 ? zp.StrPstRto(kMaxRto) : -1;
        if (strd < 0) {
            zp.GtLstErr(&flt.sys);
            return false;
        }
        if (strd > 0) Lg(QStringLiteral(" -- ZpFlsFrmTmp -- %1 entries stored uncompressed, as they expand more than %2 times").arg(strd).arg(kMaxRto));
        return true;
    });
}

bool CImpExp::SndStngsMl(const QString& zpPth)
{
    DynLib lib;
    if (!lib.loadFile(DynLib::fileFor(QLatin1String(kMlLib), m_PrgDir))) return false;
    const auto crt = lib.function<CreateMailFn>("CreateMail");
    const auto dta = lib.function<GetMailDataFn>("GetMailData");
    if (!crt || !dta) return false;
    dta(SENDMAIL_ATTACH, Enc(zpPth).constData());
    const bool ok = crt("Talentra Settings", "", 1) == 1;
    if (ok) {
        // A mail program still running when the library's wait ended can still fail: it is
        // watched without holding the window, and a failure is told as one within the wait.
        if (const auto tk = lib.function<TakeMailStatusFn>("TakeMailStatus"))
            CMlWtch::Wtch(tk(), QString::fromLatin1(kMlNtHndd).arg(zpPth),
                          QString::fromLatin1(kCptn), QString::fromLatin1(kMlFld).arg(QDir::toNativeSeparators(zpPth)), m_pOwnr);
    } else {
        // A new message without the archive; the user is told where it lies, in one box with
        // this one's failure.
        QUrl u(QStringLiteral("mailto:"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("subject"), QFileInfo(zpPth).fileName());
        q.addQueryItem(QStringLiteral("body"), QString());
        u.setQuery(q);
        GtUtls()->OpnInDskQt(u, &m_MlFllbck);
    }
    lib.unload();
    QThread::msleep(100);
    return ok;
}
