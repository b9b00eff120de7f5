#pragma once
// Private-profile INI files as Windows reads and writes them: section and key names
// match without regard to case, values are trimmed and lose one pair of enclosing quotes,
// lines end in CR LF, text is Windows-1252, and a write creates the file and section while
// keeping every other line. Every file has one mutex; writes go to a temporary file that is
// then renamed over the old one, so a failed write leaves the previous copy.
#include <QString>
#include <QStringList>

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

private:
    QString m_path;
};
