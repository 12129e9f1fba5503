/*
 * Turns queued pointer events into one touch whose phase changes at most once per frame. The
 * pointer calls only append to the queue; BeginFrame consumes it and updates the touch that the
 * getters report until the next frame.
 */
#include "input.h"

namespace eng {

void Input::PointerDown(float x, float y) { queue_.push_back({Raw::Down, x, y}); }
void Input::PointerMove(float x, float y) {
    // Only the latest position matters between two phase changes.
    if (!queue_.empty() && queue_.back().kind == Raw::Move) {
        queue_.back().x = x;
        queue_.back().y = y;
        return;
    }
    queue_.push_back({Raw::Move, x, y});
}
void Input::PointerUp(float x, float y) { queue_.push_back({Raw::Up, x, y}); }

void Input::BeginFrame() {
    // Ended stays visible for one full frame before the touch is dropped.
    if (active_ && touch_.phase == TouchPhase::Ended) active_ = false;
    bool changed = false;
    // Ignored events don't use up the frame: the loop goes on until one changes the phase. Down,
    // Move and Up queued together take three frames.
    while (!queue_.empty() && !changed) {
        Event e = queue_.front();
        queue_.pop_front();
        switch (e.kind) {
            case Raw::Down:
                if (down_) break;  // a second press without a release: ignore
                down_ = true;
                active_ = true;
                touch_ = {TouchPhase::Began, {e.x, e.y, 0}};
                changed = true;
                break;
            case Raw::Move:
                if (!down_) break;
                touch_.position = {e.x, e.y, 0};
                touch_.phase = TouchPhase::Moved;
                changed = true;
                break;
            case Raw::Up:
                if (!down_) break;
                down_ = false;
                touch_.position = {e.x, e.y, 0};
                touch_.phase = TouchPhase::Ended;
                changed = true;
                break;
        }
    }
    if (!changed && active_ && down_) touch_.phase = TouchPhase::Stationary;
}

}  // namespace eng
