#include "CMlDbFls.h"

#include "CMlStrmChk.h"
#include "CSeqRdr.h"
#include "core/CMailHdr.h"
#include "core/ExcGrd.h"
#include "platform/Win1252.h"

#include <QLocale>
#include <QUuid>
#include <QtEndian>
#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Reads jump between records and blocks; a read-ahead buffer would only cost time.
constexpr QIODevice::OpenMode kOpnMd = QIODevice::ReadWrite | QIODevice::Unbuffered;
// Record bytes behind the marker up to the reserved block's length field.
constexpr int kFxdSz = 1 + 4 + 4 + CMlDbFls::kDtSz + 4 + 4 + 4 + CMlDbFls::kSigSz + 4 + 4;
constexpr int kFlgOff = 1 + 4 + 4 + CMlDbFls::kDtSz + 4;  // flags, from the deleted flag
constexpr int kCnstOff = kFlgOff + 4;                        // the constant 64, then the "1"s
constexpr quint32 kCnst = 64;

const QByteArray& Mrk()
{
    static const QByteArray m(CMlDbFls::kMrkSz, char(0xB1));
    return m;
}

const QByteArray& Sig()
{
    static const QByteArray s(CMlDbFls::kSigSz, '1');
    return s;
}

const QString kHdrO = QStringLiteral("<nv-header>");
const QString kHdrC = QStringLiteral("<\\nv-header>");
const QString kBdyO = QStringLiteral("<nv-body>");
const QString kBdyC = QStringLiteral("<\\nv-body>");
const QString kNtsO = QStringLiteral("<nv-notes>");
const QString kNtsC = QStringLiteral("<\\nv-notes>");
const QString kAtO = QStringLiteral("<nv-attach>");
const QString kAtC = QStringLiteral("<\\nv-attach>");
const QString kCrLf = QStringLiteral("\r\n");

void PutU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

quint32 U32At(const QByteArray& in, qsizetype at) { return qFromLittleEndian<quint32>(in.constData() + at); }

bool WrtAt(QFile& f, qint64 pos, const QByteArray& bytes)
{
    return f.seek(pos) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray RdAt(QFile& f, qint64 pos, qint64 len)
{
    if (!f.seek(pos)) return {};
    return f.read(len);
}

// What the index walk keeps of one record.
struct CRecInf {
    qint64 end = 0;
    bool dead = false;
    quint32 flags = 0;
    quint32 bdyOff = 0;
    quint32 bdyLen = 0;
};

// The record whose marker lies at the reader's position, checked field by field: the marker,
// a deleted flag of 0 or 1, the constant 64 and the 25 "1"s, and lengths that stay inside
// the file. Nothing when it is not such a record.
std::optional<CRecInf> RdRec(CSeqRdr& rdr, qint64 size)
{
    constexpr int kLen = CMlDbFls::kMrkSz + kFxdSz;
    const qint64 pos = rdr.Pos();
    if (pos + kLen > size) return std::nullopt;
    // The reader's bytes last only until its next call, so the fixed part is copied.
    std::array<char, kLen> rec{};
    const char* at = rdr.Tk(kLen);
    if (!at) return std::nullopt;
    std::memcpy(rec.data(), at, rec.size());
    const char* fxd = rec.data() + CMlDbFls::kMrkSz;
    if (QByteArrayView(rec.data(), CMlDbFls::kMrkSz) != Mrk() || quint8(fxd[0]) > 1 ||
        qFromLittleEndian<quint32>(fxd + kCnstOff) != kCnst || QByteArrayView(fxd + kCnstOff + 4, CMlDbFls::kSigSz) != Sig())
        return std::nullopt;
    qint64 end = pos + kLen;
    const quint32 rsrvd = qFromLittleEndian<quint32>(fxd + kFxdSz - 4);
    if (qint64(rsrvd) > size - end) return std::nullopt;
    end += rsrvd;
    rdr.Skp(rsrvd);
    for (int fld = 0; fld < 2; ++fld) {  // From, then Subject
        const char* len = rdr.Tk(4);
        if (!len) return std::nullopt;
        const quint32 n = qFromLittleEndian<quint32>(len);
        end += 4;
        if (qint64(n) > size - end) return std::nullopt;
        end += n;
        rdr.Skp(n);
    }
    return CRecInf{end, fxd[0] != 0, qFromLittleEndian<quint32>(fxd + kFlgOff), qFromLittleEndian<quint32>(fxd + 1),
                   qFromLittleEndian<quint32>(fxd + 5)};
}

// The next well-formed record after a damaged one: its marker's position, or -1.
qint64 FndNxtRec(CSeqRdr& rdr, qint64 from, qint64 size)
{
    for (rdr.Sk(from);;) {
        const qint64 at = rdr.Fnd(Mrk());
        if (at < 0) return -1;
        if (RdRec(rdr, size)) return at;
        rdr.Sk(at + 1);
    }
}

// Walks the index records as the reader numbers them, from behind the header to the end:
// onEnt(pos, rec) for each well-formed record (pos its marker's position) and, where the
// walk meets bytes that are no record, onEnt(pos, nullptr) once for the whole damaged
// stretch from pos up to the next well-formed record, which is stepped to. Records are
// walked by their own lengths, so bytes of a From or Subject value can never pass for a
// record. onEnt answers false to end the walk.
template <class F>
void WlkIdx(QFile& f, F&& onEnt)
{
    const qint64 size = f.size();
    CSeqRdr rdr(f, CMlDbFls::kHdrSz);
    qint64 pos = CMlDbFls::kHdrSz;
    qint64 dmgd = -1;  // start of a damaged stretch not yet handed on
    while (pos < size && pos + CMlDbFls::kMrkSz <= qint64(CMlDbFls::kMaxOff)) {
        rdr.Sk(pos);
        const std::optional<CRecInf> rec = RdRec(rdr, size);
        if (!rec) {
            if (dmgd < 0) dmgd = pos;
            pos = FndNxtRec(rdr, pos + 1, size);
            if (pos < 0) break;
            continue;
        }
        if (dmgd >= 0 && !onEnt(dmgd, nullptr)) return;
        dmgd = -1;
        if (!onEnt(pos, &*rec)) return;
        pos = rec->end;
    }
    if (dmgd >= 0) onEnt(dmgd, nullptr);
}

// The parts of a message block, read from its known layout: the header runs from its fixed
// start to the first header-body seam, the notes from the last body-notes seam to the
// notes' closing tag, the attachments form the tail. The body in between may hold any text.
struct CBlkPrts {
    QString hdr, bdy, nts;
    QStringList attchs;
};

bool PrsTail(const QString& t, qsizetype& end, QStringList& attchs)
{
    const QString open = kCrLf + kAtO;
    while (QStringView(t).left(end).endsWith(kAtC)) {
        const qsizetype from = end - kAtC.size() - open.size();
        if (from < 0) return false;
        const qsizetype at = t.lastIndexOf(open, from);
        if (at < 0) return false;
        const qsizetype p = at + open.size();
        attchs.prepend(t.mid(p, end - kAtC.size() - p));
        end = at;
    }
    return true;
}

bool PrsBlk(const QString& t, CBlkPrts& out)
{
    qsizetype end = t.size();
    if (!PrsTail(t, end, out.attchs)) {
        out.attchs.clear();
        return false;
    }
    const QString lead = kCrLf + Win1252::toUnicode(Mrk()) + kCrLf + kHdrO;
    if (!t.startsWith(lead) || !QStringView(t).left(end).endsWith(kNtsC)) return false;
    const qsizetype ntsEnd = end - kNtsC.size();
    const QString hdrSeam = kHdrC + kCrLf + kBdyO;
    const QString ntsSeam = kBdyC + kCrLf + kNtsO;
    const qsizetype h = t.indexOf(hdrSeam, lead.size());
    if (h < 0) return false;
    const qsizetype bdyFrom = h + hdrSeam.size();
    const qsizetype n = ntsEnd - ntsSeam.size() < bdyFrom ? -1 : t.lastIndexOf(ntsSeam, ntsEnd - ntsSeam.size());
    if (n < bdyFrom) return false;
    out.hdr = t.mid(lead.size(), h - lead.size());
    out.bdy = t.mid(bdyFrom, n - bdyFrom);
    out.nts = t.mid(n + ntsSeam.size(), ntsEnd - n - ntsSeam.size());
    return true;
}

}  // namespace

CMlDbFls::CMlDbFls(const QString& baseName)
{
    if (!baseName.isEmpty()) {
        m_IdxFlNme = baseName + QStringLiteral(".eoc");
        m_BdyFlNme = baseName + QStringLiteral(".ebx");
    }
    OpnMlDb();
}

CMlDbFls::~CMlDbFls() { ClsMlDb(); }

void CMlDbFls::Clr()
{
    m_Tbl.clear();
    m_nLive = 0;
    m_nCntA = 0;
    m_nCntB = 0;
}

bool CMlDbFls::IsOpn() const
{
    std::lock_guard lock(m_Mtx);
    return m_nOpn != 0;
}

int CMlDbFls::OpnMlDb()
{
    std::lock_guard lock(m_Mtx);
    return RunGrd("OpnMlDb", 0, [&] {
        ClsMlDb();
        if (m_IdxFlNme.isEmpty()) return 0;
        m_IdxFl.setFileName(m_IdxFlNme);
        m_BdyFl.setFileName(m_BdyFlNme);
        if (!m_IdxFl.open(kOpnMd) || !m_BdyFl.open(kOpnMd)) {
            ClsMlDb();
            return 0;
        }
        bool ok = true;
        if (m_IdxFl.size() < kHdrSz) {
            // No record can lie in a file shorter than the header: start it afresh.
            QByteArray hdr = Sig();
            hdr.append(QByteArray(kHdrSz - kSigSz, '\0'));
            ok = m_IdxFl.resize(0) && WrtAt(m_IdxFl, 0, hdr);
        }
        if (ok) RbldTbl();
        if (ok && m_BdyFl.size() == 0) ok = WrtAt(m_BdyFl, 0, Sig());
        ok = ok && WrtCnts();
        if (!ok) {
            ClsMlDb();
            return 0;
        }
        m_nOpn = 1;
        return 1;
    });
}

int CMlDbFls::ClsMlDb()
{
    std::lock_guard lock(m_Mtx);
    m_IdxFl.close();
    m_BdyFl.close();
    m_nOpn = 0;
    Clr();
    return 1;
}

void CMlDbFls::RbldTbl()
{
    // A damaged stretch keeps one number of its own: the numbers of the records behind it
    // stay the ones they were given, and a message added later gets the same number after
    // reopening.
    WlkIdx(m_IdxFl, [&](qint64 pos, const CRecInf* rec) {
        if (!rec) {
            m_Tbl.push_back(CEnt{quint32(pos), true});
            return true;
        }
        m_Tbl.push_back(CEnt{quint32(pos + kMrkSz), rec->dead});
        if (!rec->dead) {
            ++m_nLive;
            CntFlgs(rec->flags, 1);
        }
        return true;
    });
}

bool CMlDbFls::ChkFls(const QString& idx, const QString& bdy, QString* why)
{
    const auto no = [&](const QString& w) {
        if (why) *why = w;
        return false;
    };
    QFile i(idx);
    QFile b(bdy);
    if (!i.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return no(QStringLiteral("a file cannot be read"));
    // Each file as an archive's entry is checked on its way in, so that both checks answer alike.
    for (const auto& [f, knd] : {std::pair{&i, CMlStrmChk::Knd::Idx}, std::pair{&b, CMlStrmChk::Knd::Bdy}}) {
        CMlStrmChk chk(knd, f->size());
        std::vector<char> buf(std::size_t(CSeqRdr::kDfltChnk));
        for (qint64 n = 1; n > 0;) {
            n = f->read(buf.data(), qint64(buf.size()));
            if (n < 0) return no(QStringLiteral("a file cannot be read"));
            if (!chk.Fd(buf.data(), qsizetype(n))) return no(chk.Why());
        }
        if (!chk.End()) return no(chk.Why());
    }
    // The records as the reader walks them: a damaged stretch (an append cut short, with
    // later appends behind it) is stepped over as the reader steps over it; every live
    // message must lie in the body file.
    const qint64 bSz = b.size();
    qint64 outside = -1;
    WlkIdx(i, [&](qint64 pos, const CRecInf* rec) {
        if (rec && !rec->dead && (rec->bdyOff < quint32(kSigSz) || qint64(rec->bdyOff) + rec->bdyLen > bSz)) outside = pos;
        return outside < 0;
    });
    if (outside >= 0) return no(QStringLiteral("a message outside the body file at %1").arg(QLocale(QLocale::English).toString(outside)));
    return true;
}

void CMlDbFls::CntFlgs(quint32 flags, int sign)
{
    if (!(flags & 1u)) m_nCntA += sign;
    if ((flags & 2u) && !(flags & 4u)) m_nCntB += sign;
}

bool CMlDbFls::WrtCnts()
{
    QByteArray b;
    PutU32(b, quint32(m_nLive));
    PutU32(b, quint32(m_nCntA));
    PutU32(b, quint32(m_nCntB));
    return WrtAt(m_IdxFl, kSigSz, b);
}

QString CMlDbFls::BldHdr(const CMlMsg& msg, int unqId) const
{
    const QString hdr = msg.GtHdr();
    if (!unqId || hdr.isEmpty()) return hdr;
    const QUuid id = QUuid::createUuid();
    if (id.isNull()) return hdr;
    return hdr.trimmed() + QStringLiteral("\r\nWTL-UIDL:") + id.toString(QUuid::WithoutBraces).toUpper() +
           QStringLiteral("\r\n\r\n");
}

int CMlDbFls::AddMsg(const CMlMsg& msg, int unqId)
{
    std::lock_guard lock(m_Mtx);
    return RunGrd("AddMsg", -1, [&] {
        if (!m_nOpn) return -1;
        const QString hdr = BldHdr(msg, unqId);

        QByteArray blk;
        blk += "\r\n" + Mrk() + "\r\n";
        blk += "<nv-header>" + Win1252::fromUnicode(hdr) + "<\\nv-header>\r\n";
        blk += "<nv-body>" + Win1252::fromUnicode(msg.GtBdy()) + "<\\nv-body>\r\n";
        blk += "<nv-notes>" + Win1252::fromUnicode(msg.GtNts().left(kMaxNts)) + "<\\nv-notes>";
        for (const QString& path : msg.GtAttchs())
            blk += "\r\n<nv-attach>" + QFile::encodeName(path) + "<\\nv-attach>";

        const CMailHdr rdr(hdr);
        char dt[kDtSz];
        std::memset(dt, 0, sizeof dt);
        Win1252::toBuffer(rdr.GtDt(), dt, sizeof dt);
        quint32 flags = rdr.IsHghPrty() ? kFlgHghPrty : 0u;
        if (!msg.GtAttchs().isEmpty()) flags |= kFlgAttchs;
        const QByteArray frm = Win1252::fromUnicode(rdr.GtFrm());
        const QByteArray sbj = Win1252::fromUnicode(rdr.GtSbj());

        const qint64 bdyOff = m_BdyFl.size();
        // Behind every byte already there: a damaged record keeps its place and its number.
        const qint64 idxOff = m_IdxFl.size();
        QByteArray rec = Mrk();
        rec += '\0';
        PutU32(rec, quint32(bdyOff));
        PutU32(rec, quint32(blk.size()));
        rec.append(dt, kDtSz);
        PutU32(rec, quint32(msg.GtInt2()));
        PutU32(rec, flags);
        PutU32(rec, 64);
        rec += Sig();
        PutU32(rec, quint32(msg.GtStrdLen()));
        PutU32(rec, 0);
        PutU32(rec, quint32(frm.size()));
        rec += frm;
        PutU32(rec, quint32(sbj.size()));
        rec += sbj;

        // Offsets and lengths in the index are 32-bit.
        if (bdyOff + blk.size() > qint64(kMaxOff) || idxOff + rec.size() > qint64(kMaxOff)) return -1;

        if (!WrtAt(m_BdyFl, bdyOff, blk)) {
            m_BdyFl.resize(bdyOff);
            return -1;
        }
        if (!WrtAt(m_IdxFl, idxOff, rec)) {
            // Only this write's own bytes go; when even that fails they are a damaged
            // record, numbered now as the next opening will number it.
            if (!m_IdxFl.resize(idxOff) && m_IdxFl.size() > idxOff) m_Tbl.push_back(CEnt{quint32(idxOff), true});
            return -1;
        }
        m_Tbl.push_back(CEnt{quint32(idxOff + kMrkSz), false});
        ++m_nLive;
        CntFlgs(flags, 1);
        WrtCnts();
        return int(m_Tbl.size()) - 1;
    });
}

int CMlDbFls::GtMsg(int num, CMlMsg& msg)
{
    std::lock_guard lock(m_Mtx);
    return RunGrd("GtMsg", 0, [&] {
        if (!m_nOpn || num < 0 || std::size_t(num) >= m_Tbl.size() || m_Tbl[num].dead) return 0;
        const QByteArray loc = RdAt(m_IdxFl, qint64(m_Tbl[num].pos) + 1, 8);
        if (loc.size() != 8) return 0;
        const quint32 off = U32At(loc, 0);
        const quint32 len = U32At(loc, 4);
        if (len == 0) return 0;

        QString txt;
        const qint64 bdySz = m_BdyFl.size();
        if (qint64(off) < bdySz) txt = Win1252::toUnicode(RdAt(m_BdyFl, off, qMin<qint64>(len, bdySz - off)));

        msg.Rst();
        msg.StStrdLen(int(len));
        CBlkPrts prts;
        if (PrsBlk(txt, prts)) {
            msg.StHdr(prts.hdr);
            msg.StBdy(prts.bdy);
            msg.StNts(prts.nts);
        } else {
            // Not laid out as this program writes blocks: each part between its first tags.
            msg.StHdr(GtStrBtwn(txt, kHdrO, kHdrC));
            msg.StBdy(GtStrBtwn(txt, kBdyO, kBdyC));
            msg.StNts(GtStrBtwn(txt, kNtsO, kNtsC));
        }
        // Attachment paths are kept as the file system's bytes (the block was read as
        // Windows-1252, which gives every byte back unchanged).
        QStringList attchs;
        for (const QString& a : prts.attchs) attchs << QFile::decodeName(Win1252::fromUnicode(a));
        msg.StAttchs(attchs);
        return 1;
    });
}

int CMlDbFls::DelMsg(int num)
{
    std::lock_guard lock(m_Mtx);
    return RunGrd("DelMsg", 0, [&] {
        if (!m_nOpn || num < 0 || std::size_t(num) >= m_Tbl.size() || m_Tbl[num].dead) return 0;
        const qint64 pos = m_Tbl[num].pos;
        const QByteArray flg = RdAt(m_IdxFl, pos + kFlgOff, 4);
        if (flg.size() != 4 || !WrtAt(m_IdxFl, pos, QByteArray(1, '\1'))) return 0;
        m_Tbl[num].dead = true;
        --m_nLive;
        CntFlgs(U32At(flg, 0), -1);
        WrtCnts();
        return 1;
    });
}

int CMlDbFls::GtMsgCnt() const
{
    std::lock_guard lock(m_Mtx);
    return m_nLive;
}
