/*
 * Turns a collider's shape, size and offset into a world-space area and tests points and other
 * colliders against it. PlaceArea does the scaling for the rest; taps may also use the wider
 * TouchArea, while contacts keep to the real shape.
 */
#include "collider2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec3 Collider2D::Center() const { return transform().position() + offset; }

Collider2D::Area Collider2D::TouchArea() const {
    Area a = AreaNow();
    // A circle's box comes from its radius, not from the unrelated width and height.
    if (a.circle) a.halfW = a.halfH = a.radius;
    a.circle = false;
    a.halfW = std::max(a.halfW, minTouchSide / 2);
    a.halfH = std::max(a.halfH, minTouchSide / 2);
    return a;
}

bool Collider2D::OverlapPoint(Vec3 p) const {
    const Area a = AreaNow();
    if (minTouchSide > 0) {
        const Area t = TouchArea();
        if (std::abs(p.x - t.center.x) <= t.halfW && std::abs(p.y - t.center.y) <= t.halfH) return true;
    }
    if (shape == Shape::Circle)
        return (p.x - a.center.x) * (p.x - a.center.x) + (p.y - a.center.y) * (p.y - a.center.y) <= a.radius * a.radius;
    return p.x >= a.center.x - a.halfW && p.x <= a.center.x + a.halfW && p.y >= a.center.y - a.halfH &&
           p.y <= a.center.y + a.halfH;
}

bool Collider2D::Overlaps(const Collider2D& o) const { return Overlap(AreaNow(), o.AreaNow()); }

Collider2D::Area Collider2D::AreaNow() const {
    Area a;
    PlaceArea(a);
    return a;
}

void Collider2D::PlaceArea(Area& a) const {
    const auto& [position, s] = transform().placement();
    a.circle = shape == Shape::Circle;
    a.center = position + offset;
    a.halfW = width * std::abs(s.x) / 2;
    a.halfH = height * std::abs(s.y) / 2;
    // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale
    // (-1, 2) gives 1.
    a.radius = radius * std::max(std::abs(s.x), std::abs(s.y));
}

}  // namespace eng
