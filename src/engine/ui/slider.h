// A bar whose value stays within min..max; it shows the value by its fill image.
#pragma once
#include "../component.h"

namespace eng {

class Image;

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Image* fill = nullptr;  // its fillAmount follows the normalised value
    float value() const { return value_; }
    void SetValue(float v);
    void SetRange(float minV, float maxV);  // keeps the value inside
    float normalizedValue() const;

private:
    void Refresh();
    float value_ = 0;
};

}  // namespace eng
