#pragma once
// The program folder and the one rule for the backslash path texts the program carries.
#include <QString>

namespace Paths {

// Folder of the program file: everything "beside the program" lives here.
QString programDir();
// Tests point the program folder at the build's output folder.
void setProgramDir(const QString& dir);

// Joins a folder and a name with exactly one '/' between them.
QString join(const QString& dir, const QString& name);
// A relative Windows-style text such as "Images\" or "SavePPDDB\x.htm" with '/' separators.
QString fromWinRel(const QString& text);
// The folder with a trailing '/' (the program's folder texts end in a separator).
QString withSlash(const QString& dir);

}  // namespace Paths
