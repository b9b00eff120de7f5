#pragma once
// The texts and the log the steps of the settings archive share (CImpExp*.cpp): the boxes more
// than one step shows and how a box shows paths and figures.
#include "CArcChk.h"

#include <QString>

namespace ArcTxts {

inline constexpr char kIntrnlErr[] = "Internal Error. \r\nCould not continue...";
inline constexpr char kImpFld[] = "The settings could not be imported; nothing was changed. The log says why.";
inline constexpr char kImpHd[] = "The settings could not be imported; nothing was changed.";
inline constexpr char kImpExc[] = "The settings could not be imported; nothing was changed.\r\nThe import stopped: %1.";
inline constexpr char kExpExc[] = "The settings could not be exported.\r\nThe export stopped: %1.";
inline const QString kDbNme = QString::fromLatin1(CArcChk::kStrNme);
inline constexpr char kImpFlEnts[] = "The settings could not be imported; nothing was changed.\r\nThere are not enough free file entries "
                                     "(inodes) in \"%1\" to unpack the archive: %2";
inline constexpr int kMaxRptd = 15;  // names the closing box lists; the log has them all

void Lg(const QString& s);
// A path as a box shows it: native separators, and each character that would not print (a
// control character, DEL, a byte that is no UTF-8) as its escape.
QString Shwn(const QString& pth);
// A figure of a box: bytes or files, with thousands separators.
QString Fgr(long long n);
// The system's text of an error (errno), that of EIO for none.
QString SysErr(int err);

}  // namespace ArcTxts
