// What a scene tells the focus ring about its pieces and its way back.
#pragma once
#include "../component.h"
#include "focus.h"

namespace eng {

// What a scene tells the ring; one per scene, found by type. Without one every control and
// every reachable piece is a plain press target.
class FocusHints : public Component {
public:
    // A piece that a press picks up and the next press drops on its target.
    virtual bool IsSource(const GameObject*) const { return false; }
    // A key the scene gives a piece: a source to pick up, or a target to drop the held one on.
    virtual GameObject* SourceForKey(char, const GameObject* held) const {
        (void)held;
        return nullptr;
    }
    virtual GameObject* TargetForKey(char) const { return nullptr; }
    // A control a key presses when it names no piece to pick up (a juice button by its fruit).
    virtual GameObject* PressForKey(char) const { return nullptr; }
    // Escape with nothing held: the control that closes the top panel or goes back; null for none.
    virtual GameObject* BackControl() const { return nullptr; }
};

}  // namespace eng
