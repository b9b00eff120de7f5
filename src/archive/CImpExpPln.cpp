// Import's plan and checks, worked out in "Temp" before anything of the user's changes: the
// archive's lists read, each list's files matched to where they go, only the names this
// installation's masks allow (an archived store only when its schema is the store's own, a mail
// store only when it is one, the store brought to the current form within what the archive may
// still write), no more files than Export carries and no two names an archive reads alike, and
// the settings merged key by key. Then the import itself: the plan, the replacement
// (CImpExpRplc.cpp) and the closing box that names what the archive holds and it left out.
#include "CImpExp.h"

#include "ArcFls.h"
#include "ArcNms.h"
#include "ArcTxts.h"
#include "CArcChk.h"
#include "CStrPrp.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"
#include "stores/CDbAcc.h"
#include "stores/CMlDbFls.h"
#include "stores/CTlStrAcc.h"
#include "stores/CTlStrSchm.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ArcNms::Enc;
using ArcNms::Spl;
using namespace ArcFls;
using namespace ArcTxts;

const char kNoZp[] = "Please specify the Zip file path";
const char kImpDn[] = "Import Completed";
const char kImpPrt[] = "Import Completed, except for these files of the archive, which were not restored:";
const char kImpPrtMr[] = "... and %1 more (the log names them all).";
const char kStrPrpFld[] = "The settings could not be imported; nothing was changed.\r\nThe archive's store \"%1\" could not be "
                          "prepared for this version: %2.";
const char kImpMnyFls[] = "The settings could not be imported; nothing was changed.\r\nIt would add %1 files matching the masks of "
                          "ImpExp.ini to the %2 the folders hold, %3 more than the %4 a settings archive holds, so the settings could "
                          "not be exported again.";
const char kImpClsh[] = "The settings could not be imported; nothing was changed.\r\nAfter it, the files \"%1\" and \"%2\" "
                        "would have names that a settings archive spells alike, so the settings could not be exported again.";
const char kImpMnyPgs[] = "The settings could not be imported; nothing was changed.\r\nIt would add %1 saved pages to the %2 that "
                          "\"%3\" holds, %4 more than the %5 a settings archive holds, so the settings could not be exported again.";

// Settings the import never takes over: where help lives and which demo to start belong to
// this installation.
const char kImpRplcSpc[] = "The settings could not be imported; nothing was changed.\r\nThere is not enough free space in \"%1\" to "
                           "put the archive's files in place (%2).";
const char kHlpSctn[] = "HELP_FILES";
const char kDmoKey[] = "DEMO_FILE_NAME";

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
    const Fd f(::open(Enc(src).constData(), O_RDONLY | O_CLOEXEC));
    char head[4] = {};
    if (!f.ok() || RdFll(f.get(), head, sizeof head) < 0) return false;
    return std::memcmp(head, "\x7f" "ELF", 4) == 0 || std::memcmp(head, "#!", 2) == 0 || std::memcmp(head, "MZ", 2) == 0;
}

// A settings file of the archive, read whole only when it is no longer than lim.
bool RdSmll(const QString& pth, QByteArray& out, long long lim = CImpExp::kMaxIniByts)
{
    const Fd f(::open(Enc(pth).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat sb {};
    if (!f.ok() || ::fstat(f.get(), &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_size > lim) return false;
    out.resize(qsizetype(sb.st_size) + 1);
    const ssize_t got = RdFll(f.get(), out.data(), std::size_t(out.size()));
    if (got < 0 || got > lim) return false;
    out.resize(got);
    return true;
}

bool SmCntnt(const QString& a, const QString& b)
{
    const Fd fa(::open(Enc(a).constData(), O_RDONLY | O_CLOEXEC));
    const Fd fb(::open(Enc(b).constData(), O_RDONLY | O_CLOEXEC));
    struct stat sa {};
    struct stat sb {};
    if (!fa.ok() || !fb.ok() || ::fstat(fa.get(), &sa) != 0 || ::fstat(fb.get(), &sb) != 0 || sa.st_size != sb.st_size) return false;
    std::vector<char> x(1 << 16);
    std::vector<char> y(1 << 16);
    for (;;) {
        const ssize_t n = RdFll(fa.get(), x.data(), x.size());
        if (n < 0 || RdFll(fb.get(), y.data(), std::size_t(n)) != n || std::memcmp(x.data(), y.data(), std::size_t(n)) != 0) return false;
        if (std::size_t(n) < x.size()) return true;
    }
}

}  // namespace

QStringList CImpExp::SpltLst(const QString& txt, qsizetype maxNms, bool* ovr)
{
    // Walked piece by piece: a list of separators alone costs no string for each.
    QStringList out;
    if (ovr) *ovr = false;
    const QStringView v(txt);
    qsizetype at = v.indexOf(QChar(kSep));
    while (at >= 0) {
        const qsizetype nxt = v.indexOf(QChar(kSep), at + 1);
        const QStringView t = v.mid(at + 1, nxt < 0 ? -1 : nxt - at - 1).trimmed();
        if (!t.isEmpty()) {
            if (maxNms >= 0 && out.size() >= maxNms) {
                if (ovr) *ovr = true;
                break;
            }
            out << t.toString();
        }
        at = nxt;
    }
    return out;
}

bool CImpExp::IsRstrbl(const QString& nme, const QStringList& msks, const QString& src, Dst dst)
{
    if (nme.isEmpty() || nme == QLatin1String(".") || nme == QLatin1String("..")) return false;
    for (const QChar c : nme)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (dst == Dst::Pgs) return true;
    if (nme.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0 || nme.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0)
        return false;
    bool mtch = false;
    for (const QString& m : msks)
        if (nme.endsWith(m.mid(1), Qt::CaseInsensitive)) mtch = true;
    if (!mtch) return false;
    // Only the program folder is a place the program loads or runs a file from.
    if (dst != Dst::Prg) return true;
    return !IsCdNme(nme) && (src.isEmpty() || !IsPrgrmFl(src));
}

void CImpExp::PlnLst(const CTmpIdx& idx, const QStringList& lstd, const QString& sub, const QString& dstDir, const QStringList& msks,
                     std::vector<CRplc>& pln, QSet<QString>& dsts, QSet<QString>& used, QStringList& skpd, int& nLst) const
{
    // Archives with list folders: every file of the folder (the names the list could not
    // spell travel only so) and what the list names. Archives of one folder: the list.
    // Names differing in case alone are two files, as they are here.
    const Dst kd = sub == QLatin1String(kInst) ? Dst::Prg : sub == QLatin1String(kWrk) ? Dst::Wrk : Dst::Pgs;
    const auto d = idx.dirs.constFind(sub);
    const bool fldr = d != idx.dirs.cend();
    QStringList nms = lstd;
    if (fldr) nms += d->values();
    QSet<QString> seen;
    for (const QString& n : nms) {
        QString rel = idx.Fnd(sub, n);
        if (rel.isEmpty()) rel = idx.Fnd(QString(), n);
        if (rel.isEmpty()) {
            // A list folder holds every file of its list; the list's other names are names
            // it could not spell, whose files came with the folder.
            if (!fldr) {
                skpd << QStringLiteral("%1 (listed, but not in the archive)").arg(n);
                ++nLst;
            }
            continue;
        }
        if (seen.contains(rel)) continue;
        seen.insert(rel);
        const QString fl = Spl(rel).second;
        // The archive's settings file is merged and its "ImpExp.ini" read, neither restored;
        // a saved page of either name is the user's page.
        if (used.contains(rel) &&
            (fl.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0 || fl.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0))
            continue;
        used.insert(rel);
        const QString src = ArcPth(rel);
        if (!IsRstrbl(fl, msks, src, kd)) {
            skpd << QStringLiteral("%1 (not a file this installation restores)").arg(rel);
            continue;
        }
        const QString dst = dstDir + fl;
        if (dsts.contains(dst)) continue;
        dsts.insert(dst);
        pln.push_back({src, dst});
    }
}

bool CImpExp::ChkExpLmts(const std::vector<CRplc>& pln, QString& why) const
{
    // Counted as Export counts them, the stores included, over what the folders hold and what
    // the import adds to them; only what it adds is refused: a file it replaces by one of the
    // same name counts once, and folders already past a limit still take an archive that adds
    // nothing there.
    QStringList inst;
    QStringList wrk;
    ExpndMsks(m_InstMsks, m_PrgDir, inst);
    ExpndMsks(m_WrkMsks, m_WrkDir, wrk);
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    QSet<QString> lstFls;
    QSet<QString> pgs;
    QSet<QString> nw;  // what the import writes
    for (const QString& n : inst) lstFls.insert(m_PrgDir + n);
    for (const QString& n : wrk) lstFls.insert(m_WrkDir + n);
    for (const QString& n : PlnFls(pgDir)) pgs.insert(pgDir + n);
    const qsizetype hldFls = lstFls.size();
    const qsizetype hldPgs = pgs.size();
    for (const CRplc& r : pln) {
        if (r.src.isEmpty()) continue;
        (r.dst.startsWith(pgDir) ? pgs : lstFls).insert(r.dst);
        nw.insert(r.dst);
    }
    // The box says what the folders would hold after it beyond what an archive holds.
    const auto bynd = [](qsizetype aftr, long long lim) { return (long long)(aftr) - lim; };
    if (lstFls.size() > hldFls && lstFls.size() > kMaxLstFls) {
        why = QString::fromLatin1(kImpMnyFls).arg(Fgr(lstFls.size() - hldFls), Fgr(hldFls), Fgr(bynd(lstFls.size(), kMaxLstFls)), Fgr(kMaxLstFls));
        return false;
    }
    // Two files of one folder whose names an archive reads alike, one of them the import's:
    // the next Export could carry only one of them.
    QHash<QString, QString> spld;  // folder + name as read back -> the file
    for (const QSet<QString>* st : {&lstFls, &pgs})
        for (const QString& f : *st) {
            const qsizetype cut = f.lastIndexOf(QLatin1Char('/')) + 1;
            const QString k = f.left(cut) + ArcNms::Spld(f.mid(cut));
            const auto it = spld.constFind(k);
            if (it == spld.cend()) {
                spld.insert(k, f);
                continue;
            }
            if (!nw.contains(f) && !nw.contains(*it)) continue;
            const auto [a, b] = std::minmax(*it, f);
            why = QString::fromLatin1(kImpClsh).arg(Shwn(a), Shwn(b));
            return false;
        }
    if (pgs.size() > hldPgs && pgs.size() > kMaxPgs) {
        why = QString::fromLatin1(kImpMnyPgs).arg(Fgr(pgs.size() - hldPgs), Fgr(hldPgs), Shwn(pgDir), Fgr(bynd(pgs.size(), kMaxPgs)), Fgr(kMaxPgs));
        return false;
    }
    return true;
}

bool CImpExp::ChkStrs(const std::vector<CRplc>& pln, QString& why) const
{
    QHash<QString, std::pair<QString, QString>> mlStrs;  // base -> index file, body file
    for (const CRplc& r : pln) {
        if (IsStrFl(r.dst)) {
            // Only the file itself is restored, so only the file itself is checked: a log or
            // journal beside it would be read into the check.
            for (const char* x : {"-wal", "-shm", "-journal"}) RmTreeAt(AT_FDCWD, Enc(r.src + QLatin1String(x)).constData());
            std::vector<CDbSchmObj> objs;
            QString dff;
            // Its schema and the widths of its texts first: the integrity check reads every page
            // and compares every key, a cost only the program's own content keeps in bounds.
            CDbFrgnChk chk;
            chk.Pre = [](const std::vector<CDbSchmObj>& o, std::vector<CDbFrgnChk::CQry>& qrys) {
                QString w;
                if (!CTlStrSchm::IsOwnSchm(o, &w)) return w.isEmpty() ? QStringLiteral("another schema") : w;
                qrys = CTlStrSchm::WdthQrys();
                return QString();
            };
            chk.TmpDir = m_TmpDir;
            const long long dsk = FrByts(m_TmpDir);
            chk.Rm = dsk < 0 ? kMaxStrByts : std::max(0LL, dsk - kFrMrgn);
            chk.Cncl = &m_Cncl;
            if (CDbAcc::RdFrgnSchm(r.src, objs, &chk) != 1) dff = chk.Why.isEmpty() ? QStringLiteral("no sound database") : chk.Why;
            if (m_Cncl.load()) return false;
            for (const char* x : {"-wal", "-shm", "-journal"}) RmTreeAt(AT_FDCWD, Enc(r.src + QLatin1String(x)).constData());
            if (!dff.isEmpty()) {
                Lg(QStringLiteral(" -- CImpExp -- Imprt -- the archived store is refused: %1").arg(dff));
                why = QString::fromLatin1(CArcChk::kStrFld).arg(kDbNme, dff);
                return false;
            }
        }
        const QFileInfo di(r.dst);
        if (di.absolutePath() != QFileInfo(m_WrkDir + kDbNme).absolutePath()) continue;
        const QString nme = di.fileName();
        const QString base = r.dst.left(r.dst.size() - 4);
        if (nme.endsWith(QLatin1String(".eoc"), Qt::CaseInsensitive)) mlStrs[base.toCaseFolded()].first = r.src;
        if (nme.endsWith(QLatin1String(".ebx"), Qt::CaseInsensitive)) mlStrs[base.toCaseFolded()].second = r.src;
    }
    for (auto it = mlStrs.cbegin(); it != mlStrs.cend(); ++it) {
        QString dff;
        if (it->first.isEmpty() || it->second.isEmpty())
            dff = QStringLiteral("half of it");
        else if (!CMlDbFls::ChkFls(it->first, it->second, &dff))
            dff = dff.isEmpty() ? QStringLiteral("not its format") : dff;
        if (!dff.isEmpty()) {
            const QString nme = QFileInfo(it->first.isEmpty() ? it->second : it->first).completeBaseName();
            Lg(QStringLiteral(" -- CImpExp -- Imprt -- the archived mail store %1 is refused: %2").arg(nme, dff));
            why = QString::fromLatin1(CArcChk::kMlStrFld).arg(nme, dff);
            return false;
        }
    }
    return true;
}

bool CImpExp::PlnImp(const QString& fldr, const QString& nme, CImpPln& p)
{
    const auto fld = [&](const QString& why, const QString& txt = QString::fromLatin1(kImpFld)) {
        // A cancelled import refuses nothing: the caller says it was cancelled.
        if (m_Cncl.load()) return false;
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- %1").arg(why));
        p.why = txt;
        p.lgWhy = why;
        return false;
    };
    CTmpIdx idx;
    QString why;
    if (!ExtFls2Tmp(fldr, nme, idx, why)) return fld(QStringLiteral("the archive could not be read or was refused"), why);

    // The archive's settings files read once, when small enough.
    QString arcIni = idx.Fnd(QString(), QLatin1String(kIniNme));
    QString arcSttngs = idx.Fnd(QLatin1String(kWrk), QLatin1String(kSttngsNme));
    if (arcSttngs.isEmpty()) arcSttngs = idx.Fnd(QString(), QLatin1String(kSttngsNme));
    // Else the first of the name in any folder but the saved pages', which are the user's.
    for (const QString& f : idx.fls) {
        if (!arcIni.isEmpty() && !arcSttngs.isEmpty()) break;
        const auto [dir, n] = Spl(f);
        if (dir == QLatin1String(kXtr)) continue;
        if (arcIni.isEmpty() && n.compare(QLatin1String(kIniNme), Qt::CaseInsensitive) == 0) arcIni = f;
        if (arcSttngs.isEmpty() && n.compare(QLatin1String(kSttngsNme), Qt::CaseInsensitive) == 0) arcSttngs = f;
    }
    if (arcIni.isEmpty()) return fld(QStringLiteral("no ImpExp.ini in the archive"));
    QByteArray iniByts;
    // Its lists name at most every file of the archive.
    if (!RdSmll(ArcPth(arcIni), iniByts, kMaxIniByts + kLstNmByts * idx.fls.size()))
        return fld(QStringLiteral("the archive's ImpExp.ini is no settings file"));
    const IniIndex ini(iniByts);
    iniByts.clear();
    const QString loc = QStringLiteral("LOCATION");
    // A list names no more files than the archive holds: the lists Export writes never do.
    QStringList lsts[3];
    {
        const char* const keys[] = {kInst, kWrk, kXtr};
        for (int k = 0; k < 3; ++k) {
            bool ovr = false;
            lsts[k] = SpltLst(ini.readString(loc, QLatin1String(keys[k])).trimmed(), idx.fls.size(), &ovr);
            if (ovr) return fld(QStringLiteral("the archive's list %1 names more files than the archive holds").arg(QLatin1String(keys[k])));
        }
    }

    std::vector<CRplc>& pln = p.pln;
    QStringList& skpd = p.skpd;
    QSet<QString> dsts;
    QSet<QString> used{arcIni};
    if (!arcSttngs.isEmpty()) used.insert(arcSttngs);
    const QFileInfo pi(m_PrgDir);
    {
        std::vector<CRplc> inst;
        QSet<QString> instDsts;
        PlnLst(idx, lsts[0], QLatin1String(kInst), m_PrgDir, m_InstMsks, inst, instDsts, used, skpd, p.lst);
        for (CRplc& r : inst) {
            if (pi.isWritable()) {
                dsts.insert(r.dst);
                pln.push_back(std::move(r));
            } else if (!SmCntnt(r.src, r.dst)) {
                // This installation's own copy stays; only a different one is worth a word.
                Lg(QStringLiteral(" -- CpyFlsFrmTmp -- program folder not writable, skipped -- %1").arg(r.dst));
                skpd << QStringLiteral("%1 (the program folder cannot be written)").arg(QFileInfo(r.dst).fileName());
            }
        }
    }
    PlnLst(idx, lsts[1], QLatin1String(kWrk), m_WrkDir, m_WrkMsks, pln, dsts, used, skpd, p.lst);
    const QString pgDir = m_WrkDir + QLatin1String(kPgDirNme) + QLatin1Char('/');
    // Saved pages: any plain name.
    PlnLst(idx, lsts[2], QLatin1String(kXtr), pgDir, {QStringLiteral("*")}, pln, dsts, used, skpd, p.lst);
    for (const QString& f : idx.fls)
        if (!used.contains(f)) {
            skpd << QStringLiteral("%1 (on no list of the archive)").arg(f);
            ++p.lst;
        }
    for (const QString& f : idx.lft) skpd << QStringLiteral("%1 (on no list of the archive)").arg(f);
    p.lst += int(idx.lft.size());
    skpd.removeDuplicates();

    // An archived store and mail store must be the program's own before anything is replaced.
    if (!ChkStrs(pln, why)) return fld(QStringLiteral("an archived store is refused"), why);
    if (!m_ChkOnly) {
        // What Import restores, Export carries again.
        if (!ChkExpLmts(pln, why)) return fld(QStringLiteral("the next Export could not carry what it restores"), why);
        // The store in its current form before it takes its place, its growth within what the
        // archive may still write and the disk's room: its first open then has nothing to do.
        for (const CRplc& r : pln) {
            if (!IsStrFl(r.dst)) continue;
            QString prp;
            if (!CStrPrp::Prp(r.src, m_TmpDir, m_StrRm.value(r.src, 0), FrByts(m_TmpDir), prp, &m_Cncl))
                return fld(QStringLiteral("the archived store could not be prepared: %1").arg(prp), QString::fromLatin1(kStrPrpFld).arg(kDbNme, prp));
        }
    }

    // The settings merge, worked out before anything is replaced.
    if (!arcSttngs.isEmpty()) {
        QByteArray b;
        if (!RdSmll(ArcPth(arcSttngs), b)) return fld(QStringLiteral("the archive's TLSettings.ini is no settings file (unreadable, or larger than %1 bytes)").arg(kMaxIniByts));
        if (!PrpMrg(IniIndex(b), p.mrg)) return fld(QStringLiteral("the settings cannot be read"));
        // Kept for a roll-back.
        if (!p.mrg.empty()) pln.push_back({QString(), m_WrkDir + QLatin1String(kSttngsNme)});
    }
    return true;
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
    const auto fld = [&](const QString& why, const QString& txt = QString::fromLatin1(kImpFld)) {
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- %1").arg(why));
        MsgBx(QMessageBox::Critical, txt);
        return 0;
    };
    if (!MkTmp()) return fld(QStringLiteral("no staging folder"));
    CImpPln plan;
    bool plnd = false;
    if (!PlnOffUi([&] { plnd = PlnImp(m_ZpFldr, m_ZpNme, plan); }, QStringLiteral("Importing the settings..."))) {
        Lg(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"));
        return 0;
    }
    if (!plnd) {
        MsgBx(QMessageBox::Critical, plan.why);
        return 0;
    }
    // A run or a transfer may have started meanwhile (a hot key, a hand-over from outside).
    if (Bsy()) return 0;
    // The files take their places off the window's thread, behind the progress window; its
    // Cancel rolls them back until the point of no return.
    bool dn = false;
    bool endd = false;
    QString why;
    PlnOffUi(
        [&] {
            try {
                dn = Rplc(plan, why);
                // "Temp" moved aside here too: the rename may wait for the disk the syncs kept busy.
                if (dn) RmTmp();
            } catch (const CEnd&) {
                endd = true;
            }
        },
        QStringLiteral("Importing the settings..."));
    if (endd) {
        // As the system's end leaves it: nothing more of this run, not even its "Temp" removed.
        m_Endd = true;
        m_TmpDir.clear();
        if (CTlStrAcc* st = Str()) st->ClsTlStr();
        return 0;
    }
    if (!dn) {
        if (why.isEmpty()) {
            Lg(QStringLiteral(" -- CImpExp -- Imprt -- the import was cancelled"));
            return 0;
        }
        // A full disk is said in the box, with the system's words.
        if (m_RplcErr == ENOSPC || m_RplcErr == EDQUOT) {
            const QString wrk = QDir::toNativeSeparators(m_WrkDir);
            return fld(why, FrFls(m_WrkDir) == 0 ? QString::fromLatin1(kImpFlEnts).arg(wrk, QStringLiteral("none is free now."))
                                                 : QString::fromLatin1(kImpRplcSpc).arg(wrk, SysErr(m_RplcErr)));
        }
        return fld(why);
    }
    const QStringList& skpd = plan.skpd;
    RmTmp();
    if (skpd.isEmpty()) {
        MsgBx(QMessageBox::Warning, QString::fromLatin1(kImpDn));
        return 1;
    }
    QStringList txt{QString::fromLatin1(kImpPrt)};
    for (const QString& s : skpd) Lg(QStringLiteral(" -- CpyFlsFrmTmp -- not restored -- %1").arg(s));
    txt += skpd.mid(0, kMaxRptd);
    if (skpd.size() > kMaxRptd) txt << QString::fromLatin1(kImpPrtMr).arg(skpd.size() - kMaxRptd);
    MsgBx(QMessageBox::Warning, txt.join(QStringLiteral("\r\n")));
    return 1;
}

bool CImpExp::PrpMrg(const IniIndex& arc, std::vector<IniFile::Entry>& out) const
{
    const QString cur = m_WrkDir + QLatin1String(kSttngsNme);
    QFile f(cur);
    if (!f.open(QIODevice::ReadOnly)) return true;  // nothing to merge into
    const QByteArray byts = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    // The current file's sections and keys, each once.
    QStringList sctns;
    QStringList kys;
    QSet<QString> seenS;
    QSet<QString> seenK;
    for (const QByteArray& raw : byts.split('\n')) {
        const QString ln = Win1252::toUnicode(raw).trimmed();
        if (ln.isEmpty()) continue;
        const qsizetype br = ln.indexOf(QLatin1Char(']'), 1);
        if (br > 0) {
            const QString s = ln.mid(1, br - 1);
            if (!seenS.contains(s.toCaseFolded())) {
                seenS.insert(s.toCaseFolded());
                sctns << s;
            }
            continue;
        }
        const qsizetype eq = ln.indexOf(QLatin1Char('='), 1);
        if (eq > 0) {
            const QString k = ln.left(eq).trimmed();
            if (!seenK.contains(k.toCaseFolded())) {
                seenK.insert(k.toCaseFolded());
                kys << k;
            }
        }
    }
    // Every key the current file names, in each of its sections the archive has it in.
    const IniIndex now(byts);
    for (const QString& s : sctns) {
        if (s.compare(QLatin1String(kHlpSctn), Qt::CaseInsensitive) == 0 || !arc.hasSection(s)) continue;
        for (const QString& k : kys) {
            if (k.compare(QLatin1String(kDmoKey), Qt::CaseInsensitive) == 0) continue;
            const QString v = arc.readString(s, k);
            if (v.isEmpty() || now.value(s, k) == v) continue;
            out.push_back({s, k, v});
        }
    }
    return true;
}
