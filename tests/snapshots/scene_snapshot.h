// A scene written out as text, for the snapshot files under tests/snapshots/scenes/.
//
// One line per object in the order the engine walks them to draw (roots in creation order,
// each followed by its children): its path of names from the root (#k tells repeated
// sibling names apart), @ the address the control protocol takes for it, = its other names,
// shown / hidden / hidden-by-parent, its tag, its box in screen reference pixels (x0 y0 x1
// y1, origin bottom left) and, for a world object, in world units. Below it, indented, what
// it draws (image sprite or text, colour, layer:sorting order, whether it catches touches and
// its touch area where that is wider than the picture) and its controls (button with its
// operation, toggle, slider, collider). Then which control a touch reaches at the centre of
// each cell of a coarse grid, by the engine's own hit rule, for screen controls and for world
// colliders, and what a tap at each shown control's centre presses.
//
// Numbers are rounded (whole pixels, hundredths of a world unit) so that float noise between
// builds does not change a digit; no text is rasterised, so the machine's fonts do not matter.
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
// What a screen touch at (x, y) presses, as the grid writes it: a control's name, the name
// with "(off)" when it does not answer, "#" when a panel keeps the touch, "." for nothing.
std::string ScreenTouchAt(const pulpora::Session& s, float x, float y);

}  // namespace snapshot
