#pragma once
// Private-profile INI files with the original platform's semantics: section and key names
// match without regard to case, values are trimmed and lose one pair of enclosing quotes,
// lines end in CR LF, text is Windows-1252, and a write creates the file and section while
// keeping every other line. Every file has one mutex; writes go to a temporary file that is
// then renamed over the old one, so a failed write leaves the previous copy.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // "-3" gives -3, "12abc" gives 12; a missing key, blanks or text give the default.
    int readInt(const QString& section, const QString& key, int def) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Key names of a section in file order (first occurrence of each).
    QStringList keys(const QString& section) const;
    QStringList sections() const;

    // Returns false when the file cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInt(const QString& section, const QString& key, int value);
    bool deleteKey(const QString& section, const QString& key);
    bool deleteSection(const QString& section);

    // The integer rule on its own, for texts that came from elsewhere.
    static int parseInt(const QString& text, int def);

    // One value of a bulk write.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Writes the entries as writeString would one after the other, with one read and one
    // write of the file. Returns false when the file cannot be written; nothing changes then.
    bool writeStrings(const std::vector<Entry>& entries);

private:
    QString m_path;
};

// A settings text read once and looked up as IniFile reads a file (the first section of a
// name, the first key of a name in it, values trimmed and unquoted), without the file cache:
// for a file from outside that is read once and dropped.
class IniIndex {
public:
    explicit IniIndex(const QByteArray& bytes);

    bool hasSection(const QString& section) const;
    // The value, or nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key) const { return value(section, key).value_or(QString()); }
    QStringList sections() const { return m_names; }

private:
    QHash<QString, QHash<QString, QString>> m_values;  // case-folded names
    QStringList m_names;
};
