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
// The list file a name is kept in, by what the file separates and ends its entries with.
enum class OptNmFl {
    Any,    // not known: what every one of the files below cannot keep
    NmFlg,  // "myranks.ctg", "myjobs.ctg", "srchblacklist.ctg": a line of the name, 0xBB and a flag
    // "KeywordEx.ctg", "QvKeywordEx.ctg": fields ended by four 0xA3, records by "$$##$$"; the
    // name also begins the set's keyword text, whose keywords four 0xA3 join
    KwdSt,
    Ctg,  // "CategoryEx.ctg": fields ended by four 0xA5, records by "##$$##"
};
// Empty when a (trimmed) name can be kept in the list file fl and read back as typed; else the
// message that refuses it. Besides what OptKpbl refuses, a name may not hold the file's field
// separator 0xBB nor form a field or record end (four 0xA3 or 0xA5 in a row, "$$##$$",
// "##$$##"). Other pound and yen signs are kept: a reader takes the last four of a run that
// ends a field as the end. Only a keyword set's name may not begin or end with 0xA3, since it
// is also the first keyword of the set's text, where its 0xA3 would join the four beside it.
// knd: the kind of entry the message names.
QString OptNmRfsl(const QString& knd, const QString& nme, OptNmFl fl);
// Empty when a free text can be kept in the settings file; else the message that refuses it.
// what: the field the message names; fld: the text is a field of a line of a file that
// separates its fields with 0xBB (a destination's field map), so neither control characters
// nor 0xBB can be kept either.
QString OptSttngRfsl(const QString& what, const QString& txt, bool fld = false);
// A folder path without its trailing "/" (the root keeps it).
QString OptNoTrlSep(const QString& pth);
