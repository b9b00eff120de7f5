#pragma once
// Fonts as the grid and its callers describe them: the fields of a logical font, turned
// into a QFont in one place.
#include <QFont>
#include <QString>
#include <cstdint>

struct CGrdLogFnt {
    // Positive: the cell height of the font (ascent + descent); negative: the character
    // height (without internal leading); 0: the default size.
    int hght = 0;
    int wdth = 0;
    int esc = 0;
    int orient = 0;
    int wght = 0;
    std::uint8_t itlc = 0;
    std::uint8_t undrln = 0;
    std::uint8_t strkOut = 0;
    std::uint8_t chrSt = 0;
    std::uint8_t outPrc = 0;
    std::uint8_t clpPrc = 0;
    std::uint8_t qlty = 0;
    std::uint8_t ptchFmly = 0;
    QString fc;

    bool operator==(const CGrdLogFnt&) const = default;
};

namespace GrdFnt {

// Weights below 100 (0 is "don't care"; the result grid passes 10-14) are Normal.
QFont ToQFont(const CGrdLogFnt& lf);

}  // namespace GrdFnt
