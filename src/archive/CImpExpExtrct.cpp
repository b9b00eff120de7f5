// The unpacking of an archive into "Temp", within limits fitted to what Export writes: the
// disk's room and inodes, the zip library's limits, and every entry checked as it is read
// (CArcChk): only what the archive's lists account for is written out, and a refusal's box names
// the entry and the rule. Export's check of its own archive reads it the same way, unpacking
// nothing.
#include "CImpExp.h"

#include "ArcNms.h"
#include "ArcTxts.h"
#include "CArcChk.h"
#include "CZipWrp.h"
#include "QvZip/QvZip.h"
#include "core/ExcGrd.h"
#include "platform/Paths.h"

#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

using ArcNms::Dec;
using ArcNms::Enc;
using ArcNms::Spl;
using namespace ArcTxts;

const char kImpSpc[] = "The settings could not be imported; nothing was changed.\r\nThere is not enough free space in \"%1\" to "
                       "unpack the archive: %2";
const char kArcNme[] = "arc";  // the unpacked archive, in "Temp"
constexpr qsizetype kMaxBxNme = 120;  // characters of an entry's name a refusal's box shows

// The allocation unit of the folder's file system, which every file fills whole.
long long BlkByts(const QString& dir)
{
    struct statvfs sv {};
    if (::statvfs(Enc(dir).constData(), &sv) != 0) return 4096;
    const unsigned long b = sv.f_frsize ? sv.f_frsize : sv.f_bsize;
    return b ? (long long)(b) : 4096;
}

}  // namespace

bool CImpExp::ExtFls2Tmp(const QString& fldr, const QString& nme, CTmpIdx& idx, QString& why)
{
    why = QString::fromLatin1(kImpFld);
    return RunGrdLn(QStringLiteral(" -- CImpExp -- -- ExtFls2tmp -- Exception Raised -- "), false, [&] {
        CZipWrp zp;
        if (!zp.Load(m_PrgDir + QLatin1String(kZpLib))) return false;
        const QByteArray f = Enc(Paths::withSlash(fldr));
        const QByteArray n = Enc(nme);
        const QString arc = m_TmpDir + QLatin1Char('/') + QLatin1String(kArcNme);
        if (zp.StFlPth(f.constData(), 0) != 1 || zp.StFlNme(n.constData(), 0) != 1 || ::mkdir(Enc(arc).constData(), 0700) != 0)
            return false;
        // All the archive writes must fit where it is unpacked, with room to spare; Export's
        // check writes nothing.
        const long long frByts = m_ChkOnly ? -1 : FrByts(arc);
        const long long room = m_ChkOnly ? std::numeric_limits<long long>::max() / 4 : frByts - kFrMrgn;
        const long long frFls = m_ChkOnly ? -1 : FrFls(arc);
        const QString wrk = QDir::toNativeSeparators(m_WrkDir);
        // What ran out, with the figures: the bytes or the files (inodes) an import may use.
        const auto noByts = [&] {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- no free space to unpack it"));
            return QString::fromLatin1(kImpSpc).arg(wrk, QStringLiteral("its files take more than the %1 bytes an import may use there (%2 bytes are free, and an import keeps %3 of them free).")
                                                              .arg(Fgr(std::max(0LL, room)), Fgr(frByts), Fgr(kFrMrgn)));
        };
        const auto noFls = [&] {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- no free file entries to unpack it"));
            return QString::fromLatin1(kImpFlEnts).arg(wrk, QStringLiteral("its files and folders, with a backup of each file, need more than the %1 file entries an import may use there (%2 are free, and an import keeps %3 of them free).")
                                                                 .arg(Fgr(std::max(0LL, frFls - kFrFls)), Fgr(frFls), Fgr(kFrFls)));
        };
        if (room <= 0) {
            why = noByts();
            return false;
        }
        bool ok = true;
        if (m_ChkOnly) {
            ok = CArcChk::StRl(zp, room, 0, 0, m_InstMsks + m_WrkMsks);
        } else {
            // Some inodes are left for the program's own files.
            if (frFls >= 0 && frFls <= kFrFls) {
                why = noFls();
                return false;
            }
            // Each file it unpacks may replace one of the user's, whose backup takes an entry too
            // (a copy where the file system makes no second name): half of them for the files.
            ok = CArcChk::StRl(zp, room, BlkByts(arc), frFls < 0 ? 0 : std::max(1LL, (frFls - kFrFls) / 2), m_InstMsks + m_WrkMsks);
        }
        CArcChk chk(!m_ChkOnly, [&](const QString& rel) { idx.Add(rel); }, [&](const QString& rel) { idx.lft << rel; }, &m_Cncl);
        ok = ok && zp.StExtrctChk(&CArcChk::Cb, &chk) == 1;
        if (!ok) {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the zip library cannot limit an extraction"));
            return false;
        }
        const QByteArray x = Enc(arc + QLatin1Char('/'));
        const bool dn = zp.StExtrctFldr(x.constData(), int(x.size())) == 1 && zp.Extrct() == 1;
        int sys = 0;
        const int err = dn ? QVZIP_ERR_NONE : zp.GtLstErr(&sys);
        const QByteArray errNme = dn ? QByteArray() : zp.GtLstErrNme();
        zp.StExtrctChk(nullptr, nullptr);
        if (dn) {
            m_StrRm.clear();
            for (const QString& f : idx.fls)
                if (long long rm = 0; CArcChk::IsStrNme(Spl(f).second) && zp.GtExtrctRm(Enc(f), rm)) m_StrRm.insert(ArcPth(f), rm);
            return true;
        }
        idx = {};
        if (m_Cncl.load()) return false;
        if (chk.Exc()) {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the check of an entry stopped: %1").arg(chk.Why()));
            why = QString::fromLatin1(m_ChkOnly ? kExpExc : kImpExc).arg(chk.Why());
        } else if (!chk.Why().isEmpty()) {
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- %1").arg(chk.Why()));
            why = chk.Bx();
        } else if (err == QVZIP_ERR_FILES && !m_ChkOnly) {
            why = noFls();
        } else if ((err == QVZIP_ERR_TOTAL || err == QVZIP_ERR_DISK) && !m_ChkOnly) {
            why = noByts();
        } else if (sys == ENOSPC || sys == EDQUOT) {
            // The disk filled while it was unpacked (another program wrote to it meanwhile): the
            // system says the same for the last block and the last inode; the figures now tell.
            const long long nwFls = FrFls(m_TmpDir);
            const long long nwByts = FrByts(m_TmpDir);
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the disk ran out of room while it was unpacked"));
            why = nwFls == 0 ? QString::fromLatin1(kImpFlEnts).arg(wrk, QStringLiteral("none is free now."))
                             : QString::fromLatin1(kImpSpc).arg(wrk, QStringLiteral("the disk filled while it was unpacked (%1 bytes are free now).").arg(Fgr(nwByts)));
        } else {
            const QString rsn = ZpRfsl(err, errNme);
            Lg(QStringLiteral(" -- CImpExp -- ExtFls2tmp -- the zip library refused the archive (%1): %2").arg(err).arg(rsn));
            if (!rsn.isEmpty()) why = QString::fromLatin1(kImpHd) + QStringLiteral("\r\n") + rsn;
        }
        return false;
    });
}

QString CImpExp::ZpRfsl(int err, const QByteArray& nme) const
{
    // The entry as the box can show it: its bytes as the system spells names, no control
    // character, not past a line.
    QString n = Dec(nme);
    for (QChar& c : n)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
    if (n.size() > kMaxBxNme) n = n.left(kMaxBxNme) + QStringLiteral("...");
    const auto fl = [&](const char* txt) { return QString::fromLatin1(txt).arg(n); };
    switch (err) {
    case QVZIP_ERR_READ: return QStringLiteral("The archive cannot be read: it is no zip archive, or it is damaged.");
    case QVZIP_ERR_ENTRIES:
        return QStringLiteral("The archive holds more than %1 files.").arg(QLocale(QLocale::English).toString(kMaxEnts));
    case QVZIP_ERR_NAME: return fl("The archive's file \"%1\" has a name this program does not restore.");
    case QVZIP_ERR_KIND: return fl("The archive's file \"%1\" is a link, a device or encrypted, which this program does not restore.");
    case QVZIP_ERR_ENTRY_SIZE: return fl("The archive's file \"%1\" is larger than a file of its kind can be.");
    case QVZIP_ERR_TOTAL: return QStringLiteral("The archive's files are larger than any settings this program exports.");
    case QVZIP_ERR_RATIO: return fl("The archive's file \"%1\" expands far more than its compressed size.");
    case QVZIP_ERR_DATA:
        return n.isEmpty() ? QStringLiteral("The archive is damaged.") : fl("The archive's file \"%1\" is damaged.");
    case QVZIP_ERR_WRITE:
        return QStringLiteral("The archive's file \"%1\" could not be unpacked into \"%2\".").arg(n, QDir::toNativeSeparators(m_TmpDir));
    default: return {};
    }
}

QString CImpExp::ArcPth(const QString& rel) const
{
    return m_TmpDir + QLatin1Char('/') + (m_ChkOnly ? QString() : QLatin1String(kArcNme) + QLatin1Char('/')) + rel;
}

void CImpExp::CTmpIdx::Add(const QString& rel)
{
    const auto [dir, nme] = Spl(rel);
    dirs[dir].insert(nme);
    auto& f = fldd[dir];
    const QString fld = nme.toCaseFolded();
    if (!f.contains(fld)) f.insert(fld, nme);  // the first of a fold stays the one found
    fls << rel;
}

QString CImpExp::CTmpIdx::Fnd(const QString& dir, const QString& nme) const
{
    const auto d = dirs.constFind(dir);
    if (d == dirs.cend()) return {};
    QString hit;
    if (d->contains(nme)) {
        hit = nme;
    } else {
        hit = fldd.value(dir).value(nme.toCaseFolded());
        if (hit.isEmpty()) return {};
    }
    return dir.isEmpty() ? hit : dir + QLatin1Char('/') + hit;
}
