/*
 * Updates the state and checkmark before telling the handlers, so a handler that asks sees the new
 * state.
 */
#include "toggle.h"

namespace eng {

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    if (checkmark) checkmark->SetActive(on);
    if (changed && notify) {
        // Iterating a copy lets a handler add another one.
        auto handlers = handlers_;
        for (auto& h : handlers) h(on);
    }
}

void Toggle::Press() { SetIsOn(!isOn_); }

}  // namespace eng
