// The engine's contract: frame order, delayed calls, routines, time scale, triggers,
// buttons, activation and the camera's maths; the parts behind it: finds by type against a
// walk over every object, the shown graphics a touch and the draw list read, starts held for
// a hidden object.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

using namespace eng;

namespace {

// These tests drive an engine by hand, one Step at a time, with no real clock, so each delay is a
// count of frames of 1/60 s. Most build a small scene through a fixture, change something, step,
// then read either a journal written by recording components or the engine's own answers. The
// order of journal lines is often the thing under test, so a new hook or an extra frame can break
// a check that looks unrelated. Later tests compare finds by type with a plain walk over the
// objects, and check touches, drawing, held starts and cancelled calls after each change.
constexpr float kFrame = 1.f / 60.f;

// Records every hook it receives into a shared journal.
class Recorder : public Component {
public:
    // The parameter hides the member and has been moved from by the time the body runs, so the
    // operation has to read this->id. Binding here rather than in Awake makes "Ping" available as
    // soon as the component exists.
    Recorder(std::vector<std::string>* j, std::string id) : journal(j), id(std::move(id)) {
        Bind("Ping", [this] { journal->push_back(this->id + ":Ping"); });
    }
    void Awake() override { journal->push_back(id + ":Awake"); }
    void Start() override { journal->push_back(id + ":Start"); }
    void OnEnable() override { journal->push_back(id + ":OnEnable"); }
    void OnDisable() override { journal->push_back(id + ":OnDisable"); }
    void Update(float) override {
        if (logUpdates) journal->push_back(id + ":Update");
    }
    void FixedUpdate(float dt) override {
        ++fixedSteps;
        lastFixedDt = dt;
        if (logUpdates) journal->push_back(id + ":Fixed");
    }
    // An entry reads from the receiver's side: "spot:Enter:cup" is what the recorder named spot
    // writes when the object named cup touches it. One contact between two recorders therefore
    // gives two lines.
    void OnTriggerEnter2D(Collider2D* other) override { journal->push_back(id + ":Enter:" + other->gameObject->name); }
    void OnDestroy() override { journal->push_back(id + ":OnDestroy"); }
    std::vector<std::string>* journal;
    std::string id;
    // Off by default, so that per-frame hooks stay out of the journal and tests can compare it
    // whole or by index. The step counters below are kept either way.
    bool logUpdates = false;
    int fixedSteps = 0;
    float lastFixedDt = 0;
};

struct EngineFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine: OnDestroy writes to it
    // The engine holds a pointer to this store. Members are destroyed in reverse order, so it has
    // to stay declared before the engine.
    MemoryStore store;
    Engine engine;
    void SetUp() override { engine.prefs = &store; }
    // Registers scene 0 built by `build` and loads it.
    void Scene(std::function<void(Engine&)> build) {
        engine.RegisterScene(0, "test", std::move(build));
        engine.LoadSceneNow(0);
    }
    // At time scale 1, 60 frames are one second of game time and 30 are half a second; the counts
    // in the tests are worked out from this.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Matches a whole entry, not a part of one, and says nothing about how often or when it was
    // written. Tests that care about that use std::count or compare the journal itself.
    bool Has(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
};

TEST_F(EngineFixture, AwakeRunsAfterTheSceneIsWiredAndStartBeforeTheFirstUpdate) {
    Recorder* a = nullptr;
    Scene([&](Engine& e) {
        a = e.CreateObject("a", Space::World)->AddComponent<Recorder>(&journal, "a");
        e.CreateObject("b", Space::World)->AddComponent<Recorder>(&journal, "b");
        // Wiring after AddComponent must be visible in Awake.
        journal.push_back("wired");
    });
    // No hook runs while the scene is being built. Afterwards each object gets its Awake and
    // OnEnable together before the next object's turn, and Start is still to come.
    EXPECT_EQ(journal, (std::vector<std::string>{"wired", "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    a->logUpdates = true;
    Frames(1);
    // Entries 0 to 4 were written by the load, so the first frame begins at index 5. Both Starts
    // come before any Update.
    EXPECT_EQ(journal[5], "a:Start");
    EXPECT_EQ(journal[6], "b:Start");
    EXPECT_TRUE(Has("a:Update"));
}

TEST_F(EngineFixture, HiddenObjectStartsAtItsFirstShowing) {
    GameObject* hidden = nullptr;
    Scene([&](Engine& e) {
        hidden = e.CreateObject("h", Space::World);
        hidden->AddComponent<Recorder>(&journal, "h");
        // Hidden before the build returns, so Awake has not run yet. The empty journal below shows
        // that even OnDisable is not called for a component that was never awoken.
        hidden->SetActive(false);
    });
    Frames(3);
    EXPECT_TRUE(journal.empty());
    hidden->SetActive(true);
    // Awake runs inside SetActive itself, with no frame between; Start waits for the next Step.
    EXPECT_TRUE(Has("h:Awake"));
    Frames(1);
    EXPECT_TRUE(Has("h:Start"));
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h:Awake"), 1);
    // One OnEnable for the first showing and one for the second. Awake belongs to the first alone.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h:OnEnable"), 2);
}

// The cached active flag follows every change of the object or of an ancestor.
TEST_F(EngineFixture, ActiveInHierarchyFollowsShowingReparentingAndDestroying) {
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
    Scene([&](Engine& e) {
        root = e.CreateObject("root", Space::Screen);
        mid = e.CreateObject("mid", Space::Screen, root);
        leaf = e.CreateObject("leaf", Space::Screen, mid);
        other = e.CreateObject("other", Space::Screen);
        other->SetActive(false);
    });
    auto shown = [&] {
        return std::vector<bool>{root->activeInHierarchy(), mid->activeInHierarchy(), leaf->activeInHierarchy()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    root->SetActive(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    mid->SetActive(false);  // hidden under a hidden parent: stays hidden when the parent shows
    root->SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    mid->SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    mid->transform.SetParent(other);  // under a hidden object
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // Taking mid out from under the hidden object shows it and its leaf again at once, with no
    // Step between.
    mid->transform.SetParent(nullptr);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    GameObject* late = engine.CreateObject("late", Space::Screen, other);  // made under a hidden parent
    EXPECT_FALSE(late->activeInHierarchy());
    engine.Destroy(mid);
    // No frame has run since Destroy, yet the flag is already down for the object and its child.
    // Both pointers are still read here, so destroyed objects must stay allocated until a later
    // step.
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(root->activeInHierarchy());
}

// Starts run in creation order, whenever a component becomes ready: at its first showing,
// once enabled, or when added to an object that was made earlier.
TEST_F(EngineFixture, StartsRunOnceInCreationOrderWhenEachComponentBecomesReady) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Recorder* disabled = nullptr;
    Scene([&](Engine& e) {
        a = e.CreateObject("a", Space::World);
        disabled = a->AddComponent<Recorder>(&journal, "a");
        // Set during the build, so a is awoken with the scene but is not ready to start; the frame
        // after the load starts c alone.
        disabled->enabled = false;
        b = e.CreateObject("b", Space::World);
        b->AddComponent<Recorder>(&journal, "b");
        b->SetActive(false);
        c = e.CreateObject("c", Space::World);
        c->AddComponent<Recorder>(&journal, "c");
    });
    Frames(1);
    // All ready in the same frame, the latest-made object's component awoken first: they
    // still start in the order their objects were made.
    c->AddComponent<Recorder>(&journal, "c2");
    b->SetActive(true);
    disabled->enabled = true;
    Frames(3);
    std::vector<std::string> starts;
    for (const auto& j : journal)
        if (j.ends_with(":Start")) starts.push_back(j);
    // c started in the first frame. The next frame finds a, b and c2 ready and takes them by the
    // age of their objects, not by the order they became ready. Two more frames add nothing, so
    // each starts once.
    EXPECT_EQ(starts, (std::vector<std::string>{"c:Start", "a:Start", "b:Start", "c2:Start"}));
}

TEST_F(EngineFixture, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    Recorder* r = nullptr;
    Scene([&](Engine& e) { r = e.CreateObject("r", Space::World)->AddComponent<Recorder>(&journal, "r"); });
    Frames(60);  // one second
    // 1 s of game time holds 50 fixed steps of 0.02 s. Frames are shorter than a step, so the
    // remainder has to carry over from frame to frame for this to come out.
    EXPECT_EQ(r->fixedSteps, 50);
    EXPECT_FLOAT_EQ(r->lastFixedDt, 0.02f);
    engine.time.timeScale = 0;
    Frames(60);
    EXPECT_EQ(r->fixedSteps, 50);
    engine.time.timeScale = 2;
    // 30 frames at double speed are again 1 s of game time, hence 50 more steps. The frozen second
    // before them leaves no backlog to catch up on.
    Frames(30);
    EXPECT_EQ(r->fixedSteps, 100);
}

TEST_F(EngineFixture, FixedStepsRunBeforeUpdateInAFrame) {
    Recorder* r = nullptr;
    Scene([&](Engine& e) { r = e.CreateObject("r", Space::World)->AddComponent<Recorder>(&journal, "r"); });
    // Gets Start out of the way while updates are not logged. It leaves 1/60 s on the clock, less
    // than one fixed step.
    Frames(1);
    r->logUpdates = true;
    journal.clear();
    // About 0.0167 s carried over plus 0.02 s makes 0.0367 s: enough for one fixed step and short
    // of the 0.04 s that would bring a second.
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Fixed", "r:Update"}));
}

TEST_F(EngineFixture, DelayedCallsRunOnGameTimeEachOnceAndWaitWhileFrozen) {
    Recorder* r = nullptr;
    Scene([&](Engine& e) { r = e.CreateObject("r", Space::World)->AddComponent<Recorder>(&journal, "r"); });
    r->Invoke("Ping", 0.5f);
    // A second call under the same name and delay does not replace the first; both are queued and
    // both run.
    r->Invoke("Ping", 0.5f);
    r->Invoke("Ping", 1.0f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // 0.5 s is 30 frames, so after 29 nothing may have run, and the next frame releases both
    // calls.
    Frames(29);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 0);
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 2);
    engine.time.timeScale = 0;
    Frames(120);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 2);
    engine.time.timeScale = 1;
    // Game time stood at 0.5 s through the freeze. These 30 frames bring it to 1.0 s, where the
    // last call is due, and with it gone IsInvoking turns false.
    Frames(30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 3);
    EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(EngineFixture, DelayedCallsDieWithTheirObject) {
    GameObject* o = nullptr;
    Recorder* r = nullptr;
    Scene([&](Engine& e) {
        o = e.CreateObject("r", Space::World);
        r = o->AddComponent<Recorder>(&journal, "r");
    });
    r->Invoke("Ping", 0.1f);
    engine.Destroy(o);
    // The call was due after 6 frames, so 20 would have run it had it outlived its object.
    Frames(20);
    EXPECT_FALSE(Has("r:Ping"));
    EXPECT_TRUE(Has("r:OnDestroy"));
    EXPECT_EQ(engine.objects().size(), 0u);
}

TEST_F(EngineFixture, CancelInvokeByName) {
    Recorder* r = nullptr;
    Scene([&](Engine& e) { r = e.CreateObject("r", Space::World)->AddComponent<Recorder>(&journal, "r"); });
    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    // Well past the 6 frames the call needed, so silence means it was cancelled and not merely
    // late.
    Frames(20);
    EXPECT_FALSE(Has("r:Ping"));
}

// The journal is passed by pointer: a coroutine copies its parameters into its own frame, so the
// pointer stays usable after each pause as long as the journal itself lives.
Routine Steps(std::vector<std::string>* j) {
    j->push_back("begin");
    co_await NextFrame();
    j->push_back("frame");
    co_await Seconds(0.5f);
    j->push_back("half");
    co_await EndOfFrame();
    j->push_back("end");
}

TEST_F(EngineFixture, RoutinesResumeAfterFramesGameSecondsAndEndOfFrame) {
    Recorder* r = nullptr;
    Scene([&](Engine& e) { r = e.CreateObject("r", Space::World)->AddComponent<Recorder>(&journal, "r"); });
    Frames(1);
    journal.clear();
    r->StartCoroutine("steps", Steps(&journal));
    // The part before the first co_await has run by the time StartCoroutine returns, without
    // waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "frame");
    engine.time.timeScale = 0;
    Frames(60);
    EXPECT_EQ(journal.back(), "frame");  // game-time wait is frozen
    engine.time.timeScale = 1;
    // The half-second wait began in the frame that wrote "frame", so it ends on the 30th of these.
    // The end-of-frame wait then finishes within that same frame, which is why "end" is already
    // there.
    Frames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "frame", "half", "end"}));
}

// Counts before it pauses, so the count is 1 right after starting and grows by one with each
// frame. It has no end of its own and runs until it is stopped from outside.
Routine Forever(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

TEST_F(EngineFixture, RoutinesStopByNameAndWithTheObject) {
    GameObject* o = nullptr;
    Recorder* r = nullptr;
    Scene([&](Engine& e) {
        o = e.CreateObject("r", Space::World);
        r = o->AddComponent<Recorder>(&journal, "r");
    });
    int a = 0, b = 0;
    r->StartCoroutine("a", Forever(&a));
    r->StartCoroutine("b", Forever(&b));
    Frames(3);
    r->StopCoroutine("a");
    Frames(3);
    // 1 at the start plus 3 frames, then stopped. b goes on for 3 more and reaches 7, so stopping
    // by name touches only the routine of that name.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    // Hiding the object is enough to stop its routines; nothing is destroyed here.
    o->SetActive(false);
    Frames(3);
    EXPECT_EQ(b, 7);
}

// Stops its own routines while one of them is still running. Execution goes on to the next
// co_await, pauses there and is never resumed, so the third count is not reached.
class SelfStopper : public Component {
public:
    int steps = 0;
    Routine Run() {
        ++steps;
        co_await NextFrame();
        ++steps;
        StopAllCoroutines();  // stopping itself from inside must be safe
        co_await NextFrame();
        ++steps;
    }
};

TEST_F(EngineFixture, ARoutineCanStopItself) {
    SelfStopper* s = nullptr;
    Scene([&](Engine& e) { s = e.CreateObject("s", Space::World)->AddComponent<SelfStopper>(); });
    Frames(1);
    s->StartCoroutine("run", s->Run());
    Frames(5);
    // One step at the start and one after the first frame. Three further frames add nothing.
    EXPECT_EQ(s->steps, 2);
}

TEST_F(EngineFixture, TriggerContactsBeginOnceAndAgainAfterReshowing) {
    GameObject *cup = nullptr, *spot = nullptr;
    Scene([&](Engine& e) {
        cup = e.CreateObject("cup", Space::World);
        cup->AddComponent<Recorder>(&journal, "cup");
        // A contact needs at least one collider marked as a rigidbody. Here that is the cup; the
        // spot is fixed.
        cup->AddComponent<Collider2D>()->rigidbody = true;
        spot = e.CreateObject("spot", Space::World);
        spot->AddComponent<Recorder>(&journal, "spot");
        auto* c = spot->AddComponent<Collider2D>();
        c->shape = Collider2D::Shape::Circle;
        spot->transform.SetPosition({5, 0, 0});
    });
    Frames(5);
    EXPECT_FALSE(Has("spot:Enter:cup"));
    // Moves the cup to 0.2 from the spot's centre; before that the two were 5 apart.
    cup->transform.SetPosition({4.8f, 0, 0});
    Frames(5);
    // Five frames of overlap give one entry on each side: Enter marks the beginning of a contact,
    // not its lasting.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spot:Enter:cup"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cup:Enter:spot"), 1);
    cup->SetActive(false);
    Frames(2);
    cup->SetActive(true);
    Frames(2);
    // Hiding the cup ended the contact, so showing it again in the same place begins a new one.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spot:Enter:cup"), 2);
}

// Showing or hiding a parent, or moving a collider under a hidden one, counts as
// showing or hiding the collider itself.
TEST_F(EngineFixture, CollidersFollowTheirParentsInAndOutOfSight) {
    GameObject *tray = nullptr, *cup = nullptr, *shelf = nullptr, *box = nullptr;
    Scene([&](Engine& e) {
        tray = e.CreateObject("tray", Space::World);
        cup = e.CreateObject("cup", Space::World, tray);
        cup->AddComponent<Recorder>(&journal, "cup");
        cup->AddComponent<Collider2D>()->rigidbody = true;
        shelf = e.CreateObject("shelf", Space::World);
        shelf->AddComponent<Recorder>(&journal, "shelf");
        shelf->AddComponent<Collider2D>();
        box = e.CreateObject("box", Space::World);
    });
    const auto enters = [&] { return std::count(journal.begin(), journal.end(), "shelf:Enter:cup"); };
    tray->SetActive(false);
    Frames(3);
    EXPECT_EQ(enters(), 0);  // never touched: it was hidden before the first step
    tray->SetActive(true);
    Frames(3);
    EXPECT_EQ(enters(), 1);
    box->SetActive(false);
    // The cup does not move in the world, but it now hangs under a hidden object and so leaves its
    // contact. The count rises only once the box is shown.
    cup->transform.SetParent(box);
    Frames(3);
    EXPECT_EQ(enters(), 1);
    box->SetActive(true);
    Frames(3);
    EXPECT_EQ(enters(), 2);
}

// Contacts are worked out again only when something that decides them changed: each kind
// of change must still be seen while the moving body itself stays where it is.
TEST_F(EngineFixture, AStillBodyMeetsWhateverComesToIt) {
    struct Case {
        const char* change;
        std::function<void(GameObject* shelf, Collider2D* c, GameObject* holder)> apply;
        bool startsOff = false;  // the shelf's collider is off until the change
    };
    const std::vector<Case> cases = {
        {"the shelf moves",
         [](GameObject* s, Collider2D*, GameObject*) {
             // The cup stays at the origin and the shelf starts 5 to the right. This case and the
             // next both bring the shelf to x = 0.5, here directly and there through the holder: 5
             // - 4.5.
             s->transform.SetPosition({0.5f, 0, 0});
         }},
        {"its parent moves",
         [](GameObject*, Collider2D*, GameObject* h) {
             h->transform.SetPosition({-4.5f, 0, 0});
         }},
        {"its parent shrinks",
         [](GameObject*, Collider2D*, GameObject* h) {
             // The shelf's place is scaled with its parent: 5 * 0.1 = 0.5. Its own local position
             // is never written.
             h->transform.SetLocalScale({0.1f, 1, 1});
         }},
        {"it widens", [](GameObject*, Collider2D* c, GameObject*) { c->width = 12; }},
        {"its offset",
         [](GameObject*, Collider2D* c, GameObject*) {
             // Shifts the collider alone, from 5 back to 0; the shelf object stays where it is.
             c->offset = {-5, 0, 0};
         }},
        {"it becomes a circle",
         [](GameObject*, Collider2D* c, GameObject*) {
             c->shape = Collider2D::Shape::Circle;
             // From x = 5 a radius of 5.5 reaches to -0.5, just over the cup's centre.
             c->radius = 5.5f;
         }},
        {"it is switched on",
         [](GameObject* s, Collider2D* c, GameObject*) {
             c->enabled = true;
             s->transform.SetPosition({0, 0, 0});
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        // The cases share one journal and one engine. Without the clear, an Enter from the case
        // before would satisfy this one; loading scene 0 again then replaces that case's objects.
        journal.clear();
        GameObject *shelf = nullptr, *holder = nullptr;
        Collider2D* collider = nullptr;
        Scene([&](Engine& e) {
            GameObject* cup = e.CreateObject("cup", Space::World);
            cup->AddComponent<Recorder>(&journal, "cup");
            cup->AddComponent<Collider2D>()->rigidbody = true;
            holder = e.CreateObject("holder", Space::World);
            shelf = e.CreateObject("shelf", Space::World, holder);
            shelf->transform.SetLocalPosition({5, 0, 0});
            shelf->AddComponent<Recorder>(&journal, "shelf");
            collider = shelf->AddComponent<Collider2D>();
            collider->enabled = !k.startsOff;
        });
        // Lets the engine work out that nothing touches before the change is made, so the contact
        // below can only come from the change being noticed.
        Frames(5);
        EXPECT_FALSE(Has("shelf:Enter:cup"));
        k.apply(shelf, collider, holder);
        Frames(3);
        EXPECT_TRUE(Has("shelf:Enter:cup"));
    }
}

// Contacts begin in the order the colliders were added, pair by pair, only where one of
// the two moves: fixed bodies never meet each other.
TEST_F(EngineFixture, ContactsBeginInTheOrderTheCollidersWereAdded) {
    Scene([&](Engine& e) {
        for (const char* name : {"shelf", "cup", "tray", "jug", "sink"}) {
            GameObject* o = e.CreateObject(name, Space::World);
            o->AddComponent<Recorder>(&journal, name);
            auto* c = o->AddComponent<Collider2D>();
            // All five lie at the origin with the same size, so every pair overlaps and only the
            // rigidbody rule decides which of them meet.
            c->width = c->height = 1;
            c->rigidbody = name[0] == 'c' || name[0] == 'j';  // cup, jug
        }
    });
    Frames(3);
    // Five colliders make ten pairs. The three among shelf, tray and sink are fixed on both sides
    // and drop out, leaving seven pairs with two lines each. Within a pair the collider added
    // first is told first.
    const std::vector<std::string> expected = {
        "shelf:Enter:cup", "cup:Enter:shelf", "shelf:Enter:jug", "jug:Enter:shelf", "cup:Enter:tray",
        "tray:Enter:cup",  "cup:Enter:jug",   "jug:Enter:cup",   "cup:Enter:sink",  "sink:Enter:cup",
        "tray:Enter:jug",  "jug:Enter:tray",  "jug:Enter:sink",  "sink:Enter:jug",
    };
    std::vector<std::string> enters;
    for (const std::string& line : journal)
        if (line.find(":Enter:") != std::string::npos) enters.push_back(line);
    EXPECT_EQ(enters, expected);
}

// A collider added to an old object, and one whose object is destroyed, are seen at once.
TEST_F(EngineFixture, CollidersAddedLaterMakeContactsAndDestroyedOnesStop) {
    GameObject *cup = nullptr, *spot = nullptr;
    Scene([&](Engine& e) {
        cup = e.CreateObject("cup", Space::World);
        cup->AddComponent<Recorder>(&journal, "cup");
        spot = e.CreateObject("spot", Space::World);
        spot->AddComponent<Recorder>(&journal, "spot");
        spot->AddComponent<Collider2D>();
    });
    Frames(3);
    cup->AddComponent<Collider2D>()->rigidbody = true;
    Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spot:Enter:cup"), 1);
    engine.Destroy(spot);
    Frames(3);
    // The spot lay on the same point as the cup, so the cup is the answer only once the destroyed
    // collider is out of the query.
    EXPECT_EQ(engine.OverlapPoint({0, 0, 0})->gameObject, cup);
    // Made at the origin like the rest, so it meets the cup, which has not moved since its own
    // collider was added.
    GameObject* again = engine.CreateObject("again", Space::World);
    again->AddComponent<Recorder>(&journal, "again");
    again->AddComponent<Collider2D>();
    Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "again:Enter:cup"), 1);
}

// Both objects sit at the origin and overlap, but neither is a rigidbody, so no contact begins.
TEST_F(EngineFixture, StaticCollidersNeverMakeContacts) {
    Scene([&](Engine& e) {
        for (const char* n : {"a", "b"}) {
            auto* o = e.CreateObject(n, Space::World);
            o->AddComponent<Recorder>(&journal, n);
            o->AddComponent<Collider2D>();
        }
    });
    Frames(5);
    EXPECT_FALSE(Has("a:Enter:b"));
}

TEST_F(EngineFixture, OverlapPointFindsTheTopmostCollider) {
    GameObject *low = nullptr, *high = nullptr;
    Scene([&](Engine& e) {
        high = e.CreateObject("high", Space::World);
        // Made first yet on top, which shows that the sorting order decides here and not the order
        // of creation.
        high->AddComponent<SpriteRenderer>()->sortingOrder = 5;
        high->AddComponent<Collider2D>();
        low = e.CreateObject("low", Space::World);
        low->AddComponent<SpriteRenderer>()->sortingOrder = 1;
        // Reaches 2 to each side. At x = 1.5 only this one is hit, and x = 3 lies outside both.
        low->AddComponent<Collider2D>()->width = 4;
    });
    EXPECT_EQ(engine.OverlapPoint({0, 0, 0})->gameObject, high);
    EXPECT_EQ(engine.OverlapPoint({1.5f, 0, 0})->gameObject, low);
    EXPECT_EQ(engine.OverlapPoint({3, 0, 0}), nullptr);
    high->SetActive(false);
    EXPECT_EQ(engine.OverlapPoint({0, 0, 0})->gameObject, low);
}

// Puts one button on an otherwise empty screen and collects what its handlers do in `order`. The
// button covers x 400 to 600 and y 250 to 350, since its position is its centre; the tap points in
// the tests are chosen against those edges.
struct ButtonFixture : EngineFixture {
    Button* button = nullptr;
    std::vector<std::string> order;
    void TearDown() override { button = nullptr; }
    void SetUp() override {
        EngineFixture::SetUp();
        Scene([&](Engine& e) {
            auto* o = e.CreateObject("b", Space::Screen);
            o->transform.SetPosition({500, 300, 0});
            o->width = 200;
            o->height = 100;
            auto* img = o->AddComponent<Image>();
            img->raycastTarget = true;  // a button's picture catches its touches
            button = o->AddComponent<Button>();
            button->targetGraphic = img;
            button->BindAction("Act", [this] { order.push_back("action"); });
        });
        Frames(1);
    }
    // A screen picture laid over the button's centre, drawn after it.
    Image* Cover(const std::string& name) {
        // Covers x 460 to 540 and y 260 to 340, so part of the button stays free around it. The
        // caller decides whether it catches touches; as made here it does not.
        auto* o = engine.CreateObject(name, Space::Screen);
        o->transform.SetLocalPosition({500, 300, 0});
        o->width = 80;
        o->height = 80;
        return o->AddComponent<Image>();
    }
    // Finger down and finger up fall in separate frames, as two points that may differ, so a test
    // can begin a touch in one place and end it in another.
    void Tap(float x, float y, float upX, float upY) {
        engine.input.PointerDown(x, y);
        Frames(1);
        engine.input.PointerUp(upX, upY);
        Frames(1);
    }
};

TEST_F(ButtonFixture, SceneActionRunsBeforeRuntimeHandlersInOrder) {
    // AddListener returns a handle for RemoveListener. The action bound by the scene is separate
    // from these handlers and stays when one of them is removed.
    int h1 = button->AddListener([this] { order.push_back("h1"); });
    button->AddListener([this] { order.push_back("h2"); });
    // The finger lifts 10 pixels away from where it went down. It is still on the button, so this
    // counts as a tap.
    Tap(500, 300, 510, 310);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "h1", "h2"}));
    button->RemoveListener(h1);
    order.clear();
    Tap(500, 300, 500, 300);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "h2"}));
}

TEST_F(ButtonFixture, FiresOnlyWhenTheTouchEndsOnItAndWhileInteractable) {
    Tap(500, 300, 900, 900);  // slid off
    Tap(900, 900, 500, 300);  // began elsewhere
    EXPECT_TRUE(order.empty());
    button->interactable = false;
    Tap(500, 300, 500, 300);
    EXPECT_TRUE(order.empty());
    button->interactable = true;
    // One pixel inside the corner at (600, 350).
    Tap(599, 349, 599, 349);  // inside the edge
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(ButtonFixture, APictureOverAButtonLetsTouchesThroughUnlessItCatchesThem) {
    Image* decal = Cover("decal");
    Tap(500, 300, 500, 300);
    EXPECT_EQ(order.size(), 1u) << "a plain picture must not swallow the touch";
    decal->raycastTarget = true;
    Tap(500, 300, 500, 300);
    EXPECT_EQ(order.size(), 1u) << "a picture that catches touches keeps them from the button behind";
    // x = 590 is past the cover's right edge at 540 and still short of the button's at 600.
    Tap(590, 340, 590, 340);  // beside the cover, still on the button
    EXPECT_EQ(order.size(), 2u);
    decal->gameObject->SetActive(false);
    Tap(500, 300, 500, 300);
    EXPECT_EQ(order.size(), 3u) << "a hidden picture catches nothing";
}

// A list that lays itself out again between finger down and up (a claimed task leaving it)
// moves the pressed control away and may slide another under the finger.
TEST_F(ButtonFixture, ATouchThatBeganOnAControlSurvivesARelayoutButNotAPanelOverIt) {
    auto* other = engine.CreateObject("other", Space::Screen);
    other->transform.SetPosition({500, 600, 0});
    other->width = 200;
    other->height = 100;
    auto* otherImg = other->AddComponent<Image>();
    otherImg->raycastTarget = true;
    auto* otherButton = other->AddComponent<Button>();
    otherButton->targetGraphic = otherImg;
    otherButton->BindAction("Other", [this] { order.push_back("other"); });
    Frames(1);
    // The finger goes down and up at the same point, and `between` rearranges the screen while it
    // is held. The frame after PointerDown is needed for the touch to settle on its control first.
    const auto relaidTap = [&](const std::function<void()>& between) {
        engine.input.PointerDown(500, 300);
        Frames(1);
        between();
        engine.input.PointerUp(500, 300);
        Frames(1);
    };
    relaidTap([&] {
        button->gameObject->transform.SetPosition({500, 600, 0});
        other->transform.SetPosition({500, 300, 0});
    });
    // At the lift the other button lies under the finger, but it did not receive the touch, so it
    // stays silent.
    EXPECT_EQ(order, (std::vector<std::string>{"action"})) << "the control the touch began on fires, once";
    order.clear();
    button->gameObject->transform.SetPosition({500, 300, 0});
    other->transform.SetPosition({500, 600, 0});
    Image* veil = nullptr;
    relaidTap([&] {
        // Made only after the finger went down. A picture that newly covers the control takes the
        // touch away, unlike another control that slid into its place.
        veil = Cover("veil");
        veil->raycastTarget = true;
    });
    EXPECT_TRUE(order.empty()) << "a veil shown over the control keeps the touch";
    veil->gameObject->SetActive(false);
    // Here the control moved and the finger did not, so the tap still counts. In the earlier test
    // the finger itself slid off the button, and that tap was dropped.
    relaidTap([&] { button->gameObject->transform.SetPosition({1500, 900, 0}); });
    EXPECT_EQ(order, (std::vector<std::string>{"action"})) << "moved away, nothing in its place";
}

TEST_F(EngineFixture, TouchPhasesReachScriptsOnePhasePerFrame) {
    Scene([](Engine&) {});
    engine.input.PointerDown(10, 20);
    engine.input.PointerUp(10, 20);  // a click inside one frame still shows both phases
    std::vector<TouchPhase> seen;
    // The first two frames show one phase each; the third has no touch left, which is why the
    // count is asked before the touch is read.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        if (engine.input.touchCount()) seen.push_back(engine.input.GetTouch(0).phase);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    engine.input.PointerDown(10, 20);
    // The first of these frames reports Began; only the second, with the finger still down and
    // unmoved, reports Stationary.
    Frames(2);
    EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Stationary);
    engine.input.PointerMove(30, 40);
    Frames(1);
    EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(engine.input.GetTouch(0).position.x, 30);
}

TEST(CameraMaths, ScreenAndWorldConvertBothWays) {
    Engine engine;
    MemoryStore store;
    engine.prefs = &store;
    Camera* cam = nullptr;
    engine.RegisterScene(0, "cam", [&](Engine& e) {
        auto* o = e.CreateObject("Main Camera", Space::World);
        // The camera stands 10 in front of the plane z = 0, so a screen point with z = 10 lands on
        // that plane.
        o->transform.SetPosition({20.48f, 0, -10});
        cam = o->AddComponent<Camera>();
    });
    engine.LoadSceneNow(0);
    // The 1920 by 1080 screen shows 20.48 by 11.52 world units, or 93.75 pixels to a unit, centred
    // on the camera. Screen y grows upwards: (0, 0) is the lower left corner, at y = -5.76.
    struct Case {
        Vec3 screen, world;
    } cases[] = {
        {{960, 540, 10}, {20.48f, 0, 0}},
        {{0, 0, 10}, {20.48f - 10.24f, -5.76f, 0}},
        {{1920, 1080, 10}, {20.48f + 10.24f, 5.76f, 0}},
    };
    for (auto& c : cases) {
        Vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vec3 s = cam->WorldToScreenPoint(c.world);
        // Looser than the world check because the unit is smaller: 1e-4 of a world unit is already
        // about 0.009 pixels.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    }
}

TEST(Transforms, ChildrenFollowTheirParentsPositionAndScale) {
    Engine engine;
    auto* parent = engine.CreateObject("p", Space::World);
    auto* child = engine.CreateObject("c", Space::World, parent);
    parent->transform.SetPosition({1, 1, 0});
    child->transform.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(child->transform.position(), Vec3(3, 1, 0));
    parent->transform.SetLocalScale({2, 2, 1});
    // The parent's scale stretches the child's offset but not the parent's own place: 1 + 2 * 2 =
    // 5.
    EXPECT_EQ(child->transform.position(), Vec3(5, 1, 0));
    // A world position is turned back into a local one through the parent. The parent stands at
    // the same point, so the local position becomes zero.
    child->transform.SetPosition({1, 1, 0});
    EXPECT_EQ(child->transform.localPosition(), Vec3(0, 0, 0));
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

// Placements are kept between reads; each change to any parent must still reach the leaf.
TEST(Transforms, AKeptPlacementFollowsEveryLaterChangeUpTheChain) {
    Engine engine;
    auto* root = engine.CreateObject("root", Space::World);
    auto* mid = engine.CreateObject("mid", Space::World, root);
    auto* leaf = engine.CreateObject("leaf", Space::World, mid);
    auto* other = engine.CreateObject("other", Space::World);
    other->transform.SetPosition({-10, 0, 0});
    leaf->transform.SetLocalPosition({1, 1, 0});
    EXPECT_EQ(leaf->transform.position(), Vec3(1, 1, 0));  // kept from here on

    root->transform.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(leaf->transform.position(), Vec3(3, 1, 0));
    mid->transform.SetLocalScale({2, 3, 1});
    // Mid's scale acts on the leaf's offset (1, 1) and root's position is added after: x = 2 + 1 *
    // 2, y = 0 + 1 * 3.
    EXPECT_EQ(leaf->transform.position(), Vec3(4, 3, 0));
    EXPECT_EQ(leaf->transform.lossyScale(), Vec3(2, 3, 1));
    root->transform.SetLocalScale({0.5f, 0.5f, 1});
    // Root's scale now halves everything below it: x = 2 + 0.5 * 2 = 3 and y = 0.5 * 3 = 1.5. The
    // scales multiply down the chain in the same way.
    EXPECT_EQ(leaf->transform.position(), Vec3(3, 1.5f, 0));
    EXPECT_EQ(leaf->transform.lossyScale(), Vec3(1, 1.5f, 1));

    // Moved under another parent without keeping its place: now composed from `other`.
    mid->transform.SetParent(other, false);
    // Mid keeps its local values, position 0 and scale (2, 3), so the leaf lies at -10 + 2 = -8
    // and 0 + 3 = 3. Root's halving is gone.
    EXPECT_EQ(leaf->transform.position(), Vec3(-8, 3, 0));
    EXPECT_EQ(leaf->transform.lossyScale(), Vec3(2, 3, 1));
    root->transform.SetLocalPosition({100, 100, 0});  // no longer above the leaf
    EXPECT_EQ(leaf->transform.position(), Vec3(-8, 3, 0));
    other->transform.SetPosition({0, 0, 0});
    EXPECT_EQ(leaf->transform.position(), Vec3(2, 3, 0));
}

TEST(Transforms, AScreenChildOfAWorldObjectKeepsItsOwnPixelsButFollowsItsVisibility) {
    Engine engine;
    auto* spot = engine.CreateObject("spot", Space::World);
    spot->transform.SetPosition({3, 1, 0});
    spot->transform.SetLocalScale({2, 2, 1});
    auto* bar = engine.CreateObject("bar", Space::Screen);
    bar->transform.SetPosition({700, 800, 0});
    bar->transform.SetParent(spot);
    // The world parent stands at (3, 1) with scale 2, and neither enters the bar's pixels. Only
    // being shown or hidden passes from a world object to a screen child.
    EXPECT_EQ(bar->transform.position(), Vec3(700, 800, 0));
    spot->transform.SetPosition({5, 1, 0});
    EXPECT_EQ(bar->transform.position(), Vec3(700, 800, 0));
    EXPECT_EQ(bar->transform.lossyScale(), Vec3(1, 1, 1));
    spot->SetActive(false);
    EXPECT_FALSE(bar->activeInHierarchy());
}

TEST_F(EngineFixture, PersistentObjectsSurviveSceneLoadsAndFindWorksByTypeAndTag) {
    GameObject* keeper = nullptr;
    engine.RegisterScene(1, "one", [&](Engine& e) {
        auto* o = e.CreateObject("temp", Space::World);
        o->tag = "basket";
        // Keeps a second load of this scene from making another keeper, since the first one
        // outlives the scene.
        if (!keeper) {
            keeper = e.CreateObject("keeper", Space::World);
            keeper->AddComponent<Recorder>(&journal, "k");
            e.DontDestroyOnLoad(keeper);
        }
    });
    engine.RegisterScene(2, "two", [](Engine&) {});
    engine.LoadSceneNow(1);
    EXPECT_NE(engine.FindWithTag("basket"), nullptr);
    // Only asks for the change; the scene is switched during the next Step. LoadSceneNow above
    // does it within the call.
    engine.LoadScene(2);
    Frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_EQ(engine.FindWithTag("basket"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->gameObject, keeper);
}

// The save does its slow work (syncing the disk) in the frame after a scene change, once
// the new scene is on screen; never in a frame of play.
TEST(EngineSaveSettling, HappensInTheFrameAfterEachSceneChangeAndNowhereElse) {
    struct CountingStore : MemoryStore {
        void Settle() override { ++settles; }
        int settles = 0;
    } store;
    Engine engine;
    engine.prefs = &store;
    engine.RegisterScene(1, "one", [](Engine&) {});
    engine.RegisterScene(2, "two", [](Engine&) {});
    engine.LoadSceneNow(1);
    // The load itself only marks the work as due. The Step after it does the settling.
    EXPECT_EQ(store.settles, 0);
    engine.Step(kFrame);
    EXPECT_EQ(store.settles, 1);
    for (int i = 0; i < 120; ++i) {
        // A changed value alone never triggers settling, however many frames pass.
        store.SetInt("coins", i);
        engine.Step(kFrame);
    }
    EXPECT_EQ(store.settles, 1);
    engine.LoadScene(2);
    engine.Step(kFrame);  // builds scene two at its end; that frame is shown first
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_EQ(store.settles, 1);
    engine.Step(kFrame);
    // One Step would be enough to settle; the second shows that it is not repeated.
    engine.Step(kFrame);
    EXPECT_EQ(store.settles, 2);
}

TEST_F(EngineFixture, ADelayedCallOfAnUnknownOperationGoesToTheLog) {
    Recorder* r = nullptr;
    Scene([&](Engine& e) { r = e.CreateObject("keeper", Space::World)->AddComponent<Recorder>(&journal, "k"); });
    Frames(1);
    // Reading the log empties it, so the single line counted below can only come from the misspelt
    // call.
    engine.TakeLog();
    r->Invoke("Pnig", 0.1f);
    ::testing::internal::CaptureStderr();
    // The call falls due after 6 of these frames. An unknown name is found out only then, when it
    // is looked up.
    Frames(10);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    auto log = engine.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("unknown operation 'Pnig' on 'keeper'"), std::string::npos) << log[0];
}

TEST_F(EngineFixture, FindWithTagIncludingHiddenAlsoFindsHiddenObjectsButNotDestroyedOnes) {
    GameObject *hidden = nullptr, *gone = nullptr;
    Scene([&](Engine& e) {
        gone = e.CreateObject("gone", Space::World);
        gone->tag = "cityWarning";
        hidden = e.CreateObject("warning", Space::World);
        hidden->tag = "cityWarning";
        hidden->SetActive(false);
    });
    // Destroys the visible one of the two. It was made first, so it would be the answer to both
    // searches if it were still listed.
    engine.Destroy(gone);
    Frames(1);
    EXPECT_EQ(engine.FindWithTag("cityWarning"), nullptr);
    EXPECT_EQ(engine.FindWithTagIncludingHidden("cityWarning"), hidden);
    EXPECT_EQ(engine.FindWithTagIncludingHidden("nothing"), nullptr);
}

TEST_F(EngineFixture, LoadingAnUnknownSceneLogsOneLineAndChangesNothing) {
    Scene([](Engine&) {});
    // Clears what the first load may have logged, so that exactly one line can be expected.
    engine.TakeLog();
    engine.LoadScene(9);
    Frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    auto log = engine.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find('9'), std::string::npos);
}

// A host still fetching a scene's files holds its load back: the current scene plays on,
// the gate is asked again every frame, and the load happens in the first frame it allows.
TEST_F(EngineFixture, ASceneLoadWaitsWhileItsHostSaysItIsNotReady) {
    Scene([&](Engine& e) { e.CreateObject("menu", Space::World)->AddComponent<Recorder>(&journal, "menu"); });
    engine.RegisterScene(2, "two", [](Engine& e) { e.CreateObject("city", Space::World)->tag = "city"; });
    bool ready = false;
    std::vector<int> asked;
    // Holds `ready` by reference, so changing the variable below changes the answer from the next
    // frame on.
    engine.sceneReady = [&](int scene) {
        asked.push_back(scene);
        return ready;
    };
    engine.LoadScene(2);
    Frames(3);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_FALSE(Has("menu:OnDestroy"));
    // Asked once in each of the three frames, with the number of the wanted scene and not the
    // current one.
    EXPECT_EQ(asked, (std::vector<int>{2, 2, 2}));
    ready = true;
    Frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_TRUE(Has("menu:OnDestroy"));
    EXPECT_NE(engine.FindWithTag("city"), nullptr);
    Frames(2);
    // Three refusals and one consent. The two frames after the load ask nothing.
    EXPECT_EQ(asked.size(), 4u) << "nothing is pending once the load happened";
}

TEST_F(EngineFixture, TemplatesBuildObjectsThatStartAndCanBeDestroyed) {
    Scene([](Engine&) {});
    Template t = [&](Engine& e) {
        auto* o = e.CreateObject("fruit", Space::World);
        o->AddComponent<Recorder>(&journal, "fruit");
        return o;
    };
    // The template only builds the object; Instantiate puts it in place and awakens it before
    // returning. Start still waits for a frame, as for objects made with a scene.
    GameObject* a = engine.Instantiate(t, {1, 2, 0});
    EXPECT_EQ(a->transform.position(), Vec3(1, 2, 0));
    EXPECT_TRUE(Has("fruit:Awake"));
    Frames(1);
    EXPECT_TRUE(Has("fruit:Start"));
    engine.Destroy(a);
    Frames(1);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(EngineFixture, AnimatorTriggersShowHideAndMoveOverTime) {
    GameObject *target = nullptr, *ph = nullptr;
    Animator* anim = nullptr;
    Scene([&](Engine& e) {
        auto* o = e.CreateObject("anim", Space::World);
        anim = o->AddComponent<Animator>();
        target = e.CreateObject("t", Space::World);
        ph = e.CreateObject("ph", Space::World);
        ph->SetActive(false);
        AnimClip clip;
        clip.length = 2;
        // Shown from 0 s and hidden from 1.5 s. The object starts out hidden, so the first key has
        // something to change.
        clip.tracks.push_back({ph, AnimTrack::Property::Active, {{0, {}, true}, {1.5f, {}, false}}});
        clip.tracks.push_back({target, AnimTrack::Property::Position, {{0, {0, 0, 0}}, {2, {4, 0, 0}}}});
        anim->clips["pour"] = clip;
        anim->triggers["go"] = "pour";
    });
    anim->SetTrigger("go");
    // The keys at time 0 take effect within SetTrigger, before any frame.
    EXPECT_TRUE(ph->activeSelf());
    Frames(60);
    // One second is halfway through the 2 s track from 0 to 4. The x position moves about 0.033 a
    // frame, so the tolerance forgives being one frame off.
    EXPECT_NEAR(target->transform.position().x, 2, 0.05);
    EXPECT_TRUE(ph->activeSelf());
    // 100 frames in all, about 1.67 s: past the key at 1.5 s and before the clip's end.
    Frames(40);
    EXPECT_FALSE(ph->activeSelf());
    Frames(30);
    EXPECT_FALSE(anim->isPlaying());
    // After 130 frames, about 2.17 s, the clip is over. The target keeps the last key's place and
    // neither overshoots nor returns.
    EXPECT_NEAR(target->transform.position().x, 4, 1e-4);
}

TEST(SliderTest, ValueStaysWithinRange) {
    Engine engine;
    auto* o = engine.CreateObject("s", Space::Screen);
    auto* s = o->AddComponent<Slider>();
    s->SetRange(2, 6);
    struct {
        float in, out;
    } cases[] = {{0, 2}, {4, 4}, {9, 6}, {6, 6}};
    for (auto c : cases) {
        s->SetValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out);
    }
    // The value stands at 6 from the last case. Narrowing the range pulls it in to 3 without
    // another SetValue.
    s->SetRange(0, 3);
    EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST(MathsTest, HtmlColoursParseAndFailClearly) {
    EXPECT_EQ(ParseHtmlColor("#FF090B")->Hex(), "#FF090B");
    EXPECT_EQ(ParseHtmlColor("#1fe90c")->Hex(), "#1FE90C");
    // In the short form each digit counts twice, so F becomes FF.
    EXPECT_EQ(ParseHtmlColor("#FFF")->Hex(), "#FFFFFF");
    EXPECT_EQ(ParseHtmlColor("white")->Hex(), "#FFFFFF");
    // Refused are the empty text, a lone #, two or seven digits, letters beyond F, and six digits
    // without the #. Failure is an empty result, not a default colour.
    for (const char* bad : {"", "#", "#12", "#GGGGGG", "FF090B", "#1234567"}) EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
}

TEST(MathsTest, IntegersParseStrictlyAndSaturate) {
    EXPECT_EQ(ParseInt(" 12 "), 12);
    EXPECT_EQ(ParseInt("-3"), -3);
    EXPECT_FALSE(ParseInt("3$"));
    EXPECT_FALSE(ParseInt(""));
    // Too large for an int, so it is refused and not cut down to INT_MAX. Saturating is the
    // business of SaturatingAdd alone.
    EXPECT_FALSE(ParseInt("99999999999"));
    EXPECT_EQ(SaturatingAdd(INT_MAX, 5), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -5), INT_MIN);
}

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatWithTheSeed) {
    Random a(7), b(7);
    bool sawMin = false, sawMaxMinusOne = false;
    // Whole numbers leave out the upper bound, so 2 to 6 gives 2, 3, 4 or 5; the fractional range
    // is checked with both ends allowed. The flags prove that both ends of the whole range really
    // turn up.
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(2, 6);
        ASSERT_EQ(v, b.Range(2, 6));
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        sawMin |= v == 2;
        sawMaxMinusOne |= v == 5;
        float f = a.Range(-2.f, 2.f);
        // The result is not needed, but b must draw whenever a does. Skipping this would put the
        // two sequences out of step at the next comparison.
        b.Range(-2.f, 2.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives back its bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}

// ---------------------------------------------------------------- the engine's parts

struct Base : Component {};
// This and DerivedB are siblings: each is found as itself, as a Base and as a Component, but not
// as the other. Other shares only Component with them.
struct DerivedA : Base {};
struct DerivedB : Base {};
struct Other : Component {};

// What a find by type answers, worked out the slow way: every shown object in creation
// order, its components in the order they were added.
template <class T>
std::vector<T*> Walk(const Engine& e) {
    std::vector<T*> out;
    for (GameObject* o : e.objects())
        if (o->activeInHierarchy())
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Checks the engine's finds against Walk, which keeps nothing between calls and so cannot go
// stale.
struct PartsFixture : EngineFixture {
    template <class T>
    void ExpectFindsAgree(const std::string& step) {
        // Comparing the whole lists checks their order too, and the single find must be the head
        // of the same list, or null when nothing is shown.
        const std::vector<T*> walk = Walk<T>(engine);
        EXPECT_EQ(engine.FindObjectsOfType<T>(), walk) << step;
        EXPECT_EQ(engine.FindObjectOfType<T>(), walk.empty() ? nullptr : walk.front()) << step;
    }
    void ExpectAllAgree(const std::string& step) {
        ExpectFindsAgree<Base>(step);
        ExpectFindsAgree<DerivedA>(step);
        ExpectFindsAgree<DerivedB>(step);
        ExpectFindsAgree<Other>(step);
        ExpectFindsAgree<Component>(step);
    }
};

TEST_F(PartsFixture, FindsByTypeAgreeWithAWalkOverEveryObjectThroughEveryChange) {
    GameObject *first = nullptr, *second = nullptr, *parent = nullptr, *child = nullptr;
    Scene([&](Engine& e) {
        first = e.CreateObject("first", Space::World);
        // The oldest object starts without a DerivedA. When it gets one in the first step below,
        // that newest component has to come ahead of second's and child's in the answer.
        first->AddComponent<DerivedB>();
        second = e.CreateObject("second", Space::World);
        second->AddComponent<DerivedA>();
        second->AddComponent<DerivedB>();
        parent = e.CreateObject("parent", Space::World);
        child = e.CreateObject("child", Space::World, parent);
        child->AddComponent<DerivedA>();
    });
    // Asked before any Other exists: the answer must still follow once one is made.
    ExpectAllAgree("built");
    GameObject* late = nullptr;
    // The changes build on one another. For DerivedA the answer goes from second and child, to
    // first, second and child, then loses first and child as they are hidden, and ends as first
    // and child once second is destroyed.
    const struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a later type on the oldest object", [&] { first->AddComponent<DerivedA>(); }},
        {"the first object hidden", [&] { first->SetActive(false); }},
        {"a parent hidden", [&] { parent->SetActive(false); }},
        {"a new object", [&] { (late = engine.CreateObject("late", Space::World))->AddComponent<Other>(); }},
        {"the parent shown again", [&] { parent->SetActive(true); }},
        {"a child moved under the first object", [&] { child->transform.SetParent(first); }},
        {"the first object shown", [&] { first->SetActive(true); }},
        {"the only Other destroyed",
         [&] {
             engine.Destroy(late);
             // Gives the engine a step to remove the destroyed object before the answers are
             // compared.
             Frames(1);
         }},
        {"an Other made again after its kind was gone",
         [&] { engine.CreateObject("again", Space::World)->AddComponent<Other>(); }},
        {"the second object destroyed",
         [&] {
             engine.Destroy(second);
             Frames(1);
         }},
    };
    for (const Step& s : steps) {
        s.change();
        ExpectAllAgree(s.what);
    }
}

TEST_F(PartsFixture, ATouchAndTheDrawListFollowShowingReparentingAndNewPictures) {
    // Pictures laid over one point; at the same order the one later in the tree is on top.
    GameObject *low = nullptr, *high = nullptr;
    // Same place and size for each picture, so only the order in the tree decides which is on top.
    // The sprite carries the object's name, which lets the draw list be read as names.
    auto picture = [](Engine& e, const char* name, GameObject* parent = nullptr) {
        GameObject* o = e.CreateObject(name, Space::Screen, parent);
        o->transform.SetPosition({500, 300, 0});
        o->width = o->height = 100;
        auto* img = o->AddComponent<Image>();
        img->raycastTarget = true;
        img->sprite = name;
        return o;
    };
    Scene([&](Engine& e) {
        low = picture(e, "low");
        high = picture(e, "high");
    });
    Frames(1);
    const Vec3 at{500, 300, 0};
    // Asks the engine directly with no Step in between, so a change to the tree has to be seen at
    // the very next question.
    auto top = [&]() -> std::string {
        const Graphic* g = engine.TouchTargetAt(at);
        return g ? g->gameObject->name : "none";
    };
    auto drawn = [&] {
        DrawList list;
        engine.BuildDrawList(list);
        std::string out;
        for (const DrawCommand& c : list.commands) out += c.sprite + " ";
        return out;
    };
    EXPECT_EQ(top(), "high");
    EXPECT_EQ(drawn(), "low high ");
    low->transform.SetParent(high);  // now after it in the tree
    EXPECT_EQ(top(), "low");
    // A parent is drawn before its child, so low now comes later and lies on top. The draw list
    // runs from back to front.
    EXPECT_EQ(drawn(), "high low ");
    low->SetActive(false);
    EXPECT_EQ(top(), "high");
    EXPECT_EQ(drawn(), "high ");
    low->SetActive(true);
    GameObject* cover = picture(engine, "cover");
    cover->GetComponent<Image>()->raycastTarget = false;  // drawn, but lets touches through
    EXPECT_EQ(top(), "low");
    EXPECT_EQ(drawn(), "high low cover ");
    cover->GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(top(), "cover");
    engine.Destroy(cover);
    Frames(1);
    EXPECT_EQ(top(), "low");
    EXPECT_EQ(drawn(), "high low ");
}

// Writes what it sees into a shared journal; its Start may show or hide another object.
struct Noter : Component {
    std::vector<std::string>* journal = nullptr;
    std::string id;
    std::function<void()> onStart;
    // Set for the clock alone, which marks where the frame's fixed steps begin among the Starts.
    bool noteFixed = false;
    void Start() override {
        journal->push_back(id + ":Start");
        if (onStart) onStart();
    }
    void FixedUpdate(float) override {
        if (noteFixed) journal->push_back(id + ":Fixed");
    }
};

TEST_F(PartsFixture, AComponentHiddenBeforeItsStartStartsOnceShownAndInFrameOrder) {
    std::vector<std::string> journal;
    GameObject *hider = nullptr, *waiting = nullptr;
    auto noter = [&](GameObject* o, const char* id) {
        auto* n = o->AddComponent<Noter>();
        n->journal = &journal;
        n->id = id;
        return n;
    };
    Scene([&](Engine& e) {
        hider = e.CreateObject("hider", Space::World);
        waiting = e.CreateObject("waiting", Space::World);
        // The hider was made first, so its Start runs before waiting's and hides it within the
        // same pass.
        noter(hider, "hider")->onStart = [&] { waiting->SetActive(false); };  // awoken, not started yet
        noter(waiting, "waiting");
        noter(e.CreateObject("clock", Space::World), "clock")->noteFixed = true;
    });
    Frames(5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "waiting:Start"), 0);
    // Shown by a Start that comes earlier in frame order: it starts in the same pass, before
    // the frame's fixed steps.
    journal.clear();
    // Added to the hider, which is older than waiting, so its Start comes earlier in the order and
    // waiting's turn is still ahead when it is shown.
    noter(hider, "shower")->onStart = [&] { waiting->SetActive(true); };
    // The sixth frame, at 0.1 s, where the fifth fixed step of 0.02 s falls due. That step gives
    // the clock something to write after the two Starts.
    Frames(1);
    // Guards the next check, which reads three entries from the front.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"shower:Start", "waiting:Start", "clock:Fixed"}));
    Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "waiting:Start"), 1);
}

TEST_F(PartsFixture, ADelayedCallRunsOnTimeAfterAnEarlierOneWasCancelled) {
    struct Caller : Component {
        std::vector<std::string> calls;
        void Awake() override {
            for (const char* n : {"A", "B", "C"}) Bind(n, [this, n] { calls.push_back(n); });
        }
    };
    Caller* c = nullptr;
    Scene([&](Engine& e) { c = e.CreateObject("c", Space::World)->AddComponent<Caller>(); });
    c->Invoke("A", 0.5f);
    c->Invoke("B", 1.0f);
    // Cancels the call at the head of the queue, leaving B as the next one due.
    c->CancelInvoke("A");
    Frames(45);  // 0.75 s: A would have run
    EXPECT_TRUE(c->calls.empty());
    c->Invoke("C", 0.2f);  // falls due before B
    // C is due at 0.75 + 0.2 = 0.95 s. Nine frames reach 0.9 s, and the next four about 0.967 s,
    // after C and still before B at 1.0 s.
    Frames(9);
    EXPECT_TRUE(c->calls.empty());
    Frames(4);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"C"}));
    Frames(12);  // past 1.0 s
    EXPECT_EQ(c->calls, (std::vector<std::string>{"C", "B"}));
}

}  // namespace
