/*
 * Opens the unpacked store with a size ceiling, upgrades it in place, then deletes any log or
 * journal files beside it and reports why it failed.
 */
#include "CStrPrp.h"

#include "stores/CDbAcc.h"
#include "stores/CTlStrAcc.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <climits>

bool CStrPrp::Prp(const QString& pth, long long grwth, QString& why)
{
    const long long sz = QFileInfo(pth).size();
    // The ceiling is the current size plus the allowance, capped at LLONG_MAX; 4,000,000 bytes
    // with 1,000,000 of growth gives 5,000,000.
    const long long lim = grwth > LLONG_MAX - sz ? LLONG_MAX : sz + grwth;
    bool ok = false;
    bool fll = false;
    {
        CDbAcc db;
        if (db.OpnPrp(pth, lim) != 1) {
            why = QStringLiteral("it cannot be opened");
            return false;
        }
        ok = CTlStrAcc::PrpCurFrm(db);
        fll = db.WsFll() == 1;
        db.ClsDb();
    }
    // Its journal lived in memory; nothing of an older log may be read into it later.
    for (const char* x : {"-wal", "-shm", "-journal"}) QFile::remove(pth + QLatin1String(x));
    // Hitting the ceiling is checked before the upgrade's result, so the reason names the limit.
    if (fll) {
        const QLocale en(QLocale::English);
        why = QStringLiteral("bringing it to this version's form would take more than the %1 bytes that the archive's rule and the free disk space leave it")
                  .arg(en.toString(std::max(0LL, grwth)));
        return false;
    }
    if (!ok) {
        why = QStringLiteral("it cannot be brought to this version's form");
        return false;
    }
    return true;
}
