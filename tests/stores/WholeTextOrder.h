#pragma once
// The order the store's indexes on disk were built in: both whole texts decoded as
// QString::fromUtf8 decodes them and compared without case. Tests hold the store's text order
// to it and write stores in it as earlier versions did.
#include <QString>

#include <sqlite3.h>

namespace tltest {

inline int wholeTextOrder(const void* a, int n1, const void* b, int n2)
{
    const int c = QString::fromUtf8(static_cast<const char*>(a), n1)
                      .compare(QString::fromUtf8(static_cast<const char*>(b), n2), Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Registers that order under the store's collation name on a connection of the test's own.
inline bool useWholeTextOrder(sqlite3* db, const char* name)
{
    const auto cmp = [](void*, int n1, const void* a, int n2, const void* b) { return wholeTextOrder(a, n1, b, n2); };
    return sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, +cmp, nullptr) == SQLITE_OK;
}

}  // namespace tltest
