/*
 * Owns the objects through a list in creation order and answers finds from per-type buckets that
 * Index fills and Sweep empties. Matching remembers which buckets answer a queried type, so the
 * templated finds in the header walk only those. The main camera and the shown graphics are worked
 * out lazily: changes only set a stale flag, and the next getter call searches again.
 */
#include "object_world.h"

#include <algorithm>

#include "camera.h"
#include "component.h"
#include "graphic.h"

namespace eng {

std::atomic<size_t> ObjectWorld::nextSlot_{0};

bool FrameOrder(const Component* a, const Component* b) { return Engine::FrameOrder(a, b); }

GameObject* ObjectWorld::Add(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->serial = ++serial_;
    objects_.push_back(std::move(obj));
    return raw;
}

std::vector<GameObject*> ObjectWorld::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed()) out.push_back(o.get());
    return out;
}

void ObjectWorld::Sweep() {
    // The buckets go first: the test reads each component's object, which the next line frees
    // along with its components. Emptied buckets stay, so the indices and pointers held by queries
    // remain valid.
    for (auto& b : buckets_) std::erase_if(b->items, [](const Component* c) { return c->gameObject->destroyed(); });
    std::erase_if(objects_, [](auto& o) { return o->destroyed(); });
    ObjectsChanged();
}

void ObjectWorld::Index(Component* c) {
    if (c->AsGraphic())
        ShownChanged();
    else
        ObjectsChanged();
    const std::type_info* type = &typeid(*c);
    if (type != lastType_) {
        Bucket*& b = bucketOf_[type];
        if (!b) {
            b = buckets_.emplace_back(std::make_unique<Bucket>()).get();
            // Room for a scene's worth at once: grown rarely, the lists stay out of the way of
            // the objects a frame walks.
            b->items.reserve(64);
        }
        lastType_ = type;
        lastBucket_ = b;
    }
    InsertInFrameOrder(lastBucket_->items, c);
}

bool ObjectWorld::Live(const Component* c) { return !c->gameObject->destroyed() && c->gameObject->activeInHierarchy(); }

bool ObjectWorld::Dead(const Component* c) { return c->gameObject->destroyed(); }

void ObjectWorld::SortFrameOrder(std::vector<Component*>& list) { std::sort(list.begin(), list.end(), FrameOrder); }

// One component can decide a whole bucket because all its items share one concrete type. With
// three buckets and the second empty, the first call leaves undecided = {1}; once a fourth
// appears, the next call tests only 1 and 3. The result refers into queries_, which a find for a
// new type may reallocate, so don't hold it across another find.
const std::vector<const ObjectWorld::Bucket*>& ObjectWorld::Matching(size_t slot, Matcher match) const {
    if (queries_.size() <= slot) queries_.resize(slot + 1);
    Query& q = queries_[slot];
    for (; q.seen < buckets_.size(); ++q.seen) q.undecided.push_back(q.seen);
    // A bucket is decided by its first component; one that is empty now waits for one.
    std::erase_if(q.undecided, [&](size_t k) {
        const Bucket* b = buckets_[k].get();
        if (b->items.empty()) return false;
        if (match(b->items.front())) q.matching.push_back(b);
        return true;
    });
    return q.matching;
}

GameObject* ObjectWorld::FindWithTag(const std::string& tag, bool includeHidden) const {
    for (auto& o : objects_)
        if (!o->destroyed() && (includeHidden || o->activeInHierarchy()) && o->tag == tag) return o.get();
    return nullptr;
}

Camera* ObjectWorld::mainCamera() const {
    if (mainCameraStale_) {
        // Takes the first camera in frame order on a shown object; a null result is kept too,
        // until the flag is set again.
        mainCamera_ = FindObjectOfType<Camera>();
        mainCameraStale_ = false;
    }
    return mainCamera_;
}

}  // namespace eng

namespace eng {

const std::vector<const Graphic*>& ObjectWorld::shownGraphics() const {
    if (shownStale_) {
        // Refills the same vector, so a list a caller still holds changes with it.
        shownGraphics_.clear();
        VisitShown([&](GameObject* o) {
            for (auto& c : o->components())
                if (const Graphic* g = c->AsGraphic()) shownGraphics_.push_back(g);
        });
        shownStale_ = false;
    }
    return shownGraphics_;
}

}  // namespace eng
