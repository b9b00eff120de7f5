#pragma once
// Whole-file reads and writes of Windows-1252 text. The program's own list files end with the
// text's terminating NUL byte, which their formats carry; a grabbed text is written as it came.
#include <QString>

class CTxtFlHlpr {
public:
    virtual ~CTxtFlHlpr() = default;

    // The file's text up to its first NUL byte; "" when it cannot be opened.
    QString RdWhlFl(const QString& path) const;
    // Writes the text and its NUL byte through a temporary file renamed over the old one;
    // 1 on success, 0 when the file cannot be written (the old file is kept).
    int WrtWhlFl(const QString& path, const QString& text) const;
    // The same without the NUL byte: the file holds exactly the text's bytes (a grabbed text,
    // which a reader or viewer takes as a plain text file).
    int WrtTxtFl(const QString& path, const QString& text) const;

private:
    static int Wrt(const QString& path, const QByteArray& bytes);
};

// Strings collected piece by piece and handed back joined, rebuilt only after additions.
#include <QStringList>

class CJndStrLst {
public:
    virtual ~CJndStrLst() = default;

    // Appends a copy of a non-empty text; returns the number of items.
    int AdStr(const QString& text);
    // The same for a NUL-terminated Windows-1252 text; null adds nothing.
    int AdStr(const char* text);
    int Ad(const QString& text) { return AdStr(text); }
    int Ad(const char* text) { return AdStr(text); }

    QString GtJndStr();
    void RmvAll();
    void Rst() { RmvAll(); }

    int GtCnt() const { return static_cast<int>(m_items.size()); }
    bool IsDrty() const { return m_dirty != 0; }

private:
    QStringList m_items;
    QString m_joined;
    int m_dirty = 0;
};
