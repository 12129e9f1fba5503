// The city's loading screen: a bar that fills in 3 s and a picture that steps through
// eight frames as it fills.
#pragma once
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/slider.h"

class LoadingManager : public eng::Component {
public:
    eng::Slider* slider = nullptr;
    eng::Image* image = nullptr;
    std::array<std::string, 8> animationSrites;

    void Start() override { SetValues(); }
    void Update(float deltaTime) override;
    // Empties the bar and shows the first frame.
    void SetValues();
    int frame() const { return frame_; }

private:
    void ShowFrame(int k);
    int frame_ = 0;

    PULPORA_FIELDS(LoadingManager, image, slider, animationSrites)
};
