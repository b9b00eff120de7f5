#pragma once
// The pictures of the preview's bars by bitmap number. The artwork itself is the program's icon
// table; a greyed picture (a control that cannot be used now, or the bar with no record) is the
// picture of its active counterpart drawn disabled, so the two never look alike.
#include <QPixmap>

namespace CPrvwBmps {
// Every picture is drawn at the size of the command bars' icons.
constexpr int kSz = 22;
constexpr int kChvrn = 383;
// The active picture a greyed number stands for; 0 when the number is not a greyed one.
int ActvOf(int res);
// A null pixmap for a number without a picture.
QPixmap Gt(int res, qreal dpr = 1.0);
}  // namespace CPrvwBmps
