// The host engine: objects and components, the frame, time, delayed calls, routines,
// 2D triggers, input, scenes, and the services the game finds through it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "draw_list.h"
#include "input.h"
#include "object.h"
#include "platform.h"
#include "prefs.h"
#include "random.h"
#include "routine.h"
#include "time.h"
#include "ui/focus.h"

namespace eng {

class Camera;
class Collider2D;

// Where a collider lies at one instant, in world units (Collider2D::AreaNow).
struct ColliderArea {
    bool circle;
    Vec3 center;
    float halfW, halfH;  // box
    float radius;        // circle
};
class Component;
class Graphic;
class Selectable;

// Builds the objects of one scene.
using SceneBuilder = std::function<void(Engine&)>;
// Builds one object from a template, e.g. a flying fruit; returns its root.
using Template = std::function<GameObject*(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services wired by the app ---
    KeyValueStore* prefs = nullptr;     // never null once the app has started
    AudioDevice* audio = nullptr;       // may be null (no sound at all)
    TextShaper* shaper = nullptr;       // may be null (text is shown as it is)
    Device* device = nullptr;           // may be null (no locale, links or quitting)
    RewardedVideoProvider* ads = nullptr;  // may be null (no rewarded videos)
    Random random;
    Time time;
    Input input;
    FocusRing focus;        // play by keys
    float textScale = 1;    // every text's size, times this (a larger text setting)
    bool lessMotion = false;  // pulses, bobs, shakes, rises and glides kept still (shown only)
    std::function<void(const std::string&)> logSink;  // also receives every log line

    // --- the frame ---
    // Advances one rendered frame of frameSeconds real time.
    void Step(float frameSeconds);
    void BuildDrawList(DrawList& out) const;
    // The platform's pause notification (focus lost or app sent to the background).
    void NotifyPause(bool paused);

    // --- objects ---
    GameObject* CreateObject(const std::string& name, Space space, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vec3 position);
    void Destroy(GameObject* obj);  // takes effect at the end of the frame
    void DontDestroyOnLoad(GameObject* obj);
    std::vector<GameObject*> objects() const;  // live objects in creation order

    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->destroyed() && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->destroyed() && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    // The first object with the tag, shown or hidden (a panel that waits hidden).
    GameObject* FindWithTagIncludingHidden(const std::string& tag) const;
    Camera* mainCamera() const;

    // --- scenes ---
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    // A build that leaves a scene out (a trimmed demo, a test of the missing-scene path).
    void UnregisterScene(int index) { scenes_.erase(index); }
    bool HasScene(int index) const { return scenes_.count(index) != 0; }
    int LowestScene() const { return scenes_.empty() ? -1 : scenes_.begin()->first; }
    // Loads at the end of the current frame; an unknown index logs and changes nothing.
    void LoadScene(int index);
    // Loads at once (start-up, tests).
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }
    // While set and false for the requested scene, its load waits and is asked again each
    // frame: a host still fetching what the scene shows holds it back.
    std::function<bool(int)> sceneReady;

    // --- physics ---
    Collider2D* OverlapPoint(Vec3 worldPoint) const;

    // --- diagnostics ---
    void Log(const std::string& line);
    std::vector<std::string> TakeLog();
    void RecordSound(const std::string& name) { sounds_.push_back(name); }
    std::vector<std::string> TakeSounds();
    std::size_t soundCount() const { return sounds_.size(); }
    // Drops all but the newest `keep` sounds of the record, in place.
    void TrimSounds(size_t keep);

    // Screen rectangle (centre and size in reference pixels) of an object's box.
    struct ScreenRect {
        float cx, cy, w, h;
    };
    ScreenRect ScreenRectOf(const GameObject* obj) const { return ScreenRectOf(obj, mainCamera()); }
    ScreenRect ScreenRectOf(const GameObject* obj, const Camera* cam) const;
    // Where a touch reaches a graphic that catches touches: its box, widened to its
    // minimum touch side.
    ScreenRect TouchRectOf(const Graphic* g) const;
    // The topmost graphic that catches a touch at a screen point, and the control it belongs
    // to (none when the graphic is a veil or a panel's back).
    const Graphic* TouchTargetAt(Vec3 screenPoint) const;
    Selectable* SelectableAt(Vec3 screenPoint) const;

    // --- used by Component ---
    void ScheduleInvoke(Component* c, const std::string& name, float seconds);
    void CancelInvokes(Component* c, const std::string* name);
    bool HasInvoke(const Component* c, const std::string& name) const;
    void StartRoutine(Component* c, const std::string& name, Routine r);
    void StopRoutines(Component* c, const std::string* name);

    // --- used by GameObject ---
    void OnActivated(GameObject* obj);
    void OnDeactivated(GameObject* obj);
    void OnAttached(Component* c);

private:
    friend class GameObject;  // tells the engine when a collider's object is shown or hidden
    friend class Transform;   // and when one moves
    struct PendingInvoke {
        Component* owner;
        std::string name;
        double due;
        long seq;
    };
    struct RunningRoutine {
        Component* owner;
        std::string name;
        Routine routine;
        double resumeAt = 0;  // for Seconds waits
        bool realtime = false;
        long startFrame = 0;  // not resumed again in the frame it yielded for the first time
        bool dead = false;    // stopped; destroyed once it is not running
    };

    // Frame order: objects in creation order, then components in attach order.
    static bool FrameOrder(const Component* a, const Component* b);
    void RunPendingStarts();
    void FixedStep();
    void DetectTriggers();
    void HandleUiPointer();
    void RunRoutines(WaitKind phase);
    void RunInvokes();
    void FlushDestroyed();
    void DoLoadScene(int index);
    void DestroyNow(GameObject* obj);
    void Awaken(GameObject* obj);
    template <class F>
    void ForEachComponent(F&& f);
    // Calls `call` on the started, enabled, shown components of `list` in frame order and
    // drops those found not to need it (`skip`).
    template <class F>
    void RunHook(std::vector<Component*>& list, bool Component::*skip, F&& call);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::map<int, std::pair<std::string, SceneBuilder>> scenes_;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    bool settleDue_ = false;  // the save settles at the start of the next frame
    long serial_ = 0;
    long invokeSeq_ = 0;
    double fixedAccumulator_ = 0;
    std::vector<PendingInvoke> invokes_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> contacts_;
    long componentSeq_ = 0;
    // Awoken components that have not started yet (hidden or disabled ones wait here).
    std::vector<Component*> toStart_;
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
    std::vector<LiveCollider> liveColliders_;
    bool liveCollidersStale_ = true;
    // The main camera, found again after any object is shown, hidden, made, destroyed or
    // given a component: touches and drags ask for it every frame.
    mutable Camera* mainCamera_ = nullptr;
    mutable bool mainCameraStale_ = true;
    // Contacts were worked out at the last step from every live collider's area (or with
    // no mover, from none), so each collider that moves since then says so here.
    bool triggersSettled_ = false;
    bool collidersMoved_ = false;
    // Started components that have (or may have) their own Update or FixedUpdate.
    std::vector<Component*> updaters_, fixedUpdaters_;
    // Reused each frame so that a steady frame allocates nothing.
    struct ActiveCollider {
        Collider2D* collider;
        const GameObject* owner;
        ColliderArea area;  // worked out only when there is a moving body
    };
    std::vector<ActiveCollider> activeColliders_;
    std::vector<size_t> activeMovers_;       // indices in activeColliders_ of the moving ones
    std::vector<std::pair<const Collider2D*, const Collider2D*>> contactsNow_;
    std::vector<std::pair<Collider2D*, Collider2D*>> contactsBegan_;
    std::vector<RunningRoutine*> routineScratch_;
    std::vector<PendingInvoke> dueScratch_;
    Selectable* pressed_ = nullptr;
    ScreenRect pressedRect_{};  // where the pressed control lay when the touch began
    std::vector<std::string> log_;
    std::vector<std::string> sounds_;
    bool destroyPending_ = false;
    int building_ = 0;  // inside a scene or template builder: no Awake yet
    RunningRoutine* runningRoutine_ = nullptr;
    void AwakenSubtree(GameObject* obj);
    void CollectTree(GameObject* obj, std::vector<GameObject*>& out) const;
    // A subtree in tree order, in a list lent from a pool; nested passes each get one.
    std::vector<GameObject*> TakeTree(GameObject* obj);
    void GiveBack(std::vector<GameObject*>&& tree);
    std::vector<std::vector<GameObject*>> treePool_;
    std::vector<GameObject*> TreeOrder() const;
    std::vector<GameObject*> ShownTreeOrder() const;
    void CollectTreeOrderHelper(std::vector<GameObject*>& out) const;
};

}  // namespace eng
