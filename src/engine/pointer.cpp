#include "pointer.h"

#include <algorithm>
#include <cmath>

#include "camera.h"
#include "graphic.h"
#include "object_world.h"
#include "physics2d.h"
#include "ui/selectable.h"

namespace eng {

namespace {
bool Inside(Vec3 p, const ScreenRect& r) { return std::abs(p.x - r.cx) <= r.w / 2 && std::abs(p.y - r.cy) <= r.h / 2; }
}  // namespace

ScreenRect Pointer::ScreenRectOf(const GameObject* obj, const Camera* cam) const {
    Vec3 s = obj->transform.lossyScale();
    Vec3 p = obj->transform.position();
    if (obj->space == Space::Screen) return {p.x, p.y, obj->width * std::abs(s.x), obj->height * std::abs(s.y)};
    Vec3 sp = cam ? cam->WorldToScreenPoint(p)
                  : Vec3{p.x * kPixelsPerUnit + kCanvasWidth / 2, p.y * kPixelsPerUnit + kCanvasHeight / 2, 0};
    return {sp.x, sp.y, obj->width * std::abs(s.x) * kPixelsPerUnit, obj->height * std::abs(s.y) * kPixelsPerUnit};
}

ScreenRect Pointer::TouchRectOf(const Graphic* g) const {
    ScreenRect r = ScreenRectOf(g->gameObject, world_.mainCamera());
    r.w = std::max(r.w, g->minTouchSide);
    r.h = std::max(r.h, g->minTouchSide);
    return r;
}

// The one drawn last among those under the finger: highest layer, then sorting order, then
// the later in tree order, as in the draw order, without sorting everything drawn.
const Graphic* Pointer::TouchTargetAt(Vec3 screen) const {
    const Graphic* top = nullptr;
    int topLayer = 0;
    for (const Graphic* g : world_.shownGraphics()) {
        if (!g->enabled || !g->raycastTarget) continue;
        const int layer = g->overlay ? 2 : g->gameObject->space == Space::Screen ? 1 : 0;
        if (top && (layer < topLayer || (layer == topLayer && g->sortingOrder < top->sortingOrder))) continue;
        if (!Inside(screen, TouchRectOf(g))) continue;
        top = g;
        topLayer = layer;
    }
    return top;
}

Selectable* Pointer::SelectableAt(Vec3 screen) const {
    const Graphic* g = TouchTargetAt(screen);
    if (!g) return nullptr;
    for (GameObject* o = g->gameObject; o; o = o->transform.parent())
        if (auto* s = o->GetComponent<Selectable>()) return s;
    return nullptr;
}

Vec3 Pointer::WorldPointAt(Vec3 screen, float z) const {
    const Camera* cam = world_.mainCamera();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, z}) : Vec3{screen.x, screen.y, z};
}

Collider2D* Pointer::WorldTargetAt(Vec3 screen) const {
    if (!world_.mainCamera()) return nullptr;
    return physics_.OverlapPoint(WorldPointAt(screen));
}

void Pointer::Forget(const GameObject* obj) {
    if (pressed_ && pressed_->gameObject == obj) pressed_ = nullptr;
}

void Pointer::HandleTouch(const Touch& t) {
    if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended) return;
    // The topmost graphic that catches touches decides what was hit; screen objects lie
    // over the world, and world controls (labels on a farm plot) work the same way.
    const Graphic* top = TouchTargetAt(t.position);
    Selectable* hit = nullptr;
    ScreenRect hitRect{};
    if (top) {
        for (GameObject* o = top->gameObject; o && !hit; o = o->transform.parent()) hit = o->GetComponent<Selectable>();
        if (hit) hitRect = TouchRectOf(top);
    }
    const bool blocked = top && !hit;  // the topmost catcher is a panel or veil, not a control
    if (t.phase == TouchPhase::Began) {
        pressed_ = (hit && hit->interactable && hit->enabled) ? hit : nullptr;
        if (pressed_) {
            pressed_->pressedNow = true;
            pressedRect_ = hitRect;
        }
        return;
    }
    Selectable* was = pressed_;
    pressed_ = nullptr;
    if (!was) return;
    was->pressedNow = false;
    // A list that lays itself out again under a resting finger moves the control away; the
    // touch still ends where the player pressed it, so it counts unless a panel now covers it.
    const bool stayed = was == hit || (!blocked && Inside(t.position, pressedRect_));
    if (stayed && was->interactable && was->enabled && was->gameObject->activeInHierarchy()) was->Press();
}

}  // namespace eng
