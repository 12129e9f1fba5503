// 2D colliders: trigger contacts found at each fixed step, and the collider at a point.
#pragma once
#include <utility>
#include <vector>

#include "math.h"

namespace eng {

class Collider2D;

// Where a collider lies at one instant, in world units (Collider2D::AreaNow).
struct ColliderArea {
    bool circle;
    Vec3 center;
    float halfW, halfH;  // box
    float radius;        // circle
};

class Physics2D {
public:
    // A collider was attached to an object (it stays until its object is swept).
    void Add(Collider2D* c);
    // The topmost enabled collider of a shown object at a world point.
    Collider2D* OverlapPoint(Vec3 worldPoint) const;
    // One fixed step: tells both sides of each pair whose contact began.
    void DetectTriggers();

    // A collider's object was shown, hidden, made or destroyed.
    void CollidersChanged() { liveStale_ = true; }
    // A collider's object (or a parent) moved.
    void ColliderMoved() { moved_ = true; }
    // A scene was left: no contact carries over.
    void ForgetContacts() { contacts_.clear(); }
    // Drops what belongs to destroyed objects.
    void Sweep();

private:
    // Every collider of a live object, in frame order.
    std::vector<Collider2D*> colliders_;
    // Those of them on shown objects, each with the fields that decide its contacts as
    // they were at the last step; the list is made again after any of those objects is
    // shown, hidden, made or destroyed.
    struct LiveCollider {
        Collider2D* collider;
        float offsetX, offsetY, width, height, radius;
        bool circle, enabled, rigidbody;
        explicit LiveCollider(Collider2D* c);
        bool operator==(const LiveCollider&) const = default;
    };
    std::vector<LiveCollider> live_;
    bool liveStale_ = true;
    // Contacts were worked out at the last step from every live collider's area (or with
    // no mover, from none), so each collider that moves since then says so here.
    bool settled_ = false;
    bool moved_ = false;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> contacts_;
    // Reused each step so that a steady frame allocates nothing.
    struct ActiveCollider {
        Collider2D* collider;
        const void* owner;
        ColliderArea area;  // worked out only when there is a moving body
    };
    std::vector<ActiveCollider> active_;
    std::vector<size_t> movers_;  // indices in active_ of the moving ones
    std::vector<std::pair<const Collider2D*, const Collider2D*>> contactsNow_;
    std::vector<std::pair<Collider2D*, Collider2D*>> contactsBegan_;
};

}  // namespace eng
