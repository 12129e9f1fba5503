// The objects of the running scenes, in creation order, and the finds over them: by
// component type (through an index kept by each component's concrete type, so a find
// walks only the components that can answer it), by tag, the main camera and the shown
// graphics (both kept until something is shown, hidden, made or destroyed).
#pragma once
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "object.h"

namespace eng {

class Camera;
class Component;
class Graphic;

// Frame order: objects in creation order, then components in attach order.
bool FrameOrder(const Component* a, const Component* b);
// Puts a component into a list kept in frame order; a new object's goes last.
template <class C>
void InsertInFrameOrder(std::vector<C*>& list, C* c) {
    if (list.empty() || FrameOrder(list.back(), c))
        list.push_back(c);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), c, FrameOrder), c);
}

class ObjectWorld {
public:
    ObjectWorld() = default;
    ObjectWorld(const ObjectWorld&) = delete;
    ObjectWorld& operator=(const ObjectWorld&) = delete;

    // Takes a new object and gives it the next serial.
    GameObject* Add(std::unique_ptr<GameObject> obj);
    long newestSerial() const { return serial_; }
    // Every object made and not yet swept, destroyed ones included, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& all() const { return objects_; }
    std::vector<GameObject*> objects() const;  // live objects in creation order
    // Drops the destroyed objects and their components.
    void Sweep();
    void Clear() { objects_.clear(); }

    // A component was attached: it joins the index (the camera may have changed).
    void Index(Component* c);

    template <class T>
    T* FindObjectOfType() const {
        const Component* best = nullptr;
        for (const Bucket* b : Matching(Slot<T>(), &Match<T>))
            for (const Component* c : b->items)
                if (Live(c)) {
                    if (!best || FrameOrder(c, best)) best = c;
                    break;
                }
        return best ? dynamic_cast<T*>(const_cast<Component*>(best)) : nullptr;
    }
    // Those on shown objects, or with `includeHidden` on hidden ones too, in frame order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeHidden = false) const {
        std::vector<Component*> found;
        const auto& buckets = Matching(Slot<T>(), &Match<T>);
        for (const Bucket* b : buckets)
            for (Component* c : b->items)
                if (includeHidden ? !Dead(c) : Live(c)) found.push_back(c);
        if (buckets.size() > 1) SortFrameOrder(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    GameObject* FindWithTag(const std::string& tag, bool includeHidden) const;
    // Calls `visit` on every shown object in tree order (each root in creation order, then
    // its children): what is hidden is neither drawn nor touched, nor anything under it.
    template <class F>
    void VisitShown(F&& visit) const {
        for (auto& o : objects_)
            if (!o->destroyed() && !o->transform.parent()) VisitShownFrom(o.get(), visit);
    }
    Camera* mainCamera() const;
    // The graphics of the shown objects in tree order (each object's in attach order),
    // enabled or not: what is drawn and what a touch may reach.
    const std::vector<const Graphic*>& shownGraphics() const;
    // An object was shown, hidden, made, destroyed, moved to another parent or given a
    // component: the camera and the shown graphics are found again.
    void ShownChanged() {
        mainCameraStale_ = true;
        shownStale_ = true;
    }
    // An object was made or destroyed, or one without graphics shown or hidden: the camera
    // is found again, and the shown graphics stay as they are (a destroyed object's
    // graphics go when it is hidden on the way).
    void ObjectsChanged() { mainCameraStale_ = true; }

private:
    // The live components of one concrete type, in frame order.
    struct Bucket {
        std::vector<Component*> items;
    };
    // Which buckets answer one queried type: decided per bucket from its first component.
    struct Query {
        size_t seen = 0;                // buckets looked at so far
        std::vector<size_t> undecided;  // those of them that were empty when looked at
        std::vector<const Bucket*> matching;
    };
    using Matcher = bool (*)(Component*);
    template <class T>
    static bool Match(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    // A small number per queried type, the same in every engine.
    template <class T>
    static size_t Slot() {
        static const size_t slot = nextSlot_++;
        return slot;
    }
    template <class F>
    static void VisitShownFrom(GameObject* obj, F& visit) {
        if (!obj->activeInHierarchy()) return;
        visit(obj);
        for (GameObject* c : obj->transform.children()) VisitShownFrom(c, visit);
    }
    static bool Live(const Component* c);
    static bool Dead(const Component* c);
    static void SortFrameOrder(std::vector<Component*>& list);
    const std::vector<const Bucket*>& Matching(size_t slot, Matcher match) const;

    static std::atomic<size_t> nextSlot_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    long serial_ = 0;
    std::vector<std::unique_ptr<Bucket>> buckets_;
    // By the concrete type's identity: one binary holds one of each, and a second one would
    // only make a second bucket that answers the same finds.
    std::unordered_map<const std::type_info*, Bucket*> bucketOf_;
    // Objects are mostly built of runs of one type: the last bucket used is tried first.
    const std::type_info* lastType_ = nullptr;
    Bucket* lastBucket_ = nullptr;
    mutable std::vector<Query> queries_;
    // The main camera, found again after any object is shown, hidden, made, destroyed or
    // given a component: touches and drags ask for it every frame.
    mutable Camera* mainCamera_ = nullptr;
    mutable bool mainCameraStale_ = true;
    mutable std::vector<const Graphic*> shownGraphics_;
    mutable bool shownStale_ = true;
};

}  // namespace eng
