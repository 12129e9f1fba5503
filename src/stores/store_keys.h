// A store by keys: a source key picks up a piece (C the cup stack, a fruit's letter its
// basket or its ready juice, I ice, S sugar, W water; the same key again takes the next piece
// of that letter), then a customer's number (1 to 5) or 0 for the blender drops it there. In
// the first store a fruit's letter with no juice of it ready makes one.
#pragma once
#include <vector>

#include "frontend/settings_panel.h"

class StoreCounter;

class StoreKeys : public SceneKeys {
public:
    void Start() override;
    bool IsSource(const eng::GameObject* o) const override;
    eng::GameObject* SourceForKey(char key, const eng::GameObject* held) const override;
    eng::GameObject* TargetForKey(char key) const override;
    // A fruit's letter with no juice of it ready presses its juice button, where the blender
    // has them.
    eng::GameObject* PressForKey(char key) const override;
    // Escape answers the city question "no" and pulls the prices up before it asks to leave.
    eng::GameObject* BackControl() const override;

private:
    struct Source {
        char key;
        eng::GameObject* piece;
    };
    std::vector<Source> sources_;
    eng::GameObject* blender_ = nullptr;
    StoreCounter* counter_ = nullptr;
};

namespace stores {
// Adds the store's keys to the scene being built.
StoreKeys* AddStoreKeys(eng::Engine& e);
}  // namespace stores
