// Targets for a thumb: in every scene and its main states, each control a touch can reach
// (a button, a toggle, a world piece that is tapped or picked up) has a touch area at least
// a thumb wide on its short side, and no two reachable touch areas overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "state/keys.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

using eng::GameObject;
using testsupport::SceneFixture;

struct Area {
    std::string name;
    float x0, y0, x1, y1;  // reference pixels
    float ShortSide() const { return std::min(x1 - x0, y1 - y0); }
    bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& os, const Area& a) {
    return os << a.name << " [" << a.x0 << ".." << a.x1 << " x " << a.y0 << ".." << a.y1 << "]";
}

struct State {
    const char* name;
    state::SceneIndex scene;
    std::function<void(SceneFixture&)> enter;  // from the scene just opened
    std::vector<std::string> pieces = {};      // world pieces that must be tappable here
};

void PrintTo(const State& c, std::ostream* os) { *os << c.name; }

void ShowWithAncestors(GameObject* o) {
    for (; o; o = o->transform.parent()) o->SetActive(true);
}

struct TouchAreas : SceneFixture, ::testing::WithParamInterface<State> {
    // The touch areas a player can reach now: controls on the screen that are topmost at
    // their centre, and tappable world pieces that no screen object covers.
    std::vector<Area> Reachable() {
        eng::Engine& e = engine();
        std::vector<Area> out;
        for (GameObject* o : e.objects()) {
            if (!o->activeInHierarchy()) continue;
            if (auto* sel = o->GetComponent<eng::Selectable>(); sel && sel->enabled) {
                const eng::Graphic* g = sel->targetGraphic;
                if (!g) g = o->GetComponent<eng::Graphic>();
                if (!g || !g->raycastTarget) continue;
                const auto r = e.TouchRectOf(g);
                if (r.cx < 0 || r.cx > eng::kCanvasWidth || r.cy < 0 || r.cy > eng::kCanvasHeight) continue;
                if (e.SelectableAt({r.cx, r.cy, 0}) != sel) continue;  // under a veil or a popup
                out.push_back({o->name, r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2});
            }
            auto* c = o->GetComponent<eng::Collider2D>();
            if (!c || !c->enabled || c->minTouchSide <= 0) continue;
            const eng::Camera* cam = e.mainCamera();
            const eng::ColliderArea a = c->TouchArea();
            const eng::Vec3 lo = cam->WorldToScreenPoint({a.center.x - a.halfW, a.center.y - a.halfH, 0});
            const eng::Vec3 hi = cam->WorldToScreenPoint({a.center.x + a.halfW, a.center.y + a.halfH, 0});
            const eng::Vec3 mid = cam->WorldToScreenPoint(a.center);
            if (mid.x < 0 || mid.x > eng::kCanvasWidth || mid.y < 0 || mid.y > eng::kCanvasHeight) continue;
            if (e.TouchTargetAt(mid)) continue;           // a screen object takes the touch
            if (e.OverlapPoint(a.center) != c) continue;  // a piece in front of it does
            out.push_back({o->name, lo.x, lo.y, hi.x, hi.y});
        }
        return out;
    }

    // A well-off player with every store, in the state under test.
    void Enter(const State& st) {
        testsupport::PastTheTutorials(prefs());
        prefs().SetInt(state::key::Money, 50000);
        prefs().SetInt(state::key::Level, 12);
        for (state::Fruit f : state::kFruits) prefs().SetInt(state::StockKey(f), 3);
        for (int store = 2; store <= state::kStoreCount; ++store) prefs().SetInt(state::StoreOwnedKey(store), 1);
        Load(st.scene);
        s.Wait(3.5f);  // past the city's loading screen
        st.enter(*this);
        s.Frames(2);
        for (const std::string& piece : st.pieces)
            if (GameObject* o = Obj(piece)) ShowWithAncestors(o);
        s.Frames(1);
    }
};

TEST_P(TouchAreas, AreAThumbWideAndApart) {
    const State& st = GetParam();
    Enter(st);
    const std::vector<Area> areas = Reachable();
    std::ostringstream all, faults;
    for (const Area& a : areas) all << "\n  " << a;
    EXPECT_FALSE(areas.empty());
    for (const std::string& piece : st.pieces) {
        GameObject* o = Obj(piece);
        if (std::none_of(areas.begin(), areas.end(), [&](const Area& a) { return o && o->name == a.name; }))
            faults << "\n  " << piece << " cannot be tapped";
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].ShortSide() < kit::kMinTouch - 0.5f) faults << "\n  too small: " << areas[i];
        for (size_t j = i + 1; j < areas.size(); ++j)
            if (areas[i].Overlaps(areas[j])) faults << "\n  overlap: " << areas[i] << " and " << areas[j];
    }
    EXPECT_EQ(faults.str(), "") << "touch areas:" << all.str();
}

// Every button a player can press now answers with a sound.
TEST_P(TouchAreas, EveryButtonThatCanBePressedClicks) {
    const State& st = GetParam();
    Enter(st);
    struct Press {
        std::string name;
        float x, y;
    };
    std::vector<Press> presses;
    for (GameObject* o : engine().objects()) {
        auto* b = o->GetComponent<eng::Button>();
        if (!b || !b->interactable || !o->activeInHierarchy() || !b->targetGraphic) continue;
        const auto r = engine().TouchRectOf(b->targetGraphic);
        if (r.cx < 0 || r.cx > eng::kCanvasWidth || r.cy < 0 || r.cy > eng::kCanvasHeight) continue;
        if (engine().SelectableAt({r.cx, r.cy, 0}) == b) presses.push_back({o->name, r.cx, r.cy});
    }
    EXPECT_FALSE(presses.empty());
    for (const Press& p : presses) {
        Enter(st);
        Sounds();
        // An earlier press may have changed what this one can do (a row upgraded to its last level).
        const eng::Selectable* now = engine().SelectableAt({p.x, p.y, 0});
        if (!now || !now->interactable) continue;
        s.Touch(pulpora::Session::Phase::Down, p.x, p.y);
        s.Touch(pulpora::Session::Phase::Up, p.x, p.y);
        s.Frames(2);
        EXPECT_FALSE(Sounds().empty()) << p.name << " is silent";
    }
}

using Scene = state::SceneIndex;
void Nothing(SceneFixture&) {}
auto Taps(std::vector<std::string> paths, float wait = 1.5f) {
    return [paths = std::move(paths), wait](SceneFixture& f) {
        for (const std::string& p : paths) {
            f.Tap(p);
            f.s.Wait(wait);
        }
    };
}
auto Shows(std::string path) {
    return [path = std::move(path)](SceneFixture& f) { ShowWithAncestors(f.Obj(path)); };
}

// The pieces a store's counter hands out or takes, shown all at once (every customer has
// paid, every juice is poured).
const std::vector<std::string> kStore1Pieces = {"Cups",   "lemonCup", "blueberryCup", "orangeCup",
                                                "money1", "money2",   "money3"};
std::vector<std::string> MixingPieces(const std::array<const char*, 3>& fruit, int spots) {
    std::vector<std::string> out = {"Cups", "iceMachine", "sugarBag", "water"};
    for (const char* f : fruit) out.push_back(std::string(f) + "Basket");
    // One juice on each pouring place: its three cups share the place.
    for (int p = 0; p < 3; ++p) out.push_back(fruit[p] + std::string("Cup") + std::to_string(p + 1));
    for (int n = 1; n <= spots; ++n) out.push_back("money" + std::to_string(n));
    return out;
}

const State kStates[] = {
    {"menu", Scene::MainMenu, Nothing},
    {"city", Scene::City, Nothing},
    {"cityTasks", Scene::City, Taps({"PullTask"})},
    {"cityShop", Scene::City, Taps({"ShowHideStorePanel"})},
    {"cityFarmPanel", Scene::City, Taps({"farm"})},
    {"cityStore1Panel", Scene::City, Taps({"store01"})},
    {"cityStore4Panel", Scene::City, Taps({"store04"})},
    {"farmScreen1", Scene::Farm, Nothing},
    {"farmScreen2", Scene::Farm, Taps({"GoRight"})},
    {"farmScreen4", Scene::Farm, Taps({"GoRight", "GoRight", "GoRight"})},
    {"farmBasket", Scene::Farm, Taps({"PullBasket"})},
    {"farmBoost", Scene::Farm, Taps({"PullBoost"})},
    {"store1", Scene::Store1, Nothing, kStore1Pieces},
    {"store1Prices", Scene::Store1, Taps({"PullFruitsPanel"}), kStore1Pieces},
    {"store1Blender", Scene::Store1, Shows("blenderPanel")},
    {"store1City", Scene::Store1, Taps({"ShowCity"})},
    {"store1End", Scene::Store1, Shows("endPanel")},
    {"store2", Scene::Store2, Nothing, MixingPieces({"orange", "grape", "cranberry"}, 4)},
    {"store2Prices", Scene::Store2, Taps({"PullFruitsPanel"}), MixingPieces({"orange", "grape", "cranberry"}, 4)},
    {"store3", Scene::Store3, Nothing, MixingPieces({"blueberry", "pomegranate", "lemon"}, 4)},
    {"store4", Scene::Store4, Nothing, MixingPieces({"acai", "grape", "watermelon"}, 5)},
    {"store4Prices", Scene::Store4, Taps({"PullFruitsPanel"}), MixingPieces({"acai", "grape", "watermelon"}, 5)},
    {"store4City", Scene::Store4, Taps({"ShowGoToCityButton"})},
    {"store4End", Scene::Store4, Shows("endPanel")},
};

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchAreas, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
