// The game by keys alone: the focus ring's order and reach, the keys of the protocol, and a
// fresh save played to a first sale in the first store without a single touch of our own.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/control.h"
#include "engine/ui/focus.h"
#include "state/keys.h"
#include "state/store_table.h"
#include "support/scene_fixture.h"

namespace {

struct KeyboardPlay : testsupport::SceneFixture {
    KeyboardPlay() : SceneFixture({.seed = 3}) {}
    std::string Key(const std::string& k) {
        bool quit = false;
        return pulpora::Execute(s, "key " + k, quit);
    }
    eng::GameObject* Focused() { return engine().focus.focused(engine()); }
    // Tabs until the ring is on the object at that path, as a player tabs until they see it.
    bool TabTo(const std::string& path) {
        eng::GameObject* target = s.Find(path, nullptr);
        for (int i = 0; target && i < 60; ++i) {
            if (Focused() == target) return true;
            Key("tab");
        }
        return false;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto* o : engine().focus.Targets(engine())) out.push_back(o->name);
        return out;
    }
};

TEST_F(KeyboardPlay, AFreshSaveReachesItsFirstSaleInTheFirstStoreByKeysAlone) {
    s.game().PrepareStart(state::ToInt(state::SceneIndex::Store1));
    Load(state::SceneIndex::Store1);
    const int start = Int(state::key::Money);
    // Five texts of the tutorial, each pressed on as soon as its button shows.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(WaitUntil([&] { return Shown("tutorialButton"); }, 15)) << "text " << i + 1;
        ASSERT_TRUE(TabTo("tutorialButton"));
        ASSERT_EQ(Key("enter"), "ok");
    }
    // The customer orders; the next text asks for a cup over the blender.
    ASSERT_TRUE(WaitUntil([&] { return Shown("tutorialButton"); }, 60));
    ASSERT_TRUE(TabTo("tutorialButton"));
    Key("enter");
    ASSERT_TRUE(WaitUntil([&] { return Shown("Cups"); }, 2));
    EXPECT_EQ(Key("c"), "ok");  // the cup stack
    EXPECT_EQ(Key("0"), "ok");  // onto the blender
    ASSERT_TRUE(WaitUntil([&] { return Shown("blenderPanel"); }, 2));
    struct Juice {
        const char* bubble;
        const char* button;
        const char* letter;
    };
    const Juice juices[] = {{"bubbleOrange", "orangeButton", "o"},
                            {"bubblBlueberry", "blueberryButton", "b"},
                            {"bubbleLemon", "lemonButton", "l"}};
    const Juice* ordered = nullptr;
    for (const Juice& j : juices)
        if (Shown(j.bubble)) ordered = &j;
    ASSERT_NE(ordered, nullptr);
    // The ordered fruit's letter: no juice of it is ready, so it presses its juice button.
    Key(ordered->letter);
    EXPECT_EQ(Focused(), s.Find(ordered->button, nullptr));
    s.Wait(3.1f);
    // The same letter now takes the ready juice; then the customer's number.
    Key(ordered->letter);
    Key("2");
    ASSERT_TRUE(WaitUntil([&] { return Shown("money2"); }, 2));
    ASSERT_TRUE(TabTo("money2"));
    Key("enter");
    EXPECT_TRUE(WaitUntil([&] { return Int(state::key::Money) > start; }, 3)) << "the cash is banked";
    int sold = 0;
    for (state::Fruit f : state::FindStoreRow(1)->fruits) sold += Int(state::SoldKey(f, 1), 0);
    EXPECT_EQ(sold, 1);
}

TEST_F(KeyboardPlay, TheRingReadsRowsFromTheTopLeftToRightAndReachesOnlyWhatATouchWould) {
    prefs().SetInt(state::key::TutorialStore1, 1);
    s.game().PrepareStart(state::ToInt(state::SceneIndex::Store1));
    Load(state::SceneIndex::Store1);
    s.Wait(1);
    std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 3u);
    const auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("cityButton"), at("Cups")) << "the top bar comes before the counter";
    EXPECT_LT(at("Cups"), at("blender")) << "left to right along the counter";
    EXPECT_LT(at("cityButton"), at("settingsButton")) << "the corner button, then the settings under it";
    std::vector<float> rows;
    for (auto* o : engine().focus.Targets(engine())) rows.push_back(engine().ScreenRectOf(o).cy);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i], rows[i - 1] + 90) << names[i];

    // An open panel takes the ring: only its controls can be reached, and Escape closes it.
    ASSERT_TRUE(TabTo("settingsButton"));
    Key("enter");
    ASSERT_TRUE(Shown("settingsPanel"));
    for (const std::string& n : Names()) EXPECT_TRUE(Obj(n) && Obj(n)->transform.parent()) << n << " lies behind";
    EXPECT_EQ(Names().front(), "settingsClose");
    Key("escape");
    EXPECT_FALSE(Shown("settingsPanel"));
    // The prices pulled down go up first; with nothing open, Escape goes back the way the
    // corner button does, and again answers the store's question "no".
    ASSERT_TRUE(s.Tap("pricesTab"));
    ASSERT_TRUE(Shown("fruitsPanel"));
    Key("escape");
    EXPECT_FALSE(Shown("fruitsPanel"));
    EXPECT_FALSE(Shown("cityPanel"));
    Key("escape");
    s.Frames(2);
    EXPECT_TRUE(Shown("cityPanel")) << "the store asks before it goes to the city";
    Key("escape");
    s.Frames(2);
    EXPECT_FALSE(Shown("cityPanel"));
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::Store1));
}

TEST_F(KeyboardPlay, ArrowsMoveToTheNearestControlThatWayAndHeldPiecesCanBeLetGo) {
    prefs().SetInt(state::key::TutorialStore1, 1);
    s.game().PrepareStart(state::ToInt(state::SceneIndex::Store1));
    Load(state::SceneIndex::Store1);
    s.Wait(1);
    ASSERT_TRUE(TabTo("settingsButton"));
    Key("up");
    ASSERT_NE(Focused(), nullptr);
    const auto from = engine().ScreenRectOf(Obj("settingsButton"));
    const auto to = engine().ScreenRectOf(Focused());
    EXPECT_GT(to.cy, from.cy) << Focused()->name;
    Key("down");
    EXPECT_EQ(Focused(), Obj("settingsButton"));

    // A source held and let go with Escape makes no touch at all.
    Key("c");
    EXPECT_EQ(engine().focus.held(engine()), Obj("Cups"));
    Key("escape");
    EXPECT_EQ(engine().focus.held(engine()), nullptr);
    EXPECT_FALSE(Shown("cityPanel")) << "Escape only let go of the cup";
}

TEST_F(KeyboardPlay, TheFarmsRowsAreSeededAndHarvestedByKeysOnEveryScreen) {
    prefs().SetInt(state::key::Tutorialfarm, 1);
    for (int store = 2; store <= state::kStoreCount; ++store) prefs().SetInt(state::StoreOwnedKey(store), 1);
    s.game().PrepareStart(state::ToInt(state::SceneIndex::Farm));
    prefs().SetInt(state::key::Money, 500);
    Load(state::SceneIndex::Farm);
    s.Wait(1);
    ASSERT_TRUE(TabTo("Orange/seedButton"));
    Key("enter");
    ASSERT_TRUE(WaitUntil([&] { return Shown("Orange/correctSign"); }, 10));
    ASSERT_TRUE(TabTo("Orange/correctSign"));
    const int stock = Int(state::StockKey(state::Fruit::Orange));
    Key("enter");
    EXPECT_TRUE(WaitUntil([&] { return Int(state::StockKey(state::Fruit::Orange)) > stock; }, 3));
    // The arrow to the next screen, then that screen's rows.
    for (const char* fruit : {"Lemon", "Grape", "Acai"}) {
        ASSERT_TRUE(TabTo("GoRight")) << fruit;
        Key("enter");
        s.Wait(2);
        EXPECT_TRUE(TabTo(std::string(fruit) + "/seedButton")) << fruit;
    }
}

TEST_F(KeyboardPlay, EscapeClosesTheCitysTopPanelBeforeItGoesBack) {
    prefs().SetInt(state::key::TutorialCity1, 2);
    prefs().SetInt(state::key::Level, 6);
    s.game().PrepareStart(state::ToInt(state::SceneIndex::City));
    Load(state::SceneIndex::City);
    s.Wait(4);
    const std::vector<std::string> idle = Names();
    for (const char* opener :
         {"farm", "store01", "store02", "store03", "PullTask", "ShowHideStorePanel", "settingsButton"}) {
        ASSERT_TRUE(s.Tap(opener)) << opener;
        s.Wait(1);
        ASSERT_NE(Names(), idle) << opener << " opened nothing";
        Key("escape");
        s.Wait(1);
        EXPECT_EQ(Names(), idle) << opener << "'s panel is still open";
        ASSERT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City)) << opener;
    }
    Key("escape");  // nothing open: the corner button, to the main menu
    s.Wait(4);
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::MainMenu));
}

TEST_F(KeyboardPlay, TheFirstKeyOfASceneStartsOnItsLargestControl) {
    Load(state::SceneIndex::MainMenu);
    Key("tab");
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(Focused()->HasName("GoCity")) << Focused()->name << ", not the quit button in the corner";
    Key("enter");
    s.Frames(2);
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
}

TEST_F(KeyboardPlay, TheKeyCommandRefusesWhatIsNoKey) {
    Load(state::SceneIndex::Store1);
    for (const char* bad : {"f13", "ctrl", "é", "--"}) EXPECT_EQ(Key(bad).rfind("error usage: key", 0), 0u) << bad;
    EXPECT_EQ(Key("TAB"), "ok");
    s.game().SetPaused(true);
    EXPECT_EQ(Key("tab").rfind("error", 0), 0u);
}

}  // namespace
