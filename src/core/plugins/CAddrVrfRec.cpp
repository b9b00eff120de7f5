/*
 * Keeps one address as six trimmed parts and sends five components, the street holding both lines,
 * through three function pointers. It sets each component, runs the verification, then reads every
 * component back over the stored part. GtAddr splits the returned street into two lines again.
 */
#include "CAddrVrfRec.h"

#include "platform/Win1252.h"

#include <array>

namespace {
// The order in which components go to the library and come back.
constexpr std::array<int, 5> kCmpOrdr = {DMC_THIRD, DMC_STREET, DMC_CITY, DMC_STATE, DMC_ZIP};
}  // namespace

CAddrVrfRec::CAddrVrfRec() : CAddrVrfRec(CAddrVrfFns{ordinal_1, ordinal_2, ordinal_3}) {}

CAddrVrfRec::CAddrVrfRec(const CAddrVrfFns& fns) : m_fns(fns) { Clr(); }

CAddrVrfRec::~CAddrVrfRec() { Clr(); }

void CAddrVrfRec::Clr()
{
    for (QString* s : {&m_strt, &m_ln2, &m_thrd, &m_frth, &m_ffth, &m_sxth}) s->clear();
}

void CAddrVrfRec::StAddr(const QString& ln1, const QString& ln2, const QString& thrd, const QString& frth,
                         const QString& ffth, const QString& sxth)
{
    // For example, "12 Main St" and "Apt 4" become 12 Main St, 0xC4, Apt 4; m_ln2 is left
    // untouched.
    m_strt = ln1.trimmed() + QChar(kStrtSep) + ln2.trimmed();
    m_thrd = thrd.trimmed();
    m_frth = frth.trimmed();
    m_ffth = ffth.trimmed();
    m_sxth = sxth.trimmed();
}

QString& CAddrVrfRec::cmpAt(int idx)
{
    switch (idx) {
    case DMC_STREET: return m_strt;
    case DMC_CITY: return m_frth;
    case DMC_STATE: return m_ffth;
    case DMC_ZIP: return m_sxth;
    // DMC_THIRD and any unlisted index land on m_thrd.
    default: return m_thrd;
    }
}

int CAddrVrfRec::Vrfy()
{
    // If any entry is missing, nothing is sent and the parts stay as they were set.
    if (!m_fns.StCmp || !m_fns.Vrfy || !m_fns.GtCmp) return 0;
    for (const int idx : kCmpOrdr) m_fns.StCmp(idx, Win1252::fromUnicode(cmpAt(idx)).constData());
    const int r = m_fns.Vrfy();
    for (const int idx : kCmpOrdr) {
        std::array<char, kBufSz> buf{};
        m_fns.GtCmp(idx, buf.data(), kBufSz);
        // The last byte is forced to NUL so that a reply filling the whole buffer still ends
        // inside it.
        buf.back() = '\0';
        cmpAt(idx) = Win1252::fromCString(buf.data());
    }
    return r;
}

void CAddrVrfRec::GtAddr(QString& ln1, QString& ln2, QString& thrd, QString& frth, QString& ffth, QString& sxth)
{
    for (QString* s : {&ln1, &ln2, &thrd, &frth, &ffth, &sxth}) s->clear();
    const qsizetype sep = m_strt.indexOf(QChar(kStrtSep));
    // If the returned street has no separator, m_ln2 keeps its earlier value; a second call finds
    // none because m_strt was already truncated.
    if (sep >= 0) {
        m_ln2 = m_strt.mid(sep + 1);
        m_strt.truncate(sep);
    }
    ln1 = m_strt;
    ln2 = m_ln2;
    thrd = m_thrd;
    frth = m_frth;
    ffth = m_ffth;
    sxth = m_sxth;
}
