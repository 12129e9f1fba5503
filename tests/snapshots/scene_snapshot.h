// A scene written out as text: every object with its names, whether it shows, its boxes,
// what it draws and how, its controls, and which control a touch reaches on a coarse grid.
// Numbers are rounded (whole reference pixels, hundredths of a world unit) so that float
// noise between builds does not change a digit.
#pragma once
#include <string>

namespace pulpora {
class Session;
}

namespace snapshot {

// Touches are looked up at the centres of this many cells across and up the canvas.
inline constexpr int kGridColumns = 16;
inline constexpr int kGridRows = 9;

std::string Describe(const pulpora::Session& s);

}  // namespace snapshot
