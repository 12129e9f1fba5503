#include "object.h"

#include <algorithm>

#include "component.h"
#include "engine.h"

namespace eng {

// A child in another space than its parent (a screen label under a world spot) keeps its
// own coordinates: world units and canvas pixels do not compose.
static bool SameSpace(const GameObject* a, const GameObject* b) { return a->space == b->space; }

// Same sums and products as composing level by level from the root, so a placement
// is bit for bit the same whether it was kept or worked out again.
void Transform::Place() const {
    const bool unit = localScale_.x == 1 && localScale_.y == 1;
    if (!parent_ || !SameSpace(owner_, parent_)) {
        placement_ = {localPosition_, localScale_};
        unitScales_ = unit;
    } else {
        const Placement& up = parent_->transform.placement();
        const Transform& above = parent_->transform;
        Vec3 s = localScale_;
        // Times one all the way up is the scale itself, exactly.
        if (!above.unitScales_)
            for (GameObject* p = parent_; p && SameSpace(owner_, p); p = p->transform.parent_) {
                s.x *= p->transform.localScale_.x;
                s.y *= p->transform.localScale_.y;
            }
        unitScales_ = unit && above.unitScales_;
        const Vec3& lp = localPosition_;
        placement_ = {
            {up.position.x + lp.x * up.lossyScale.x, up.position.y + lp.y * up.lossyScale.y, up.position.z + lp.z}, s};
    }
    placed_ = true;
}

// A kept child placement implies a kept parent one, so the walk stops where it finds one
// already forgotten. Children in the other space do not follow their parent.
void Transform::Moved() {
    if (!placed_) return;
    placed_ = false;
    if (owner_->colliders_ > 0) owner_->engine_->physics().ColliderMoved();
    for (GameObject* c : children_)
        if (SameSpace(owner_, c)) c->transform.Moved();
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_ || !SameSpace(owner_, parent_)) {
        SetLocalPosition(p);
        return;
    }
    const Placement& up = parent_->transform.placement();
    const Vec3 ps = up.lossyScale, pp = up.position;
    const auto local = [](float world, float at, float scale) {
        if (scale == 1) return world - at;  // the same as dividing by one, without the wait
        return scale != 0 ? (world - at) / scale : 0;
    };
    SetLocalPosition({local(p.x, pp.x, ps.x), local(p.y, pp.y, ps.y), p.z - pp.z});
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
    owner_->engine()->world().ShownChanged();  // the tree order changed
    Moved();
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
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && !destroyed_ && (!p || p->activeInHierarchy_);
    if (was != activeInHierarchy_) {
        if (colliders_ > 0) engine_->physics().CollidersChanged();
        if (graphics_ > 0)
            engine_->world().ShownChanged();
        else
            engine_->world().ObjectsChanged();
    }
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

Pulse PulseStep(Transform& t, bool growing, float top, float up, float down, float bottom) {
    Vec3 s = t.localScale();
    if (t.gameObject()->engine()->lessMotion) {
        if (growing) return Pulse::AtTop;
        if (s.x != bottom || s.y != bottom) t.SetLocalScale({bottom, bottom, s.z});
        return Pulse::AtBottom;
    }
    const Pulse p = PulseStep(s, growing, top, up, down, bottom);
    if (p == Pulse::Grew || p == Pulse::Shrank) t.SetLocalScale(s);
    return p;
}

}  // namespace eng
