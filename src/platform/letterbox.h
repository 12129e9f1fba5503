// Fitting the 1920x1080 reference canvas into a window of any size, keeping 16:9.
#pragma once
#include "engine/math.h"

namespace platform {

inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

// Where the canvas lands in a window, in window units with the origin at the top left.
struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;
};

// The largest 16:9 area centred in the window; bars fill the rest.
Viewport LetterboxViewport(float windowW, float windowH);

// A window point (top-left origin, y down) as reference pixels (bottom-left origin, y up).
// Points on the bars map outside 0..1920 x 0..1080; the caller decides what a miss means.
eng::Vec3 WindowToCanvas(float windowX, float windowY, float windowW, float windowH);

// The inverse, for placing things over the canvas (and for tests of the mapping).
eng::Vec3 CanvasToWindow(float canvasX, float canvasY, float windowW, float windowH);

}  // namespace platform
