#include "CPrvwBmps.h"

#include "controls/IcnTbl.h"

#include <QIcon>

#include <array>
#include <utility>

namespace CPrvwBmps {

int ActvOf(int res)
{
    // Greyed number, active number.
    static constexpr std::array<std::pair<int, int>, 11> kGry{{
        {311, 314},  // previous resume
        {313, 312},  // next resume
        {316, 247},  // Transfer
        {317, 242},  // comments
        {318, 250},  // grid
        {319, 246},  // Never Show
        {320, 296},  // Original View, and the view-mode image of Original View
        {321, 245},  // Reject
        {400, 244},  // view-mode image: Snippet View
        {401, 241},  // view-mode image: Text View
        {402, 248},  // view-mode image: Google View
    }};
    for (const auto& [gry, actv] : kGry)
        if (gry == res) return actv;
    return 0;
}

QPixmap Gt(int res, qreal dpr)
{
    const int actv = ActvOf(res);
    const QIcon icn = IcnTbl::Icn(actv != 0 ? actv : res);
    if (icn.isNull()) return {};
    return icn.pixmap(QSize(kSz, kSz), dpr, actv != 0 ? QIcon::Disabled : QIcon::Normal);
}

}  // namespace CPrvwBmps
