#include "CMlStrmChk.h"

#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// A figure as the boxes show it, with thousands separators.
QString Fgr(long long n) { return QLocale(QLocale::English).toString(n); }


constexpr char kMrkByt = char(0xB1);
// A record's fields by their distance from its marker.
constexpr int kDelAt = CMlDbFls::kMrkSz;
constexpr int kOffAt = kDelAt + 1;
constexpr int kLenAt = kOffAt + 4;
constexpr int kCnstAt = kLenAt + 4 + CMlDbFls::kDtSz + 4 + 4;  // behind the date, the int and the flags
constexpr int kSigAt = kCnstAt + 4;
constexpr int kRsrvdAt = kSigAt + CMlDbFls::kSigSz + 4;  // behind the stored length
constexpr int kFrmAt = kRsrvdAt + 4;
static_assert(kFrmAt + 4 == CMlStrmChk::kFxd);
// The index header: the signature, three counts, then ten reserved ints.
constexpr int kHdrRsrvdAt = CMlDbFls::kSigSz + 12;
static_assert(kHdrRsrvdAt + 40 == CMlDbFls::kHdrSz);

quint32 U32(const char* at) { return qFromLittleEndian<quint32>(at); }

bool AllOf(const char* p, int n, char c) { return std::all_of(p, p + n, [c](char x) { return x == c; }); }

bool HdrOk(const char* h) { return AllOf(h, CMlDbFls::kSigSz, '1') && AllOf(h + kHdrRsrvdAt, 40, '\0'); }

// Whether the kFxd bytes at r begin a record as the writer makes it.
bool FxdOk(const char* r)
{
    return AllOf(r, CMlDbFls::kMrkSz, kMrkByt) && quint8(r[kDelAt]) <= 1 &&
           quint64(U32(r + kOffAt)) + U32(r + kLenAt) <= CMlDbFls::kMaxOff && U32(r + kCnstAt) == 64 &&
           AllOf(r + kSigAt, CMlDbFls::kSigSz, '1') && U32(r + kRsrvdAt) == 0 && U32(r + kFrmAt) <= CMlStrmChk::kMaxFld;
}

}  // namespace

CMlStrmChk::CMlStrmChk(Knd k, qint64 declared) : m_Knd(k), m_Dcl(declared)
{
    if (m_Dcl > qint64(CMlDbFls::kMaxOff)) Flt(QStringLiteral("%1 passes the 32-bit offsets").arg(Nme()));
}

QString CMlStrmChk::Nme() const { return m_Knd == Knd::Idx ? QStringLiteral("the index") : QStringLiteral("the body file"); }

void CMlStrmChk::Flt(const QString& why)
{
    if (m_Bad) return;
    m_Bad = true;
    m_Why = why;
}

void CMlStrmChk::DmgFlt()
{
    Flt(QStringLiteral("more than %1 damaged bytes at %2 of the index").arg(Fgr(kMaxDmg), Fgr(m_DmgAt)));
}

bool CMlStrmChk::Fd(const char* p, qsizetype n)
{
    if (m_Bad || m_Endd || n <= 0) return !m_Bad;
    const qint64 lim = m_Dcl >= 0 ? m_Dcl : qint64(CMlDbFls::kMaxOff);
    const qsizetype tk = qsizetype(std::min<qint64>(n, lim - m_Fd));
    if (m_Knd == Knd::Idx)
        EtIdx(p, tk);
    else
        EtBdy(p, tk);
    if (tk < n)
        Flt(m_Dcl >= 0 ? QStringLiteral("%1 is longer than its stated %2 bytes").arg(Nme(), Fgr(m_Dcl))
                       : QStringLiteral("%1 passes the 32-bit offsets").arg(Nme()));
    return !m_Bad;
}

bool CMlStrmChk::End()
{
    if (m_Endd || m_Bad) return !m_Bad;
    m_Endd = true;
    if (m_Knd == Knd::Idx) {
        RnIdx(true);
        // A record cut short by the end belongs to the damaged stretch it lies in, if any.
        if (m_DmgAt >= 0 && m_Fd - m_DmgAt > kMaxDmg) DmgFlt();
    } else if (m_Fd < CMlDbFls::kSigSz) {
        Flt(QStringLiteral("the body file is no body file"));
    }
    if (m_Dcl >= 0 && m_Fd != m_Dcl) Flt(QStringLiteral("%1 is shorter than its stated %2 bytes").arg(Nme(), Fgr(m_Dcl)));
    return !m_Bad;
}

void CMlStrmChk::EtBdy(const char* p, qsizetype n)
{
    for (; n > 0 && m_Fd < CMlDbFls::kSigSz; ++p, --n, ++m_Fd)
        if (*p != '1') return Flt(QStringLiteral("the body file is no body file"));
    while (n > 0) {
        const char* e = *p ? std::find(p, p + n, '\0') : std::find_if(p, p + n, [](char x) { return x != '\0'; });
        const qsizetype k = qsizetype(e - p);
        if (!*p && (m_Zro += k) > kMaxZro)
            return Flt(QStringLiteral("more than %1 zero bytes in the body file, the bound passed at %2").arg(Fgr(kMaxZro), Fgr(m_Fd + k - (m_Zro - kMaxZro))));
        p = e;
        n -= k;
        m_Fd += k;
    }
}

void CMlStrmChk::EtIdx(const char* p, qsizetype n)
{
    while (n > 0 && !m_Bad) {
        const qsizetype k = std::min(n, kWn - m_WnLen);
        std::memcpy(m_Wn.data() + m_WnLen, p, std::size_t(k));
        m_WnLen += k;
        p += k;
        n -= k;
        m_Fd += k;
        RnIdx(false);
        // Only the bytes a decision still waits for stay; they are fewer than a fixed part.
        std::memmove(m_Wn.data(), m_Wn.data() + m_WnOff, std::size_t(m_WnLen - m_WnOff));
        m_WnPos += m_WnOff;
        m_WnLen -= m_WnOff;
        m_WnOff = 0;
    }
}

// Passes what the window holds as far as each decision allows: a decision waits for all the
// bytes it reads (or for the end), so every cut into pieces gives the same decisions.
void CMlStrmChk::RnIdx(bool eof)
{
    while (!m_Bad) {
        const char* c = m_Wn.data() + m_WnOff;
        const qsizetype av = m_WnLen - m_WnOff;
        const qint64 at = m_WnPos + m_WnOff;
        switch (m_St) {
        case St::Hdr:
            if (av < CMlDbFls::kHdrSz && !eof) return;
            if (av < CMlDbFls::kHdrSz || !HdrOk(c)) return Flt(QStringLiteral("the index is no index"));
            m_WnOff += CMlDbFls::kHdrSz;
            m_St = St::Rec;
            break;
        case St::Rec:
            // A record may begin here; a damaged stretch ends where one is read whole.
            if (m_DmgAt >= 0 && at - m_DmgAt > kMaxDmg) return DmgFlt();
            if (av == 0) return;
            if (*c == kMrkByt) {
                // A marker followed by a ninth 0xB1 begins no record: in a run of them only
                // the last eight can begin one.
                const qsizetype run = qsizetype(std::find_if(c, c + av, [](char x) { return x != kMrkByt; }) - c);
                if (run > CMlDbFls::kMrkSz) {
                    m_WnOff += run - CMlDbFls::kMrkSz;
                    if (m_DmgAt < 0) m_DmgAt = at;
                    break;
                }
                if (av < kFxd && !eof) return;
                if (av >= kFxd && FxdOk(c)) {
                    m_RecAt = at;
                    m_Skp = U32(c + kFrmAt);
                    m_WnOff += kFxd;
                    m_St = St::Frm;
                    break;
                }
                ++m_WnOff;
            }
            if (m_DmgAt < 0) m_DmgAt = at;
            if (const void* nx = std::memchr(m_Wn.data() + m_WnOff, quint8(kMrkByt), std::size_t(m_WnLen - m_WnOff)))
                m_WnOff = static_cast<const char*>(nx) - m_Wn.data();
            else
                m_WnOff = m_WnLen;
            break;
        case St::Frm:
        case St::Sbj:
            if (m_Skp > 0) {
                const qsizetype k = qsizetype(std::min<qint64>(m_Skp, av));
                m_WnOff += k;
                m_Skp -= k;
                if (m_Skp > 0) return;
            } else if (m_St == St::Sbj) {
                m_DmgAt = -1;
                m_St = St::Rec;
            } else if (av >= 4) {
                m_Skp = U32(c);
                if (m_Skp > kMaxFld) {
                    // No record: the search for the next one goes on behind the From value.
                    if (m_DmgAt < 0) m_DmgAt = m_RecAt;
                    m_Skp = 0;
                    m_St = St::Rec;
                } else {
                    m_WnOff += 4;
                    m_St = St::Sbj;
                }
            } else {
                return;
            }
            break;
        }
    }
}
