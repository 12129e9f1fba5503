// Level and experience, the task list and its claims, on the real city scene.
#include <climits>
#include <set>

#include "city/task_panel.h"
#include "city_fixture.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace citytest {
namespace {

// Follows experience from a task to the player's level. Progress, target, experience, need and
// level are all saved values, which the tests preset before opening the city. A claim takes the
// target off the progress, adds it to the experience and raises the target by five, all within the
// tap. The bar, the level check and the re-sorting of the list come later, so the waits decide
// which stage a test sees. A new level can in turn open a store and offer a further tier of tasks.
struct LevelCase {
    int process, need, level;
    int wantProcess, wantNeed, wantLevel;
    // Null leaves the text unchecked.
    const char* text;
};

// In the last case 2147483647 - 1073741824 leaves 1073741823, which is INT_MAX / 2, and doubling
// the need would go one past the limit, so it stops at INT_MAX.
TEST_F(CityFixture, CheckProcessRaisesOneLevelAtATimeAndDoublesTheNeed) {
    // One call raises one level even when the surplus is enough for another. 95 of 30 leaves 65
    // with a need of 60 at level 2; a further check, the next case, leaves 65 - 60 = 5 with a need
    // of 120 at level 3.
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
        prefs().SetInt(state::key::LevelProcess, c.process);
        prefs().SetInt(state::key::MaxProcess, c.need);
        prefs().SetInt(state::key::Level, c.level);
        // The city is opened again for each case, so a level-up panel from the case before cannot
        // still be showing.
        Open(false);
        LevelBar()->CheckProcess();
        EXPECT_EQ(Int(state::key::LevelProcess), c.wantProcess);
        EXPECT_EQ(Int(state::key::MaxProcess), c.wantNeed);
        EXPECT_EQ(Int(state::key::Level), c.wantLevel);
        if (c.text) {
            EXPECT_EQ(TextOf("valueText"), c.text);
        }
        EXPECT_EQ(TextOf("levelText"), std::to_string(c.wantLevel));
        EXPECT_EQ(Shown("levelUpAim"), c.process >= c.need);
        auto* bar = Get<eng::Slider>("levelBar");
        // The expected need goes through the same conversion to float, so the rounding near
        // INT_MAX is equal on both sides.
        EXPECT_FLOAT_EQ(bar->maxValue, static_cast<float>(c.wantNeed));
    }
}

TEST_F(CityFixture, ALevelUpShowsOldAndNewLevelForFourSecondsAndOpensStoreTwoAtOnce) {
    prefs().SetInt(state::key::Level, 5);
    // Experience equal to the need is already enough for a level.
    prefs().SetInt(state::key::MaxProcess, 480);
    prefs().SetInt(state::key::LevelProcess, 480);
    Open();
    ASSERT_FALSE(Obj("buy2")->activeSelf());
    Sounds();
    LevelBar()->CheckProcess();
    EXPECT_EQ(TextOf("levelUpOldtext"), "5");
    // Level 6 is what store 2 needs, so its marker and buy button have to change within this same
    // check, without the city being opened again.
    EXPECT_EQ(TextOf("levelUpNewText"), "6");
    EXPECT_EQ(Count(Sounds(), "levelUp"), 1);
    EXPECT_TRUE(Shown("store2green"));
    EXPECT_TRUE(Obj("buy2")->activeSelf());
    // 3.9 and then 4.1 seconds lie on either side of the four seconds the panel stays.
    s.Wait(3.9f);
    EXPECT_TRUE(Shown("levelUpAim"));
    s.Wait(0.2f);
    EXPECT_FALSE(Shown("levelUpAim"));
}

struct Tiers : CityFixture, ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Tiers, TiersOfferSixElevenFifteenAndTwentyTasks) {
    const auto [level, count] = GetParam();
    prefs().SetInt(state::key::Level, level);
    Open(false);
    int shown = 0;
    // Counts the entries switched on in the scene; the panel's own list has to agree with that
    // number.
    for (const auto& t : state::Tasks())
        if (Obj(state::TaskTargetKey(t))->activeSelf()) ++shown;
    EXPECT_EQ(shown, count);
    EXPECT_EQ(static_cast<int>(Panel()->taskList.size()), count);
}

// The pairs 3 and 4, 7 and 8, 11 and 12 stand on both sides of each new tier, and 40 shows that
// the last tier stays at 20.
INSTANTIATE_TEST_SUITE_P(Levels, Tiers,
                         ::testing::Values(std::pair{1, 6}, std::pair{3, 6}, std::pair{4, 11}, std::pair{7, 11},
                                           std::pair{8, 15}, std::pair{11, 15}, std::pair{12, 20}, std::pair{40, 20}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

TEST_F(CityFixture, EveryCounterBelongsToATaskAndEachTierCanBePlayedWithTheStoresItsLevelsOwn) {
    std::set<std::string> counters, targets;
    for (const auto& t : state::Tasks()) {
        counters.insert(state::TaskCounterKey(t));
        const std::string target = state::TaskTargetKey(t);
        // The insert reports false for a key already present. Two tasks with one target key would
        // share a saved target, and claiming one would raise both.
        EXPECT_TRUE(targets.insert(target).second) << target;
        // Store 0 marks a harvest task, and exactly those tasks have "Plant" in their key.
        EXPECT_EQ(target.find("Plant") != std::string::npos, t.store == 0) << target;
        EXPECT_NE(state::FindKey(target), nullptr) << target;
    }
    // The opposite direction: each harvest counter, and each sale counter of a fruit that a store
    // sells, must be used by some task, or progress would be counted that can never be claimed.
    for (state::Fruit f : state::kFruits) EXPECT_TRUE(counters.count(state::HarvestKey(f))) << state::FruitName(f);
    for (int n = 1; n <= 4; ++n)
        for (state::Fruit f : state::FindStoreRow(n)->fruits) EXPECT_TRUE(counters.count(state::SoldKey(f, n)));
    // The highest store each tier can own within its levels: 1 to 3, 4 to 7, 8 to 11, 12 on.
    const int tierFirst[] = {0, 6, 11, 15, 20};
    // The last tier has no upper level, so a number far above every store's need takes its place.
    const int tierLastLevel[] = {3, 7, 11, 1000};
    for (int tier = 0; tier < 4; ++tier) {
        // Ends as the highest store within the tier's last level. For tier 2, which ends at level
        // 7, that is store 2, since store 3 needs level 8.
        int ownable = 1;
        for (int n = 2; n <= 4; ++n)
            if (state::FindStoreRow(n)->levelNeeded <= tierLastLevel[tier]) ownable = n;
        for (int i = tierFirst[tier]; i < tierFirst[tier + 1]; ++i) {
            const auto& t = state::Tasks()[i];
            // A sale task needs its own store. A harvest task needs the store that opens its
            // fruit, and the max lifts anything below 1 to store 1, which is owned from the start.
            const int needs = t.store != 0 ? t.store : std::max(1, state::OpeningStore(t.fruit));
            EXPECT_LE(needs, ownable) << state::TaskTargetKey(t) << " in tier " << tier + 1;
        }
    }
}

TEST_F(CityFixture, AFreshListHasEmptyBarsTargetFiveAndNothingToClaim) {
    Open();
    // The tasks are stored tier by tier, so indexes 0 to 5 are the six that level 1 offers.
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
    // An empty string means that no language is written to the save at all.
    const char* language;
    const char* sale;
    const char* harvest;
};

struct Sentences : CityFixture, ::testing::WithParamInterface<WordsCase> {};

TEST_P(Sentences, TaskSentencesFollowTheSavedLanguage) {
    const WordsCase c = GetParam();
    if (*c.language) prefs().SetString(state::key::Language, c.language);
    Open(false);
    s.Frames(2);
    EXPECT_EQ(TextOf("targetSoldLemon1/taskTxt"), c.sale);
    EXPECT_EQ(TextOf("targetPlantOrange/taskTxt"), c.harvest);
}

// German has no sentences here and falls back to English, just like a save without a language.
INSTANTIATE_TEST_SUITE_P(Languages, Sentences,
                         ::testing::Values(WordsCase{"fr", "Vendez 5 tasses", "Plantez 5 fruits"},
                                           WordsCase{"ru", "Продай 5 чашек", "Посади 5 плодов"},
                                           WordsCase{"de", "Sell 5 cups", "Plant 5 fruits"},
                                           WordsCase{"", "Sell 5 cups", "Plant 5 fruits"},
                                           // Each word joined and in display order: كاسة 5 بيع, فاكهة 5 ازرع.
                                           WordsCase{"ar", "\uFE94\uFEB3\uFE8E\uFEDB 5 \uFECA\uFEF4\uFE91",
                                                     "\uFE94\uFEEC\uFEDB\uFE8E\uFED3 5 \uFEC9\uFEAD\uFEAF\uFE8D"}),
                         [](const auto& info) {
                             // A test name may not be empty, so the case without a language gets a
                             // word of its own.
                             return std::string(*info.param.language ? info.param.language : "Unset");
                         });

// Saved progress and target before a claim, what both become, whether the entry can be claimed
// again at once, and how many symbols fly. With 12 on 5, 12 - 5 = 7 is carried over and the new
// target is 10.
struct ClaimCase {
    int progress, target;
    int wantProgress, wantTarget;
    bool readyAfter;
    int symbols;
};

struct Claims : CityFixture, ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claims, AClaimAddsTheTargetAsExperienceCarriesTheSurplusAndRaisesTheTargetByFive) {
    const ClaimCase c = GetParam();
    auto& p = prefs();
    p.SetInt(state::SoldKey(state::Fruit::Orange, 1), c.progress);
    p.SetInt("targetSoldOrange1", c.target);
    // A need far above the largest target, 45, keeps the claim from raising a level, so the
    // experience can be read directly as the target.
    p.SetInt(state::key::MaxProcess, 1000);
    Open();
    ASSERT_TRUE(s.Tap("PullTask"));
    s.Wait(1);
    auto* entry = Obj("targetSoldOrange1")->GetComponent<taskScript>();
    ASSERT_TRUE(entry->_button->interactable);
    ASSERT_TRUE(Obj("targetSoldOrange1/notify")->activeSelf());
    const std::string valueBefore = TextOf("valueText");
    // Drops the sounds made before the claim; the counts at the end are for the claim alone.
    Sounds();
    ASSERT_TRUE(s.Tap("targetSoldOrange1/_button"));
    // The saved values are read with no frame waited for, so the claim has to be complete when the
    // tap returns.
    EXPECT_EQ(p.GetInt(state::key::LevelProcess, -1), c.target);
    EXPECT_EQ(p.GetInt(state::SoldKey(state::Fruit::Orange, 1), -1), c.wantProgress);
    EXPECT_EQ(p.GetInt("targetSoldOrange1", -1), c.wantTarget);
    // With 15 on 5 the surplus of 10 already meets the new target of 10, so the entry stays ready.
    EXPECT_EQ(entry->_button->interactable, c.readyAfter);
    EXPECT_EQ(Obj("targetSoldOrange1/notify")->activeSelf(), c.readyAfter);
    EXPECT_EQ(entry->maxValue->text, std::to_string(c.wantTarget));
    EXPECT_EQ(entry->currentValue->text, std::to_string(c.wantProgress));
    // The bar moves only when the level check runs after the symbols.
    EXPECT_EQ(TextOf("valueText"), valueBefore);
    // A few frames are enough for the symbols to appear and too few for them to be gone.
    s.Frames(8);
    int symbols = 0;
    for (auto* o : s.engine().objects())
        if (o->GetComponent<levelSymbol>()) ++symbols;
    EXPECT_EQ(symbols, c.symbols);
    // By now the symbols have gone and the level check after them has moved the bar.
    s.Wait(1.2f);
    EXPECT_EQ(TextOf("valueText"), std::to_string(c.target) + "/1000");
    auto sounds = Sounds();
    EXPECT_EQ(Count(sounds, "popSymbol"), c.symbols);
    EXPECT_EQ(Count(sounds, "button"), 1);
    for (auto* o : s.engine().objects()) EXPECT_EQ(o->GetComponent<levelSymbol>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, Claims,
                         ::testing::Values(ClaimCase{5, 5, 0, 10, false, 1}, ClaimCase{12, 5, 7, 10, false, 1},
                                           ClaimCase{15, 5, 10, 10, true, 1}, ClaimCase{30, 30, 0, 35, false, 2},
                                           ClaimCase{50, 45, 5, 50, false, 3}),
                         [](const auto& info) {
                             return std::to_string(info.param.progress) + "On" + std::to_string(info.param.target);
                         });

TEST_F(CityFixture, ClaimingAtTheIntegerLimitSaturates) {
    prefs().SetInt(state::SoldKey(state::Fruit::Orange, 1), INT_MAX);
    // The target and the experience would both pass the limit here: INT_MAX - 2 plus 5, and
    // INT_MAX - 10 plus INT_MAX - 2. Both stop at INT_MAX, while the progress keeps INT_MAX -
    // (INT_MAX - 2) = 2.
    prefs().SetInt("targetSoldOrange1", INT_MAX - 2);
    prefs().SetInt(state::key::LevelProcess, INT_MAX - 10);
    prefs().SetInt(state::key::MaxProcess, INT_MAX);
    Open();
    OpenTasks();
    Tap("targetSoldOrange1/_button");
    EXPECT_EQ(Int(state::key::LevelProcess), INT_MAX);
    EXPECT_EQ(Int("targetSoldOrange1"), INT_MAX);
    EXPECT_EQ(Int(state::SoldKey(state::Fruit::Orange, 1)), 2);
    EXPECT_EQ(TextOf("targetSoldOrange1/maxValue"), std::to_string(INT_MAX));
    // The symbols stop at a sane number, and the level check still comes.
    s.Wait(2);
    // The full experience meets the full need, so the check takes INT_MAX from INT_MAX, leaves 0
    // and goes from level 1 to 2. The need cannot double any further.
    EXPECT_EQ(Int(state::key::Level), 2);
    EXPECT_EQ(Int(state::key::MaxProcess), INT_MAX);
    EXPECT_EQ(Int(state::key::LevelProcess), 0);
}

TEST_F(CityFixture, FinishedTasksComeFirstAfterTheSortAndAClaimedOneReturnsAtItsNewPlace) {
    // Two finished (remain 0) behind a half-done one in the tier order.
    prefs().SetInt(state::SoldKey(state::Fruit::Orange, 1), 2);
    prefs().SetInt(state::HarvestKey(state::Fruit::Orange), 5);
    // 9 of 5 is past its target and still counts as remain 0, level with the orange task at 5 of
    // 5.
    prefs().SetInt(state::HarvestKey(state::Fruit::Lemon), 9);
    Open(false);
    s.Wait(1.6f);
    auto* grid = Obj("templateTask");
    std::vector<std::string> order;
    for (auto* child : grid->transform.children())
        if (child->activeSelf()) order.push_back(child->name);
    ASSERT_EQ(order.size(), 6u);
    // Both finished tasks have the same remain, so they are compared as a set and their order
    // between themselves is left open.
    std::set<std::string> firstTwo(order.begin(), order.begin() + 2);
    EXPECT_EQ(firstTwo, (std::set<std::string>{"targetPlantOrange", "targetPlantLemon"}));
    EXPECT_EQ(order[2], "targetSoldOrange1");  // 2 of 5, ahead of the untouched ones
    // The visible stack follows the child order, top to bottom, left to right.
    const int columns = grid->GetComponent<TaskGrid>()->columns;
    // A larger y is higher up. Index columns is the first entry of the second row, and columns - 1
    // is the last of the first row.
    EXPECT_GT(Obj(order[0])->transform.position().y, Obj(order[columns])->transform.position().y);
    EXPECT_EQ(Obj(order[0])->transform.position().y, Obj(order[columns - 1])->transform.position().y);

    s.Wait(2);
    OpenTasks();
    Tap("targetPlantOrange/_button");
    // The claimed entry stays for one second, seen here at 0.95 and 1.05, then disappears while
    // the list is sorted and is back within another 1.5 seconds.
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
    prefs().SetInt(state::key::Level, 3);
    prefs().SetInt(state::key::MaxProcess, 120);
    // The claim pays 5, and 115 + 5 meets the need of 120 exactly: level 4, nothing left over and
    // a need of 2 x 120 = 240.
    prefs().SetInt(state::key::LevelProcess, 115);
    prefs().SetInt(state::HarvestKey(state::Fruit::Blueberry), 5);
    Open();
    OpenTasks();
    ASSERT_FALSE(Obj("targetSoldOrange2")->activeSelf());
    Tap("targetPlantBlueberry/_button");
    s.Wait(1.0f);
    EXPECT_EQ(Int(state::key::Level), 4);
    EXPECT_EQ(TextOf("valueText"), "0/240");
    // The level has already risen, but the new entries join the list only with its later update,
    // so the test waits again before looking for them.
    s.Wait(2.0f);
    EXPECT_TRUE(Shown("targetSoldOrange2"));
    // Level 4 begins the second tier, which adds five tasks to the first six.
    EXPECT_EQ(static_cast<int>(Panel()->taskList.size()), 11);
}

}  // namespace

// A short list is not lost in an empty panel: the back ends below the last row shown and keeps
// its top edge, whatever the number of tasks.
TEST_F(CityFixture, TheTaskPanelsBackFitsTheRowsShown) {
    // Opens the city at the given level and returns the rectangle of the panel's back by value, so
    // the first result can still be used after the second opening has replaced the scene.
    auto backAt = [&](int level) {
        prefs().SetInt(state::key::Level, level);
        Open();
        OpenTasks();
        s.Wait(1);
        return engine().ScreenRectOf(Obj("taskPanelBack"));
    };
    const auto few = backAt(1), all = backAt(12);
    EXPECT_LT(few.h, all.h);
    // y grows upwards, so cy + h / 2 is the top edge and cy - h / 2 the bottom one. Equal tops
    // with different heights mean that only the bottom edge moves.
    EXPECT_FLOAT_EQ(few.cy + few.h / 2, all.cy + all.h / 2);
    for (const char* entry : {"targetSoldOrange1", "targetPlantLemon"}) {
        // The scene still open is the one at level 12, so these entries are measured against the
        // back of the long list.
        const auto e = engine().ScreenRectOf(Obj(entry));
        EXPECT_GT(e.cy - e.h / 2, all.cy - all.h / 2) << entry << " lies inside the back";
    }
}

}  // namespace citytest
