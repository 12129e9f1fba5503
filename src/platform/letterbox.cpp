/*
 * Maps points between window and canvas; both directions use LetterboxViewport, so they stay
 * inverses for a window of positive size.
 */
#include "platform/letterbox.h"

#include <algorithm>

namespace platform {

Viewport LetterboxViewport(float windowW, float windowH) {
    if (windowW <= 0 || windowH <= 0) return {};
    // The smaller ratio fits both sides: a 1920x1200 window gives min(1, 1.11) = 1, leaving 60
    // units above and below.
    const float scale = std::min(windowW / kCanvasWidth, windowH / kCanvasHeight);
    Viewport v;
    v.w = kCanvasWidth * scale;
    v.h = kCanvasHeight * scale;
    v.x = (windowW - v.w) * 0.5f;
    v.y = (windowH - v.h) * 0.5f;
    return v;
}

eng::Vec3 WindowToCanvas(float windowX, float windowY, float windowW, float windowH) {
    const Viewport v = LetterboxViewport(windowW, windowH);
    // An empty viewport would divide by zero below, so the origin is returned.
    if (v.w <= 0 || v.h <= 0) return {};
    const float x = (windowX - v.x) * kCanvasWidth / v.w;
    const float yDown = (windowY - v.y) * kCanvasHeight / v.h;
    return {x, kCanvasHeight - yDown, 0};
}

eng::Vec3 CanvasToWindow(float canvasX, float canvasY, float windowW, float windowH) {
    const Viewport v = LetterboxViewport(windowW, windowH);
    const float x = v.x + canvasX * v.w / kCanvasWidth;
    const float y = v.y + (kCanvasHeight - canvasY) * v.h / kCanvasHeight;
    return {x, y, 0};
}

}  // namespace platform
