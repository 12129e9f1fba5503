// The farm through the control protocol of the real binary: a harvest, and a growth that
// ends while the player is in the first store.
#include <gtest/gtest.h>
#include <unistd.h>

#include "control_process.h"

namespace {

// Two tests drive the real game process by text commands and compare its text answers. FirstRun
// writes a fixed starting state before any scene is loaded, so stocks and money can be checked as
// exact numbers. The first test plants, waits and harvests in scene 2. The second leaves for scene
// 3 during growth, returns, then opens the same save in a second process once the first has quit.
struct Save : TempDir {
    std::string path() const { return File("save.db"); }
};

void FirstRun(ControlProcess& p) {
    for (const char* c : {"set firstSet string No", "set Money int 30", "set cOrange int 5", "set cBlueberry int 5",
                          "set cLemon int 5", "set Tutorialfarm int 1", "set TutorialStore1 int 1"})
        p.Ok(c);
}

TEST(FarmEndToEnd, SeedWaitHarvest) {
    Save save;
    ControlProcess p({"--headless", "--control", "--save", save.path(), "--seed", "2"});
    FirstRun(p);
    p.Ok("load 2");
    p.Ok("tap Orange/seedButton");
    p.Ok("wait 2");
    ASSERT_EQ(p.Ok("visible Orange/correctSign"), "true");
    p.Ok("tap Orange/correctSign");
    p.Ok("wait 1");
    EXPECT_EQ(p.Ok("get cOrange"), "int 6");
    EXPECT_EQ(p.Ok("get PlantOrange"), "int 1");
    // Money ends 2 below the 30 that FirstRun set, while the orange stock ends one above its 5.
    EXPECT_EQ(p.Ok("get Money"), "int 28");
    p.Send("quit");
    EXPECT_EQ(p.Finish(), 0);
}

TEST(FarmEndToEnd, ALevel15OrangeRipensWhileThePlayerIsInTheStore) {
    Save save;
    {
        ControlProcess p({"--headless", "--control", "--save", save.path(), "--seed", "2"});
        FirstRun(p);
        for (const char* c :
             {"set Orangelvl int 15", "set Orangegive int 15", "set Orangetime float 150", "set Orangeupgrade int 150"})
            p.Ok(c);
        p.Ok("load 2");
        p.Ok("tap Orange/seedButton");
        p.Ok("load 3");
        // Reading the sounds also empties them, so the checks below hear only what plays from here
        // on.
        p.Ok("sounds");
        p.Ok("wait 24");
        EXPECT_EQ(p.Ok("sounds").find("notification"), std::string::npos) << "too early";
        EXPECT_EQ(p.Ok("visible notificationPanel"), "false");
        // The waits bracket the end of growth: still running after 24 s in the store, over by 25.5
        // s.
        p.Ok("wait 1.5");
        EXPECT_NE(p.Ok("sounds").find("notification"), std::string::npos);
        EXPECT_EQ(p.Ok("visible notificationPanel/orange"), "true");
        p.Ok("load 2");
        p.Ok("frames 2");
        EXPECT_EQ(p.Ok("visible Orange/correctSign"), "true");
        EXPECT_EQ(p.Ok("text Orange/timeText"), "Completed");
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    // Growth lives only in the running game: a new process finds every row idle.
    ControlProcess again({"--headless", "--control", "--save", save.path(), "--seed", "2"});
    again.Ok("load 2");
    again.Ok("frames 2");
    for (const char* row : {"Orange", "Blueberry", "Lemon"}) {
        EXPECT_EQ(again.Ok(std::string("visible ") + row + "/correctSign"), "false") << row;
        EXPECT_EQ(again.Ok(std::string("visible ") + row + "/ProcessPanel"), "false") << row;
        EXPECT_EQ(again.Ok(std::string("interactable ") + row + "/seedButton"), "true") << row;
    }
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
