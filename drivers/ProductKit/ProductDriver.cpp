/*
 * Implements the shared destination-driver logic behind the exported entry points. A single mutex
 * guards the working folder, parent window, pending record, held contact and template cursor
 * against concurrent calls. Text from the program arrives as bounded byte buffers and is decoded
 * before it is stored; answers go back through fillBuffer. CreateNewRecord and SetAllData build
 * the pending record, then UpdateNewRecord appends it to the output file and makes it the held
 * contact, which later notes and attachments rewrite in place. The output path comes from the
 * settings file written by setup, else a default file in the working folder.
 */
#include "ProductDriver.h"

#include "core/DskOpnr.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>
#include <cstring>

#include <dlfcn.h>

namespace {

constexpr const char* kSection = "Output";
constexpr const char* kKey = "File";

// Returns the byte length of what ended up in the buffer, or 0 without writing when the buffer is
// null or its size is not positive.
int fillBuffer(char* buffer, int size, const QString& text)
{
    if (!buffer || size <= 0) return 0;
    Win1252::toBuffer(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(std::strlen(buffer));
}

// The program folder, where the desktop opener's waiter lies: the folder of this driver's file.
QString programFolder()
{
    // dladdr on a function of this library reports the shared object's own file; a failed lookup
    // or a relative name gives an empty folder, which the caller skips.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&fillBuffer), &info) == 0 || !info.dli_fname || info.dli_fname[0] != '/') return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

}  // namespace

QString ProductDriver::text(const char* bytes, int length)
{
    // A null pointer or a non-positive length gives an empty string rather than a read.
    if (!bytes || length <= 0) return {};
    // The length is the caller's word; never read past the text's terminator.
    const std::size_t n = strnlen(bytes, static_cast<std::size_t>(length));
    return Win1252::toUnicode(QByteArrayView(bytes, static_cast<qsizetype>(n)));
}

// Only the Other_Control category is removed, so tab, CR and LF survive for the format's quoting;
// other characters pass unchanged.
QString ProductDriver::withoutControls(const QString& text)
{
    QString out = text;
    out.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n');
    });
    return out;
}

int ProductDriver::getLinkName(char* buffer) { return fillBuffer(buffer, TL_DRV_TEXT_SIZE, linkName()); }

int ProductDriver::getInfo(int type, char* buffer, int size)
{
    // Only info type 1 is answered; any other type returns 0 and leaves the buffer untouched.
    if (type != 1) return 0;
    fillBuffer(buffer, size, infoText());
    return 1;
}

int ProductDriver::runApp()
{
    // Message boxes need a widget application, so without one the call fails at once with 0.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    QString path;
    QString why;
    bool hasRec = false;
    TlDrvWnd parentId = 0;
    {
        std::lock_guard lock(m_mutex);
        // The file is created under the lock so no record append can interleave with writing the
        // header of a new file.
        path = QFileInfo(outputPathLocked()).absoluteFilePath();
        parentId = m_parent;
        QFile f(path);
        if (!f.exists()) {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                why = QStringLiteral("its folder cannot be made");
            else if (!f.open(QIODevice::WriteOnly) || f.write(fileStart()) != fileStart().size())
                why = f.errorString();
        }
        // Example: if fileStart() is 50 bytes, a 50-byte file holds only the header, so hasRec is
        // false and the folder is opened instead.
        hasRec = QFileInfo(path).size() > fileStart().size();
    }
    const QString cptn = linkName();
    // On the program's window thread, whichever thread asked, and never inside the caller.
    const auto tell = [cptn, parentId](const QString& txt) {
        // Queued to the application object, the box is shown later by the event loop, so runApp
        // returns before the user dismisses it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [cptn, parentId, txt] {
                // A parent id that no longer names a widget falls back to the active window.
                QWidget* parent = parentId ? QWidget::find(static_cast<WId>(parentId)) : nullptr;
                QMessageBox bx(QMessageBox::Warning, cptn, txt, QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
                bx.setTextFormat(Qt::PlainText);
                bx.exec();
            },
            Qt::QueuedConnection);
    };
    if (!why.isEmpty()) {
        tell(QStringLiteral("Could not make \"%1\": %2.").arg(QDir::toNativeSeparators(path), why));
        return 0;
    }
    // Before anything was transferred the file holds no record, and an empty file has no
    // program of its own at all: its folder shows it.
    const QString trgt = hasRec ? path : QFileInfo(path).absolutePath();
    const QString shwn = QDir::toNativeSeparators(trgt);
    // Started and watched as every other hand-over of the program: the desktop's refusal is told.
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdg.isEmpty()) {
        tell(QStringLiteral("Could not open \"%1\": xdg-open (the package xdg-utils) is not installed.").arg(shwn));
        return 0;
    }
    // The opener's waiter is looked up in the program folder, so it is set before the opener is
    // started.
    if (const QString dir = programFolder(); !dir.isEmpty()) Paths::setProgramDir(dir);
    QString noWtr;
    const bool strtd = StrtDskOpnr(
        xdg, QUrl::fromLocalFile(trgt),
        [tell, shwn](const QString& msg) {
            tell(QStringLiteral("Could not open \"%1\": the desktop has no program that opens it.").arg(shwn)
                 + (msg.isEmpty() ? QString() : QStringLiteral("\n\nThe desktop's opener said: ") + msg));
        },
        {}, &noWtr);
    if (!noWtr.isEmpty()) qWarning("The hand-over waiter %s could not be started; opened without its watch", qPrintable(noWtr));
    if (!strtd) {
        tell(QStringLiteral("Could not open \"%1\": xdg-open could not be started.").arg(shwn));
        return 0;
    }
    return 1;
}

int ProductDriver::setExeInfo(const TlPrdExeInfo* info)
{
    if (!info) return 0;
    char dir[TL_DRV_TEXT_SIZE];
    // Exactly TL_DRV_TEXT_SIZE bytes are copied and the last forced to a terminator, so decoding
    // never runs past the buffer even when workDir is unterminated.
    std::memcpy(dir, info->workDir, sizeof dir);
    dir[sizeof dir - 1] = '\0';
    std::lock_guard lock(m_mutex);
    m_workDir = QFile::decodeName(dir);  // the file system's bytes
    return 1;
}

int ProductDriver::setParentWindow(TlDrvWnd window)
{
    std::lock_guard lock(m_mutex);
    m_parent = window;
    return 1;
}

// With no working folder set, the home folder is used for both the settings file and the default
// output file.
QString ProductDriver::baseDir() const { return m_workDir.isEmpty() ? QDir::homePath() : m_workDir; }

QString ProductDriver::settingsPath() const { return QDir(baseDir()).filePath(settingsBase() + QStringLiteral("Driver.ini")); }

QString ProductDriver::outputPath() const
{
    std::lock_guard lock(m_mutex);
    return outputPathLocked();
}

QString ProductDriver::outputPathLocked() const
{
    // Reads the setup choice from the Output/File key; an empty value means setup never chose a
    // file.
    const QString chosen = IniFile(settingsPath()).readString(QString::fromLatin1(kSection), QString::fromLatin1(kKey));
    return chosen.isEmpty() ? QDir(baseDir()).filePath(defaultFileName()) : chosen;
}

int ProductDriver::doSetup()
{
    // The file dialog needs the widget application of the program's main thread.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    TlDrvWnd parentId = 0;
    {
        std::lock_guard lock(m_mutex);
        parentId = m_parent;
    }
    QWidget* parent = parentId ? QWidget::find(static_cast<WId>(parentId)) : nullptr;
    QString path = QFileDialog::getSaveFileName(parent, fileDialogCaption(), outputPath(),
                                                QStringLiteral("*.") + fileSuffix(), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return 0;
    // Example: choosing "contacts" with suffix "csv" saves "contacts.csv"; "contacts.txt" is kept
    // as chosen.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + fileSuffix();
    std::lock_guard lock(m_mutex);
    return IniFile(settingsPath()).writeString(QString::fromLatin1(kSection), QString::fromLatin1(kKey), path) ? 1 : 0;
}

QString ProductDriver::fieldName(int capId) const
{
    // Linear search; the first field with that cap id wins.
    for (const Field& f : fields())
        if (f.capId == capId) return QString::fromLatin1(f.name);
    return {};
}

int ProductDriver::getTagDetails(int capId, char* buffer, int size)
{
    return fillBuffer(buffer, size, fieldName(capId));
}

int ProductDriver::getTemplateMenu(int position, char* buffer, int size)
{
    const std::vector<TemplateEntry>& tpl = templateMenu();
    std::lock_guard lock(m_mutex);
    // Position -1 restarts the walk and returns the count of top-level entries. Example: a
    // sub-menu with 3 children, a separator, then another sub-menu with 3 children counts 3
    // entries out of 9.
    if (position == -1) {
        m_tplCursor = 0;
        int top = 0;
        for (std::size_t i = 0; i < tpl.size(); ++i) {
            ++top;
            // Skip the children (and their children) of a sub-menu.
            std::size_t open = (tpl[i].flags & TL_PRD_TPL_SUBMENU) ? TL_PRD_TPL_CHILDREN(tpl[i].flags) : 0;
            // Nested sub-menus add their own children to the count still to skip; the bound on i
            // stops a count larger than the list.
            while (open > 0 && i + 1 < tpl.size()) {
                ++i;
                --open;
                if (tpl[i].flags & TL_PRD_TPL_SUBMENU) open += TL_PRD_TPL_CHILDREN(tpl[i].flags);
            }
        }
        fillBuffer(buffer, size, {});
        return top;
    }
    // Past the last entry the buffer is emptied and 0 returned, which ends the caller's walk.
    if (m_tplCursor >= tpl.size()) {
        fillBuffer(buffer, size, {});
        return 0;
    }
    const TemplateEntry& e = tpl[m_tplCursor++];
    fillBuffer(buffer, size, QString::fromLatin1(e.text));
    // The entry's flags are returned so the caller can tell items, separators and sub-menus apart.
    return e.flags;
}

int ProductDriver::createNewRecord()
{
    std::lock_guard lock(m_mutex);
    // Any record begun but not yet written is discarded.
    m_pending = Record{};
    return 1;
}

bool ProductDriver::canWrite(const QString& path) const
{
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath())) return false;
    QFile f(path);
    // Opening for append creates an empty file if none exists without touching an existing one's
    // contents.
    return f.open(QIODevice::Append);
}

int ProductDriver::setAllData(const TlPrdFldEnt* entries, int count)
{
    // More than TL_PRD_MAX_FIELDS entries, a negative count or a missing array for a positive
    // count is rejected with 0.
    if (count < 0 || (count > 0 && !entries) || count > TL_PRD_MAX_FIELDS) return 0;
    // A file that cannot be written would lose every row of the transfer: stop it.
    if (!canWrite(outputPath())) return TL_PRD_ABORT;
    std::lock_guard lock(m_mutex);
    // Data sent without CreateNewRecord still starts a record.
    if (!m_pending) m_pending = Record{};
    for (int i = 0; i < count; ++i) {
        const TlPrdFldEnt& e = entries[i];
        // Cap ids outside 0..TL_PRD_MAX_FIELDS-1 are skipped; a repeated cap id keeps the last
        // value sent.
        if (e.capId < 0 || e.capId >= TL_PRD_MAX_FIELDS) continue;
        m_pending->values[e.capId] = text(e.text, e.length);
    }
    return TL_PRD_OK;
}

int ProductDriver::setNotes(const char* notes, int length)
{
    const QString t = text(notes, length);
    // Empty notes change nothing and return 0.
    if (t.isEmpty()) return 0;
    const auto add = [&t](Record& rec) {
        // Successive notes are joined by a blank line (CR LF CR LF).
        rec.notes = rec.notes.isEmpty() ? t : rec.notes + QStringLiteral("\r\n\r\n") + t;
    };
    std::lock_guard lock(m_mutex);
    // While a record is being built the notes go into it; otherwise they amend the contact already
    // written, which is rewritten in the file.
    if (m_pending) {
        add(*m_pending);
        return 1;
    }
    if (!m_held) return 0;
    add(*m_held);
    return rewriteHeld() ? 1 : 0;
}

int ProductDriver::setAttachment(const char* path, int length)
{
    // A path, in the file system's bytes.
    const QString t = path && length > 0 ? QFile::decodeName(QByteArray(path, qsizetype(strnlen(path, std::size_t(length))))) : QString();
    if (t.isEmpty()) return 0;
    std::lock_guard lock(m_mutex);
    if (m_pending) {
        m_pending->attachments.append(t);
        return 1;
    }
    if (!m_held) return 0;
    m_held->attachments.append(t);
    return rewriteHeld() ? 1 : 0;
}

int ProductDriver::updateNewRecord()
{
    std::lock_guard lock(m_mutex);
    if (!m_pending) return 0;
    // The pending record is cleared before writing, so later notes and attachments go to the held
    // contact instead.
    Record rec = std::move(*m_pending);
    m_pending.reset();
    return appendRecord(std::move(rec)) ? 1 : 0;
}

// Called with the mutex held.
bool ProductDriver::appendRecord(Record rec)
{
    const QString path = outputPathLocked();
    QFile f(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!f.open(QIODevice::Append)) return false;
    // A new or empty file gets the header before the first record.
    if (f.size() == 0 && f.write(fileStart()) != fileStart().size()) return false;
    // Taken after the header, this offset is where the record's bytes begin. Example: a 50-byte
    // header and a 20-byte record give start 50 and a 70-byte file.
    const qint64 start = f.size();
    const QByteArray bytes = recordBytes(rec);
    if (f.write(bytes) != bytes.size() || !f.flush()) return false;
    // The held state changes only after the whole record is written and flushed.
    m_held = std::move(rec);
    m_heldPath = path;
    m_heldStart = start;
    m_heldBytes = bytes;
    return true;
}

// Writes the held contact again over its old bytes; the file is replaced only once the
// new copy is complete. Called with the mutex held.
bool ProductDriver::rewriteHeld()
{
    QFile in(m_heldPath);
    QByteArray all;
    if (in.open(QIODevice::ReadOnly)) all = in.readAll();
    in.close();
    // The held contact must still be the file's final bytes at its recorded offset; any append or
    // edit since makes the copy untrustworthy.
    const bool intact = all.size() == m_heldStart + m_heldBytes.size() && all.mid(m_heldStart) == m_heldBytes;
    if (!intact) {
        // The file changed behind us: keep the amended contact as a new record.
        Record rec = *m_held;
        return appendRecord(std::move(rec));
    }
    const QByteArray bytes = recordBytes(*m_held);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile out(m_heldPath);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // The bytes before the held record are kept as they were, so m_heldStart stays valid.
    out.write(all.left(m_heldStart));
    out.write(bytes);
    if (!out.commit()) return false;
    m_heldBytes = bytes;
    return true;
}

int ProductDriver::getData(int item, char* buffer, int size)
{
    std::lock_guard lock(m_mutex);
    if (!m_held) {
        fillBuffer(buffer, size, {});
        return 0;
    }
    // The item is a cap id; one the held contact lacks gives an empty buffer and 0.
    return fillBuffer(buffer, size, m_held->values.value(item));
}

int ProductDriver::endTransfer()
{
    std::lock_guard lock(m_mutex);
    // A record begun but never completed is not written.
    m_pending.reset();
    return 1;
}
