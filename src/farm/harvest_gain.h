// What a harvest brought, said over the plant: "+N" beside the fruit, rising and fading
// while the fruits fly to the basket.
#pragma once
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/text.h"

class HarvestGain : public eng::Component {
public:
    eng::Text* label = nullptr;           // "+N"
    eng::SpriteRenderer* icon = nullptr;  // the fruit, beside the number
    float rise = 1.3f;                    // world units
    float duration = 1.4f;                // seconds of game time

    void Start() override;
    void Show(int amount);

    PULPORA_FIELDS(HarvestGain, label, icon)
    void Update(float deltaTime) override;

private:
    bool running_ = false;
    float t_ = 0;
    eng::Vec3 base_;
};
