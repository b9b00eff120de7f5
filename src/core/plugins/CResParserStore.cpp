/*
 * Calls the resume parser through its table, which comes either from the loaded library or from a
 * table given to the constructor. Paths cross as file-system bytes and texts as Windows-1252. Each
 * call answers -1 when its entry is missing.
 */
#include "CResParserStore.h"

#include "platform/Win1252.h"

#include <QFile>

#include <array>
#include <cstring>

namespace {
// Selector by field type 0..19; -1 asks nothing.
constexpr std::array<int, 20> kSlctrs = {-1, 0, 1, -1, -1, 2, 3, 4, 5, 6, 17, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Field types 0 to 19 index kSlctrs. For example, type 10 gives selector 17, and type 3 gives -1,
// meaning no call.
constexpr int kMaxFldTyp = 19;
}  // namespace

CResParserStore::CResParserStore(const QString& libNme) : m_libNme(libNme) { Init(); }

CResParserStore::CResParserStore(const Tbl& tbl) : m_injTbl(tbl) { Init(); }

CResParserStore::~CResParserStore() { Term(); }

int CResParserStore::Init()
{
    // A given table is used as it is and no library is loaded. Otherwise a failed load answers -1.
    if (m_injTbl) {
        StTbl(*m_injTbl);
        return 1;
    }
    return LdLib(m_libNme) ? 1 : -1;
}

int CResParserStore::Term()
{
    FreeLib();
    return 1;
}

int CResParserStore::GtSlctr(int fldTyp)
{
    if (fldTyp < 0 || fldTyp > kMaxFldTyp) return -1;
    return kSlctrs[static_cast<std::size_t>(fldTyp)];
}

int CResParserStore::GtFld(int fldTyp, char* buf, int size)
{
    if (fldTyp < 0 || fldTyp > kMaxFldTyp) return -1;
    const int slctr = GtSlctr(fldTyp);
    // When there is no selector, no entry or no usable buffer, the answer is still 1 and the
    // buffer is left as it was.
    if (slctr < 0 || !m_tbl.gtFld || !buf || size <= 0) return 1;
    m_tbl.gtFld(slctr, buf, size);
    // A library that fills the buffer to the brim must not leave the caller reading past it.
    buf[size - 1] = '\0';
    return 1;
}

int CResParserStore::IsRsmFl(const QString& pth, int flKnd)
{
    if (!m_tbl.isRsmFl) return -1;
    // Paths cross as the file system's bytes; texts stay Windows-1252.
    const QByteArray p = QFile::encodeName(pth);
    // The third argument is always passed as an empty string.
    return m_tbl.isRsmFl(p.constData(), flKnd, "");
}

int CResParserStore::IsRsmTxt(const char* text, int flKnd)
{
    if (!m_tbl.isRsmTxt) return -1;
    return m_tbl.isRsmTxt(text ? text : "", flKnd, "");
}

int CResParserStore::StTxt(const QString& text, int len)
{
    if (!m_tbl.stTxt) return -1;
    const QByteArray t = Win1252::fromUnicode(text);
    // The length is clamped to the encoded byte count. For example, 5 bytes with len 8 give 5, and
    // len -1 gives 0.
    const int n = len < 0 ? 0 : (len > t.size() ? static_cast<int>(t.size()) : len);
    return m_tbl.stTxt(t.constData(), n, 0);
}

int CResParserStore::PrsFl(const QString& pth, int mode)
{
    if (!m_tbl.prsFl) return -1;
    const QByteArray p = QFile::encodeName(pth);
    return m_tbl.prsFl(p.constData(), mode, "");
}

int CResParserStore::PrsEml(const QString& first, const QString& second, const QString& third, int kndA, int kndB,
                            const QString& extra)
{
    if (!m_tbl.prsEml) return -1;
    const QByteArray a = QFile::encodeName(first);
    const QByteArray b = QFile::encodeName(second);
    const QByteArray c = Win1252::fromUnicode(third);
    const QByteArray e = Win1252::fromUnicode(extra);
    // The first two arguments are file-system bytes; the subject and the extra text are
    // Windows-1252.
    return m_tbl.prsEml(a.constData(), b.constData(), c.constData(), kndA, kndB, e.constData());
}

int CResParserStore::PrsTxt(const char* text, int mode)
{
    if (!m_tbl.prsTxt) return -1;
    const char* t = text ? text : "";
    // The length comes from strlen, so the parser sees the text only up to its first NUL.
    return m_tbl.prsTxt(t, static_cast<int>(std::strlen(t)), mode, 0);
}
