// From a fresh save to level 2 through the control protocol of the real binary: harvest
// on the farm, sell in the first store, claim the tasks in the city.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../e2e/control_process.h"
#include "../e2e/store_script.h"

namespace {

// Plays the game from outside: each test starts a ControlProcess with command-line flags, sends
// one text command at a time and compares the reply as a string, either bare like "30" or with its
// type like "int 30". Save gives a test its own database path, and the long test hands the same
// path to two processes in turn to show what survives a restart. The order of taps and waits is
// part of each script, because a tap often takes effect only some seconds later.
struct Save : TempDir {
    std::string path() const { return File("save.db"); }
};

const char* const kFruits[] = {"Orange", "Blueberry", "Lemon"};

// Sows and collects one fruit. A missing correctSign after two seconds is a fatal failure, but
// ASSERT returns from this helper alone, so the caller has to look for it.
void Harvest(ControlProcess& p, const std::string& fruit) {
    p.Ok("tap " + fruit + "/seedButton");
    p.Ok("wait 2");
    ASSERT_EQ(p.Ok("visible " + fruit + "/correctSign"), "true") << fruit;
    p.Ok("tap " + fruit + "/correctSign");
    p.Ok("wait 1");
}

// Claims every ready entry of the task list, waiting out each claim's re-sort.
int ClaimReady(ControlProcess& p, const std::vector<std::string>& targets) {
    int claimed = 0;
    for (const std::string& t : targets) {
        // An entry that cannot be claimed is skipped and not counted, so a caller expecting 3
        // notices it. Entries are found by name, so it does not matter that a claim reorders the
        // list.
        if (p.Ok("interactable " + t + "/_button") != "true") continue;
        p.Ok("tap " + t + "/_button");
        p.Ok("wait 3");
        ++claimed;
    }
    return claimed;
}

TEST(CityEndToEnd, FromAFreshSaveToLevelTwoAndBackAfterARestart) {
    Save save;
    const std::vector<std::string> harvestTasks = {"targetPlantOrange", "targetPlantBlueberry", "targetPlantLemon"};
    const std::vector<std::string> saleTasks = {"targetSoldOrange1", "targetSoldBlueberry1", "targetSoldLemon1"};
    // Declared outside the block because the values read from the first process are compared with
    // those of the second.
    std::map<std::string, std::string> kept;
    {
        // The braces around this process end its life before another one opens the same save.
        ControlProcess p({"--headless", "--control", "--save", save.path(), "--seed", "5", "--scene", "1"});
        // The tutorials are another story; this player has seen them.
        for (const char* c : {"set TutorialCity1 int 2", "set Tutorialfarm int 1", "set TutorialStore1 int 1"}) p.Ok(c);
        // The city was already opened by the --scene flag, so it is loaded again to start with the
        // tutorial values just set.
        p.Ok("load 1");
        EXPECT_EQ(p.Ok("visible loadingPanel"), "true");
        p.Ok("wait 3.2");
        EXPECT_EQ(p.Ok("visible loadingPanel"), "false");
        EXPECT_EQ(p.Ok("text moneyTxt"), "30");
        EXPECT_EQ(p.Ok("text levelText"), "1");
        EXPECT_EQ(p.Ok("text valueText"), "0/30");

        // To the farm: five of each fruit, which spends all 30 and fills the basket.
        p.Ok("tap farm");
        p.Ok("tap GoFarm");
        p.Ok("wait 3.1");
        ASSERT_EQ(p.Ok("scene"), "2");
        for (int i = 0; i < 5; ++i) {
            Harvest(p, "Orange");
            Harvest(p, "Blueberry");
        }
        p.Ok("tap right");
        p.Ok("wait 1.5");
        for (int i = 0; i < 5; ++i) Harvest(p, "Lemon");
        // Without this check a failed harvest would let the script play on from a state it does
        // not expect, and the later failures would hide the first one.
        if (::testing::Test::HasFatalFailure()) return;
        for (const char* f : kFruits) EXPECT_EQ(p.Ok(std::string("get Plant") + f), "int 5") << f;
        EXPECT_EQ(p.Ok("get Money"), "int 0");

        // Back in the city the three harvest tasks are ready.
        p.Ok("tap GoToCity");
        p.Ok("wait 3.2");
        ASSERT_EQ(p.Ok("scene"), "1");
        // The five oranges of a fresh save plus the five just harvested.
        EXPECT_EQ(p.Ok("text cOrange"), "10");
        p.Ok("tap PullTask");
        p.Ok("wait 1");
        EXPECT_EQ(ClaimReady(p, harvestTasks), 3);
        // Each claim pays its target of 5 as experience: 3 x 5 = 15 of the 30 needed.
        EXPECT_EQ(p.Ok("text valueText"), "15/30");
        EXPECT_EQ(p.Ok("text levelText"), "1");
        // The list has to go up again, because the map takes no taps on buildings while it is
        // down.
        p.Ok("tap PullTask");
        p.Ok("wait 1");

        // The first store: five cups of each juice.
        p.Ok("tap store01");
        p.Ok("tap GoStore1");
        p.Ok("wait 3.1");
        ASSERT_EQ(p.Ok("scene"), "3");
        StoreScript script(p);
        // The made counts are keyed by lower-case names, so "Orange" is looked up as "orange". The
        // script is captured by reference, so each call sees the current counts.
        auto done = [&] {
            for (const char* f : kFruits) {
                std::string lower = f;
                lower[0] = static_cast<char>(std::tolower(lower[0]));
                if (script.made[lower] < 5) return false;
            }
            return true;
        };
        // The tick limit bounds the waiting between rounds at 2000 x 0.25 = 500 seconds, so a
        // store that stops giving useful orders ends in a failed assert and not in an endless
        // loop.
        for (int tick = 0; tick < 2000 && !done(); ++tick) {
            for (int spot = 1; spot <= 3 && !done(); ++spot) {
                std::string order = script.Order(spot);
                // Passes over a spot without an order, and over a juice that already has its five
                // cups.
                if (order.empty() || script.made[order] >= 5) continue;
                script.ServeOnTheWay(spot, order);
                if (::testing::Test::HasFatalFailure()) return;
            }
            p.Ok("wait 0.25");
        }
        // The loop also ends when the ticks run out, so reaching this line does not prove that the
        // cups were made.
        ASSERT_TRUE(done());
        p.Ok("wait 1");
        p.Ok("tap ShowCity");
        p.Ok("tap cityYes");
        // No wait comes before this check: the way back from the store is expected at once, unlike
        // the ways out of the city.
        ASSERT_EQ(p.Ok("scene"), "1");

        // The sale tasks bring the experience to 30: level 2 with the need doubled.
        p.Ok("wait 3.2");
        p.Ok("tap PullTask");
        p.Ok("wait 1");
        EXPECT_EQ(ClaimReady(p, saleTasks), 3);
        EXPECT_EQ(p.Ok("text levelText"), "2");
        // 15 from the harvest claims plus 3 x 5 from the sales is exactly 30, so nothing is left
        // over and the next need is 2 x 30.
        EXPECT_EQ(p.Ok("text valueText"), "0/60");
        EXPECT_EQ(p.Ok("get Level"), "int 2");
        EXPECT_EQ(p.Ok("get MaxProcess"), "int 60");
        // A claim raises its task's target by five, here from 5 to 10.
        for (const auto& t : harvestTasks) EXPECT_EQ(p.Ok("text " + t + "/maxValue"), "10") << t;
        for (const auto& t : saleTasks) EXPECT_EQ(p.Ok("text " + t + "/maxValue"), "10") << t;
        // The replies are kept whole, type included, so a value that came back as another type
        // would fail as well.
        for (const char* key : {"Money", "Level", "LevelProcess", "MaxProcess", "cOrange", "cBlueberry", "cLemon",
                                "targetSoldOrange1", "targetPlantLemon", "soldLemon1", "PlantOrange"})
            kept[key] = p.Ok(std::string("get ") + key);
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    ControlProcess again({"--headless", "--control", "--save", save.path(), "--seed", "6", "--scene", "1"});
    again.Ok("wait 3.2");
    for (const auto& [key, value] : kept) EXPECT_EQ(again.Ok("get " + key), value) << key;
    EXPECT_EQ(again.Ok("text levelText"), "2");
    EXPECT_EQ(again.Ok("text valueText"), "0/60");
    // Cuts the four characters of "int " so that the bare number can be compared with the text on
    // screen.
    EXPECT_EQ(again.Ok("text moneyTxt"), kept["Money"].substr(4));
    EXPECT_EQ(again.Ok("text targetSoldOrange1/maxValue"), "10");
    EXPECT_EQ(again.Ok("text targetSoldOrange1/taskTxt"), "Sell 10 cups");
    // The claim used up the first five cups, so the progress lies below the new target of 10 after
    // the restart too.
    EXPECT_EQ(again.Ok("interactable targetSoldOrange1/_button"), "false");
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
}

TEST(CityEndToEnd, AFreshSaveOpenedStraightOnTheFarmOrInAStoreGetsTheStartingMoneyAndStock) {
    for (const char* scene : {"2", "3"}) {
        SCOPED_TRACE(scene);
        // Made anew in each pass, so the second scene also starts without earlier values.
        Save save;
        ControlProcess p({"--headless", "--control", "--save", save.path(), "--scene", scene});
        EXPECT_EQ(p.Ok("get Money"), "int 30");
        EXPECT_EQ(p.Ok("get cLemon"), "int 5");
        EXPECT_EQ(p.Ok("get cGrape"), "int 0");
        EXPECT_EQ(p.Ok("get firstSet"), "string No");
        // The city that comes later finds the set-up done and changes nothing.
        p.Ok("set Money int 12");
        // 12 differs from the starting 30, so a set-up that ran again would show in the money.
        p.Ok("load 1");
        EXPECT_EQ(p.Ok("get Money"), "int 12");
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
}

TEST(CityEndToEnd, EveryRowOfTheAdEventsShowsInTheLog) {
    Save save;
    ControlProcess p({"--headless", "--control", "--save", save.path(), "--scene", "1"});
    // A player past the city tutorial, whose panel would cover the shop.
    p.Ok("set TutorialCity1 int 2");
    p.Ok("load 1");
    p.Ok("wait 3.2");
    EXPECT_EQ(p.Ok("log"), "HandleRewardedAdLoaded event received");
    p.Ok("tap ShowHideStorePanel");
    // Send is used here in place of Ok because an error is the reply the test wants.
    EXPECT_EQ(p.Send("ad close"), "error no video is showing");
    EXPECT_EQ(p.Send("ad fail-load"), "error usage: ad fail-load <message> | ad fail-show <message> | ad close");

    // Shown, closed early: nothing paid, a new video asked for.
    p.Ok("tap ShowRewardedVideo");
    p.Ok("wait 2");
    p.Ok("ad close");
    p.Ok("frames 1");
    EXPECT_EQ(p.Ok("log"),
              "showing money rewarded video | HandleRewardedAdOpening event received | HandleRewardedAdClosed event "
              "received");
    EXPECT_EQ(p.Ok("get Money"), "int 30");

    // The reload fails; the next press shows the try-again message.
    p.Ok("ad fail-load no fill for this unit");
    p.Ok("wait 1.2");
    EXPECT_EQ(p.Ok("log"), "HandleRewardedAdFailedToLoad event received with message: no fill for this unit");
    // No video is ready after the failed load. The press is still logged, and a new load follows
    // it within the wait.
    p.Ok("tap ShowRewardedVideo");
    EXPECT_EQ(p.Ok("visible tryAgainTxt"), "true");
    p.Ok("wait 1.2");
    EXPECT_EQ(p.Ok("log"), "showing money rewarded video | HandleRewardedAdLoaded event received");

    // A show that fails.
    p.Ok("ad fail-show the player is busy");
    // A video is loaded at this point, so the press gets as far as showing it and fails there;
    // that is why the try-again message stays hidden.
    p.Ok("tap ShowRewardedVideo");
    EXPECT_EQ(p.Ok("log"),
              "showing money rewarded video | HandleRewardedAdFailedToShow event received with message: the player "
              "is busy");
    EXPECT_EQ(p.Ok("visible tryAgainTxt"), "false");

    // Watched to the end: 40 paid.
    p.Ok("tap ShowRewardedVideo");
    // After the failed show no video is ready, so this press brings only the message, and the wait
    // lets the next load finish.
    EXPECT_EQ(p.Ok("visible tryAgainTxt"), "true");
    p.Ok("wait 1.2");
    // Reading the log empties it, so the check after the video sees only the lines of that
    // showing.
    p.Ok("log");
    p.Ok("tap ShowRewardedVideo");
    p.Ok("wait 15.1");
    EXPECT_EQ(p.Ok("log"),
              "showing money rewarded video | HandleRewardedAdOpening event received | HandleRewardedAdRewarded event "
              "received for 40 coins | HandleRewardedAdClosed event received");
    EXPECT_EQ(p.Ok("get Money"), "int 70");
    // The saved money is 30 + 40 = 70 as soon as the video ends, while the text on screen is given
    // four more seconds to reach it.
    p.Ok("wait 4.1");
    EXPECT_EQ(p.Ok("text moneyTxt"), "70");
    p.Send("quit");
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
