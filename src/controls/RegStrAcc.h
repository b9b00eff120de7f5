#pragma once
// String values of the registry named by one full value path: the part before the first
// backslash is the root key, the part after the last backslash the value name, everything
// between the subkey ("HKEY_CURRENT_USER\SOFTWARE\...\Keywords\\Item0").
#include <QString>

// 0 when the value was read; -1 for a path without two backslashes; otherwise an error code,
// with the text empty (a missing value or an unknown root).
int RdRegStr(const QString& fullPath, QString& text);
// 0 when the value was written; -1 for a path without two backslashes; otherwise an error code.
// The store is written through at once, so `flush` changes nothing.
int WrtRegStr(const QString& fullPath, const QString& text, bool flush);
