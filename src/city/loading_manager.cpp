/*
 * Advances the bar by the frame time and derives the picture from the bar's value, so the two stay
 * in step.
 */
#include "city/loading_manager.h"

#include <cmath>

void LoadingManager::SetValues() {
    if (slider) {
        slider->SetRange(0, 3);
        slider->SetValue(0);
    }
    // -1 matches no frame, so ShowFrame(0) sets the picture even if frame 0 was current.
    frame_ = -1;
    ShowFrame(0);
}

void LoadingManager::ShowFrame(int k) {
    if (k == frame_) return;
    frame_ = k;
    if (image) image->sprite = animationSrites[static_cast<size_t>(k)];
}

void LoadingManager::Update(float deltaTime) {
    if (!slider) return;
    if (slider->value() < slider->maxValue) slider->SetValue(slider->value() + deltaTime);
    const float m = slider->maxValue;
    const float v = slider->value();
    // A range of 3 gives 0.375 per picture, so a value of 1 shows frame 2.
    const float step = m / 8;
    if (v < step) {
        ShowFrame(0);
    } else if (v >= 7 * step) {
        ShowFrame(7);
    } else {
        const int k = static_cast<int>(std::floor(v / step));
        // Exactly on a frame boundary the picture stays as it is.
        if (v > k * step) ShowFrame(k);
    }
}
