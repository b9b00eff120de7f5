/*
 * Reads and writes whole Windows-1252 text files, and joins strings collected one by one. A read
 * stops at the first NUL byte. A write goes through QSaveFile, so a failed write leaves the old
 * file in place. CJndStrLst keeps its joined text cached and rebuilds it only while the dirty flag
 * is set.
 */
#include "CTxtFlHlpr.h"

#include "platform/Win1252.h"

#include <QFile>
#include <QSaveFile>

QString CTxtFlHlpr::RdWhlFl(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    const qsizetype nul = bytes.indexOf('\0');
    // Cutting at the NUL drops the terminator that WrtWhlFl appends, so a written text reads back
    // unchanged.
    if (nul >= 0) bytes.truncate(nul);
    return Win1252::toUnicode(bytes);
}

int CTxtFlHlpr::WrtWhlFl(const QString& path, const QString& text) const
{
    QByteArray bytes = Win1252::fromUnicode(text);
    bytes.append('\0');
    return Wrt(path, bytes);
}

int CTxtFlHlpr::WrtTxtFl(const QString& path, const QString& text) const { return Wrt(path, Win1252::fromUnicode(text)); }

int CTxtFlHlpr::Wrt(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 0;
    // A short write cancels, so the commit never puts part of the text over the old file.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return 0;
    }
    return f.commit() ? 1 : 0;
}

int CJndStrLst::AdStr(const QString& text)
{
    // An empty text is skipped and so keeps the cached join valid.
    if (!text.isEmpty()) {
        m_items.append(text);
        m_dirty = 1;
    }
    return GtCnt();
}

int CJndStrLst::AdStr(const char* text)
{
    if (!text) return GtCnt();
    return AdStr(Win1252::fromCString(text));
}

QString CJndStrLst::GtJndStr()
{
    if (m_dirty) {
        qsizetype total = 0;
        for (const QString& s : m_items) total += s.size();
        QString joined;
        joined.reserve(total);
        for (const QString& s : m_items) joined += s;
        m_joined = joined;
        m_dirty = 0;
    }
    return m_joined;
}

void CJndStrLst::RmvAll()
{
    m_joined.clear();
    m_items.clear();
    m_dirty = 0;
}
