#include "CGrdDbStr.h"

#include "platform/TextCompare.h"
#include "platform/Win1252.h"

#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

namespace {

constexpr qint64 kLenSz = 4;
constexpr int kRdBufSz = 2000;
const QString kSep = QStringLiteral("$SEP$");

int cmpInt(int a, int b) { return a > b ? 1 : (a < b ? -1 : 0); }

}  // namespace

CGrdDbStr::CGrdDbStr(int clCnt, const QString& flNme)
{
    m_nClCnt = std::max(clCnt, 0);
    m_NnEmptCnt.assign(std::size_t(m_nClCnt), 0);
    m_MxLen.assign(std::size_t(m_nClCnt), 0);
    m_FlNme = flNme.isEmpty() ? QStringLiteral("TlGridDB.tmp") : flNme;
    m_Fl.setFileName(m_FlNme);
    // Unbuffered: every add is one write and every row read one read at a known offset.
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

std::optional<CGrdDbStr::CRwLoc> CGrdDbStr::WrtImg(QStringList vals)
{
    if (!m_nFlOpn) return std::nullopt;
    while (vals.size() < m_nClCnt) vals.append(QString());
    if (vals.size() > m_nClCnt) vals.resize(m_nClCnt);

    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(m_nClCnt));
    qint64 sz = 0;
    for (const QString& v : vals) {
        bytes.push_back(Win1252::fromUnicode(v));
        sz += kLenSz + bytes.back().size();
    }
    QByteArray img(sz, Qt::Uninitialized);
    char* p = img.data();
    for (const QByteArray& b : bytes) {
        qToLittleEndian(quint32(b.size()), p);
        p += kLenSz;
        std::memcpy(p, b.constData(), std::size_t(b.size()));
        p += b.size();
    }

    if (!m_Fl.seek(m_nFlEnd) || m_Fl.write(img) != img.size()) {
        // A part written stays as dead bytes; the next image goes behind it.
        m_nFlEnd = std::max(m_nFlEnd, m_Fl.size());
        return std::nullopt;
    }
    const CRwLoc loc{m_nFlEnd, sz};
    m_nFlEnd += sz;
    for (int k = 0; k < m_nClCnt; ++k) {
        const auto len = quint32(bytes[std::size_t(k)].size());
        if (len != 0) ++m_NnEmptCnt[std::size_t(k)];
        if (len > m_MxLen[std::size_t(k)]) m_MxLen[std::size_t(k)] = len;
    }
    return loc;
}

bool CGrdDbStr::LdImg(int rw) const
{
    if (!m_nFlOpn || !ChkRw(rw)) return false;
    const CRwLoc loc = m_RwOfs[std::size_t(rw)];
    if (m_nRdBufOfs == loc.ofs && m_RdBuf.size() == loc.len) return true;
    m_nRdBufOfs = -1;
    m_RdBuf.resize(loc.len);
    if (!m_Fl.seek(loc.ofs) || m_Fl.read(m_RdBuf.data(), loc.len) != loc.len) return false;
    m_nRdBufOfs = loc.ofs;
    return true;
}

namespace {

// Walks the cells of a row image; false when the image is cut short.
template <class F>
bool walkImg(const QByteArray& img, int clCnt, F&& onCell)
{
    const char* p = img.constData();
    const char* end = p + img.size();
    for (int k = 0; k < clCnt; ++k) {
        if (end - p < kLenSz) return false;
        const quint32 len = qFromLittleEndian<quint32>(p);
        p += kLenSz;
        if (quint64(end - p) < len) return false;
        if (!onCell(k, QByteArrayView(p, qsizetype(len)))) return true;
        p += len;
    }
    return true;
}

// Cell texts hold no zero bytes: a value read back ends at the first one.
QString dcdVal(QByteArrayView b)
{
    const qsizetype nul = b.indexOf('\0');
    return Win1252::toUnicode(nul < 0 ? b : b.first(nul));
}

}  // namespace

QStringList CGrdDbStr::DcdImg() const
{
    QStringList out;
    out.reserve(m_nClCnt);
    const bool ok = walkImg(m_RdBuf, m_nClCnt, [&](int, QByteArrayView b) {
        out.append(dcdVal(b));
        return true;
    });
    if (!ok) return {};
    return out;
}

bool CGrdDbStr::DcdCl(int cl, QString& val) const
{
    bool found = false;
    walkImg(m_RdBuf, m_nClCnt, [&](int k, QByteArrayView b) {
        if (k != cl) return true;
        val = dcdVal(b);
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
    return 1;
}

int CGrdDbStr::GtRw(int rw, QStringList& vals) const
{
    std::lock_guard lock(m_Mtx);
    if (m_RwOfs.empty() || !ChkRw(rw) || !LdImg(rw)) return 0;
    QStringList out = DcdImg();
    if (out.size() != m_nClCnt) return 0;
    vals = std::move(out);
    return 1;
}

int CGrdDbStr::GtClVal(int rw, int cl, QString& val) const
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw) || !ChkCl(cl) || !LdImg(rw)) return 0;
    return DcdCl(cl, val) ? 1 : 0;
}

QString CGrdDbStr::GtClTxt(int rw, int cl) const
{
    QString val;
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
    if (!ChkRw(rw) || !ChkCl(cl) || !LdImg(rw)) return 0;
    const QStringList old = DcdImg();
    if (old.size() != m_nClCnt) return 0;
    QStringList vals = old;
    vals[cl] = val;
    const auto loc = WrtImg(vals);
    if (!loc) return 0;
    UncntVals(old);
    m_RwOfs[std::size_t(rw)] = *loc;
    return 1;
}

int CGrdDbStr::RplcRw(int rw, const QStringList& vals)
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw) || !LdImg(rw)) return 0;
    const QStringList old = DcdImg();
    const auto loc = WrtImg(vals);
    if (!loc) return 0;
    UncntVals(old);
    m_RwOfs[std::size_t(rw)] = *loc;
    return 1;
}

int CGrdDbStr::DelRw(int rw)
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw)) return 0;
    m_RwOfs.erase(m_RwOfs.begin() + rw);
    m_RwDta.erase(m_RwDta.begin() + rw);
    return 1;
}

int CGrdDbStr::GtRwCnt() const
{
    std::lock_guard lock(m_Mtx);
    return int(m_RwOfs.size());
}

CRwDta* CGrdDbStr::GtRwDta(int rw) const
{
    std::lock_guard lock(m_Mtx);
    return ChkRw(rw) ? m_RwDta[std::size_t(rw)].get() : nullptr;
}

int CGrdDbStr::StRwDta(int rw, std::unique_ptr<CRwDta> dta)
{
    std::lock_guard lock(m_Mtx);
    if (!ChkRw(rw)) return 0;
    m_RwDta[std::size_t(rw)] = std::move(dta);
    return 1;
}

quint32 CGrdDbStr::GtNnEmptCnt(int cl) const
{
    std::lock_guard lock(m_Mtx);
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
    qsizetype i = 0;
    const qsizetype n = key.size();
    while (i < n && (key[i] == u' ' || (key[i] >= u'\t' && key[i] <= u'\r'))) ++i;
    bool neg = false;
    if (i < n && (key[i] == u'+' || key[i] == u'-')) neg = key[i++] == u'-';
    long long v = 0;
    for (; i < n && key[i] >= u'0' && key[i] <= u'9'; ++i) {
        v = v * 10 + (key[i].unicode() - u'0');
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (neg) v = -v;
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int CGrdDbStr::CmpKys(QStringView a, QStringView b, int kyTyp)
{
    if (kyTyp == kKyTypNum) return cmpInt(KyToInt(a), KyToInt(b));
    if (kyTyp != kKyTypMlt) {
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
        if (ia < 0 || ib < 0) return 0;
        auto seg = [sepLen](QStringView s, qsizetype at) {
            const qsizetype from = at + sepLen;
            const qsizetype next = s.indexOf(kSep, from);
            if (next < 0) return s.mid(from);
            return s.mid(from, std::max<qsizetype>(next - 1 - from, 0));
        };
        const QStringView sa = seg(a, ia);
        const QStringView sb = seg(b, ib);
        const bool num = ia > 0 && a[ia - 1] == u'1';
        const int r = CmpKys(sa, sb, num ? kKyTypNum : kKyTypTxt);
        if (r != 0) return r;
        pa = ia + sepLen;
        pb = ib + sepLen;
    }
}

QString CGrdDbStr::BldKy(int rw, int kyMd) const
{
    QString key;
    QString val;
    auto cell = [&](int cl) -> QString { return (ChkCl(cl) && DcdCl(cl, val)) ? val : QString(); };
    if (LdImg(rw)) {
        if (kyMd == 0) {
            key = cell(m_nSrtCl);
        } else if (kyMd == 1) {
            for (int cl : m_SrtCls1) key += cell(cl);
        } else if (kyMd == 2) {
            for (qsizetype k = 0; k < m_SrtCls2.size() && k < m_SrtTyps2.size(); ++k) {
                if (m_SrtTyps2[k] == 0) key += QStringLiteral("1") + kSep + cell(m_SrtCls2[k]);
                else if (m_SrtTyps2[k] == 1) key += QStringLiteral("2") + kSep + cell(m_SrtCls2[k]);
            }
        }
    }
    return key.trimmed();
}

int CGrdDbStr::SrtRws(int srtCl, int dsc, int kyTyp, int kyMd)
{
    std::lock_guard lock(m_Mtx);
    m_nSrtCl = srtCl;
    m_nSrtDsc = dsc;
    m_nSrtKyTyp = kyTyp;
    const std::size_t n = m_RwOfs.size();
    if (n < 2) return 1;

    // Keys are built once per row, in the form their comparison wants.
    std::vector<QString> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = BldKy(int(i), kyMd);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const bool desc = dsc != 0;
    auto sortBy = [&](auto&& cmp) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            const int r = cmp(x, y);
            return desc ? r > 0 : r < 0;
        });
    };
    if (kyTyp == kKyTypNum) {
        std::vector<int> nums(n);
        for (std::size_t i = 0; i < n; ++i) nums[i] = KyToInt(keys[i]);
        sortBy([&](std::size_t x, std::size_t y) { return cmpInt(nums[x], nums[y]); });
    } else if (kyTyp == kKyTypMlt) {
        sortBy([&](std::size_t x, std::size_t y) { return CmpKys(keys[x], keys[y], kKyTypMlt); });
    } else {
        std::vector<QByteArray> coll(n);
        for (std::size_t i = 0; i < n; ++i) coll[i] = TextCompare::sortKey(keys[i]);
        sortBy([&](std::size_t x, std::size_t y) { return coll[x].compare(coll[y]); });
    }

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

int CGrdDbStr::SrtByGrdCl(int grdCl, int grdDsc)
{
    const auto spc = GtGrdSrtSpc(grdCl, grdDsc);
    if (!spc) return 0;
    return SrtRws(spc->srtCl, spc->dsc, spc->kyTyp, 0);
}
