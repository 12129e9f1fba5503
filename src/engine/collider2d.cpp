#include "collider2d.h"

#include <algorithm>

namespace eng {

Vec3 Collider2D::Center() const { return transform().position() + offset; }

namespace {
struct Box {
    float minX, minY, maxX, maxY;
};
Box BoxOf(const Collider2D& c) {
    Vec3 s = c.transform().lossyScale();
    Vec3 p = c.Center();
    float hw = c.width * std::abs(s.x) / 2, hh = c.height * std::abs(s.y) / 2;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}
float RadiusOf(const Collider2D& c) {
    Vec3 s = c.transform().lossyScale();
    return c.radius * std::max(std::abs(s.x), std::abs(s.y));
}
bool CircleBox(Vec3 center, float r, const Box& b) {
    float nx = std::clamp(center.x, b.minX, b.maxX), ny = std::clamp(center.y, b.minY, b.maxY);
    float dx = center.x - nx, dy = center.y - ny;
    return dx * dx + dy * dy <= r * r;
}
}  // namespace

bool Collider2D::OverlapPoint(Vec3 p) const {
    if (shape == Shape::Circle) {
        Vec3 c = Center();
        float r = RadiusOf(*this);
        return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r;
    }
    Box b = BoxOf(*this);
    return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
}

bool Collider2D::Overlaps(const Collider2D& o) const {
    if (shape == Shape::Box && o.shape == Shape::Box) {
        Box a = BoxOf(*this), b = BoxOf(o);
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }
    if (shape == Shape::Circle && o.shape == Shape::Circle) {
        Vec3 a = Center(), b = o.Center();
        float r = RadiusOf(*this) + RadiusOf(o);
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) <= r * r;
    }
    const Collider2D& circle = shape == Shape::Circle ? *this : o;
    const Collider2D& box = shape == Shape::Circle ? o : *this;
    return CircleBox(circle.Center(), RadiusOf(circle), BoxOf(box));
}

}  // namespace eng
