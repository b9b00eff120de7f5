/*
 * Opens the unpacked store with a byte room and brings its tables to the current form. It then
 * closes the store and removes its side files. The result becomes a single reason: cancellation
 * first, then running out of room (blaming the ratio or the disk, whichever bound was tighter),
 * then any other failure.
 */
#include "CStrPrp.h"

#include "CArcLmts.h"
#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>

bool CStrPrp::Prp(const QString& pth, const QString& tmpDir, long long rtoRm, long long dskFr, QString& why, const std::atomic<bool>* cncl)
{
    // A negative free figure means the disk is unknown, so only the ratio bounds the work. With
    // 5,000 bytes free and a 1,000-byte margin, the disk leaves 4,000.
    const long long dskRm = dskFr < 0 ? rtoRm : std::max(0LL, dskFr - CArcLmts::kFrMrgn);
    // The tighter bound wins and is never below zero: 3,000 by the ratio and 4,000 by the disk
    // give a room of 3,000.
    const long long rm = std::max(0LL, std::min(rtoRm, dskRm));
    bool ok = false;
    bool fll = false;
    QString upg;
    {
        CDbAcc db;
        if (db.OpnPrp(pth, rm, tmpDir, cncl) == 1) ok = CTlStrAcc::PrpCurFrm(db, &upg, true);
        else if (db.WsFll() != 1) upg = QStringLiteral("it cannot be opened");
        // Read after the upgrade as well, since the room can run out during it as well as during
        // the open.
        fll = db.WsFll() == 1;
        db.ClsDb();
    }
    // Its journal was emptied at each commit; nothing of an older log may be read into it later.
    for (const char* x : {"-wal", "-shm", "-journal"}) QFile::remove(pth + QLatin1String(x));
    if (cncl && cncl->load()) {
        why = QStringLiteral("the import was cancelled");
        return false;
    }
    const QLocale en(QLocale::English);
    // When the ratio's room is no larger than the disk's, the archive's rule set the limit, so the
    // message cites that rule.
    if (fll && rtoRm <= dskRm) {
        why = QStringLiteral("bringing it to this version's form would take more than the %1 bytes that the archive's rule leaves it "
                             "(what an archive unpacks and prepares may take %2 times its compressed size)")
                  .arg(en.toString(rm))
                  .arg(CArcLmts::kMaxRto);
        return false;
    }
    if (fll) {
        why = QStringLiteral("bringing it to this version's form would take more than the free space of \"%1\" allows: %2 bytes are "
                             "free and an import keeps %3 of them free")
                  .arg(QDir::toNativeSeparators(tmpDir), en.toString(dskFr), en.toString(CArcLmts::kFrMrgn));
        return false;
    }
    if (!ok) {
        why = upg.isEmpty() ? QStringLiteral("it cannot be brought to this version's form") : upg;
        return false;
    }
    return true;
}
