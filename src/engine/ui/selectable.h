// A control the player presses: buttons and toggles. It fires when a touch that began
// on it ends on it.
#pragma once
#include "../component.h"

namespace eng {

class Image;

class Selectable : public Component {
public:
    bool interactable = true;
    Image* targetGraphic = nullptr;  // tinted grey while not interactable
    virtual void Press() = 0;
    bool pressedNow = false;  // a touch that began on it is down
};

}  // namespace eng
