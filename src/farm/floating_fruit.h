// A harvested fruit flying from the plant to the basket icon, which it makes pulse.
#pragma once
#include "engine/component.h"

class AudioManagerFarm;

class FloatingFruit : public eng::Component {
public:
    eng::GameObject* target = nullptr;  // the basket icon
    AudioManagerFarm* _audioManagerFarm = nullptr;
    bool GoAhead = false;
    bool scaleAnime = false;
    bool scaleUp = false;

    void Start() override;
    void FixedUpdate(float dt) override;
    void KillMe();

    PULPORA_OPERATIONS(FloatingFruit, KillMe)
};
