#include "button.h"

#include <algorithm>

namespace eng {

void Button::BindAction(const std::string& operationName, std::function<void()> action) {
    actionName_ = operationName;
    action_ = std::move(action);
}

int Button::AddListener(std::function<void()> handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

void Button::Press() {
    // Handlers may add or remove handlers; run the ones present at the press.
    auto action = action_;
    auto handlers = handlers_;
    if (action) action();
    for (auto& h : handlers) h.second();
}

}  // namespace eng
