#pragma once
// What the option pages share beyond their base: their bitmaps and the message of a list
// file that could not be saved.
#include <QPixmap>
#include <QString>

// The bitmap resource (189 the hot-resume mark, 249 the preferred-location mark).
QPixmap OptBmp(int id);
// The message that refuses an Apply whose list file could not be written.
QString OptSvFldMsg(const QString& flNme);
// Empty when a folder's path can be kept in the program's files; else the message that
// refuses it: the files are Windows-1252, whose "?" would name another folder, and the
// folder list separates its entries with the byte 0xBB.
QString OptFldrRfsl(const QString& pth);
// A folder path without its trailing "/" (the root keeps it).
QString OptNoTrlSep(const QString& pth);
