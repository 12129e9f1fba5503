#include "object.h"

#include <algorithm>

#include "component.h"
#include "engine.h"

namespace eng {

// A child in another space than its parent (a screen label under a world spot) keeps its
// own coordinates: world units and canvas pixels do not compose.
static bool SameSpace(const GameObject* a, const GameObject* b) { return a->space == b->space; }

Vec3 Transform::position() const {
    if (!parent_ || !SameSpace(owner_, parent_)) return localPosition;
    Vec3 ps = parent_->transform.lossyScale();
    Vec3 pp = parent_->transform.position();
    return {pp.x + localPosition.x * ps.x, pp.y + localPosition.y * ps.y, pp.z + localPosition.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_ || !SameSpace(owner_, parent_)) {
        localPosition = p;
        return;
    }
    Vec3 ps = parent_->transform.lossyScale();
    Vec3 pp = parent_->transform.position();
    localPosition = {ps.x != 0 ? (p.x - pp.x) / ps.x : 0, ps.y != 0 ? (p.y - pp.y) / ps.y : 0, p.z - pp.z};
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (GameObject* p = parent_; p && SameSpace(owner_, p); p = p->transform.parent_) {
        s.x *= p->transform.localScale.x;
        s.y *= p->transform.localScale.y;
    }
    return s;
}

void Transform::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == owner_) return;
    bool wasActive = owner_->activeInHierarchy();
    Vec3 world = position();
    if (parent_) {
        auto& sib = parent_->transform.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), owner_), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->transform.children_.push_back(owner_);
    owner_->RefreshActive();
    if (keepWorldPosition) SetPosition(world);
    bool nowActive = owner_->activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive)
            owner_->engine()->OnActivated(owner_);
        else
            owner_->engine()->OnDeactivated(owner_);
    }
}

GameObject::GameObject(Engine* engine, std::string n, Space s) : name(std::move(n)), space(s), engine_(engine) {}

GameObject::~GameObject() = default;

bool GameObject::HasName(const std::string& n) const {
    if (name == n) return true;
    return std::find(aliases.begin(), aliases.end(), n) != aliases.end();
}

void GameObject::RefreshActive() {
    const GameObject* p = transform.parent_;
    activeInHierarchy_ = activeSelf_ && !destroyed_ && (!p || p->activeInHierarchy_);
    for (GameObject* c : transform.children_) c->RefreshActive();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    bool parentActive = !transform.parent() || transform.parent()->activeInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    if (!parentActive) return;
    if (active)
        engine_->OnActivated(this);
    else
        engine_->OnDeactivated(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject = this;
    engine_->OnAttached(c.get());
    components_.push_back(std::move(c));
    if (activeInHierarchy()) engine_->OnActivated(this);
}

}  // namespace eng
