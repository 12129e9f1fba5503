// An on/off switch; pressing it flips isOn and tells the handlers.
#pragma once
#include <functional>
#include <vector>

#include "selectable.h"

namespace eng {

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Sets the state; tells the handlers only when notify is set and the state changes.
    void SetIsOn(bool on, bool notify = true);
    void AddListener(std::function<void(bool)> handler) { handlers_.push_back(std::move(handler)); }
    GameObject* checkmark = nullptr;  // shown while on
    void Press() override;

private:
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> handlers_;
};

}  // namespace eng
