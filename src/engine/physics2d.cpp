#include "physics2d.h"

#include <algorithm>

#include "collider2d.h"
#include "component.h"
#include "graphic.h"
#include "object_world.h"

namespace eng {

void Physics2D::Add(Collider2D* c) {
    InsertInFrameOrder(colliders_, c);
    liveStale_ = true;
}

void Physics2D::Sweep() {
    std::erase_if(contacts_,
                  [](auto& p) { return p.first->gameObject->destroyed() || p.second->gameObject->destroyed(); });
    std::erase_if(colliders_, [](const Collider2D* c) { return c->gameObject->destroyed(); });
    liveStale_ = true;
}

Collider2D* Physics2D::OverlapPoint(Vec3 p) const {
    Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Collider2D* c : colliders_) {
        if (c->gameObject->destroyed() || !c->gameObject->activeInHierarchy()) continue;
        if (!c->enabled || !c->OverlapPoint(p)) continue;
        const Graphic* g = c->gameObject->GetComponent<Graphic>();
        int order = g ? g->sortingOrder : 0;
        // Later objects lie on top of earlier ones at the same order.
        if (!best || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

Physics2D::LiveCollider::LiveCollider(Collider2D* c)
    : collider(c),
      offsetX(c->offset.x),
      offsetY(c->offset.y),
      width(c->width),
      height(c->height),
      radius(c->radius),
      circle(c->shape == Collider2D::Shape::Circle),
      enabled(c->enabled),
      rigidbody(c->rigidbody) {}

void Physics2D::DetectTriggers() {
    bool changed = !settled_ || moved_ || liveStale_;
    if (liveStale_) {
        live_.clear();
        for (Collider2D* c : colliders_)
            if (!c->gameObject->destroyed() && c->gameObject->activeInHierarchy()) live_.emplace_back(c);
        liveStale_ = false;
    }
    for (LiveCollider& l : live_) {
        const LiveCollider now(l.collider);
        if (now == l) continue;
        l = now;
        changed = true;
    }
    // The same colliders in the same places touch as they did: no contact begins or ends.
    if (!changed) return;

    auto& all = active_;
    auto& now = contactsNow_;
    auto& began = contactsBegan_;
    all.clear();
    now.clear();
    began.clear();
    auto& movers = movers_;
    movers.clear();
    for (const LiveCollider& l : live_)
        if (l.enabled) {
            if (l.rigidbody) movers.push_back(all.size());
            all.push_back({l.collider, l.collider->gameObject, {}});
        }
    // Without a moving body no pair can touch: the city's buildings never work out where they lie.
    if (!movers.empty())
        for (ActiveCollider& a : all) a.collider->PlaceArea(a.area);
    // Every area is now worked out from a kept placement, so any later move reports itself.
    // Without movers no move matters until one of the fields above turns a collider into one.
    settled_ = true;
    moved_ = false;
    const auto pair = [&](const ActiveCollider& a, const ActiveCollider& b) {
        if (a.owner == b.owner || !Collider2D::Overlap(a.area, b.area)) return;
        now.emplace_back(a.collider, b.collider);
        if (std::find(contacts_.begin(), contacts_.end(), now.back()) == contacts_.end())
            began.emplace_back(a.collider, b.collider);
    };
    // Only pairs with a moving body make contacts, and most colliders do not move: each
    // collider meets every later one when it moves, else only the later movers. The pairs
    // come in the same order as a walk over all of them would give.
    size_t nextMover = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (nextMover < movers.size() && movers[nextMover] == i) {
            ++nextMover;
            for (size_t j = i + 1; j < all.size(); ++j) pair(all[i], all[j]);
        } else {
            for (size_t m = nextMover; m < movers.size(); ++m) pair(all[i], all[movers[m]]);
        }
    }
    contacts_.swap(now);
    for (auto [a, b] : began) {
        // Either side may be hidden by the other's handler; Unity-like engines still
        // deliver the pair's messages, but only to objects that are still active.
        for (size_t k = 0; k < a->gameObject->components().size() && a->gameObject->activeInHierarchy(); ++k)
            a->gameObject->components()[k]->OnTriggerEnter2D(b);
        for (size_t k = 0; k < b->gameObject->components().size() && b->gameObject->activeInHierarchy(); ++k)
            b->gameObject->components()[k]->OnTriggerEnter2D(a);
    }
}

}  // namespace eng
