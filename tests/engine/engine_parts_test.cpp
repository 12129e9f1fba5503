// The engine's parts behind its façade: the object world's finds by type against a walk
// over every object, the shown graphics a touch and the draw list read, components that
// wait for their object to show, and delayed calls after cancelled ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/image.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Base : Component {};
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

struct PartsFixture : ::testing::Test {
    MemoryStore store;
    Engine engine;
    void SetUp() override { engine.prefs = &store; }
    void Scene(std::function<void(Engine&)> build) {
        engine.RegisterScene(0, "test", std::move(build));
        engine.LoadSceneNow(0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    template <class T>
    void ExpectFindsAgree(const std::string& step) {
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
        noter(hider, "hider")->onStart = [&] { waiting->SetActive(false); };  // awoken, not started yet
        noter(waiting, "waiting");
        noter(e.CreateObject("clock", Space::World), "clock")->noteFixed = true;
    });
    Frames(5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "waiting:Start"), 0);
    // Shown by a Start that comes earlier in frame order: it starts in the same pass, before
    // the frame's fixed steps.
    journal.clear();
    noter(hider, "shower")->onStart = [&] { waiting->SetActive(true); };
    Frames(1);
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
    c->CancelInvoke("A");
    Frames(45);  // 0.75 s: A would have run
    EXPECT_TRUE(c->calls.empty());
    c->Invoke("C", 0.2f);  // falls due before B
    Frames(9);
    EXPECT_TRUE(c->calls.empty());
    Frames(4);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"C"}));
    Frames(12);  // past 1.0 s
    EXPECT_EQ(c->calls, (std::vector<std::string>{"C", "B"}));
}

}  // namespace
