/*
 * Converts between canvas pixels and world units around the camera, which sits at the canvas
 * centre: with the camera at x 0, pixel 1920 is world x 10.24.
 */
#include "camera.h"

namespace eng {

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 c = transform().position();
    return {c.x + (screen.x - kCanvasWidth / 2) / kPixelsPerUnit, c.y + (screen.y - kCanvasHeight / 2) / kPixelsPerUnit,
            c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform().position();
    return {(world.x - c.x) * kPixelsPerUnit + kCanvasWidth / 2, (world.y - c.y) * kPixelsPerUnit + kCanvasHeight / 2,
            world.z - c.z};
}

}  // namespace eng
