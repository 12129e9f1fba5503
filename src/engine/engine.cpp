/*
 * Drives the frame and carries objects and components through waking, starting, updating, hiding,
 * destroying and scene changes. Step fixes the order: starts, fixed steps, touches, updates,
 * delayed calls and routines, then the removal of destroyed objects and, last, a requested scene.
 * Awaken puts a component in toStart_, RunPendingStarts moves it on to the updater lists, and
 * FlushDestroyed drops it from them when its object goes. The lists hold raw pointers, so Destroy
 * only marks and the removal waits for the flush. While building_ is above zero, showing an object
 * wakes nothing; whoever ran the outermost builder does the waking afterwards.
 */
#include "engine.h"

#include <algorithm>

#include "camera.h"
#include "collider2d.h"
#include "component.h"
#include "graphic.h"
#include "ui/selectable.h"

namespace eng {

Engine::Engine() {
    // A misspelt name would otherwise do nothing, silently: the log is where tests look.
    scheduler_.onUnknown = [this](const Component& c, const std::string& name) {
        Log("delayed call of unknown operation '" + name + "' on '" + c.gameObject->name + "'");
    };
}

Engine::~Engine() {
    scheduler_.Clear();
    // Every component hears OnDestroy before the world is cleared, so one may still reach another
    // object here.
    for (auto& o : world_.all())
        for (auto& c : o->components_) c->OnDestroy();
    world_.Clear();
}

template <class F>
void Engine::ForEachComponent(F&& f) {
    // Objects made during the pass wait for the next one; none is removed before the
    // frame's end, so indices stay valid.
    const auto& objects = world_.all();
    const size_t count = objects.size();
    for (size_t k = 0; k < count && k < objects.size(); ++k) {
        GameObject* o = objects[k].get();
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // Asked again before each component, because a hook may hide its own object; the rest
            // of that object's components are then passed over.
            if (!o->activeInHierarchy()) break;
            Component* c = o->components_[i].get();
            if (c->enabled && c->started_) f(c);
        }
    }
}

template <class F>
void Engine::RunHook(std::vector<Component*>& list, bool Component::*skip, F&& call) {
    // Components start only between passes and are removed only at the frame's end, so
    // the list holds still while it runs.
    bool prune = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Disabled or hidden components keep their place in the list, so they get calls again once
        // shown without being registered anew.
        if (!c->enabled || !c->gameObject->activeInHierarchy()) continue;
        call(c);
        // The flag is read after the call, so a component is called at least once before its own
        // flag gets it dropped. Erasing waits for the loop's end, or the indices would shift and a
        // neighbour be missed.
        prune = prune || c->*skip;
    }
    if (prune) std::erase_if(list, [&](const Component* c) { return c->*skip; });
}

void Engine::Step(float frameSeconds) {
    time.unscaledDeltaTime = frameSeconds;
    // Scaled and real time part here: with timeScale 0.5, a frame of 0.02 s adds 0.01 to time and
    // 0.02 to unscaledTime.
    time.deltaTime = frameSeconds * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += frameSeconds;
    ++time.frameCount;
    // The frame after a scene change: the new scene is already on screen, so a wait
    // here is not seen as a slow tap.
    if (settleDue_) {
        settleDue_ = false;
        if (prefs) prefs->Settle();
    }

    focus.BeforeFrame(*this);
    input.BeginFrame();
    RunPendingStarts();

    // Scaled frame time is banked and spent in whole fixed steps; the rest carries over. With a
    // fixed step of 0.02, a frame of 0.05 runs two steps and leaves 0.01. The small tolerance lets
    // a sum that rounding left just short of a step still count as one.
    fixedAccumulator_ += static_cast<double>(frameSeconds) * time.timeScale;
    while (fixedAccumulator_ >= time.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        FixedStep();
    }

    // A second pass, so that what the fixed steps woke can start and get its Update in this same
    // frame.
    RunPendingStarts();
    pointer_.Handle(input);
    // Worked out again because a Start, a fixed step or a touch handler may have changed timeScale
    // since the top of the frame.
    time.deltaTime = frameSeconds * time.timeScale;
    RunHook(updaters_, &Component::noUpdate_, [&](Component* c) { c->Update(time.deltaTime); });

    scheduler_.Resume(WaitKind::NextFrame);
    scheduler_.RunDue();
    scheduler_.Resume(WaitKind::EndOfFrame);
    FlushDestroyed();
    if (requestedScene_ >= 0 && (!sceneReady || sceneReady(requestedScene_))) {
        int index = requestedScene_;
        // Cleared before the load, so a LoadScene called while the new scene wakes is kept for a
        // later frame.
        requestedScene_ = -1;
        DoLoadScene(index);
    }
}

void Engine::FixedStep() {
    float saved = time.deltaTime;
    time.inFixedStep = true;
    // Code that reads deltaTime inside a fixed step, trigger handling included, sees the fixed
    // length; the frame's own value is put back afterwards.
    time.deltaTime = time.fixedDeltaTime;
    RunHook(fixedUpdaters_, &Component::noFixedUpdate_, [&](Component* c) { c->FixedUpdate(time.fixedDeltaTime); });
    physics_.DetectTriggers();
    time.inFixedStep = false;
    time.deltaTime = saved;
}

void Engine::NotifyPause(bool paused) {
    ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

// ---------------------------------------------------------------- lifecycle

bool Engine::FrameOrder(const Component* a, const Component* b) {
    if (a->gameObject->serial != b->gameObject->serial) return a->gameObject->serial < b->gameObject->serial;
    // order_ comes from one counter in OnAttached, so two attached components never tie.
    return a->order_ < b->order_;
}

namespace {
bool CanStart(const Component* c) { return c->enabled && c->awoken() && c->gameObject->activeInHierarchy(); }
}  // namespace

// Those waiting on a hidden object are set aside until some object is shown: until then
// none of them can start, and a pass need not look at them.
void Engine::ParkHidden() {
    // toStart_ may hold nulls where RunPendingStarts started a component; the erase below removes
    // those along with the slots emptied here.
    for (Component*& c : toStart_)
        if (c && !c->gameObject->activeInHierarchy()) {
            hiddenStarts_.push_back(c);
            c = nullptr;
        }
    std::erase(toStart_, nullptr);
}

void Engine::UnparkShown() {
    shownSinceStarts_ = false;
    for (Component*& c : hiddenStarts_)
        if (c->gameObject->activeInHierarchy()) {
            // Appended out of order: RunPendingStarts must sort after this call.
            toStart_.push_back(c);
            c = nullptr;
        }
    std::erase(hiddenStarts_, nullptr);
}

void Engine::RunPendingStarts() {
    if (toStart_.empty() && !shownSinceStarts_) return;
    if (shownSinceStarts_) UnparkShown();
    if (std::none_of(toStart_.begin(), toStart_.end(), CanStart)) {
        // Nothing starts: the hidden ones among them need not be looked at again.
        if (std::any_of(toStart_.begin(), toStart_.end(),
                        [](const Component* c) { return !c->gameObject->activeInHierarchy(); }))
            ParkHidden();
        return;
    }
    // In frame order, as if every object that exists now were visited once: a component
    // made ready behind the pass (by a Start) waits for the next pass.
    const long newest = world_.newestSerial();
    std::sort(toStart_.begin(), toStart_.end(), FrameOrder);
    size_t sortedSize = toStart_.size();
    const Component* last = nullptr;
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        // Skips what this pass must not start yet. If a component of object 5 is starting and
        // shows object 3, those of object 3 sort next but lie behind `last`, so they stay in the
        // list for the next pass.
        if (!c || c->gameObject->serial > newest || (last && !FrameOrder(last, c))) continue;
        // Moves on even when the component cannot start, so the pass never turns back to an
        // earlier place.
        last = c;
        if (!CanStart(c)) continue;
        // The slot is emptied before Start runs, so nothing can start the component a second time.
        toStart_[i] = nullptr;
        c->started_ = true;
        // Joins both lists whichever hooks it has; RunHook later drops it from a list where its
        // skip flag is set.
        for (auto* list : {&updaters_, &fixedUpdaters_}) InsertInFrameOrder(*list, c);
        c->Start();
        if (shownSinceStarts_) UnparkShown();
        // Emptied slots keep their place, so a changed size means that Start woke or showed
        // something.
        if (toStart_.size() != sortedSize) {
            // Only the part after i is sorted: slots up to i may be null, and FrameOrder would
            // dereference them.
            std::sort(toStart_.begin() + static_cast<long>(i) + 1, toStart_.end(), FrameOrder);
            sortedSize = toStart_.size();
        }
    }
    ParkHidden();
}

void Engine::Awaken(GameObject* obj) {
    // Indexed with the size read each time, since Awake may attach further components; these are
    // then woken by the same loop.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        if (!obj->activeInHierarchy()) return;
        Component* c = obj->components_[i].get();
        if (!c->awoken_) {
            // Set before Awake, so a nested pass set off by it does not wake the component twice.
            c->awoken_ = true;
            toStart_.push_back(c);
            c->Awake();
        }
        // Runs at each showing, while Awake runs once and even for a disabled component. Awake may
        // have hidden the object or disabled the component, hence the test after it.
        if (obj->activeInHierarchy() && c->enabled) c->OnEnable();
    }
}

namespace {
// Parents come before their children. Callers walk this copy because hooks may change the children
// lists meanwhile.
void CollectTree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (GameObject* c : obj->transform.children()) CollectTree(c, out);
}
}  // namespace

std::vector<GameObject*> Engine::TakeTree(GameObject* obj) {
    std::vector<GameObject*> tree;
    if (!treePool_.empty()) {
        tree.swap(treePool_.back());
        treePool_.pop_back();
    }
    CollectTree(obj, tree);
    return tree;
}

void Engine::GiveBack(std::vector<GameObject*>&& tree) {
    // Clearing keeps the allocated room, which is what the pool saves for the next pass.
    tree.clear();
    treePool_.push_back(std::move(tree));
}

void Engine::AwakenSubtree(GameObject* obj) {
    auto tree = TakeTree(obj);
    for (GameObject* o : tree)
        if (o->activeInHierarchy()) Awaken(o);
    GiveBack(std::move(tree));
}

void Engine::OnActivated(GameObject* obj) {
    shownSinceStarts_ = true;
    // The flag above is set even while building, so parked components are looked at again in the
    // next start pass.
    if (building_) return;
    AwakenSubtree(obj);
}

void Engine::OnDeactivated(GameObject* obj) {
    auto tree = TakeTree(obj);
    for (GameObject* o : tree) {
        // A descendant switched off by itself was hidden already. The object passes whatever its
        // own switch says, as it is the one being hidden.
        if (o != obj && !o->activeSelf()) continue;
        for (auto& c : o->components_) {
            // Routines end on hiding, even those of disabled components; delayed calls are
            // cancelled only in DestroyNow.
            StopRoutines(c.get(), nullptr);
            if (c->awoken_ && c->enabled) c->OnDisable();
        }
    }
    GiveBack(std::move(tree));
}

void Engine::OnAttached(Component* c) {
    c->order_ = ++componentSeq_;
    world_.Index(c);
    if (c->AsGraphic()) ++c->gameObject->graphics_;
    if (auto* col = dynamic_cast<Collider2D*>(c)) {
        physics_.Add(col);
        ++c->gameObject->colliders_;
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, Space space, GameObject* parent) {
    // A child takes its parent's space, and the `space` argument counts only for a root.
    auto obj = std::make_unique<GameObject>(this, name, parent ? parent->space : space);
    GameObject* raw = world_.Add(std::move(obj));
    raw->sceneIndex = activeScene_;
    world_.ObjectsChanged();  // no graphics yet
    if (parent) {
        raw->transform.parent_ = parent;
        parent->transform.children_.push_back(raw);
        raw->RefreshActive();
    }
    return raw;
}

GameObject* Engine::Instantiate(const Template& t, Vec3 position) {
    ++building_;
    GameObject* root = t(*this);
    --building_;
    if (!root) return nullptr;
    // Placed before anything wakes, so Awake already sees the final position.
    root->transform.SetPosition(position);
    if (!building_) AwakenSubtree(root);
    return root;
}

void Engine::Destroy(GameObject* obj) {
    // A second Destroy of the same object does nothing.
    if (!obj || obj->destroyed_) return;
    world_.ObjectsChanged();
    bool wasActive = obj->activeInHierarchy();
    if (wasActive) OnDeactivated(obj);
    std::vector<GameObject*> tree;
    // Collected after the OnDisable calls, so children they added or moved are counted as they now
    // stand.
    CollectTree(obj, tree);
    for (GameObject* o : tree) o->destroyed_ = true;
    obj->RefreshActive();
    destroyPending_ = true;
}

void Engine::DestroyNow(GameObject* obj) {
    world_.ObjectsChanged();
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            scheduler_.Cancel(c.get(), nullptr);
            scheduler_.Stop(c.get(), nullptr);
            c->OnDestroy();
        }
        pointer_.Forget(o);
    }
    if (GameObject* p = obj->transform.parent_) {
        auto& sib = p->transform.children_;
        // Only the top needs unlinking, since its parent lives on and would keep a pointer to a
        // removed child.
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->transform.parent_ = nullptr;
        obj->transform.Moved();
    }
    // Marks also a child that was put under the object after Destroy had marked the tree.
    for (GameObject* o : tree) o->destroyed_ = true;
    obj->RefreshActive();
}

void Engine::FlushDestroyed() {
    if (!destroyPending_) return;
    destroyPending_ = false;
    const auto& objects = world_.all();
    for (size_t k = 0; k < objects.size(); ++k) {
        GameObject* o = objects[k].get();
        // Only the top of each marked tree is passed on, as DestroyNow handles everything below
        // it. With A and its child B both marked, A goes and B is skipped, so B hears OnDestroy
        // once.
        if (o->destroyed_ && (!o->transform.parent_ || !o->transform.parent_->destroyed_)) DestroyNow(o);
    }
    // Sweep dead routines first: their frames may refer to the objects.
    scheduler_.SweepStopped();
    physics_.Sweep();
    // Must come before the world's sweep, because the test reads each component's object.
    for (auto* list : {&toStart_, &hiddenStarts_, &updaters_, &fixedUpdaters_})
        std::erase_if(*list, [](const Component* c) { return c->gameObject->destroyed(); });
    world_.Sweep();
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    // Works from the root because a scene change destroys unmarked roots with all that is under
    // them.
    GameObject* root = obj;
    while (root->transform.parent_) root = root->transform.parent_;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        o->persistent_ = true;
        o->sceneIndex = -1;
    }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int index, std::string name, SceneBuilder builder) {
    scenes_[index] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int index) {
    if (!HasScene(index)) {
        Log("scene " + std::to_string(index) + " is not part of this build yet; staying in scene " +
            std::to_string(activeScene_));
        return;
    }
    // A later request before the load replaces this one.
    requestedScene_ = index;
}

void Engine::LoadSceneNow(int index) {
    if (!HasScene(index)) {
        Log("scene " + std::to_string(index) + " is not part of this build yet; staying in scene " +
            std::to_string(activeScene_));
        return;
    }
    DoLoadScene(index);
}

void Engine::DoLoadScene(int index) {
    settleDue_ = true;
    for (auto& o : world_.all())
        if (!o->persistent_ && !o->destroyed_ && !o->transform.parent_) Destroy(o.get());
    // Flushed at once, so the old scene is gone before the new one is built.
    FlushDestroyed();
    physics_.ForgetContacts();
    pointer_.Release();
    activeScene_ = index;
    // New objects are appended after the survivors: with 3 left and 10 built, indices 3 to 12 are
    // woken.
    const size_t firstNew = world_.all().size();
    ++building_;
    scenes_[index].second(*this);
    --building_;
    std::vector<GameObject*> fresh;
    // Copied first, since an Awake may create objects and so grow the world's list during the
    // walk.
    for (size_t i = firstNew; i < world_.all().size(); ++i) fresh.push_back(world_.all()[i].get());
    for (GameObject* o : fresh)
        if (o->activeInHierarchy()) Awaken(o);
}

// ---------------------------------------------------------------- drawing

namespace {
struct DrawItem {
    const Graphic* g;
    int layer;  // 0 world, 1 screen, 2 overlay
    size_t order;
};
}  // namespace

void Engine::BuildDrawList(DrawList& out) const {
    out.Clear();
    Camera* cam = mainCamera();
    out.background = cam ? cam->backgroundColor : colors::black;
    std::vector<DrawItem> items;
    for (const Graphic* g : world_.shownGraphics())
        if (g->enabled)
            items.push_back({g, g->overlay ? 2 : g->gameObject->space == Space::Screen ? 1 : 0, items.size()});
    // Layer outranks sortingOrder: a screen graphic of order 0 draws over a world one of order 50.
    // The stable sort keeps equals in the order they were found.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.g->sortingOrder < b.g->sortingOrder;
    });
    for (auto& item : items) item.g->Draw(out, pointer_.ScreenRectOf(item.g->gameObject, cam));
    // Drawn last, so the focus mark lies above every layer.
    focus.Draw(*this, out);
}

// ---------------------------------------------------------------- diagnostics

void Engine::Log(const std::string& line) {
    log_.push_back(line);
    if (logSink) logSink(line);
}

// The record is emptied as it is handed over, so each line is returned once.
std::vector<std::string> Engine::TakeLog() { return std::exchange(log_, {}); }
std::vector<std::string> Engine::TakeSounds() { return std::exchange(sounds_, {}); }

void Engine::TrimSounds(size_t keep) {
    // The newest are at the back: keeping 2 of a, b, c, d leaves c, d. The size test keeps the end
    // of the erased range from falling before the beginning.
    if (sounds_.size() > keep) sounds_.erase(sounds_.begin(), sounds_.end() - static_cast<long>(keep));
}

}  // namespace eng
