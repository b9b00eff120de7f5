/*
 * Stores the rows of a result grid as byte images in a row file and keeps only each row's location
 * and attached data in memory. Each image holds every column as a 4-byte little-endian length
 * followed by that many bytes of text. New images collect in a pending buffer that begins at file
 * offset m_nPndOfs and is written in batches. Edits never rewrite in place: a new image is
 * appended and the row is pointed at it, so m_RwOfs is the row order, and sorting only permutes it
 * together with m_RwDta. Each public call takes the one mutex, and the private helpers are called
 * with it held.
 */
#include "CGrdDbStr.h"

#include "platform/TextCompare.h"
#include "platform/Win1252.h"

#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

#include <cerrno>
#include <unistd.h>

namespace {

// Width of each cell's length prefix.
constexpr qint64 kLenSz = 4;
// Only the starting capacity of the read buffer; it grows to fit any image.
constexpr int kRdBufSz = 2000;
// Appended images are collected up to this size and then written with one call.
constexpr std::size_t kPndMax = 256 * 1024;
// The sort reads the row file in pieces of this size.
constexpr qint64 kScnChnk = 4 * 1024 * 1024;
// Marks the start of each segment in multi-column sort keys.
const QString kSep = QStringLiteral("$SEP$");

// Three-way compare giving -1, 0 or 1.
int cmpInt(int a, int b) { return a > b ? 1 : (a < b ? -1 : 0); }

// Positioned I/O on the row file, so no call depends on a shared file position.
bool wrtAt(int fd, const char* p, qint64 n, qint64 at)
{
    // pwrite may write less than asked or be interrupted. The loop retries on EINTR, continues
    // from where the last write ended, and fails on any other error or on a zero-byte write.
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, std::size_t(n), off_t(at));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= w;
        at += w;
    }
    return true;
}

bool rdAt(int fd, char* p, qint64 n, qint64 at)
{
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, std::size_t(n), off_t(at));
        if (r < 0 && errno == EINTR) continue;
        // Zero means end of file, so a range past the written data fails instead of coming back
        // short.
        if (r <= 0) return false;
        p += r;
        n -= r;
        at += r;
    }
    return true;
}

// Appends one value's bytes; plain ASCII, by far the most common, needs no conversion.
// Texts are Windows-1252; a path cell holds the file system's bytes, so a name Windows-1252
// cannot spell (Cyrillic, Polish) still names its file.
void appendVal(std::vector<char>& buf, const QString& v, bool pth)
{
    const char16_t* d = reinterpret_cast<const char16_t*>(v.constData());
    const qsizetype n = v.size();
    bool ascii = true;
    // Only UTF-16 units below 0x80 take the fast path, each copied as one byte, so "abc" adds 3
    // bytes.
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = d[i] < 0x80;
    if (ascii) {
        const std::size_t at = buf.size();
        buf.resize(at + std::size_t(n));
        for (qsizetype i = 0; i < n; ++i) buf[at + std::size_t(i)] = char(d[i]);
    } else {
        const QByteArray b = pth ? QFile::encodeName(v) : Win1252::fromUnicode(v);
        buf.insert(buf.end(), b.cbegin(), b.cend());
    }
}

// Walks the cells of a row image; false when the image is cut short.
template <class F>
bool walkImg(QByteArrayView img, int clCnt, F&& onCell)
{
    const char* p = img.data();
    const char* end = p + img.size();
    for (int k = 0; k < clCnt; ++k) {
        // A prefix or a length that reaches past the end of the image marks a cut image.
        if (end - p < kLenSz) return false;
        const quint32 len = qFromLittleEndian<quint32>(p);
        p += kLenSz;
        if (quint64(end - p) < len) return false;
        // A callback that returns false stops the walk early, and the image still counts as whole.
        if (!onCell(k, QByteArrayView(p, qsizetype(len)))) return true;
        p += len;
    }
    return true;
}

// Cell texts hold no zero bytes: a value read back ends at the first one.
QString dcdVal(QByteArrayView b, bool pth)
{
    const qsizetype nul = b.indexOf('\0');
    const QByteArrayView v = nul < 0 ? b : b.first(nul);
    return pth ? QFile::decodeName(v.toByteArray()) : Win1252::toUnicode(v);
}

}  // namespace

CGrdDbStr::CGrdDbStr(int clCnt, const QString& flNme)
{
    // A negative column count becomes 0, giving images with no cells.
    m_nClCnt = std::max(clCnt, 0);
    m_NnEmptCnt.assign(std::size_t(m_nClCnt), 0);
    m_MxLen.assign(std::size_t(m_nClCnt), 0);
    m_FlNme = flNme.isEmpty() ? QStringLiteral("TlGridDB.tmp") : flNme;
    m_Fl.setFileName(m_FlNme);
    // Truncate empties any file already under this name. If opening fails, m_nFlOpn stays 0 and
    // every add, read and flush fails. The file is unbuffered because all I/O goes through its
    // handle with pread and pwrite.
    if (m_Fl.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) m_nFlOpn = 1;
    m_RdBuf.reserve(kRdBufSz);
}

CGrdDbStr::~CGrdDbStr()
{
    std::lock_guard lock(m_Mtx);
    if (m_nFlOpn) {
        m_Fl.close();
        // Only a file this table created is removed.
        QFile::remove(m_FlNme);
        m_nFlOpn = 0;
    }
}

int CGrdDbStr::FlshPnd() const
{
    if (m_Pnd.empty()) return 1;
    // On failure the images stay in memory, still readable, and the write is tried again.
    m_bFlshFld = !wrtAt(m_Fl.handle(), m_Pnd.data(), qint64(m_Pnd.size()), m_nPndOfs);
    if (m_bFlshFld) return 0;
    m_nPndOfs += qint64(m_Pnd.size());
    m_Pnd.clear();
    return 1;
}

int CGrdDbStr::Flsh()
{
    std::lock_guard lock(m_Mtx);
    return m_nFlOpn ? FlshPnd() : 0;
}

std::optional<CGrdDbStr::CRwLoc> CGrdDbStr::WrtImg(const QStringList& vals)
{
    // After a failed write nothing more is taken until the held images reach the file.
    if (!m_nFlOpn || (m_bFlshFld && !FlshPnd())) return std::nullopt;
    const std::size_t start = m_Pnd.size();
    m_WrLens.assign(std::size_t(m_nClCnt), 0);
    static const QString kEmpty;
    for (int k = 0; k < m_nClCnt; ++k) {
        const std::size_t lenAt = m_Pnd.size();
        m_Pnd.resize(lenAt + kLenSz);
        // Columns beyond vals are written empty, and values beyond the column count are ignored.
        appendVal(m_Pnd, k < vals.size() ? vals[k] : kEmpty, IsPthCl(k));
        const auto len = quint32(m_Pnd.size() - lenAt - kLenSz);
        // The length slot is reserved first and filled once the value's byte count is known: a
        // cell "ab" becomes the length bytes 2, 0, 0, 0 followed by a and b.
        qToLittleEndian(len, m_Pnd.data() + lenAt);
        m_WrLens[std::size_t(k)] = len;
    }
    // The file offset is m_nPndOfs plus start. It stays correct after the flush below, because a
    // flush advances m_nPndOfs by exactly the bytes it moves.
    const CRwLoc loc{m_nPndOfs + qint64(start), qint64(m_Pnd.size() - start)};
    // A full batch goes to the file now. When that fails this image is taken back, so the
    // caller learns of it and memory does not grow without end; the earlier images stay
    // readable in memory and are written with the next batch.
    if (m_Pnd.size() >= kPndMax && !FlshPnd()) {
        m_Pnd.resize(start);
        return std::nullopt;
    }
    // Statistics change only once the image is kept, so a rejected image is counted nowhere; a
    // column's maximum only ever grows.
    for (int k = 0; k < m_nClCnt; ++k) {
        const quint32 len = m_WrLens[std::size_t(k)];
        if (len != 0) ++m_NnEmptCnt[std::size_t(k)];
        if (len > m_MxLen[std::size_t(k)]) m_MxLen[std::size_t(k)] = len;
    }
    return loc;
}

bool CGrdDbStr::LdImg(int rw) const
{
    if (!m_nFlOpn || !ChkRw(rw)) return false;
    const CRwLoc loc = m_RwOfs[std::size_t(rw)];
    // The last image read is cached by offset and length. A replaced row has a new offset, so the
    // old cache entry no longer matches it.
    if (m_nRdBufOfs == loc.ofs && m_RdBuf.size() == loc.len) return true;
    // The cache is invalidated before reading, so a failed read leaves no false hit.
    m_nRdBufOfs = -1;
    m_RdBuf.resize(loc.len);
    // Offsets at or beyond m_nPndOfs are still in the pending buffer.
    if (loc.ofs >= m_nPndOfs) {
        const auto at = std::size_t(loc.ofs - m_nPndOfs);
        if (at + std::size_t(loc.len) > m_Pnd.size()) return false;
        std::memcpy(m_RdBuf.data(), m_Pnd.data() + at, std::size_t(loc.len));
    } else if (!rdAt(m_Fl.handle(), m_RdBuf.data(), loc.len, loc.ofs)) {
        return false;
    }
    m_nRdBufOfs = loc.ofs;
    return true;
}

QStringList CGrdDbStr::DcdImg(QByteArrayView img) const
{
    QStringList out;
    out.reserve(m_nClCnt);
    const bool ok = walkImg(img, m_nClCnt, [&](int k, QByteArrayView b) {
        out.append(dcdVal(b, IsPthCl(k)));
        return true;
    });
    // A cut image gives an empty list, which callers reject by comparing its size with the column
    // count.
    if (!ok) return {};
    return out;
}

bool CGrdDbStr::DcdCl(QByteArrayView img, int cl, QString& val) const
{
    bool found = false;
    walkImg(img, m_nClCnt, [&](int k, QByteArrayView b) {
        if (k != cl) return true;
        val = dcdVal(b, IsPthCl(k));
        found = true;
        return false;
    });
    return found;
}

int CGrdDbStr::AddRw(const QStringList& vals)
{
    std::lock_guard lock(m_Mtx);
    if (!m_nFlOpn) return 0;
    const auto loc = WrtImg(vals);
    if (!loc) return 0;
    m_RwOfs.push_back(*loc);
    m_RwDta.emplace_back();
    // The result of IsChkd is added to the checked count, which the edits and DelRw keep in step.
    m_nChkdCnt += IsChkd(vals);
    return 1;
}

int CGrdDbStr::AddRwWthDta(const QStringList& vals, std::unique_ptr<CRwDta> dta)
{
    std::lock_guard lock(m_Mtx);
    // Returns the new row's index, or -1 because 0 is a valid index; the table takes ownership of
    // dta.
    if (!m_nFlOpn) return -1;
    const auto loc = WrtImg(vals);
    if (!loc) return -1;
    m_RwOfs.push_back(*loc);
    m_RwDta.push_back(std::move(dta));
    m_nChkdCnt += IsChkd(vals);
    return int(m_RwOfs.size()) - 1;
}

int CGrdDbStr::GtRw(int rw, QStringList& vals) const
{
    std::lock_guard lock(m_Mtx);
    if (m_RwOfs.empty() || !ChkRw(rw) || !LdImg(rw)) return 0;
    QStringList out = DcdImg(m_RdBuf);
    if (out.size() != m_nClCnt) return 0;
    vals = std::move(out);
    return 1;
}

int CGrdDbStr::GtClVal(int rw, int cl, QString& val) const
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw) || !ChkCl(cl) || !LdImg(rw)) return 0;
    return DcdCl(m_RdBuf, cl, val) ? 1 : 0;
}

QString CGrdDbStr::GtClTxt(int rw, int cl) const
{
    QString val;
    // A failed read and an empty cell both give an empty string.
    return GtClVal(rw, cl, val) ? val : QString();
}

void CGrdDbStr::UncntVals(const QStringList& vals)
{
    // The row is counted again as a whole when its new image is written.
    for (int k = 0; k < std::min(int(vals.size()), m_nClCnt); ++k)
        if (!vals[k].isEmpty() && m_NnEmptCnt[std::size_t(k)] > 0) --m_NnEmptCnt[std::size_t(k)];
}

int CGrdDbStr::StClVal(int rw, int cl, const QString& val)
{
    std::lock_guard lock(m_Mtx);
    // The new image is written before anything is uncounted, so a failed write leaves the row and
    // every count as they were; the old image stays in the file with nothing pointing to it.
    if (!ChkRw(rw) || !ChkCl(cl) || !LdImg(rw)) return 0;
    const QStringList old = DcdImg(m_RdBuf);
    if (old.size() != m_nClCnt) return 0;
    QStringList vals = old;
    vals[cl] = val;
    const auto loc = WrtImg(vals);
    if (!loc) return 0;
    UncntVals(old);
    m_nChkdCnt += IsChkd(vals) - IsChkd(old);
    m_RwOfs[std::size_t(rw)] = *loc;
    BmpGen();
    return 1;
}

int CGrdDbStr::RplcRw(int rw, const QStringList& vals)
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw) || !LdImg(rw)) return 0;
    // There is no size check on the old row here. If it cannot be decoded, old is empty and
    // nothing is uncounted.
    const QStringList old = DcdImg(m_RdBuf);
    const auto loc = WrtImg(vals);
    if (!loc) return 0;
    UncntVals(old);
    m_nChkdCnt += IsChkd(vals) - IsChkd(old);
    m_RwOfs[std::size_t(rw)] = *loc;
    BmpGen();
    return 1;
}

int CGrdDbStr::DelRw(int rw)
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw)) return 0;
    QString chk;
    // The checked count drops only when the row's check column reads "1". The image's bytes stay
    // in the file, the row's data is destroyed, and later rows move down one index.
    if (LdImg(rw) && DcdCl(m_RdBuf, kChkCl, chk) && chk == QLatin1String("1")) --m_nChkdCnt;
    m_RwOfs.erase(m_RwOfs.begin() + rw);
    m_RwDta.erase(m_RwDta.begin() + rw);
    BmpGen();
    return 1;
}

int CGrdDbStr::GtRwCnt() const
{
    std::lock_guard lock(m_Mtx);
    return int(m_RwOfs.size());
}

int CGrdDbStr::GtChkdRwCnt() const
{
    std::lock_guard lock(m_Mtx);
    return m_nChkdCnt;
}

CRwDta* CGrdDbStr::GtRwDta(int rw) const
{
    std::lock_guard lock(m_Mtx);
    // The pointer stays owned by the table and becomes invalid once the row is deleted or its data
    // is replaced.
    return ChkRw(rw) ? m_RwDta[std::size_t(rw)].get() : nullptr;
}

int CGrdDbStr::StRwDta(int rw, std::unique_ptr<CRwDta> dta)
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw)) return 0;
    // The previous data is destroyed.
    m_RwDta[std::size_t(rw)] = std::move(dta);
    return 1;
}

quint32 CGrdDbStr::GtNnEmptCnt(int cl) const
{
    std::lock_guard lock(m_Mtx);
    // Gives 0 for a column outside the table.
    return ChkCl(cl) ? m_NnEmptCnt[std::size_t(cl)] : 0;
}

quint32 CGrdDbStr::GtMxLen(int cl) const
{
    std::lock_guard lock(m_Mtx);
    return ChkCl(cl) ? m_MxLen[std::size_t(cl)] : 0;
}

// ---- Sorting ---------------------------------------------------------------------------

int CGrdDbStr::KyToInt(QStringView key)
{
    // Reads like atoi but saturates: it skips leading blanks (space and tab to carriage return),
    // takes one sign, then digits up to the first other character. "  -12ab" gives -12, "" and "x"
    // give 0, and values past the int range give INT_MAX or INT_MIN.
    qsizetype i = 0;
    const qsizetype n = key.size();
    while (i < n && (key[i] == u' ' || (key[i] >= u'\t' && key[i] <= u'\r'))) ++i;
    bool neg = false;
    if (i < n && (key[i] == u'+' || key[i] == u'-')) neg = key[i++] == u'-';
    long long v = 0;
    for (; i < n && key[i] >= u'0' && key[i] <= u'9'; ++i) {
        v = v * 10 + (key[i].unicode() - u'0');
        // The cap at INT_MAX + 1 lets -2147483648 survive negation and stops long digit runs from
        // overflowing.
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (neg) v = -v;
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int CGrdDbStr::CmpKys(QStringView a, QStringView b, int kyTyp)
{
    if (kyTyp == kKyTypNum) return cmpInt(KyToInt(a), KyToInt(b));
    if (kyTyp != kKyTypMlt) {
        // The text compare result is reduced to -1, 0 or 1.
        const int r = TextCompare::compare(a, b);
        return r > 0 ? 1 : (r < 0 ? -1 : 0);
    }
    // Segments follow each "$SEP$"; the character before a "$SEP$" is the type digit of the
    // segment after it, and is not part of the segment before it.
    const qsizetype sepLen = kSep.size();
    qsizetype pa = 0;
    qsizetype pb = 0;
    for (;;) {
        const qsizetype ia = a.indexOf(kSep, pa);
        const qsizetype ib = b.indexOf(kSep, pb);
        // The comparison ends as equal as soon as either key has no further segment, so keys that
        // agree on their common segments are equal.
        if (ia < 0 || ib < 0) return 0;
        auto seg = [sepLen](QStringView s, qsizetype at) {
            const qsizetype from = at + sepLen;
            const qsizetype next = s.indexOf(kSep, from);
            if (next < 0) return s.mid(from);
            // The segment stops one character before the next separator, leaving out the next
            // segment's type digit.
            return s.mid(from, std::max<qsizetype>(next - 1 - from, 0));
        };
        const QStringView sa = seg(a, ia);
        const QStringView sb = seg(b, ib);
        // Only a's type digit is read, since both keys come from the same column list. Types 0 and
        // 1 over cells "42" and "abc" build "1$SEP$422$SEP$abc": the segment "42" compares as a
        // number and "abc" as text.
        const bool num = ia > 0 && a[ia - 1] == u'1';
        const int r = CmpKys(sa, sb, num ? kKyTypNum : kKyTypTxt);
        if (r != 0) return r;
        pa = ia + sepLen;
        pb = ib + sepLen;
    }
}

QString CGrdDbStr::BldKy(QByteArrayView img, int kyMd) const
{
    QString key;
    QString val;
    // A column out of range or an unreadable cell adds an empty text.
    auto cell = [&](int cl) -> QString { return (ChkCl(cl) && DcdCl(img, cl, val)) ? val : QString(); };
    // Mode 0 uses the single sort column, mode 1 runs the cells of m_SrtCls1 together, and mode 2
    // builds typed segments for CmpKys; any other mode gives an empty key.
    if (kyMd == 0) {
        key = cell(m_nSrtCl);
    } else if (kyMd == 1) {
        for (int cl : m_SrtCls1) key += cell(cl);
    } else if (kyMd == 2) {
        for (qsizetype k = 0; k < m_SrtCls2.size() && k < m_SrtTyps2.size(); ++k) {
            // Type 0 is marked "1", which CmpKys compares as a number, and type 1 is marked "2"
            // for text; other types add nothing, and pairing stops at the shorter list.
            if (m_SrtTyps2[k] == 0) key += QStringLiteral("1") + kSep + cell(m_SrtCls2[k]);
            else if (m_SrtTyps2[k] == 1) key += QStringLiteral("2") + kSep + cell(m_SrtCls2[k]);
        }
    }
    // Trimming can drop blanks at either end, but in mode 2 it never removes the leading type
    // digit.
    return key.trimmed();
}

void CGrdDbStr::BldKys(int kyMd, std::vector<QString>& keys) const
{
    // Rows are visited in file order and read in large pieces: one read per row would cost
    // a system call each.
    const std::size_t n = m_RwOfs.size();
    std::vector<std::size_t> byOfs(n);
    std::iota(byOfs.begin(), byOfs.end(), 0);
    std::sort(byOfs.begin(), byOfs.end(),
              [&](std::size_t a, std::size_t b) { return m_RwOfs[a].ofs < m_RwOfs[b].ofs; });
    QByteArray chnk;
    qint64 chnkOfs = 0;
    for (std::size_t i : byOfs) {
        const CRwLoc loc = m_RwOfs[i];
        if (loc.ofs >= m_nPndOfs) {
            const auto at = std::size_t(loc.ofs - m_nPndOfs);
            // A pending image outside the buffer keeps an empty key.
            if (at + std::size_t(loc.len) <= m_Pnd.size())
                keys[i] = BldKy(QByteArrayView(m_Pnd.data() + at, loc.len), kyMd);
            continue;
        }
        // A new piece is read only when the row lies outside the current one; with rows in offset
        // order, each piece serves every following row it contains.
        if (loc.ofs < chnkOfs || loc.ofs + loc.len > chnkOfs + chnk.size()) {
            chnkOfs = loc.ofs;
            // The piece is at least the row's length and ends no later than m_nPndOfs: a 100-byte
            // row at 10 MB with 12 MB written reads 2 MB.
            const qint64 want = std::min(std::max(kScnChnk, loc.len), m_nPndOfs - loc.ofs);
            chnk.resize(want);
            // A failed read leaves the row's key empty, and the cleared piece forces a fresh read
            // for the next row.
            if (want < loc.len || !rdAt(m_Fl.handle(), chnk.data(), want, chnkOfs)) {
                chnk.clear();
                continue;
            }
        }
        keys[i] = BldKy(QByteArrayView(chnk.constData() + (loc.ofs - chnkOfs), loc.len), kyMd);
    }
}

int CGrdDbStr::SrtRws(int srtCl, int dsc, int kyTyp, int kyMd)
{
    std::lock_guard lock(m_Mtx);
    // The settings are stored even when no rows are reordered.
    m_nSrtCl = srtCl;
    m_nSrtDsc = dsc;
    m_nSrtKyTyp = kyTyp;
    BmpGen();
    const std::size_t n = m_RwOfs.size();
    // Fewer than two rows, or no row file, count as success with nothing to do.
    if (n < 2 || !m_nFlOpn) return 1;

    // Keys are built once per row, in the form their comparison wants.
    std::vector<QString> keys(n);
    BldKys(kyMd, keys);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const bool desc = dsc != 0;
    auto sortBy = [&](auto&& cmp) {
        // stable_sort keeps rows with equal keys in their current order in either direction,
        // because descending only flips the sense of the comparison.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            const int r = cmp(x, y);
            return desc ? r > 0 : r < 0;
        });
    };
    if (kyTyp == kKyTypNum) {
        std::vector<int> nums(n);
        // Numeric keys are converted once instead of in every comparison.
        for (std::size_t i = 0; i < n; ++i) nums[i] = KyToInt(keys[i]);
        sortBy([&](std::size_t x, std::size_t y) { return cmpInt(nums[x], nums[y]); });
    } else if (kyTyp == kKyTypMlt) {
        sortBy([&](std::size_t x, std::size_t y) { return CmpKys(keys[x], keys[y], kKyTypMlt); });
    } else {
        std::vector<QByteArray> coll(n);
        // Collation keys from TextCompare are built once and compared as bytes.
        for (std::size_t i = 0; i < n; ++i) coll[i] = TextCompare::sortKey(keys[i]);
        sortBy([&](std::size_t x, std::size_t y) { return coll[x].compare(coll[y]); });
    }

    // The row data moves with its location, so each row keeps its data under its new index.
    std::vector<CRwLoc> ofs(n);
    std::vector<std::unique_ptr<CRwDta>> dta(n);
    for (std::size_t i = 0; i < n; ++i) {
        ofs[i] = m_RwOfs[order[i]];
        dta[i] = std::move(m_RwDta[order[i]]);
    }
    m_RwOfs = std::move(ofs);
    m_RwDta = std::move(dta);
    return 1;
}

void CGrdDbStr::StSrtCls1(const QList<int>& cls)
{
    std::lock_guard lock(m_Mtx);
    m_SrtCls1 = cls;
}

void CGrdDbStr::StSrtCls2(const QList<int>& cls, const QList<int>& kyTyps)
{
    std::lock_guard lock(m_Mtx);
    m_SrtCls2 = cls;
    m_SrtTyps2 = kyTyps;
}

int CGrdDbStr::GtSrtCl() const
{
    std::lock_guard lock(m_Mtx);
    return m_nSrtCl;
}

int CGrdDbStr::GtSrtDsc() const
{
    std::lock_guard lock(m_Mtx);
    return m_nSrtDsc;
}

int CGrdDbStr::GtSrtKyTyp() const
{
    std::lock_guard lock(m_Mtx);
    return m_nSrtKyTyp;
}

// Maps a grid column to the row column, key type and direction to sort by; column 24 and numbers
// outside the listed ones cannot be sorted. Grid column 3 clicked with grdDsc 0 sorts numerically
// with dsc 1.
std::optional<CGrdSrtSpc> CGrdDbStr::GtGrdSrtSpc(int grdCl, int grdDsc)
{
    // Flag columns sort the other way round, so that a first click shows the set flags first.
    if (grdCl >= 1 && grdCl <= 6) return CGrdSrtSpc{grdCl, kKyTypNum, grdDsc ? 0 : 1};
    switch (grdCl) {
    case 7: case 8: case 15: case 17:
        return CGrdSrtSpc{grdCl, kKyTypNum, grdDsc};
    case 18: case 19:  // age and date sort on the sortable date column
        return CGrdSrtSpc{41, kKyTypNum, grdDsc};
    case 9: case 10: case 11: case 12: case 13: case 14: case 16:
    case 20: case 21: case 22: case 23: case 25: case 26: case 27:
        return CGrdSrtSpc{grdCl, kKyTypTxt, grdDsc};
    default:
        return std::nullopt;
    }
}

// Gives 0 for a column that cannot be sorted; otherwise it sorts in key mode 0 on the one mapped
// column and returns what SrtRws returns, which is 1.
int CGrdDbStr::SrtByGrdCl(int grdCl, int grdDsc)
{
    const auto spc = GtGrdSrtSpc(grdCl, grdDsc);
    if (!spc) return 0;
    return SrtRws(spc->srtCl, spc->dsc, spc->kyTyp, 0);
}
