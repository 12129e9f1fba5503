#include "engine.h"

#include <algorithm>

#include "camera.h"
#include "collider2d.h"
#include "component.h"
#include "graphic.h"
#include "ui/selectable.h"

namespace eng {

Engine::Engine() = default;

Engine::~Engine() {
    routines_.clear();
    invokes_.clear();
    for (auto& o : objects_)
        for (auto& c : o->components_) c->OnDestroy();
    objects_.clear();
}

template <class F>
void Engine::ForEachComponent(F&& f) {
    // Objects made during the pass wait for the next one; none is removed before the
    // frame's end, so indices stay valid.
    const size_t count = objects_.size();
    for (size_t k = 0; k < count && k < objects_.size(); ++k) {
        GameObject* o = objects_[k].get();
        for (size_t i = 0; i < o->components_.size(); ++i) {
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
        if (!c->enabled || !c->gameObject->activeInHierarchy()) continue;
        call(c);
        prune = prune || c->*skip;
    }
    if (prune) std::erase_if(list, [&](const Component* c) { return c->*skip; });
}

void Engine::Step(float frameSeconds) {
    time.unscaledDeltaTime = frameSeconds;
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

    fixedAccumulator_ += static_cast<double>(frameSeconds) * time.timeScale;
    while (fixedAccumulator_ >= time.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        FixedStep();
    }

    RunPendingStarts();
    HandleUiPointer();
    time.deltaTime = frameSeconds * time.timeScale;
    RunHook(updaters_, &Component::noUpdate_, [&](Component* c) { c->Update(time.deltaTime); });

    RunRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunRoutines(WaitKind::EndOfFrame);
    FlushDestroyed();
    if (requestedScene_ >= 0 && (!sceneReady || sceneReady(requestedScene_))) {
        int index = requestedScene_;
        requestedScene_ = -1;
        DoLoadScene(index);
    }
}

void Engine::FixedStep() {
    float saved = time.deltaTime;
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    RunHook(fixedUpdaters_, &Component::noFixedUpdate_, [&](Component* c) { c->FixedUpdate(time.fixedDeltaTime); });
    DetectTriggers();
    time.inFixedStep = false;
    time.deltaTime = saved;
}

void Engine::NotifyPause(bool paused) {
    ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

// ---------------------------------------------------------------- lifecycle

bool Engine::FrameOrder(const Component* a, const Component* b) {
    if (a->gameObject->serial != b->gameObject->serial) return a->gameObject->serial < b->gameObject->serial;
    return a->order_ < b->order_;
}

namespace {
bool CanStart(const Component* c) { return c->enabled && c->awoken() && c->gameObject->activeInHierarchy(); }
}  // namespace

void Engine::RunPendingStarts() {
    if (std::none_of(toStart_.begin(), toStart_.end(), CanStart)) return;
    // In frame order, as if every object that exists now were visited once: a component
    // made ready behind the pass (by a Start) waits for the next pass.
    const long newest = serial_;
    std::sort(toStart_.begin(), toStart_.end(), FrameOrder);
    size_t sortedSize = toStart_.size();
    const Component* last = nullptr;
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (!c || c->gameObject->serial > newest || (last && !FrameOrder(last, c))) continue;
        last = c;
        if (!CanStart(c)) continue;
        toStart_[i] = nullptr;
        c->started_ = true;
        for (auto* list : {&updaters_, &fixedUpdaters_})
            list->insert(std::upper_bound(list->begin(), list->end(), c, FrameOrder), c);
        c->Start();
        if (toStart_.size() != sortedSize) {
            std::sort(toStart_.begin() + static_cast<long>(i) + 1, toStart_.end(), FrameOrder);
            sortedSize = toStart_.size();
        }
    }
    std::erase(toStart_, nullptr);
}

void Engine::Awaken(GameObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        if (!obj->activeInHierarchy()) return;
        Component* c = obj->components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            toStart_.push_back(c);
            c->Awake();
        }
        if (obj->activeInHierarchy() && c->enabled) c->OnEnable();
    }
}

void Engine::CollectTree(GameObject* obj, std::vector<GameObject*>& out) const {
    out.push_back(obj);
    for (GameObject* c : obj->transform.children()) CollectTree(c, out);
}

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
    if (building_) return;
    AwakenSubtree(obj);
}

void Engine::OnDeactivated(GameObject* obj) {
    auto tree = TakeTree(obj);
    for (GameObject* o : tree) {
        if (o != obj && !o->activeSelf()) continue;
        for (auto& c : o->components_) {
            StopRoutines(c.get(), nullptr);
            if (c->awoken_ && c->enabled) c->OnDisable();
        }
    }
    GiveBack(std::move(tree));
}

void Engine::OnAttached(Component* c) {
    c->order_ = ++componentSeq_;
    mainCameraStale_ = true;
    if (auto* col = dynamic_cast<Collider2D*>(c)) {
        colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), col, FrameOrder), col);
        ++c->gameObject->colliders_;
        liveCollidersStale_ = true;
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, Space space, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, name, parent ? parent->space : space);
    GameObject* raw = obj.get();
    raw->serial = ++serial_;
    raw->sceneIndex = activeScene_;
    objects_.push_back(std::move(obj));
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
    root->transform.SetPosition(position);
    if (!building_) AwakenSubtree(root);
    return root;
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    mainCameraStale_ = true;
    bool wasActive = obj->activeInHierarchy();
    if (wasActive) OnDeactivated(obj);
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    for (GameObject* o : tree) o->destroyed_ = true;
    obj->RefreshActive();
    destroyPending_ = true;
}

void Engine::DestroyNow(GameObject* obj) {
    mainCameraStale_ = true;
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            CancelInvokes(c.get(), nullptr);
            StopRoutines(c.get(), nullptr);
            c->OnDestroy();
        }
        if (pressed_ && pressed_->gameObject == o) pressed_ = nullptr;
    }
    if (GameObject* p = obj->transform.parent_) {
        auto& sib = p->transform.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->transform.parent_ = nullptr;
        obj->transform.Moved();
    }
    for (GameObject* o : tree) o->destroyed_ = true;
    obj->RefreshActive();
}

void Engine::FlushDestroyed() {
    if (!destroyPending_) return;
    destroyPending_ = false;
    for (auto& o : objects_)
        if (o->destroyed_ && (!o->transform.parent_ || !o->transform.parent_->destroyed_)) DestroyNow(o.get());
    // Sweep dead routines first: their frames may refer to the objects.
    std::erase_if(routines_, [](auto& r) { return r->dead; });
    std::erase_if(contacts_,
                  [](auto& p) { return p.first->gameObject->destroyed() || p.second->gameObject->destroyed(); });
    for (auto* list : {&toStart_, &updaters_, &fixedUpdaters_})
        std::erase_if(*list, [](const Component* c) { return c->gameObject->destroyed(); });
    std::erase_if(colliders_, [](const Collider2D* c) { return c->gameObject->destroyed(); });
    liveCollidersStale_ = true;
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    GameObject* root = obj;
    while (root->transform.parent_) root = root->transform.parent_;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        o->persistent_ = true;
        o->sceneIndex = -1;
    }
}

std::vector<GameObject*> Engine::objects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTagIncludingHidden(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag) return o.get();
    return nullptr;
}

Camera* Engine::mainCamera() const {
    if (mainCameraStale_) {
        mainCamera_ = FindObjectOfType<Camera>();
        mainCameraStale_ = false;
    }
    return mainCamera_;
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
    for (auto& o : objects_)
        if (!o->persistent_ && !o->destroyed_ && !o->transform.parent_) Destroy(o.get());
    FlushDestroyed();
    contacts_.clear();
    pressed_ = nullptr;
    activeScene_ = index;
    size_t firstNew = objects_.size();
    ++building_;
    scenes_[index].second(*this);
    --building_;
    std::vector<GameObject*> fresh;
    for (size_t i = firstNew; i < objects_.size(); ++i) fresh.push_back(objects_[i].get());
    for (GameObject* o : fresh)
        if (o->activeInHierarchy()) Awaken(o);
}

// ---------------------------------------------------------------- delayed calls

void Engine::ScheduleInvoke(Component* c, const std::string& name, float seconds) {
    invokes_.push_back({c, name, time.time + std::max(0.f, seconds), ++invokeSeq_});
}

void Engine::CancelInvokes(Component* c, const std::string* name) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.owner == c && (!name || p.name == *name); });
}

bool Engine::HasInvoke(const Component* c, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.owner == c && p.name == name; });
}

void Engine::RunInvokes() {
    // Only calls due now and scheduled before this pass run; new ones wait a frame.
    const double now = time.time + 1e-9;
    if (std::none_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) { return p.due <= now; })) return;
    // The scratch list is taken while in use, so a nested pass gets its own.
    std::vector<PendingInvoke> due;
    due.swap(dueScratch_);
    due.clear();
    for (auto& p : invokes_)
        if (p.due <= now) due.push_back(p);
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.due <= now; });
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& p : due) {
        if (p.owner->gameObject->destroyed()) continue;
        // A misspelt name would otherwise do nothing, silently: the log is where tests look.
        if (!p.owner->Call(p.name))
            Log("delayed call of unknown operation '" + p.name + "' on '" + p.owner->gameObject->name + "'");
    }
    due.swap(dueScratch_);
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component* c, const std::string& name, Routine r) {
    if (!r || c->gameObject->destroyed() || !c->gameObject->activeInHierarchy()) return;
    auto entry = std::make_unique<RunningRoutine>();
    entry->owner = c;
    entry->name = name;
    entry->routine = std::move(r);
    entry->startFrame = time.frameCount;
    RunningRoutine* raw = entry.get();
    routines_.push_back(std::move(entry));
    // Like the engines we imitate, a routine runs at once up to its first wait.
    RunningRoutine* outer = runningRoutine_;
    runningRoutine_ = raw;
    raw->routine.Resume();
    runningRoutine_ = outer;
    if (raw->routine.done())
        raw->dead = true;
    else if (raw->routine.wait().kind == WaitKind::Seconds)
        raw->resumeAt = time.time + raw->routine.wait().seconds;
    else if (raw->routine.wait().kind == WaitKind::SecondsRealtime)
        raw->resumeAt = time.unscaledTime + raw->routine.wait().seconds;
}

void Engine::StopRoutines(Component* c, const std::string* name) {
    for (auto& r : routines_)
        if (r->owner == c && (!name || r->name == *name)) r->dead = true;
}

void Engine::RunRoutines(WaitKind phase) {
    if (routines_.empty()) return;
    // The scratch list is taken while in use, so a nested pass gets its own.
    std::vector<RunningRoutine*> snapshot;
    snapshot.swap(routineScratch_);
    snapshot.clear();
    for (auto& r : routines_) snapshot.push_back(r.get());
    for (RunningRoutine* r : snapshot) {
        if (r->dead) continue;
        auto& w = r->routine.wait();
        bool ready = false;
        if (phase == WaitKind::EndOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else if (w.kind == WaitKind::NextFrame) {
            ready = r->startFrame < time.frameCount;
        } else if (w.kind == WaitKind::Seconds) {
            ready = time.time + 1e-9 >= r->resumeAt;
        } else if (w.kind == WaitKind::SecondsRealtime) {
            ready = time.unscaledTime + 1e-9 >= r->resumeAt;
        }
        if (!ready) continue;
        RunningRoutine* outer = runningRoutine_;
        runningRoutine_ = r;
        r->routine.Resume();
        runningRoutine_ = outer;
        r->startFrame = time.frameCount;
        if (r->routine.done()) {
            r->dead = true;
            continue;
        }
        if (w.kind == WaitKind::Seconds)
            r->resumeAt = time.time + w.seconds;
        else if (w.kind == WaitKind::SecondsRealtime)
            r->resumeAt = time.unscaledTime + w.seconds;
    }
    if (!runningRoutine_) std::erase_if(routines_, [](auto& r) { return r->dead; });
    snapshot.swap(routineScratch_);
}

// ---------------------------------------------------------------- physics

Collider2D* Engine::OverlapPoint(Vec3 p) const {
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

Engine::LiveCollider::LiveCollider(Collider2D* c)
    : collider(c),
      offsetX(c->offset.x),
      offsetY(c->offset.y),
      width(c->width),
      height(c->height),
      radius(c->radius),
      circle(c->shape == Collider2D::Shape::Circle),
      enabled(c->enabled),
      rigidbody(c->rigidbody) {}

void Engine::DetectTriggers() {
    bool changed = !triggersSettled_ || collidersMoved_ || liveCollidersStale_;
    if (liveCollidersStale_) {
        liveColliders_.clear();
        for (Collider2D* c : colliders_)
            if (!c->gameObject->destroyed() && c->gameObject->activeInHierarchy()) liveColliders_.emplace_back(c);
        liveCollidersStale_ = false;
    }
    for (LiveCollider& l : liveColliders_) {
        const LiveCollider now(l.collider);
        if (now == l) continue;
        l = now;
        changed = true;
    }
    // The same colliders in the same places touch as they did: no contact begins or ends.
    if (!changed) return;

    auto& all = activeColliders_;
    auto& now = contactsNow_;
    auto& began = contactsBegan_;
    all.clear();
    now.clear();
    began.clear();
    auto& movers = activeMovers_;
    movers.clear();
    for (const LiveCollider& l : liveColliders_)
        if (l.enabled) {
            if (l.rigidbody) movers.push_back(all.size());
            all.push_back({l.collider, l.collider->gameObject, {}});
        }
    // Without a moving body no pair can touch: the city's buildings never work out where they lie.
    if (!movers.empty())
        for (ActiveCollider& a : all) a.collider->PlaceArea(a.area);
    // Every area is now worked out from a kept placement, so any later move reports itself.
    // Without movers no move matters until one of the fields above turns a collider into one.
    triggersSettled_ = true;
    collidersMoved_ = false;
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
        for (size_t k = 0; k < a->gameObject->components_.size() && a->gameObject->activeInHierarchy(); ++k)
            a->gameObject->components_[k]->OnTriggerEnter2D(b);
        for (size_t k = 0; k < b->gameObject->components_.size() && b->gameObject->activeInHierarchy(); ++k)
            b->gameObject->components_[k]->OnTriggerEnter2D(a);
    }
}

// ---------------------------------------------------------------- UI and drawing

void Engine::CollectTreeOrderHelper(std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform.parent_) CollectTree(o.get(), out);
}

// The shown objects in tree order: what is hidden is neither drawn nor touched, and
// nothing under it is shown.
template <class F>
static void VisitShown(GameObject* obj, F& visit) {
    if (!obj->activeInHierarchy()) return;
    visit(obj);
    for (GameObject* c : obj->transform.children()) VisitShown(c, visit);
}

std::vector<GameObject*> Engine::ShownTreeOrder() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    auto add = [&](GameObject* o) { out.push_back(o); };
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform.parent_) VisitShown(o.get(), add);
    return out;
}

std::vector<GameObject*> Engine::TreeOrder() const {
    std::vector<GameObject*> out;
    CollectTreeOrderHelper(out);
    return out;
}

Engine::ScreenRect Engine::ScreenRectOf(const GameObject* obj, const Camera* cam) const {
    Vec3 s = obj->transform.lossyScale();
    Vec3 p = obj->transform.position();
    if (obj->space == Space::Screen) return {p.x, p.y, obj->width * std::abs(s.x), obj->height * std::abs(s.y)};
    Vec3 sp = cam ? cam->WorldToScreenPoint(p)
                  : Vec3{p.x * kPixelsPerUnit + kCanvasWidth / 2, p.y * kPixelsPerUnit + kCanvasHeight / 2, 0};
    return {sp.x, sp.y, obj->width * std::abs(s.x) * kPixelsPerUnit, obj->height * std::abs(s.y) * kPixelsPerUnit};
}

namespace {
struct DrawItem {
    const Graphic* g;
    int layer;  // 0 world, 1 screen, 2 overlay
    size_t order;
};
std::vector<DrawItem> DrawOrder(const std::vector<GameObject*>& tree) {
    std::vector<DrawItem> items;
    for (GameObject* o : tree) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (const Graphic* g = c->AsGraphic(); g && g->enabled)
                items.push_back({g, g->overlay ? 2 : o->space == Space::Screen ? 1 : 0, items.size()});
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.g->sortingOrder < b.g->sortingOrder;
    });
    return items;
}
}  // namespace

void Engine::BuildDrawList(DrawList& out) const {
    out.Clear();
    Camera* cam = mainCamera();
    out.background = cam ? cam->backgroundColor : colors::black;
    for (auto& item : DrawOrder(ShownTreeOrder())) item.g->Draw(out, ScreenRectOf(item.g->gameObject, cam));
    focus.Draw(*this, out);
}

Engine::ScreenRect Engine::TouchRectOf(const Graphic* g) const {
    ScreenRect r = ScreenRectOf(g->gameObject);
    r.w = std::max(r.w, g->minTouchSide);
    r.h = std::max(r.h, g->minTouchSide);
    return r;
}

// The one drawn last among those under the finger: highest layer, then sorting order, then
// the later in tree order, as in the draw order, without sorting everything drawn.
const Graphic* Engine::TouchTargetAt(Vec3 screen) const {
    const Graphic* top = nullptr;
    int topLayer = 0;
    const auto consider = [&](GameObject* o) {
        for (auto& c : o->components()) {
            const Graphic* g = c->AsGraphic();
            if (!g || !g->enabled || !g->raycastTarget) continue;
            const int layer = g->overlay ? 2 : o->space == Space::Screen ? 1 : 0;
            if (top && (layer < topLayer || (layer == topLayer && g->sortingOrder < top->sortingOrder))) continue;
            const ScreenRect r = TouchRectOf(g);
            if (std::abs(screen.x - r.cx) > r.w / 2 || std::abs(screen.y - r.cy) > r.h / 2) continue;
            top = g;
            topLayer = layer;
        }
    };
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform.parent_) VisitShown(o.get(), consider);
    return top;
}

Selectable* Engine::SelectableAt(Vec3 screen) const {
    const Graphic* g = TouchTargetAt(screen);
    if (!g) return nullptr;
    for (GameObject* o = g->gameObject; o; o = o->transform.parent())
        if (auto* s = o->GetComponent<Selectable>()) return s;
    return nullptr;
}

void Engine::HandleUiPointer() {
    if (input.touchCount() == 0) return;
    const Touch& t = input.GetTouch(0);
    if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended) return;
    // The topmost graphic that catches touches decides what was hit; screen objects lie
    // over the world, and world controls (labels on a farm plot) work the same way.
    const Graphic* top = TouchTargetAt(t.position);
    Selectable* hit = nullptr;
    ScreenRect hitRect{};
    if (top) {
        for (GameObject* o = top->gameObject; o && !hit; o = o->transform.parent()) hit = o->GetComponent<Selectable>();
        if (hit) hitRect = TouchRectOf(top);
    }
    const bool blocked = top && !hit;  // the topmost catcher is a panel or veil, not a control
    const auto inside = [&t](const ScreenRect& r) {
        return std::abs(t.position.x - r.cx) <= r.w / 2 && std::abs(t.position.y - r.cy) <= r.h / 2;
    };
    if (t.phase == TouchPhase::Began) {
        pressed_ = (hit && hit->interactable && hit->enabled) ? hit : nullptr;
        if (pressed_) {
            pressed_->pressedNow = true;
            pressedRect_ = hitRect;
        }
        return;
    }
    Selectable* was = pressed_;
    pressed_ = nullptr;
    if (!was) return;
    was->pressedNow = false;
    // A list that lays itself out again under a resting finger moves the control away; the
    // touch still ends where the player pressed it, so it counts unless a panel now covers it.
    const bool stayed = was == hit || (!blocked && inside(pressedRect_));
    if (stayed && was->interactable && was->enabled && was->gameObject->activeInHierarchy()) was->Press();
}

// ---------------------------------------------------------------- diagnostics

void Engine::Log(const std::string& line) {
    log_.push_back(line);
    if (logSink) logSink(line);
}

std::vector<std::string> Engine::TakeLog() { return std::exchange(log_, {}); }
std::vector<std::string> Engine::TakeSounds() { return std::exchange(sounds_, {}); }

void Engine::TrimSounds(size_t keep) {
    if (sounds_.size() > keep) sounds_.erase(sounds_.begin(), sounds_.end() - static_cast<long>(keep));
}

}  // namespace eng
