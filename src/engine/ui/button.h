// A button: its scene-bound action runs first, then the handlers added at run time in
// the order added.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "selectable.h"

namespace eng {

class Button : public Selectable {
public:
    // The operation the scene binds to the button; its name also addresses the button.
    void BindAction(const std::string& operationName, std::function<void()> action);
    const std::string& actionName() const { return actionName_; }
    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners() { handlers_.clear(); }
    void Press() override;

private:
    std::string actionName_;
    std::function<void()> action_;
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
};

}  // namespace eng
