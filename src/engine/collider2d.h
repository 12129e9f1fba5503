// 2D trigger areas: boxes and circles in world space. A contact begins when two active
// colliders start to overlap, at least one of them moving (rigidbody).
#pragma once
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

    bool OverlapPoint(Vec3 worldPoint) const;
    bool Overlaps(const Collider2D& other) const;
    Vec3 Center() const;

    // Where the collider lies this instant, in world units: worked out once and compared
    // many times when every pair is tested.
    using Area = ColliderArea;
    Area AreaNow() const;
    static bool Overlap(const Area& a, const Area& b);
};

}  // namespace eng
