// The program's pictures from one place: each command id and bitmap id mapped to a
// freedesktop icon name, looked up in the desktop's theme, then in the fallback theme the
// program installs; the names "talentra" and "talentra-..." are SVGs of our own.
#pragma once

#include <QIcon>
#include <QString>

#include <span>

namespace IcnTbl {

struct Entry {
    int id;           // a command id (32768 and up) or a bitmap resource id
    const char* nme;  // the freedesktop (or our own) icon name
};

// Every row of the table, in id order.
std::span<const Entry> Entries();
// The icon name of a command or bitmap id; "" when it has no picture.
QString Nme(int id);
// The picture of a command or bitmap id; null when it has none.
QIcon Icn(int id);
// The program's own icon (window, tray, task list).
QIcon PrgIcn();
// The maker's logo for the logo bar, 52 x 16.
QIcon LgoIcn();
// The fallback theme and our own pictures, once per process; every call above makes sure of
// it, so only code that calls QIcon::fromTheme itself needs it.
void InstFllbck();

// The program's icon resource id (window, tray, task list).
inline constexpr int kPrgIcnId = 128;
// The fallback theme the program installs, and where our own pictures lie.
inline constexpr const char* kFllbckThm = "breeze";
inline constexpr const char* kOwnPth = ":/tlicons";

}  // namespace IcnTbl
