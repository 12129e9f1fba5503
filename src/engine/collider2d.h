// 2D trigger areas: boxes and circles in world space. A contact begins when two active
// colliders start to overlap, at least one of them moving (rigidbody).
#pragma once
#include <algorithm>

#include "component.h"

namespace eng {

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec3 offset;                  // from the object's position, world units
    float width = 1, height = 1;  // box size
    float radius = 0.5f;          // circle
    bool rigidbody = false;       // a moving body: only pairs with one of these make contacts
    bool isTrigger = true;
    // A tap counts within this square around the centre (world units) when the shape is
    // smaller; contacts between colliders keep the shape. 0: a tap needs the shape itself.
    float minTouchSide = 0;

    // A tap at the point reaches this collider (its shape, or the wider touch square).
    bool OverlapPoint(Vec3 worldPoint) const;
    // The box a tap reaches, centre and half sizes in world units.
    ColliderArea TouchArea() const;
    bool Overlaps(const Collider2D& other) const;
    Vec3 Center() const;

    // Where the collider lies this instant, in world units: worked out once and compared
    // many times when every pair is tested.
    using Area = ColliderArea;
    Area AreaNow() const;
    // The same, written straight into a slot of a list (no copy to read back).
    void PlaceArea(Area& out) const;
    static bool Overlap(const Area& a, const Area& b);
};

// Inline: every fixed step tests each moving collider against all the others.
inline bool Collider2D::Overlap(const Area& a, const Area& b) {
    struct Box {
        float minX, minY, maxX, maxY;
    };
    const auto box = [](const Area& r) {
        return Box{r.center.x - r.halfW, r.center.y - r.halfH, r.center.x + r.halfW, r.center.y + r.halfH};
    };
    if (!a.circle && !b.circle) {
        const Box p = box(a), q = box(b);
        return p.minX <= q.maxX && q.minX <= p.maxX && p.minY <= q.maxY && q.minY <= p.maxY;
    }
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        const float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y;
        return dx * dx + dy * dy <= r * r;
    }
    const Area& circle = a.circle ? a : b;
    const Box r = box(a.circle ? b : a);
    const float nx = std::clamp(circle.center.x, r.minX, r.maxX), ny = std::clamp(circle.center.y, r.minY, r.maxY);
    const float dx = circle.center.x - nx, dy = circle.center.y - ny;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

}  // namespace eng
