#include "CArcChk.h"

#include "ArcNms.h"
#include "CImpExp.h"
#include "CZipWrp.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <new>

namespace {

// A figure as the boxes show it, with thousands separators.
QString Fgr(long long n) { return QLocale(QLocale::English).toString(n); }


using ArcNms::Dec;
using ArcNms::Spl;

// What a file's name takes in its folder beyond its own bytes (an entry's fixed part, rounded).
constexpr long long kDirEntByts = 16;

// Whether the first bytes of a store are those of the store Export writes: a database as SQLite
// writes it whose page count is current and accounts for its size, compacted, so that it
// names no freed page. A store padded behind its pages, one that keeps pages it freed, or
// zeros under a store's name are refused before they are written. pg gets the page size.
bool StrHdrOk(const QByteArray& h, long long size, QString& why, quint64* pg = nullptr)
{
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16))) {
        why = QStringLiteral("no database header");
        return false;
    }
    const auto be = [&](int at, int n) {
        quint64 v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | quint8(h[at + i]);
        return v;
    };
    quint64 ps = be(16, 2);
    if (ps == 1) ps = 65536;
    const quint64 cnt = be(28, 4);
    const quint64 fr = be(36, 4);
    if (pg) *pg = ps;
    if (ps < 512 || (ps & (ps - 1)) != 0)
        why = QStringLiteral("a page size SQLite never writes");
    else if (cnt == 0 || be(92, 4) != be(24, 4))
        why = QStringLiteral("a header whose page count is not current");
    else if (fr > 0)
        why = QStringLiteral("a header that names %1 freed pages, which a store this program exports never keeps").arg(Fgr(qint64(fr)));
    else if (cnt * ps != quint64(size))
        why = QStringLiteral("%1 bytes where its header accounts for %2").arg(Fgr(size), Fgr(qint64(cnt * ps)));
    else
        return true;
    return false;
}

}  // namespace

bool CArcChk::StRl(CZipWrp& zp, long long room, long long blk, long long fls, const QStringList& msks)
{
    using I = CImpExp;
    bool ok = zp.StExtrctLmts(I::kMaxEnts, room, room) == 1 && zp.StExtrctKndLmt(nullptr, 0, 0) == 1 &&
              zp.StExtrctFldrLmt(nullptr, 0, 0) == 1 && zp.StExtrctKndLmt(".ini", 0, I::kMaxIniByts) == 1 &&
              zp.StExtrctKndLmt(I::kIniNme, 0, I::kMaxIniByts + I::kLstNmByts * I::kMaxEnts) == 1 &&
              zp.StExtrctKndLmt(".mdb", 0, I::kMaxStrByts) == 1 && zp.StExtrctKndLmt(".eoc", 0, I::kMaxMlByts) == 1 &&
              zp.StExtrctKndLmt(".ebx", 0, I::kMaxMlByts) == 1 && zp.StExtrctFldrLmt(I::kXtr, 0, room) == 1 &&
              zp.StExtrctShp(I::kMaxDpth, I::kMaxNmByts) == 1 && zp.StExtrctRto(I::kMaxRto, I::kRtoAlwnc) == 1;
    ok = ok && (blk > 0 ? zp.StExtrctDsk(room, blk, kDirEntByts, fls) : zp.StExtrctDsk(0, 0, 0, 0)) == 1;
    // The list files of the masks, but the settings and the stores, which have limits of their own.
    for (const QString& m : msks) {
        const QString tl = m.mid(1).toLower();
        if (!ok || tl.isEmpty() || tl.endsWith(QLatin1String(".ini")) || tl.endsWith(QLatin1String(".mdb")) ||
            tl.endsWith(QLatin1String(".eoc")) || tl.endsWith(QLatin1String(".ebx")))
            continue;
        const QByteArray t = ArcNms::Enc(tl);
        ok = zp.StExtrctKndLmt(t.constData(), 0, I::kMaxLstByts) == 1;
    }
    return ok;
}

bool CArcChk::IsStrNme(const QString& nme) { return nme.compare(QLatin1String(kStrNme), Qt::CaseInsensitive) == 0; }

int CArcChk::Cb(void* ctx, const char* nme, long long dcl, const char* p, long long n) noexcept
{
    auto* c = static_cast<CArcChk*>(ctx);
    if (c->m_cncl && c->m_cncl->load()) return 0;
    try {
        return c->On(nme, dcl, p, n);
    } catch (const std::bad_alloc&) {
        c->m_why = QString::fromLatin1(kNoMem);
    } catch (...) {
        c->m_why = QString::fromLatin1(kUnxpctd);
    }
    c->m_exc = true;
    return 0;
}

bool CArcChk::Lstd(const QString& dir, const QString& fl)
{
    if (dir.isEmpty()) {
        if (!m_iniSn && fl.compare(QLatin1String(CImpExp::kIniNme), Qt::CaseInsensitive) == 0) {
            m_iniSn = m_ini = true;
            return true;
        }
        // A list spelled where case did not count still names its file.
        return !m_lstsRd || m_nms.contains(fl.toCaseFolded());
    }
    return dir == QLatin1String(CImpExp::kInst) || dir == QLatin1String(CImpExp::kWrk) || dir == QLatin1String(CImpExp::kXtr);
}

void CArcChk::RdLsts()
{
    const IniIndex ini(m_iniByts);
    m_iniByts.clear();
    for (const char* k : {CImpExp::kInst, CImpExp::kWrk, CImpExp::kXtr})
        for (const QString& n : CImpExp::SpltLst(ini.readString(QStringLiteral("LOCATION"), QLatin1String(k)).trimmed(), CImpExp::kMaxEnts))
            m_nms.insert(n.toCaseFolded());
    m_lstsRd = true;
}

int CArcChk::On(const char* nme, long long dcl, const char* p, long long n)
{
    if (!p && n == 0) {
        m_rel = Dec(QByteArray(nme));
        const auto [dir, fl] = Spl(m_rel);
        m_ini = m_str = false;
        m_hd.clear();
        m_ml.reset();
        m_pg = 0;
        m_zro = 0;
        m_at = 0;
        if (!Lstd(dir, fl)) {
            m_onLft(m_rel);
            return 2;
        }
        // The store and the mail store live in the working folder: a saved page of such a
        // name is a page.
        const bool wrk = dir.isEmpty() || dir == QLatin1String(CImpExp::kWrk);
        m_str = wrk && IsStrNme(fl);
        if (wrk && fl.endsWith(QLatin1String(".eoc"), Qt::CaseInsensitive)) m_ml.emplace(CMlStrmChk::Knd::Idx, dcl);
        if (wrk && fl.endsWith(QLatin1String(".ebx"), Qt::CaseInsensitive)) m_ml.emplace(CMlStrmChk::Knd::Bdy, dcl);
        m_onFl(m_rel);
        return m_wrt ? 1 : 2;
    }
    if (p) {
        if (m_ini) m_iniByts.append(p, qsizetype(n));
        if (m_str) {
            if (m_hd.size() < 100) {
                m_hd.append(p, int(std::min<long long>(n, 100 - m_hd.size())));
                QString why;
                if (m_hd.size() == 100 && !StrHdrOk(m_hd, dcl, why, &m_pg)) return NoStr(why);
            }
            if (!StrZros(p, n)) return 0;
        }
        if (m_ml && !m_ml->Fd(p, qsizetype(n))) return NoMl();
        return 1;
    }
    if (m_ini) {
        m_ini = false;
        RdLsts();
    }
    QString why;
    if (m_str && m_hd.size() < 100 && !StrHdrOk(m_hd, dcl, why)) return NoStr(why);
    if (m_ml && !m_ml->End()) return NoMl();
    return 1;
}

bool CArcChk::StrZros(const char* p, long long n)
{
    const long long lim = std::max<long long>(kMinStrZro, kStrZroPgs * (long long)(m_pg ? m_pg : 65536));
    const char* const e = p + n;
    while (p < e) {
        const char* q = *p ? std::find(p, e, '\0') : std::find_if(p, e, [](char x) { return x != '\0'; });
        if (*p) {
            m_zro = 0;
        } else if ((m_zro += q - p) > lim) {
            NoStr(QStringLiteral("%1 zero bytes in a row at %2, more than a store this program exports holds")
                      .arg(Fgr(m_zro), Fgr(m_at + (q - p) - m_zro)));
            return false;
        }
        m_at += q - p;
        p = q;
    }
    return true;
}

int CArcChk::NoStr(const QString& why)
{
    m_why = QStringLiteral("the store %1 is refused: %2").arg(m_rel, why);
    m_bx = QString::fromLatin1(kStrFld).arg(QLatin1String(kStrNme), why);
    return 0;
}

int CArcChk::NoMl()
{
    m_why = QStringLiteral("the mail store file %1 is refused: %2").arg(m_rel, m_ml->Why());
    m_bx = QString::fromLatin1(kMlStrFld).arg(QFileInfo(Spl(m_rel).second).completeBaseName(), m_ml->Why());
    return 0;
}
