#pragma once
// The icon of an icon resource number, shared by the windows' commands and the option
// sheet's links; the picture comes from the icon table.
#include <QIcon>

class CRsIcn {
public:
    // No icon for 0 or a number without a picture.
    static QIcon Gt(int res);
};
