// The sample mail driver's reader with attachment saving: any bytes as one e-mail, parsed and
// its attachments written into a scratch folder, as a grab does.
#include "MailFolder.h"
#include "MimeMessage.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir scratch;
    const QByteArrayView raw(reinterpret_cast<const char*>(data), qsizetype(size));
    const MimeMessage m = MimeMessage::parse(raw);
    const QString dir = scratch.filePath(QStringLiteral("att"));
    const MailFolder::Saved s = MailFolder::save(dir, m.attachments);
    // Every file lands inside the folder it was meant for, one per attachment.
    if (s.paths.size() + s.notes.size() < m.attachments.size()) __builtin_trap();
    for (const QString& p : s.paths)
        if (QFileInfo(p).absolutePath() != QDir(dir).absolutePath()) __builtin_trap();
    QDir(dir).removeRecursively();
    return 0;
}
