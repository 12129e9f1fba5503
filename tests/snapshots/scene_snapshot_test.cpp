// Every scene in its main states, compared with the text kept under tests/snapshots/scenes/.
// Each walk plays one session from a fresh save through a row of states and compares each
// with its file; a difference prints as a unified diff. PULPORA_UPDATE_SNAPSHOTS=1 (what
// scripts/snapshots.sh sets) writes the files instead; PULPORA_SNAPSHOT_PICTURES=<folder>
// also renders each state there as a PNG.
#include "snapshots/scene_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device.h"
#include "state/keys.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"
#include "tutorials/tutorial_manager_store01.h"

namespace {

namespace fs = std::filesystem;
using Phase = pulpora::Session::Phase;

const fs::path kDir = fs::path(PULPORA_SOURCE_DIR) / "tests" / "snapshots" / "scenes";

bool Updating() {
    const char* v = std::getenv("PULPORA_UPDATE_SNAPSHOTS");
    return v && std::string(v) == "1";
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.flush()) << "cannot write " << file;
}

// `diff -u` of the kept file against the scene as it is now.
std::string UnifiedDiff(const fs::path& kept, const std::string& now) {
    testsupport::TempDir dir;
    const std::string current = dir.File("now.txt");
    WriteFile(current, now);
    const std::string label = fs::relative(kept, PULPORA_SOURCE_DIR).string();
    const auto quote = [](const std::string& s) {
        std::string out = "'";
        for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    const std::string command = "diff -u --label " + quote(label) + " --label 'the scene now' " + quote(kept.string()) +
                                " " + quote(current) + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        ::pclose(pipe);
    }
    return out.empty() ? "(no diff output; compare " + label + " by hand)" : out;
}

class Walk;
struct WalkInfo {
    const char* name;
    void (*play)(Walk&);
};

void PrintTo(const WalkInfo& walk, std::ostream* os) { *os << walk.name; }

class Walk : public testsupport::SceneFixture, public ::testing::WithParamInterface<WalkInfo> {
public:
    Walk() : SceneFixture({.seed = 4}) {
        // The machine's language must not show through.
        s.device().SetLocale("en");
        prefs().SetString(state::key::Language, "en");
    }

    // Compares the scene with the kept state, or writes it when updating.
    void Snap(const std::string& state) {
        if (HasFatalFailure()) return;  // the state was not reached: there is nothing to compare
        const std::string name = std::string(GetParam().name) + "." + state;
        ASSERT_EQ(std::count(snapped_.begin(), snapped_.end(), name), 0) << "two states named " << name;
        snapped_.push_back(name);
        const std::string now = snapshot::Describe(s);
        EXPECT_EQ(now.find(" @?"), std::string::npos) << name << ": the protocol finds another object under an address";
        // A picture of each state beside, for a reviewer reading a diff.
        if (const char* pictures = std::getenv("PULPORA_SNAPSHOT_PICTURES"); pictures && *pictures) {
            std::string why;
            EXPECT_TRUE(s.Screenshot((fs::path(pictures) / (name + ".png")).string(), &why)) << why;
        }
        const fs::path file = kDir / (name + ".txt");
        if (Updating()) return WriteFile(file, now);
        if (!fs::exists(file)) {
            ADD_FAILURE() << file << " is missing; scripts/snapshots.sh writes it";
            return;
        }
        if (ReadFile(file) != now)
            ADD_FAILURE() << "the scene differs from " << fs::relative(file, PULPORA_SOURCE_DIR).string()
                          << " (scripts/snapshots.sh accepts it):\n"
                          << UnifiedDiff(file, now);
    }

    // Waits for a continue button (its text typed out), keeps the state, presses it.
    void Read(const std::string& button, const std::string& state, float within = 15) {
        ASSERT_TRUE(WaitUntil([&] { return Shown(button); }, within)) << state << ": " << button << " never showed";
        Snap(state);
        Press(button);
    }
    void Press(const std::string& path) {
        std::string why;
        ASSERT_TRUE(s.Tap(path, &why)) << path << ": " << why;
    }
    // Lets `seconds` pass and keeps the state.
    void After(float seconds, const std::string& state) {
        s.Wait(seconds);
        Snap(state);
    }
    // Presses, lets `seconds` pass, and keeps the state when one is named.
    void Then(const std::string& path, float seconds, const std::string& state = "") {
        Press(path);
        s.Wait(seconds);
        if (!state.empty()) Snap(state);
    }
    void DragTo(const std::string& from, const std::string& to) {
        std::string why;
        ASSERT_TRUE(s.Drag(from, to, &why)) << from << " -> " << to << ": " << why;
    }
    // A finger carrying a piece in twenty moves, as a player does.
    void Carry(const eng::GameObject* from, const eng::GameObject* to) {
        ASSERT_TRUE(from && to);
        const eng::Vec3 a = s.Where(from), b = s.Where(to);
        s.Touch(Phase::Down, a.x, a.y);
        for (int i = 1; i <= 20; ++i) s.Touch(Phase::Move, a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20);
        s.Touch(Phase::Up, b.x, b.y);
    }
    void Until(const std::string& what, float within, const std::function<bool()>& done) {
        ASSERT_TRUE(WaitUntil(done, within)) << what;
    }

    // What the city's first start leaves: starter stock and a little money.
    void FirstRun() {
        prefs().SetString(state::key::firstSet, "No");
        prefs().SetInt(state::key::Money, 30);
        for (state::Fruit f : state::kFruits) prefs().SetInt(state::StockKey(f), state::StarterStock(f));
    }
    void Past() { testsupport::PastTheTutorials(prefs()); }
    void Stock(const state::StoreRow& row, int each) {
        for (int i = 0; i < 3; ++i) prefs().SetInt(state::StockKeyOf(row, i), each);
    }

    void TearDown() override {
        // A state no walk reaches any more leaves a file behind: it goes when updating.
        if (!HasFatalFailure()) {
            const std::string prefix = std::string(GetParam().name) + ".";
            for (const auto& entry : fs::directory_iterator(kDir)) {
                const std::string file = entry.path().filename().string();
                if (file.rfind(prefix, 0) != 0 || entry.path().extension() != ".txt") continue;
                const std::string name = entry.path().stem().string();
                if (std::count(snapped_.begin(), snapped_.end(), name)) continue;
                if (Updating())
                    fs::remove(entry.path());
                else
                    ADD_FAILURE() << entry.path() << " is kept for a state this walk no longer reaches";
            }
        }
        SceneFixture::TearDown();
    }

private:
    std::vector<std::string> snapped_;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Spot(int n) { return "spawner" + std::to_string(n); }

// ---------------------------------------------------------------- the main menu

void Menu(Walk& w) {
    w.Load(state::SceneIndex::MainMenu);
    w.After(1, "idle");
    w.Press("soundsToggle");
    w.Press("musicToggle");
    w.Snap("sound_and_music_off");
}

void MenuLanguages(Walk& w) {
    for (const char* code : {"ar", "fr", "ru"}) {
        ASSERT_TRUE(w.s.device().SetLocale(code));
        w.Load(state::SceneIndex::MainMenu);
        w.After(1, code);
    }
}

// ---------------------------------------------------------------- the city

// A player at level 6 with tasks under way, store 2 to buy and stores 3 and 4 locked.
void CityAtLevel6(Walk& w) {
    using state::Fruit;
    auto& p = w.prefs();
    w.Past();
    p.SetString(state::key::firstSet, "No");
    p.SetInt(state::key::Level, 6);
    p.SetInt(state::key::LevelProcess, 470);
    p.SetInt(state::key::MaxProcess, 960);
    p.SetInt(state::SoldKey(Fruit::Orange, 1), 7);
    p.SetInt(state::SoldKey(Fruit::Blueberry, 1), 3);
    p.SetInt(state::HarvestKey(Fruit::Lemon), 12);
    p.SetInt(state::HarvestKey(Fruit::Orange), 2);
    p.SetInt(state::key::Money, 1250);
    for (state::Fruit f : state::kFruits) p.SetInt(state::StockKey(f), 2 + state::FruitIndex(f));
}

void City(Walk& w) {
    CityAtLevel6(w);
    w.Load(state::SceneIndex::City);
    w.After(1.2f, "loading");
    w.After(4, "idle");
    w.Then("PullTask", 1, "tasks");
    w.Then("PullTask", 1);
    // Each building's panel: the farm, store 1 owned, store 2 to buy, stores 3 and 4 locked.
    for (const char* building : {"farm", "store01", "store02", "store03", "store04"}) {
        w.Then(building, 0.5f, std::string(building) + "_panel");
        w.Then(std::string(building) + "Panel/close", 0.5f);
    }
    w.Then("store02", 0.5f);
    w.Then("Buy2", 2.5f, "store02_bought");
    w.Then("store02Panel/close", 0.5f);

    w.Then("ShowHideStorePanel", 0.5f, "shop");
    w.Then("ShowRewardedVideo", 3, "house_video");
    w.After(12.3f, "reward");
    w.s.Wait(4.5f);
    w.Then("ShowHideStorePanel", 0.5f);

    // A task claimed with the bar full: the level-up popup.
    w.prefs().SetInt(state::key::LevelProcess, w.prefs().GetInt(state::key::MaxProcess, 0));
    w.Then("PullTask", 1);
    w.Then(state::TaskTargetKey(state::Tasks()[0]) + "/_button", 1.2f, "level_up");
}

void CityTutorial(Walk& w) {
    w.Load(state::SceneIndex::City);
    for (int text = 1; text <= 7; ++text) w.Read("button", "text" + std::to_string(text));
    w.After(0.5f, "finger_on_farm");
    w.Then("farm", 1.05f, "farm_panel");
    w.Press("farmPanel/close");

    // The next visit points at the first store and follows into its panel.
    w.Load(state::SceneIndex::City);
    w.After(3.2f, "second_visit");
    w.Then("store01", 1.05f, "second_visit_store01_panel");
}

// The introduction's first two texts in a right-to-left and a Cyrillic language, reached
// from the main menu as a new player reaches it.
void CityTutorialLanguages(Walk& w) {
    for (const char* code : {"ar", "ru"}) {
        ASSERT_TRUE(w.s.device().SetLocale(code));
        w.prefs().SetInt(state::key::TutorialCity1, 0);
        w.Load(state::SceneIndex::MainMenu);
        w.Then("playButton", 1);
        ASSERT_EQ(w.s.engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
        w.Read("button", std::string(code) + "_text1");
        w.Read("button", std::string(code) + "_text2");
    }
}

// ---------------------------------------------------------------- the farm

void Farm(Walk& w) {
    using state::Fruit;
    w.FirstRun();
    w.Past();
    auto& p = w.prefs();
    // A slow second row, so that one plant is ripe while the other still grows.
    p.SetInt(state::LvlKey(Fruit::Blueberry), 8);
    p.SetInt(state::GiveKey(Fruit::Blueberry), 8);
    p.SetInt(state::UpgradeKey(Fruit::Blueberry), 80);
    p.SetFloat(state::TimeKey(Fruit::Blueberry), 80);
    w.Load(state::SceneIndex::Farm);
    w.After(1, "screen1");
    const std::string orange(state::FruitName(Fruit::Orange)), blueberry(state::FruitName(Fruit::Blueberry));
    w.Press(orange + "/seedButton");
    w.Then(blueberry + "/seedButton", 2, "screen1_growing");
    w.Until("the orange ripens", 30, [&] { return w.Shown(orange + "/collectButton"); });
    w.After(0.5f, "screen1_ripe");
    w.Then(orange + "/collectButton", 0.3f, "screen1_harvested");
    w.Then("PullBasket", 1, "basket_open");
    w.Then("PullBasket", 1);
    for (int screen = 2; screen <= 4; ++screen) {
        w.Then("GoRight", 1, "screen" + std::to_string(screen));
    }
}

void FarmTutorial(Walk& w) {
    w.FirstRun();
    w.Load(state::SceneIndex::Farm);
    w.Read("tutorialButton", "text1");
    w.Read("tutorialButton", "text2");
    w.After(0.2f, "finger_on_seed");
    w.Press("seedBut");
    w.Until("the orange ripens", 5, [&] { return w.Shown("collectButton"); });
    w.After(8.5f, "finger_on_ripe");
    w.Press("collectButton");
    w.Read("tutorialButton", "text3_harvest");
    w.After(0.2f, "finger_on_upgrade");
    w.Then("upgradeBut", 3.1f, "finger_on_seed_again");
    w.Press("seedBut");
    w.Read("tutorialButton", "text4_boost");
    w.After(0.2f, "finger_on_boost");
    w.Press("boostBut");
    w.Until("the orange ripens again", 10, [&] { return w.Shown("collectButton"); });
    w.Press("collectButton");
    w.Read("tutorialButton", "text5_basket");
    w.Read("tutorialButton", "text6_x6");
    w.Read("tutorialButton", "text7_to_the_store");
    w.After(0.5f, "finger_on_city");
}

// ---------------------------------------------------------------- the first store

const state::StoreRow& Row(int store) { return *state::FindStoreRow(store); }

// Waits until a customer with an order stands at every spot of the store.
void EverySpotOrdering(Walk& w, const state::StoreRow& row) {
    w.Until("an order at every spot", 60, [&] {
        for (int n = 1; n <= row.spots; ++n)
            if (!w.Shown(Spot(n) + "/bubble")) return false;
        return true;
    });
    w.Snap("every_spot_ordering");
}

// Customers come, a juice is made, and every spot ends up waiting with an order.
void Store1(Walk& w) {
    const state::StoreRow& row = Row(1);
    w.Past();
    w.FirstRun();
    w.Stock(row, 9);
    w.Load(row.scene);
    w.After(1, "idle");
    w.Then("PullFruitsPanel", 1, "prices");
    w.Then("PullFruitsPanel", 13);
    w.DragTo("Cups", "blender");
    w.Snap("blender_panel");
    w.Then("Make" + std::string(state::FruitName(row.fruits[0])), 0.8f, "mixing");
    EverySpotOrdering(w, row);
}

void StoreEnded(Walk& w, int store) {
    const state::StoreRow& row = Row(store);
    w.Past();
    w.FirstRun();
    w.prefs().SetInt(state::StoreOwnedKey(store), 1);
    w.Stock(row, 0);
    w.Load(row.scene);
    w.After(3, "out_of_stock");
}

void Store1Tutorial(Walk& w) {
    w.FirstRun();
    w.Load(Row(1).scene);
    for (int text = 1; text <= 5; ++text) w.Read("tutorialButton", "text" + std::to_string(text));
    w.Read("tutorialButton", "text6_first_customer", 60);
    w.After(0.2f, "finger_on_cups");
    w.Carry(w.Obj("Cups"), w.Obj("blender"));
    auto* t = w.engine().FindObjectOfType<TutorialManagerStore01>();
    ASSERT_NE(t, nullptr);
    w.Until("the cup reaches the blender", 1, [&] { return t->blenderTuoched; });
    w.After(0.2f, "choose_juice");
    // The ordered juice's button is the only one the tutorial leaves pressable.
    std::string ordered;
    for (const char* b : {"orangeButton", "blueberryButton", "lemonButton"})
        if (w.Interactable(b)) ordered = b;
    ASSERT_FALSE(ordered.empty());
    w.Then(ordered, 3.05f, "finger_on_ready_cup");
    w.Carry(t->choosedreadyPos, w.Obj("spawner2"));
    w.Until("the customer is served", 1, [&] { return t->served; });
    w.Read("tutorialButton", "text7_collect_cash");
    w.Press("money2");
    w.Read("tutorialButton", "text8_good_luck");
    w.s.Frames(2);
    w.Snap("after");
}

// ---------------------------------------------------------------- stores 2 to 4

void StoreBusy(Walk& w, int store) {
    const state::StoreRow& row = Row(store);
    w.Past();
    w.FirstRun();
    w.prefs().SetInt(state::StoreOwnedKey(store), 1);
    w.Stock(row, 9);
    w.Load(row.scene);
    w.After(1, "idle");
    w.Then("PullFruitsPanel", 1, "prices");
    w.Then("PullFruitsPanel", 10);
    const std::string basket = Lower(state::FruitName(row.fruits[1])) + "Basket";
    w.DragTo(basket, "blender");
    w.DragTo("iceMachine", "blender");
    w.After(0.3f, "mixing");
    w.DragTo("sugarBag", "blender");
    w.DragTo("water", "blender");
    w.s.Wait(2.1f);
    w.DragTo("Cups", "blender");
    w.After(0.3f, "juice_poured");
    EverySpotOrdering(w, row);
}

void Store2Tutorial(Walk& w) {
    const state::StoreRow& row = Row(2);
    w.FirstRun();
    w.prefs().SetInt(state::StoreOwnedKey(2), 1);
    w.Stock(row, 5);
    w.Load(row.scene);
    w.Read("tutorialButton", "text1");
    w.Read("tutorialButton", "text2_board");
    w.After(0.2f, "finger_on_fruit");
    w.DragTo(Lower(state::FruitName(row.fruits[0])) + "Basket", "blender");
    w.After(0.35f, "finger_on_ice");
    w.DragTo("iceMachine", "blender");
    w.After(0.35f, "finger_on_sugar");
    w.DragTo("sugarBag", "blender");
    w.After(0.35f, "finger_on_water");
    w.DragTo("waterBottle", "blender");
    w.After(2.35f, "finger_on_cups");
    w.DragTo("Cups", "blender");
    w.Read("tutorialButton", "text3_done");
    w.After(0.5f, "after");
}

const WalkInfo kWalks[] = {
    {"menu", Menu},
    {"menu_languages", MenuLanguages},
    {"city", City},
    {"city_tutorial", CityTutorial},
    {"city_tutorial_languages", CityTutorialLanguages},
    {"farm", Farm},
    {"farm_tutorial", FarmTutorial},
    {"store1", Store1},
    {"store1_ended", [](Walk& w) { StoreEnded(w, 1); }},
    {"store1_tutorial", Store1Tutorial},
    {"store2", [](Walk& w) { StoreBusy(w, 2); }},
    {"store2_ended", [](Walk& w) { StoreEnded(w, 2); }},
    {"store2_tutorial", Store2Tutorial},
    {"store3", [](Walk& w) { StoreBusy(w, 3); }},
    {"store3_ended", [](Walk& w) { StoreEnded(w, 3); }},
    {"store4", [](Walk& w) { StoreBusy(w, 4); }},
    {"store4_ended", [](Walk& w) { StoreEnded(w, 4); }},
};

TEST_P(Walk, MatchesItsSnapshots) {
    if (Updating()) fs::create_directories(kDir);
    GetParam().play(*this);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Walk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkInfo>& info) { return std::string(info.param.name); });

// A file whose walk is gone is kept for nothing.
TEST(SceneSnapshots, EveryFileBelongsToAWalk) {
    if (Updating()) GTEST_SKIP() << "writing";
    ASSERT_TRUE(fs::is_directory(kDir)) << kDir << " is missing; scripts/snapshots.sh writes it";
    for (const auto& entry : fs::directory_iterator(kDir)) {
        const std::string walk = entry.path().stem().string().substr(0, entry.path().stem().string().find('.'));
        bool known = false;
        for (const WalkInfo& info : kWalks) known = known || walk == info.name;
        EXPECT_TRUE(known && entry.path().extension() == ".txt") << entry.path() << " belongs to no walk";
    }
}

}  // namespace
