// The first touch as the player's finger: one model for what it reaches on the screen (the
// topmost control or veil, drawn last under it) and in the world (the topmost collider
// under it, through the main camera). Controls are pressed here: a press counts when the
// touch that began on a control ends on it.
#pragma once
#include "input.h"
#include "math.h"

namespace eng {

class Camera;
class Collider2D;
class GameObject;
class Graphic;
class ObjectWorld;
class Physics2D;
class Selectable;

// Centre and size of an object's box in reference pixels.
struct ScreenRect {
    float cx, cy, w, h;
};

class Pointer {
public:
    Pointer(const ObjectWorld& world, const Physics2D& physics) : world_(world), physics_(physics) {}

    // --- the screen ---
    ScreenRect ScreenRectOf(const GameObject* obj, const Camera* cam) const;
    // Where a touch reaches a graphic that catches touches: its box, widened to its
    // minimum touch side.
    ScreenRect TouchRectOf(const Graphic* g) const;
    // The topmost graphic that catches a touch at a screen point, and the control it belongs
    // to (none when the graphic is a veil or a panel's back).
    const Graphic* TouchTargetAt(Vec3 screenPoint) const;
    Selectable* SelectableAt(Vec3 screenPoint) const;

    // --- the world ---
    // The world point under a screen point (at the camera's depth plus z); the point itself
    // without a camera.
    Vec3 WorldPointAt(Vec3 screenPoint, float z = 0) const;
    // The topmost collider under a screen point; none without a camera.
    Collider2D* WorldTargetAt(Vec3 screenPoint) const;

    // --- the frame ---
    // Presses the control a touch began and ended on.
    void Handle(const Input& input) {
        if (input.touchCount() != 0) HandleTouch(input.GetTouch(0));
    }
    // The pressed control's object is going, or the scene changes.
    void Forget(const GameObject* obj);
    void Release() { pressed_ = nullptr; }

private:
    void HandleTouch(const Touch& t);
    const ObjectWorld& world_;
    const Physics2D& physics_;
    Selectable* pressed_ = nullptr;
    ScreenRect pressedRect_{};  // where the pressed control lay when the touch began
};

}  // namespace eng
