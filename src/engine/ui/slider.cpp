/*
 * Keeps a value inside its range and passes its share of that range to the fill image.
 */
#include "slider.h"

#include "../image.h"

namespace eng {

void Slider::SetValue(float v) {
    // Rounding comes first, so the clamp has the last word on the bounds.
    if (wholeNumbers) v = std::round(v);
    value_ = Clamp(v, minValue, maxValue);
    Refresh();
}

void Slider::SetRange(float minV, float maxV) {
    minValue = minV;
    maxValue = maxV < minV ? minV : maxV;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // A collapsed range would divide by zero.
    if (maxValue <= minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::Refresh() {
    if (fill) fill->fillAmount = normalizedValue();
}

}  // namespace eng
