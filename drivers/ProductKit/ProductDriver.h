#pragma once
// The common part of our sample destination product drivers: a record is assembled from the
// program's calls (CreateNewRecord, SetAllData, SetNotes, SetAttachment) and written to the
// driver's output file by UpdateNewRecord; the last record written is the contact the driver
// holds, which GetData answers for and which later notes and attachments amend in place.
// Each driver supplies its identity, fields, template menu and file format.
#include "core/plugins/DrvApi.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <vector>

class ProductDriver {
public:
    struct Field {
        int capId;
        const char* name;
    };
    // One template-menu entry; entries are listed depth-first, a sub-menu's children after it.
    struct TemplateEntry {
        int flags;
        const char* text;
    };
    struct Record {
        QMap<int, QString> values;  // cap id -> text
        QString notes;
        QStringList attachments;
    };

    virtual ~ProductDriver() = default;

    // ---- What each driver supplies --------------------------------------------------------
    virtual QString linkName() const = 0;
    virtual QString infoText() const = 0;
    // Base of the driver's settings file "<base>Driver.ini" in the working folder.
    virtual QString settingsBase() const = 0;
    virtual QString defaultFileName() const = 0;
    virtual QString fileDialogCaption() const = 0;
    virtual QString fileSuffix() const = 0;
    virtual const std::vector<Field>& fields() const = 0;
    virtual const std::vector<TemplateEntry>& templateMenu() const = 0;
    // The bytes that start a new, empty output file.
    virtual QByteArray fileStart() const = 0;
    virtual QByteArray recordBytes(const Record& rec) const = 0;

    // ---- Entry points ---------------------------------------------------------------------
    int getLinkName(char* buffer);
    int getInfo(int type, char* buffer, int size);
    int setExeInfo(const TlPrdExeInfo* info);
    int setParentWindow(TlDrvWnd window);
    int doSetup();
    int getTagDetails(int capId, char* buffer, int size);
    int getTemplateMenu(int position, char* buffer, int size);
    int createNewRecord();
    int setAllData(const TlPrdFldEnt* entries, int count);
    int setNotes(const char* text, int length);
    int setAttachment(const char* path, int length);
    int updateNewRecord();
    int getData(int item, char* buffer, int size);
    int endTransfer();
    // The product of a file destination is its output file: opened in the desktop's program
    // for its kind, watched as the program's other hand-overs are; one not written yet is
    // started empty first, and until it holds a record its folder is opened instead. A file
    // that cannot be made, or a desktop that does not open it, is told in a box. 1 when handed
    // to the desktop.
    int runApp();

    // The output file: the one chosen in setup, else the default in the working folder.
    QString outputPath() const;

    // The name of the field with that cap id ("" when the driver has none).
    QString fieldName(int capId) const;

    // The text without control characters, which no reader of a contact or spreadsheet file
    // expects inside a value; tabs and line breaks stay for the format to quote.
    static QString withoutControls(const QString& text);

private:
    static QString text(const char* bytes, int length);
    // These three are called with the mutex held.
    QString baseDir() const;
    QString outputPathLocked() const;
    QString settingsPath() const;
    bool canWrite(const QString& path) const;
    bool appendRecord(Record rec);
    bool rewriteHeld();

    mutable std::mutex m_mutex;
    QString m_workDir;
    TlDrvWnd m_parent = 0;
    std::optional<Record> m_pending;
    // The contact held: the record last written, where it starts in which file, its bytes.
    std::optional<Record> m_held;
    QString m_heldPath;
    qint64 m_heldStart = 0;
    QByteArray m_heldBytes;
    std::size_t m_tplCursor = 0;
};

// The one driver object of the library, defined by each driver.
ProductDriver& productDriver();
