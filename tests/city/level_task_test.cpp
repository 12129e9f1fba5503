// Level and experience, the task list and its claims, on the real city scene.
#include <climits>
#include <set>

#include "city_fixture.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace citytest {
namespace {

struct LevelCase {
    int process, need, level;
    int wantProcess, wantNeed, wantLevel;
    const char* text;
};

TEST_F(CityFixture, CheckProcessRaisesOneLevelAtATimeAndDoublesTheNeed) {
    const LevelCase cases[] = {
        {29, 30, 1, 29, 30, 1, "29/30"},
        {30, 30, 1, 0, 60, 2, "0/60"},
        {95, 30, 1, 65, 60, 2, "65/60"},
        {65, 60, 2, 5, 120, 3, "5/120"},
        // At the integer limit the need and the level stay there instead of wrapping.
        {INT_MAX, INT_MAX / 2 + 1, INT_MAX, INT_MAX / 2, INT_MAX, INT_MAX, nullptr},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.process) + " of " + std::to_string(c.need));
        prefs().SetInt("LevelProcess", c.process);
        prefs().SetInt("MaxProcess", c.need);
        prefs().SetInt("Level", c.level);
        Open(false);
        LevelBar()->CheckProcess();
        EXPECT_EQ(Int("LevelProcess"), c.wantProcess);
        EXPECT_EQ(Int("MaxProcess"), c.wantNeed);
        EXPECT_EQ(Int("Level"), c.wantLevel);
        if (c.text) {
            EXPECT_EQ(TextOf("valueText"), c.text);
        }
        EXPECT_EQ(TextOf("levelText"), std::to_string(c.wantLevel));
        EXPECT_EQ(Shown("levelUpAim"), c.process >= c.need);
        auto* bar = Get<eng::Slider>("levelBar");
        EXPECT_FLOAT_EQ(bar->maxValue, static_cast<float>(c.wantNeed));
    }
}

TEST_F(CityFixture, ALevelUpShowsOldAndNewLevelForFourSecondsAndOpensStoreTwoAtOnce) {
    prefs().SetInt("Level", 5);
    prefs().SetInt("MaxProcess", 480);
    prefs().SetInt("LevelProcess", 480);
    Open();
    ASSERT_FALSE(Obj("buy2")->activeSelf());
    Sounds();
    LevelBar()->CheckProcess();
    EXPECT_EQ(TextOf("levelUpOldtext"), "5");
    EXPECT_EQ(TextOf("levelUpNewText"), "6");
    EXPECT_EQ(Count(Sounds(), "levelUp"), 1);
    EXPECT_TRUE(Shown("store2green"));
    EXPECT_TRUE(Obj("buy2")->activeSelf());
    s.Wait(3.9f);
    EXPECT_TRUE(Shown("levelUpAim"));
    s.Wait(0.2f);
    EXPECT_FALSE(Shown("levelUpAim"));
}

TEST_F(CityFixture, TiersOfferSixElevenFifteenAndTwentyTasks) {
    const std::pair<int, int> cases[] = {{1, 6}, {3, 6}, {4, 11}, {7, 11}, {8, 15}, {11, 15}, {12, 20}, {40, 20}};
    for (auto [level, count] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        pulpora::Session fresh;
        fresh.prefs().SetInt("Level", level);
        ASSERT_TRUE(fresh.Load(1));
        int shown = 0;
        for (const auto& t : state::Tasks())
            if (fresh.Find(state::TaskTargetKey(t))->activeSelf()) ++shown;
        EXPECT_EQ(shown, count);
        EXPECT_EQ(static_cast<int>(fresh.engine().FindObjectOfType<TaskPanel>()->taskList.size()), count);
    }
}

TEST_F(CityFixture, EveryCounterBelongsToATaskAndEachTierCanBePlayedWithTheStoresItsLevelsOwn) {
    std::set<std::string> counters, targets;
    for (const auto& t : state::Tasks()) {
        counters.insert(state::TaskCounterKey(t));
        const std::string target = state::TaskTargetKey(t);
        EXPECT_TRUE(targets.insert(target).second) << target;
        EXPECT_EQ(target.find("Plant") != std::string::npos, t.store == 0) << target;
        EXPECT_NE(state::FindKey(target), nullptr) << target;
    }
    for (state::Fruit f : state::kFruits) EXPECT_TRUE(counters.count(state::HarvestKey(f))) << state::FruitName(f);
    for (int n = 1; n <= 4; ++n)
        for (state::Fruit f : state::FindStore(n)->fruits) EXPECT_TRUE(counters.count(state::SoldKey(f, n)));
    // The highest store each tier can own within its levels: 1 to 3, 4 to 7, 8 to 11, 12 on.
    const int tierFirst[] = {0, 6, 11, 15, 20};
    const int tierLastLevel[] = {3, 7, 11, 1000};
    for (int tier = 0; tier < 4; ++tier) {
        int ownable = 1;
        for (int n = 2; n <= 4; ++n)
            if (state::FindStoreRow(n)->levelNeeded <= tierLastLevel[tier]) ownable = n;
        for (int i = tierFirst[tier]; i < tierFirst[tier + 1]; ++i) {
            const auto& t = state::Tasks()[i];
            const int needs = t.store != 0 ? t.store : std::max(1, state::OpeningStore(t.fruit));
            EXPECT_LE(needs, ownable) << state::TaskTargetKey(t) << " in tier " << tier + 1;
        }
    }
}

TEST_F(CityFixture, AFreshListHasEmptyBarsTargetFiveAndNothingToClaim) {
    Open();
    for (int i = 0; i < 6; ++i) {
        const std::string key = state::TaskTargetKey(state::Tasks()[i]);
        SCOPED_TRACE(key);
        EXPECT_TRUE(Shown(key));
        EXPECT_FALSE(Interactable(key + "/_button"));
        EXPECT_FALSE(Shown(key + "/notify"));
        EXPECT_EQ(TextOf(key + "/maxValue"), "5");
        EXPECT_EQ(TextOf(key + "/currentValue"), "0");
        EXPECT_FLOAT_EQ(Get<eng::Slider>(key + "/_slider")->value(), 0);
    }
    EXPECT_EQ(TextOf("targetSoldOrange1/taskTxt"), "Sell 5 cups");
    EXPECT_EQ(TextOf("targetPlantLemon/taskTxt"), "Plant 5 fruits");
}

struct WordsCase {
    const char* language;
    const char* sale;
    const char* harvest;
};

TEST_F(CityFixture, TaskSentencesFollowTheSavedLanguage) {
    const WordsCase cases[] = {{"fr", "Vendez 5 tasses", "Plantez 5 fruits"},
                               {"ru", "Продай 5 чашек", "Посади 5 плодов"},
                               {"de", "Sell 5 cups", "Plant 5 fruits"},
                               {"", "Sell 5 cups", "Plant 5 fruits"},
                               // Each word joined and in display order: كاسة 5 بيع, فاكهة 5 ازرع.
                               {"ar", "\uFE94\uFEB3\uFE8E\uFEDB 5 \uFECA\uFEF4\uFE91",
                                "\uFE94\uFEEC\uFEDB\uFE8E\uFED3 5 \uFEC9\uFEAD\uFEAF\uFE8D"}};
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.language);
        pulpora::Session fresh;
        if (*c.language) fresh.prefs().SetString("Language", c.language);
        ASSERT_TRUE(fresh.Load(1));
        fresh.Frames(2);
        EXPECT_EQ(fresh.Find("targetSoldLemon1/taskTxt")->GetComponent<eng::Text>()->text, c.sale);
        EXPECT_EQ(fresh.Find("targetPlantOrange/taskTxt")->GetComponent<eng::Text>()->text, c.harvest);
    }
}

struct ClaimCase {
    int progress, target;
    int wantProgress, wantTarget;
    bool readyAfter;
    int symbols;
};

TEST_F(CityFixture, AClaimAddsTheTargetAsExperienceCarriesTheSurplusAndRaisesTheTargetByFive) {
    const ClaimCase cases[] = {{5, 5, 0, 10, false, 1},
                               {12, 5, 7, 10, false, 1},
                               {15, 5, 10, 10, true, 1},
                               {30, 30, 0, 35, false, 2},
                               {50, 45, 5, 50, false, 3}};
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " on " + std::to_string(c.target));
        pulpora::Session fresh;
        auto& p = fresh.prefs();
        p.SetInt("soldOrange1", c.progress);
        p.SetInt("targetSoldOrange1", c.target);
        p.SetInt("MaxProcess", 1000);
        ASSERT_TRUE(fresh.Load(1));
        fresh.Wait(3.1f);
        ASSERT_TRUE(fresh.Tap("PullTask"));
        fresh.Wait(1);
        auto* entry = fresh.Find("targetSoldOrange1")->GetComponent<taskScript>();
        ASSERT_TRUE(entry->_button->interactable);
        ASSERT_TRUE(fresh.Find("targetSoldOrange1/notify")->activeSelf());
        const std::string valueBefore = fresh.Find("valueText")->GetComponent<eng::Text>()->text;
        fresh.engine().TakeSounds();
        ASSERT_TRUE(fresh.Tap("targetSoldOrange1/_button"));
        EXPECT_EQ(p.GetInt("LevelProcess", -1), c.target);
        EXPECT_EQ(p.GetInt("soldOrange1", -1), c.wantProgress);
        EXPECT_EQ(p.GetInt("targetSoldOrange1", -1), c.wantTarget);
        EXPECT_EQ(entry->_button->interactable, c.readyAfter);
        EXPECT_EQ(fresh.Find("targetSoldOrange1/notify")->activeSelf(), c.readyAfter);
        EXPECT_EQ(entry->maxValue->text, std::to_string(c.wantTarget));
        EXPECT_EQ(entry->currentValue->text, std::to_string(c.wantProgress));
        // The bar moves only when the level check runs after the symbols.
        EXPECT_EQ(fresh.Find("valueText")->GetComponent<eng::Text>()->text, valueBefore);
        fresh.Frames(8);
        int symbols = 0;
        for (auto* o : fresh.engine().objects())
            if (o->GetComponent<levelSymbol>()) ++symbols;
        EXPECT_EQ(symbols, c.symbols);
        fresh.Wait(1.2f);
        EXPECT_EQ(fresh.Find("valueText")->GetComponent<eng::Text>()->text, std::to_string(c.target) + "/1000");
        auto sounds = fresh.engine().TakeSounds();
        EXPECT_EQ(Count(sounds, "popSymbol"), c.symbols);
        EXPECT_EQ(Count(sounds, "button"), 1);
        for (auto* o : fresh.engine().objects()) EXPECT_EQ(o->GetComponent<levelSymbol>(), nullptr);
    }
}

TEST_F(CityFixture, ClaimingAtTheIntegerLimitSaturates) {
    prefs().SetInt("soldOrange1", INT_MAX);
    prefs().SetInt("targetSoldOrange1", INT_MAX - 2);
    prefs().SetInt("LevelProcess", INT_MAX - 10);
    prefs().SetInt("MaxProcess", INT_MAX);
    Open();
    OpenTasks();
    Tap("targetSoldOrange1/_button");
    EXPECT_EQ(Int("LevelProcess"), INT_MAX);
    EXPECT_EQ(Int("targetSoldOrange1"), INT_MAX);
    EXPECT_EQ(Int("soldOrange1"), 2);
    EXPECT_EQ(TextOf("targetSoldOrange1/maxValue"), std::to_string(INT_MAX));
    // The symbols stop at a sane number, and the level check still comes.
    s.Wait(2);
    EXPECT_EQ(Int("Level"), 2);
    EXPECT_EQ(Int("MaxProcess"), INT_MAX);
    EXPECT_EQ(Int("LevelProcess"), 0);
}

TEST_F(CityFixture, FinishedTasksComeFirstAfterTheSortAndAClaimedOneReturnsAtItsNewPlace) {
    // Two finished (remain 0) behind a half-done one in the tier order.
    prefs().SetInt("soldOrange1", 2);
    prefs().SetInt("PlantOrange", 5);
    prefs().SetInt("PlantLemon", 9);
    Open(false);
    s.Wait(1.6f);
    auto* grid = Obj("templateTask");
    std::vector<std::string> order;
    for (auto* child : grid->transform.children())
        if (child->activeSelf()) order.push_back(child->name);
    ASSERT_EQ(order.size(), 6u);
    std::set<std::string> firstTwo(order.begin(), order.begin() + 2);
    EXPECT_EQ(firstTwo, (std::set<std::string>{"targetPlantOrange", "targetPlantLemon"}));
    EXPECT_EQ(order[2], "targetSoldOrange1");  // 2 of 5, ahead of the untouched ones
    // The visible stack follows the child order, top to bottom, left to right.
    EXPECT_GT(Obj(order[0])->transform.position().y, Obj(order[2])->transform.position().y);

    s.Wait(2);
    OpenTasks();
    Tap("targetPlantOrange/_button");
    s.Wait(0.95f);
    EXPECT_TRUE(Shown("targetPlantOrange"));
    s.Wait(0.1f);
    EXPECT_FALSE(Shown("targetPlantOrange"));
    s.Wait(1.5f);
    EXPECT_TRUE(Shown("targetPlantOrange"));
    std::vector<std::string> after;
    for (auto* child : grid->transform.children())
        if (child->activeSelf()) after.push_back(child->name);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[0], "targetPlantLemon");
    EXPECT_EQ(after.back(), "targetPlantOrange");  // remain 10 now, the most of all
}

TEST_F(CityFixture, ClaimingTheLastExperienceRaisesTheLevelAndOffersTheNextTier) {
    prefs().SetInt("Level", 3);
    prefs().SetInt("MaxProcess", 120);
    prefs().SetInt("LevelProcess", 115);
    prefs().SetInt("PlantBlueberry", 5);
    Open();
    OpenTasks();
    ASSERT_FALSE(Obj("targetSoldOrange2")->activeSelf());
    Tap("targetPlantBlueberry/_button");
    s.Wait(1.0f);
    EXPECT_EQ(Int("Level"), 4);
    EXPECT_EQ(TextOf("valueText"), "0/240");
    s.Wait(2.0f);
    EXPECT_TRUE(Shown("targetSoldOrange2"));
    EXPECT_EQ(static_cast<int>(Panel()->taskList.size()), 11);
}

}  // namespace
}  // namespace citytest
