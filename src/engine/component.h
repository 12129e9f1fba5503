// Base of every behaviour attached to an object: lifecycle hooks, named operations,
// delayed calls, routines, and shortcuts to the engine's services.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "declare.h"
#include "engine.h"
#include "object.h"
#include "routine.h"

namespace eng {

class Collider2D;
class Graphic;

class Component {
public:
    virtual ~Component() = default;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The defaults note that they were not overridden, so the frame stops calling them.
    virtual void Update(float /*deltaTime*/) { noUpdate_ = true; }
    virtual void FixedUpdate(float /*fixedDeltaTime*/) { noFixedUpdate_ = true; }
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnDestroy() {}
    // The app lost (true) or regained (false) the player's attention.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Itself for what is drawn; the draw order and every touch ask it of each component,
    // which a cast would make the costliest part of a touch.
    virtual const Graphic* AsGraphic() const { return nullptr; }

    GameObject* gameObject = nullptr;
    Transform& transform() const { return gameObject->transform; }
    bool enabled = true;

    // Named operations: delayed calls and buttons reach a component through these. Most are
    // declared with the class (declare.h); Bind adds one that is more than a member call.
    void Bind(const std::string& name, std::function<void()> op) { operations_[name] = std::move(op); }
    bool HasOperation(const std::string& name) const;
    // Runs the named operation now; false when the component has no such operation.
    bool Call(const std::string& name);

    // The declared field or clip of that name, from this class or a base; null when none.
    const DeclaredField* FindField(std::string_view name) const;
    std::string* FindClip(std::string_view name);

    // Delayed calls on game time; several may be pending for one name.
    void Invoke(const std::string& name, float seconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Routines by name; all stop with the object.
    void StartCoroutine(const std::string& name, Routine routine);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    // Services.
    Engine& engine() const { return *gameObject->engine(); }
    Time& time() const { return engine().time; }
    template <class T>
    T* FindObjectOfType() const {
        return engine().FindObjectOfType<T>();
    }
    GameObject* FindWithTag(const std::string& tag) const { return engine().FindWithTag(tag); }
    GameObject* FindWithTagIncludingHidden(const std::string& tag) const {
        return engine().FindWithTagIncludingHidden(tag);
    }

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

private:
    friend class Engine;
    friend struct declare::Registrar;
    std::unordered_map<std::string, std::function<void()>> operations_;
    std::vector<const Declaration*> declarations_;  // the class's own last
    bool awoken_ = false;
    bool started_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    long order_ = 0;  // attach order over the whole engine: with the object's serial, the frame's order
};

}  // namespace eng
