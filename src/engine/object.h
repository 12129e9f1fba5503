// Scene objects: a name, tags, a transform with a parent, components; shown or hidden.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "math.h"

namespace eng {

class Component;
class Engine;
class GameObject;

// Where an object's position is measured: world units (y up, camera shows 20.48 x 11.52)
// or reference pixels of the 1920 x 1080 canvas (origin bottom left, y up).
enum class Space { World, Screen };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Vec3 position() const { return placement().position; }  // absolute, in the object's space
    void SetPosition(Vec3 p);
    const Vec3& localPosition() const { return localPosition_; }  // relative to the parent
    // Setting the value it already has (a layout run every frame) keeps the placements.
    void SetLocalPosition(Vec3 p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Moved();
    }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Moved();
    }
    float rotation = 0;                                         // degrees, counter-clockwise; decoration only
    Vec3 lossyScale() const { return placement().lossyScale; }  // product of the scales up to the root
    struct Placement {
        Vec3 position, lossyScale;
    };
    // Both, kept from one frame to the next until this object or a parent moves.
    const Placement& placement() const {
        if (!placed_) Place();
        return placement_;
    }
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* gameObject() const { return owner_; }

private:
    // Bit for bit on purpose: Vec3's == is approximate, and three floats leave no padding.
    static bool SameBits(const Vec3& a, const Vec3& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    }
    friend class GameObject;
    friend class Engine;
    void Place() const;
    void Moved();  // forget this placement and those of the children that follow it
    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    mutable Placement placement_;
    mutable bool placed_ = false;
    mutable bool unitScales_ = false;  // with the placement: x and y scale 1 here and in every parent
};

class GameObject {
public:
    GameObject(Engine* engine, std::string name, Space space);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::vector<std::string> aliases;  // other names the control protocol accepts
    std::string tag;
    Transform transform{this};
    Space space;
    // Size of the object's box: world units for world objects, pixels for screen ones.
    // Renderers, colliders and the control protocol use it.
    float width = 1, height = 1;

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Kept current whenever this object or an ancestor is shown, hidden, moved or destroyed.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool HasName(const std::string& n) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine* engine() const { return engine_; }
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }
    int sceneIndex = -1;  // scene that built it; -1 for persistent objects
    long serial = 0;      // creation order, for stable ordering

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive();  // this object and its subtree
    Engine* engine_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    int colliders_ = 0;  // how many of the components are colliders
    int graphics_ = 0;   // how many are graphics
    std::vector<std::unique_ptr<Component>> components_;
};

// One step of a size pulse on the object's own scale (see the Vec3 form). With less motion
// the object keeps its size and the pulse is over at once.
Pulse PulseStep(Transform& t, bool growing, float top, float up, float down, float bottom = 1.f);

// Scene references may be left unset; these treat a missing object as hidden.
inline void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline bool IsShown(const GameObject* o) { return o && o->activeSelf(); }

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform.children())
        if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace eng
