// Scene effect: a price label that rises and fades each time an effect object is shown
// (the row's growth panel on seeding, the booster and upgrade effects).
#pragma once
#include "engine/component.h"
#include "engine/ui/text.h"

class FloatingPrice : public eng::Component {
public:
    eng::GameObject* trigger = nullptr;  // watched: a showing starts the float
    eng::Text* label = nullptr;
    // The label's child that flies with the text the label had when the float began: the
    // label itself may move on to the next price meanwhile. Without one the label flies.
    eng::Text* flight = nullptr;
    float rise = 1.2f;      // world units
    float duration = 0.9f;  // seconds

    void Start() override;
    void Update(float dt) override;

    PULPORA_FIELDS(FloatingPrice, trigger, label, flight)

private:
    bool wasShown_ = false;
    bool running_ = false;
    float t_ = 0;
    eng::Vec3 base_;
};
