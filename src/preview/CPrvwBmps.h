#pragma once
// The pictures of the preview's bars, one table keyed by resource number, so that one set of
// artwork can replace another in one place. Each is a tile in a colour of its own per number
// (the command icons use the same rule), so a picture can be told from its neighbours.
#include <QColor>
#include <QPixmap>

namespace CPrvwBmps {
// The bar pictures drawn here: 241-402, the chevron 383 among them.
constexpr int kFrst = 241;
constexpr int kLst = 402;
constexpr int kChvrn = 383;
QColor Clr(int res);
// A null pixmap for a number outside the table.
QPixmap Gt(int res);
}  // namespace CPrvwBmps
