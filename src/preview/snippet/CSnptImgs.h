#pragma once
// The images the snippet pages show: the tick before a block and the link arrows. They ship in
// the program's resources and are written to "Images" beside the page when missing there.
#include <QString>

#include <array>
#include <string_view>

namespace CSnptImgs {

inline constexpr std::array<std::string_view, 4> kNms = {"tick.GIF", "arrows1.gif", "arrows2.gif", "arrows5.gif"};

// Writes each image that "Images" in `dir` lacks: the number of images there afterwards.
int WrtMssng(const QString& dir);

}  // namespace CSnptImgs
