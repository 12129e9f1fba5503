#include "collider2d.h"

#include <algorithm>

namespace eng {

Vec3 Collider2D::Center() const { return transform().position() + offset; }

namespace {
struct Box {
    float minX, minY, maxX, maxY;
};
bool CircleBox(Vec3 center, float r, const Box& b) {
    float nx = std::clamp(center.x, b.minX, b.maxX), ny = std::clamp(center.y, b.minY, b.maxY);
    float dx = center.x - nx, dy = center.y - ny;
    return dx * dx + dy * dy <= r * r;
}
}  // namespace

bool Collider2D::OverlapPoint(Vec3 p) const {
    const Area a = AreaNow();
    if (shape == Shape::Circle)
        return (p.x - a.center.x) * (p.x - a.center.x) + (p.y - a.center.y) * (p.y - a.center.y) <= a.radius * a.radius;
    return p.x >= a.center.x - a.halfW && p.x <= a.center.x + a.halfW && p.y >= a.center.y - a.halfH &&
           p.y <= a.center.y + a.halfH;
}

bool Collider2D::Overlaps(const Collider2D& o) const { return Overlap(AreaNow(), o.AreaNow()); }

Collider2D::Area Collider2D::AreaNow() const {
    const Vec3 s = transform().lossyScale();
    return {shape == Shape::Circle, Center(), width * std::abs(s.x) / 2, height * std::abs(s.y) / 2,
            radius * std::max(std::abs(s.x), std::abs(s.y))};
}

bool Collider2D::Overlap(const Area& a, const Area& b) {
    auto box = [](const Area& r) {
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
    const Area& rect = a.circle ? b : a;
    return CircleBox(circle.center, circle.radius, box(rect));
}

}  // namespace eng
