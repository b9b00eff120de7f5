// The sample mail driver's reader with attachment saving: any bytes as one e-mail, parsed and
// its attachments written into a scratch folder, as a grab does; and the same bytes as an
// mbox file, split into its messages.
#include "MailFolder.h"
#include "MimeMessage.h"

#include <QDir>
#include <QFile>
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

    const QString box = scratch.filePath(QStringLiteral("box"));
    QFile f(box);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(raw.data(), raw.size()) != raw.size()) return 0;
    f.close();
    qsizetype total = 0;
    for (const MailFolder::Loc& l : MailFolder::list(box, nullptr)) total += MailFolder::read(l).size();
    // Unquoting only takes bytes away.
    if (total > raw.size()) __builtin_trap();
    return 0;
}
