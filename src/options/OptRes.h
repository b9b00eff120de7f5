#pragma once
// What the option pages share beyond their base: their bitmaps, the message of a list file
// that could not be saved, and the test of a typed text against the program's files.
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <initializer_list>

// The bitmap resource (189 the hot-resume mark, 249 the preferred-location mark).
QPixmap OptBmp(int id);
// The message that refuses an Apply whose list file could not be written.
QString OptSvFldMsg(const QString& flNme);
// True when txt can be written to one of the program's Windows-1252 files and read back as
// typed: every character has a Windows-1252 byte (any other is written as "?"), none of seps
// (the file's own separators) occurs in it, and with ctrl set it holds no control character
// (line ends would split its entry).
bool OptKpbl(QStringView txt, bool ctrl, std::initializer_list<QStringView> seps = {});
// Empty when a folder's path can be kept in the program's files; else the message that
// refuses it: the files are Windows-1252, whose "?" would name another folder, and the
// folder list separates its entries with the byte 0xBB.
QString OptFldrRfsl(const QString& pth);
// Empty when a name can be kept in the option lists ("myranks.ctg" and the like separate
// name and flag with 0xBB, the keyword and category lists their fields with 0xA3 or 0xA5
// and their records with "$$##$$" or "##$$##"); else the message that refuses it. knd: the
// kind of entry the message names.
QString OptNmRfsl(const QString& knd, const QString& nme);
// Empty when a free text can be kept in the settings file; else the message that refuses it.
// what: the field the message names; fld: the text is a field of a line of a file that
// separates its fields with 0xBB (a destination's field map), so neither control characters
// nor 0xBB can be kept either.
QString OptSttngRfsl(const QString& what, const QString& txt, bool fld = false);
// A folder path without its trailing "/" (the root keeps it).
QString OptNoTrlSep(const QString& pth);
