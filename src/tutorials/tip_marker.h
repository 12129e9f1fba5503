// A screen point a tutorial's finger goes to: where the hand's tip touches the target's
// screen box (see TipOn), set when the scene wakes, once everything it could stand on is made.
#pragma once
#include "engine/component.h"

class TipMarker : public eng::Component {
public:
    eng::GameObject* target = nullptr;

    void Awake() override;

    PULPORA_FIELDS(TipMarker, target)
};
