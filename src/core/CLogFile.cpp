#include "CLogFile.h"

#include "platform/Win1252.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <memory>

#include <sys/stat.h>

CLogFile::CLogFile(QString path) : m_path(std::move(path))
{
    if (openFile() && ChkSzNBckp() == 1) {
        m_open = 1;
        m_file.seek(m_file.size());
    }
}

CLogFile::~CLogFile() { m_file.close(); }

bool CLogFile::openFile()
{
    m_file.close();
    m_file.setFileName(m_path);
    // The log holds candidates' personal data: only the user may read it, also when the
    // file was there before with a looser mode.
    if (!m_file.open(QIODevice::ReadWrite, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    ::fchmod(m_file.handle(), S_IRUSR | S_IWUSR);
    return true;
}

QString CLogFile::FrmtTm(const QDateTime& when)
{
    return QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

int CLogFile::WrtLog(const QString& text)
{
    std::lock_guard lock(m_mutex);
    if (!m_open) return 0;
    try {
        const QString entry = FrmtTm(QDateTime::currentDateTime()) + QStringLiteral(" - ") + text + QStringLiteral("\r\n\r\n");
        m_file.write(Win1252::fromUnicode(entry));
        m_file.flush();
        if (ChkSzNBckp() == 1) m_file.seek(m_file.size());
    } catch (...) {
        // A lost entry must not take the caller down.
    }
    return 1;
}

int CLogFile::ChkSzNBckp()
{
    if (!m_file.isOpen()) return -1;
    if (m_file.size() <= kMaxSize) return 1;
    m_file.close();
    QString backup;
    for (int n = 0;; ++n) {
        backup = m_path + QString::number(n);
        if (!QFileInfo::exists(backup)) break;
    }
    // When the move fails the log goes on in the same file rather than falling silent.
    QFile::rename(m_path, backup);
    if (!openFile()) {
        m_open = 0;
        return 0;
    }
    return 1;
}

namespace {
std::mutex gLogMutex;
QString gLogPath;
std::unique_ptr<CLogFile> gLog;
}  // namespace

void StLgFlPth(const QString& path)
{
    std::lock_guard lock(gLogMutex);
    gLogPath = path;
}

namespace {
// Caller holds gLogMutex.
CLogFile* lgLckd()
{
    if (gLogPath.isEmpty()) return nullptr;
    if (!gLog) gLog = std::make_unique<CLogFile>(gLogPath);
    return gLog.get();
}
}  // namespace

CLogFile* GtLgPtr()
{
    std::lock_guard lock(gLogMutex);
    return lgLckd();
}

void DelLgPtr()
{
    std::lock_guard lock(gLogMutex);
    gLog.reset();
}

void WrtLg(const QString& text)
{
    // Written under the lock that guards the log's life: another thread's DelLgPtr waits.
    std::lock_guard lock(gLogMutex);
    if (CLogFile* log = lgLckd()) log->WrtLog(text);
}
