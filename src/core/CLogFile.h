#pragma once
// The program log, "Talentra.log" in the working folder, written by every thread. Each entry
// is the local date and time, " - ", the message and two CR LF. Above 409600 bytes the log
// is moved aside to the first free "<log path><n>" and a new one is started.
#include <QFile>
#include <QString>
#include <mutex>

class CLogFile {
public:
    static constexpr qint64 kMaxSize = 409600;

    explicit CLogFile(QString path);
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // 1 when the entry was attempted, 0 when the log is not usable.
    int WrtLog(const QString& text);
    // -1 when the file is not open, 0 when reopening after a backup failed, else 1.
    int ChkSzNBckp();
    bool IsOpn() const { return m_open != 0; }
    const QString& Pth() const { return m_path; }

    // The date-time text of an entry (fixed format, whatever the system locale).
    static QString FrmtTm(const QDateTime& when);

private:
    bool openFile();

    QString m_path;
    QFile m_file;
    std::mutex m_mutex;
    int m_open = 0;
};

void StLgFlPth(const QString& path);
// Null until a log path is set.
CLogFile* GtLgPtr();
void DelLgPtr();
// Writes one entry when a log exists.
void WrtLg(const QString& text);
