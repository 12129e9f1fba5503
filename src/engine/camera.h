// The orthographic main camera: 20.48 x 11.52 world units on a 1920 x 1080 canvas.
#pragma once
#include "component.h"

namespace eng {

inline constexpr float kCanvasWidth = 1920.f;
inline constexpr float kCanvasHeight = 1080.f;
inline constexpr float kViewWidth = 20.48f;
inline constexpr float kViewHeight = 11.52f;
inline constexpr float kPixelsPerUnit = kCanvasWidth / kViewWidth;  // 93.75

class Camera : public Component {
public:
    Color backgroundColor = Color::Rgb(40, 40, 48);
    // Screen point (reference pixels) to world; z of the result is camera z + screen z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World point to screen (reference pixels); z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace eng
