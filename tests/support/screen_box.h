// What the render checks measure on a rendered frame: boxes in canvas pixels and the
// bounds of a label's drawn ink.
#pragma once
#include <climits>

namespace testsupport {

struct Box {
    float x0, y0, x1, y1;  // canvas pixels, origin bottom left
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Ink {
    int count = 0;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
};

}  // namespace testsupport
