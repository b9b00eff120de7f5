#pragma once
// Checks one file of a mail store as its bytes arrive, piece by piece, without keeping them:
// whether they can be an index or a body file that CMlDbFls writes, including the damage its
// own failed appends leave. Linear in the bytes, with a small fixed window across pieces, and
// the same verdict however the bytes are cut into pieces.
//
// An index is its header, then records back to back. Where no record can be read, a damaged
// stretch runs up to the next record that can (or to the end); it is what an append cut
// short leaves (a record's first bytes, perhaps zeros where a crash left the file extended
// but unwritten) with the next append behind it. A record here is what the writer makes:
// marker, deleted flag 0 or 1, a body block inside the 32-bit offsets, the constant 64 and
// the "1"s, no reserved block, From and Subject values of at most kMaxFld bytes.
// A body file is its signature, then blocks of text; its zeros are NULs of a text or a
// block a crash left unwritten, counted over the whole file.
#include "CMlDbFls.h"

#include <QString>
#include <array>

class CMlStrmChk {
public:
    enum class Knd { Idx, Bdy };  // ".eoc" or ".ebx"

    // A From or Subject value is one header line; the writer caps neither, and a line of a
    // mebibyte is far past any mail header or resume text.
    static constexpr quint32 kMaxFld = 1u << 20;
    // A record's bytes from its marker up to its From value, the From length the last.
    static constexpr int kFxd = 116;
    // The longest record the writer makes: fixed fields, both values at their cap.
    static constexpr qint64 kMaxRec = kFxd + 4 + 2 * qint64(kMaxFld);
    // One append cut short is less than a record; the check can be inside the record behind
    // it (read as the cut record's values) before it is back in step: two records at most.
    static constexpr qint64 kMaxDmg = 2 * kMaxRec;
    // The zero bytes of a body file, all its runs together: a block or two that a crash left
    // unwritten (or texts holding NULs); blocks have no cap, and 16 MiB of a message's texts
    // is far past any.
    static constexpr qint64 kMaxZro = qint64(16) << 20;

    // declared: the file's size when it is known (-1 when not); more or fewer bytes refuse.
    explicit CMlStrmChk(Knd k, qint64 declared = -1);

    // The next piece of the file; false once the bytes so far cannot begin such a file.
    bool Fd(const char* p, qsizetype n);
    // The whole file has been fed; false when it is no such file.
    bool End();
    // The first fault, for the log and the refusal box; empty while there is none.
    const QString& Why() const { return m_Why; }

private:
    enum class St { Hdr, Rec, Frm, Sbj };
    static constexpr qsizetype kWn = 4096;  // lookahead window; a record's fixed part fits

    QString Nme() const;
    void Flt(const QString& why);
    void DmgFlt();
    void EtBdy(const char* p, qsizetype n);
    void EtIdx(const char* p, qsizetype n);
    void RnIdx(bool eof);

    const Knd m_Knd;
    const qint64 m_Dcl;
    qint64 m_Fd = 0;      // bytes fed
    bool m_Bad = false;
    bool m_Endd = false;
    QString m_Why;

    // Body file.
    qint64 m_Zro = 0;     // zero bytes so far

    // Index: the window holds the bytes from file position m_WnPos not yet passed.
    std::array<char, kWn> m_Wn{};
    qsizetype m_WnLen = 0;
    qsizetype m_WnOff = 0;  // first byte not yet passed
    qint64 m_WnPos = 0;
    St m_St = St::Hdr;
    qint64 m_RecAt = 0;   // start of the record being read
    qint64 m_DmgAt = -1;  // start of the damaged stretch not yet ended by a record, or -1
    qint64 m_Skp = 0;     // bytes of a From or Subject value still to pass
};
