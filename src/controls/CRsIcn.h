#pragma once
// The icon of an icon resource number, shared by the windows' commands and the option
// sheet's links. Until artwork exists each number is a rounded tile in a colour of its own.
#include <QIcon>

class CRsIcn {
public:
    // No icon for 0.
    static QIcon Gt(int res);
};
