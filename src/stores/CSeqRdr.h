#pragma once
// Reads a file front to back through a window of large chunks, so walking many small
// records costs few system calls. The bytes Tk hands out live in the window and are only
// valid until the next call on the reader: copy what must outlive it.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

class CSeqRdr {
public:
    static constexpr qint64 kDfltChnk = 1 << 16;

    CSeqRdr(QFile& f, qint64 pos, qint64 chnk = kDfltChnk) : m_f(f), m_chnk(qMax<qint64>(1, chnk)), m_bufPos(pos), m_pos(pos) {}

    // The next n bytes; null when the file ends first.
    const char* Tk(qint64 n)
    {
        if (!Fll(n)) return nullptr;
        const char* at = m_buf.constData() + (m_pos - m_bufPos);
        m_pos += n;
        return at;
    }
    void Skp(qint64 n) { m_pos += n; }
    // Moves to a file position, forward or back.
    void Sk(qint64 pos)
    {
        if (pos < m_bufPos) {
            m_buf.clear();
            m_bufPos = pos;
        }
        m_pos = pos;
    }
    qint64 Pos() const { return m_pos; }

    // Moves to the next occurrence of the bytes at or after the current position and
    // answers its file position; -1 (position unspecified) when the file holds none.
    qint64 Fnd(QByteArrayView pat)
    {
        if (pat.isEmpty()) return m_pos;
        while (Fll(pat.size())) {
            const qint64 off = m_pos - m_bufPos;
            const QByteArrayView win(m_buf.constData() + off, m_buf.size() - off);
            const qsizetype i = win.indexOf(pat);
            if (i >= 0) {
                m_pos += i;
                return m_pos;
            }
            // The last bytes may begin an occurrence that the next chunk completes.
            m_pos += win.size() - (pat.size() - 1);
        }
        return -1;
    }

private:
    // Makes [m_pos, m_pos + n) lie in the window; false when the file ends first.
    bool Fll(qint64 n)
    {
        if (m_pos >= m_bufPos && m_pos + n <= m_bufPos + m_buf.size()) return true;
        const qint64 keep = qMax<qint64>(0, m_bufPos + m_buf.size() - m_pos);
        m_buf = keep ? m_buf.right(keep) : QByteArray();
        m_bufPos = m_pos;
        if (!m_f.seek(m_pos + keep)) return false;
        m_buf += m_f.read(qMax<qint64>(n - keep, m_chnk));
        return m_buf.size() >= n;
    }

    QFile& m_f;
    const qint64 m_chnk;
    QByteArray m_buf;
    qint64 m_bufPos;
    qint64 m_pos;
};
