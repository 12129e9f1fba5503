// The host engine: the façade that components, scenes and hosts call. It runs the frame
// and the life of objects and components (awake, start, show, hide, destroy, scenes) over
// its parts, each found by name:
//   ObjectWorld (object_world.h)  the objects and the finds by type, tag and camera;
//   Scheduler   (scheduler.h)     delayed calls and routines;
//   Physics2D   (physics2d.h)     colliders, trigger contacts, the collider at a point;
//   Pointer     (pointer.h)       what the first touch reaches on the screen and in the world.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "draw_list.h"
#include "input.h"
#include "object.h"
#include "object_world.h"
#include "physics2d.h"
#include "platform.h"
#include "pointer.h"
#include "prefs.h"
#include "random.h"
#include "routine.h"
#include "scheduler.h"
#include "time.h"
#include "ui/focus.h"

namespace eng {

class Camera;
class Collider2D;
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
    KeyValueStore* prefs = nullptr;        // never null once the app has started
    AudioDevice* audio = nullptr;          // may be null (no sound at all)
    TextShaper* shaper = nullptr;          // may be null (text is shown as it is)
    Device* device = nullptr;              // may be null (no locale, links or quitting)
    RewardedVideoProvider* ads = nullptr;  // may be null (no rewarded videos)
    Random random;
    Time time;
    Input input;
    FocusRing focus;                                  // play by keys
    float textScale = 1;                              // every text's size, times this (a larger text setting)
    bool lessMotion = false;                          // pulses, bobs, shakes, rises and glides kept still (shown only)
    std::function<void(const std::string&)> logSink;  // also receives every log line

    // --- the frame ---
    // Advances one rendered frame of frameSeconds real time.
    void Step(float frameSeconds);
    void BuildDrawList(DrawList& out) const;
    // The platform's pause notification (focus lost or app sent to the background).
    void NotifyPause(bool paused);

    // --- the parts ---
    ObjectWorld& world() { return world_; }
    const ObjectWorld& world() const { return world_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics2D& physics() { return physics_; }
    const Physics2D& physics() const { return physics_; }
    Pointer& pointer() { return pointer_; }
    const Pointer& pointer() const { return pointer_; }

    // --- objects ---
    GameObject* CreateObject(const std::string& name, Space space, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vec3 position);
    void Destroy(GameObject* obj);  // takes effect at the end of the frame
    void DontDestroyOnLoad(GameObject* obj);
    std::vector<GameObject*> objects() const { return world_.objects(); }  // live objects in creation order
    long newestSerial() const { return world_.newestSerial(); }            // of the last object made

    template <class T>
    T* FindObjectOfType() const {
        return world_.FindObjectOfType<T>();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        return world_.FindObjectsOfType<T>();
    }
    // The same, hidden objects' included: without a walk over every object.
    template <class T>
    std::vector<T*> FindObjectsOfTypeIncludingHidden() const {
        return world_.FindObjectsOfType<T>(true);
    }
    GameObject* FindWithTag(const std::string& tag) const { return world_.FindWithTag(tag, false); }
    // The first object with the tag, shown or hidden (a panel that waits hidden).
    GameObject* FindWithTagIncludingHidden(const std::string& tag) const { return world_.FindWithTag(tag, true); }
    Camera* mainCamera() const { return world_.mainCamera(); }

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
    Collider2D* OverlapPoint(Vec3 worldPoint) const { return physics_.OverlapPoint(worldPoint); }

    // --- diagnostics ---
    void Log(const std::string& line);
    std::vector<std::string> TakeLog();
    void RecordSound(const std::string& name) { sounds_.push_back(name); }
    std::vector<std::string> TakeSounds();
    std::size_t soundCount() const { return sounds_.size(); }
    // Drops all but the newest `keep` sounds of the record, in place.
    void TrimSounds(size_t keep);

    // --- the screen (the pointer's) ---
    using ScreenRect = eng::ScreenRect;
    ScreenRect ScreenRectOf(const GameObject* obj) const { return pointer_.ScreenRectOf(obj, mainCamera()); }
    ScreenRect ScreenRectOf(const GameObject* obj, const Camera* cam) const { return pointer_.ScreenRectOf(obj, cam); }
    ScreenRect TouchRectOf(const Graphic* g) const { return pointer_.TouchRectOf(g); }
    const Graphic* TouchTargetAt(Vec3 screenPoint) const { return pointer_.TouchTargetAt(screenPoint); }
    Selectable* SelectableAt(Vec3 screenPoint) const { return pointer_.SelectableAt(screenPoint); }

    // --- used by Component (the scheduler's) ---
    void ScheduleInvoke(Component* c, const std::string& name, float seconds) { scheduler_.Schedule(c, name, seconds); }
    void CancelInvokes(Component* c, const std::string* name) { scheduler_.Cancel(c, name); }
    bool HasInvoke(const Component* c, const std::string& name) const { return scheduler_.Has(c, name); }
    void StartRoutine(Component* c, const std::string& name, Routine r) { scheduler_.Start(c, name, std::move(r)); }
    void StopRoutines(Component* c, const std::string* name) { scheduler_.Stop(c, name); }

    // --- used by GameObject ---
    void OnActivated(GameObject* obj);
    void OnDeactivated(GameObject* obj);
    void OnAttached(Component* c);

    // Frame order: objects in creation order, then components in attach order.
    static bool FrameOrder(const Component* a, const Component* b);

private:
    void RunPendingStarts();
    void ParkHidden();
    void UnparkShown();
    void FixedStep();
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
    void AwakenSubtree(GameObject* obj);
    // A subtree in tree order, in a list lent from a pool; nested passes each get one.
    std::vector<GameObject*> TakeTree(GameObject* obj);
    void GiveBack(std::vector<GameObject*>&& tree);

    ObjectWorld world_;
    Physics2D physics_;
    Scheduler scheduler_{time};
    Pointer pointer_{world_, physics_};

    std::map<int, std::pair<std::string, SceneBuilder>> scenes_;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    bool settleDue_ = false;  // the save settles at the start of the next frame
    double fixedAccumulator_ = 0;
    long componentSeq_ = 0;
    // Awoken components that have not started yet (disabled ones wait here), and those of
    // them on hidden objects, looked at again once an object is shown.
    std::vector<Component*> toStart_, hiddenStarts_;
    bool shownSinceStarts_ = false;
    // Started components that have (or may have) their own Update or FixedUpdate.
    std::vector<Component*> updaters_, fixedUpdaters_;
    std::vector<std::string> log_;
    std::vector<std::string> sounds_;
    bool destroyPending_ = false;
    int building_ = 0;  // inside a scene or template builder: no Awake yet
    std::vector<std::vector<GameObject*>> treePool_;
};

}  // namespace eng
