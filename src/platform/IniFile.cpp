#include "IniFile.h"

#include "Win1252.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace {

// One parsed file: its lines as text, without line ends.
struct FileState {
    std::mutex mutex;
    bool cached = false;
    qint64 mtimeNs = 0;
    qint64 size = -1;
    quint64 inode = 0;  // a replacement by rename shows even within one timestamp tick
    QStringList lines;
};

struct Stamp {
    qint64 mtimeNs = 0;
    qint64 size = -1;
    quint64 inode = 0;
};

Stamp stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, static_cast<qint64>(st.st_size),
            static_cast<quint64>(st.st_ino)};
}

void remember(FileState& st, const Stamp& s)
{
    st.mtimeNs = s.mtimeNs;
    st.size = s.size;
    st.inode = s.inode;
    st.cached = true;
}

std::mutex gRegistryMutex;

FileState& stateFor(const QString& path)
{
    static std::map<QString, std::unique_ptr<FileState>> registry;
    std::lock_guard lock(gRegistryMutex);
    auto& slot = registry[QFileInfo(path).absoluteFilePath()];
    if (!slot) slot = std::make_unique<FileState>();
    return *slot;
}

// The lines of the file's bytes, without their line ends.
QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = Win1252::toUnicode(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Caller holds the state's mutex. Re-reads the file when it changed on disk. Null when an
// existing file cannot be read: that is never taken (nor kept) as the file's content.
const QStringList* loadLines(const QString& path, FileState& st)
{
    const Stamp now = stampOf(path);
    if (st.cached && st.size == now.size && st.mtimeNs == now.mtimeNs && st.inode == now.inode) return &st.lines;
    st.cached = false;
    st.lines.clear();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) return nullptr;
        st.lines = linesOf(bytes);
    } else if (now.size >= 0) {
        // There but unreadable (no file handle left, no permission): not an empty file.
        return nullptr;
    }
    remember(st, now);
    return &st.lines;
}

// The file's lines for reading; no lines when it cannot be read, so reads give defaults.
const QStringList& linesOr(const QString& path, FileState& st)
{
    static const QStringList kNone;
    const QStringList* lines = loadLines(path, st);
    return lines ? *lines : kNone;
}

bool storeLines(const QString& path, FileState& st, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += Win1252::fromUnicode(l);
        bytes += "\r\n";
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size() || !f.commit()) return false;
    // What the file now holds (a character outside Windows-1252 became "?"), not what the
    // caller meant: the next read answers as a read after a restart would.
    st.lines = linesOf(bytes);
    remember(st, stampOf(path));
    return true;
}

std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Key of a key line ("name=value"), or nothing for other lines.
std::optional<QString> keyName(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    return line.left(eq).trimmed();
}

QString valueOf(const QString& line)
{
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && v.back() == q) v = v.mid(1, v.size() - 2);
    }
    return v;
}

// [begin, end) of the first section with this name: begin is the header line.
struct Range {
    qsizetype begin = -1;
    qsizetype end = -1;
};

Range findSection(const QStringList& lines, const QString& section)
{
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name) continue;
        if (r.begin >= 0) {
            r.end = i;
            return r;
        }
        if (same(*name, section)) r.begin = i;
    }
    if (r.begin >= 0) r.end = lines.size();
    return r;
}

qsizetype findKey(const QStringList& lines, const Range& r, const QString& key)
{
    if (r.begin < 0) return -1;
    for (qsizetype i = r.begin + 1; i < r.end; ++i) {
        const auto k = keyName(lines[i]);
        if (k && same(*k, key)) return i;
    }
    return -1;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

int IniFile::parseInt(const QString& text, int def)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        neg = t[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    long long v = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        if (v < 10'000'000'000LL) v = v * 10 + (t[i].unicode() - '0');
        ++i;
    }
    if (i == digitsStart) return def;
    if (neg) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int>(v);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    const QStringList& lines = linesOr(m_path, st);
    const qsizetype i = findKey(lines, findSection(lines, section), key);
    return i < 0 ? def : valueOf(lines[i]);
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    const QStringList& lines = linesOr(m_path, st);
    const qsizetype i = findKey(lines, findSection(lines, section), key);
    return i < 0 ? def : parseInt(valueOf(lines[i]), def);
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    const QStringList& lines = linesOr(m_path, st);
    return findKey(lines, findSection(lines, section), key) >= 0;
}

QStringList IniFile::keys(const QString& section) const
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    const QStringList& lines = linesOr(m_path, st);
    const Range r = findSection(lines, section);
    QStringList out;
    if (r.begin < 0) return out;
    for (qsizetype i = r.begin + 1; i < r.end; ++i) {
        const auto k = keyName(lines[i]);
        if (!k || k->isEmpty()) continue;
        bool seen = false;
        for (const QString& o : out) seen = seen || same(o, *k);
        if (!seen) out << *k;
    }
    return out;
}

QStringList IniFile::sections() const
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    QStringList out;
    for (const QString& l : linesOr(m_path, st))
        if (const auto n = sectionName(l)) out << *n;
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    // A file that cannot be read first is not replaced by what little this write knows.
    const QStringList* cur = loadLines(m_path, st);
    if (!cur) return false;
    QStringList lines = *cur;
    // A line break inside the entry would turn the rest of it into keys of its own.
    QString entry = key + QLatin1Char('=') + value;
    entry.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const Range r = findSection(lines, section);
    if (r.begin < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (const qsizetype i = findKey(lines, r, key); i >= 0) {
        lines[i] = entry;
    } else {
        // After the section's last non-blank line, as the original places new keys.
        qsizetype at = r.end;
        while (at > r.begin + 1 && lines[at - 1].trimmed().isEmpty()) --at;
        lines.insert(at, entry);
    }
    return storeLines(m_path, st, lines);
}

bool IniFile::writeInt(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    // A file that cannot be read first is not replaced by what little this write knows.
    const QStringList* cur = loadLines(m_path, st);
    if (!cur) return false;
    QStringList lines = *cur;
    const qsizetype i = findKey(lines, findSection(lines, section), key);
    if (i < 0) return true;
    lines.removeAt(i);
    return storeLines(m_path, st, lines);
}

bool IniFile::deleteSection(const QString& section)
{
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    // A file that cannot be read first is not replaced by what little this write knows.
    const QStringList* cur = loadLines(m_path, st);
    if (!cur) return false;
    QStringList lines = *cur;
    const Range r = findSection(lines, section);
    if (r.begin < 0) return true;
    lines.erase(lines.begin() + r.begin, lines.begin() + r.end);
    return storeLines(m_path, st, lines);
}

bool IniFile::writeStrings(const std::vector<Entry>& entries)
{
    if (entries.empty()) return true;
    FileState& st = stateFor(m_path);
    std::lock_guard lock(st.mutex);
    // A file that cannot be read first is not replaced by what little this write knows.
    const QStringList* cur = loadLines(m_path, st);
    if (!cur) return false;
    const QStringList& lines = *cur;

    // The first section of each name: where its new keys go and its keys' lines.
    struct Sctn {
        QString name;
        qsizetype insertAt = -1;  // after its last non-blank line; -1 for a new section
        QHash<QString, qsizetype> keys;      // key -> line of the file
        QHash<QString, qsizetype> addedIdx;  // key -> index in added
        QStringList added;
    };
    std::vector<Sctn> sctns;
    QHash<QString, std::size_t> byName;
    Sctn* open = nullptr;
    qsizetype lastFilled = -1;
    const auto close = [&](qsizetype end) {
        if (!open) return;
        qsizetype at = end;
        while (at > lastFilled + 1 && lines[at - 1].trimmed().isEmpty()) --at;
        open->insertAt = at;
        open = nullptr;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            close(i);
            const QString f = name->toCaseFolded();
            if (!byName.contains(f)) {
                byName.insert(f, sctns.size());
                sctns.push_back({*name, -1, {}, {}, {}});
                open = &sctns.back();
                lastFilled = i;
            }
            continue;
        }
        if (!open) continue;
        if (const auto k = keyName(lines[i])) {
            const QString f = k->toCaseFolded();
            if (!open->keys.contains(f)) open->keys.insert(f, i);
        }
    }
    close(lines.size());

    QStringList out = lines;
    for (const Entry& e : entries) {
        QString entry = e.key + QLatin1Char('=') + e.value;
        entry.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString sf = e.section.toCaseFolded();
        auto it = byName.find(sf);
        if (it == byName.end()) {
            it = byName.insert(sf, sctns.size());
            sctns.push_back({e.section, -1, {}, {}, {}});
        }
        Sctn& sc = sctns[*it];
        const QString kf = e.key.toCaseFolded();
        if (const auto k = sc.keys.constFind(kf); k != sc.keys.cend()) {
            out[*k] = entry;
        } else if (const auto a = sc.addedIdx.constFind(kf); a != sc.addedIdx.cend()) {
            sc.added[*a] = entry;
        } else {
            sc.addedIdx.insert(kf, sc.added.size());
            sc.added << entry;
        }
    }

    // The new keys of the file's sections, from the last one up so positions stay valid; new
    // sections at the end in the order they were first written.
    std::vector<const Sctn*> old;
    for (const Sctn& sc : sctns)
        if (sc.insertAt >= 0 && !sc.added.isEmpty()) old.push_back(&sc);
    std::sort(old.begin(), old.end(), [](const Sctn* a, const Sctn* b) { return a->insertAt > b->insertAt; });
    for (const Sctn* sc : old)
        for (qsizetype j = sc->added.size() - 1; j >= 0; --j) out.insert(sc->insertAt, sc->added[j]);
    for (const Sctn& sc : sctns)
        if (sc.insertAt < 0 && !sc.added.isEmpty()) out << QLatin1Char('[') + sc.name + QLatin1Char(']') << sc.added;
    return storeLines(m_path, st, out);
}

IniIndex::IniIndex(const QByteArray& bytes)
{
    QStringList lines = Win1252::toUnicode(bytes).split(QLatin1Char('\n'));
    QHash<QString, QString>* open = nullptr;
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        if (const auto name = sectionName(l)) {
            const QString f = name->toCaseFolded();
            // Later sections of a name are never read, as IniFile reads only the first.
            open = m_values.contains(f) ? nullptr : &m_values[f];
            if (open) m_names << *name;
            continue;
        }
        if (!open) continue;
        if (const auto k = keyName(l)) {
            const QString f = k->toCaseFolded();
            if (!open->contains(f)) open->insert(f, valueOf(l));
        }
    }
}

bool IniIndex::hasSection(const QString& section) const { return m_values.contains(section.toCaseFolded()); }

std::optional<QString> IniIndex::value(const QString& section, const QString& key) const
{
    const auto s = m_values.constFind(section.toCaseFolded());
    if (s == m_values.cend()) return std::nullopt;
    const auto k = s->constFind(key.toCaseFolded());
    if (k == s->cend()) return std::nullopt;
    return *k;
}
