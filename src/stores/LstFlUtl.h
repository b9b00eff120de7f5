#pragma once
// Shared rules of the option list files ("CategoryEx.ctg", "KeywordEx.ctg",
// "QvKeywordEx.ctg", "PrefStateCity.ctg"): where they lie, how they are read, and the
// C-style trimming and number reading their texts were written for.
#include <QString>
#include <QStringView>
#include <new>

// The working folder; the program folder when that is empty.
QString GtLstFlDir();
// The list file's path (folder + name, trimmed) into `path`; 1 when it is not empty.
int GtLstFlPth(const QString& name, QString& path);
// The whole file up to its first NUL byte, Windows-1252. A missing file is created empty
// first; false when the file cannot be opened.
bool RdLstFl(const QString& path, QString& text);

// Trims the blanks C's isspace knows (space, tab, LF, VT, FF, CR), nothing else.
QStringView TrmWs(QStringView text);
// Decimal value as C's atoi reads it: leading blanks, a sign, the digits up to the first
// other character; 0 when there are none. Out-of-range values are clamped.
int AtoI(QStringView text);

// The list-file operations end quietly with their failure value on any exception; unlike
// RunGrd they leave no log line, since those operations write none of their own.
template <class R, class F>
R RunQt(R failVal, F&& body)
{
    try {
        return static_cast<R>(body());
    } catch (...) {
        return failVal;
    }
}
