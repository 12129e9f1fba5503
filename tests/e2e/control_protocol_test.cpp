// The control protocol and command line of the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "control_process.h"
#include "state/keys.h"
#include "store_script.h"

namespace fs = std::filesystem;

namespace {

// Drives the built binary from outside, as a user or a script would. The command line tests start
// it through a shell and judge its exit status and printed text. The protocol tests hold a
// ControlProcess, send one command at a time and compare the answer line, then end the game with
// Finish. Their saves lie in a TempDir of their own, so one test's play cannot reach another. The
// last test plays the store through StoreScript and then has the save read back by a new game.
int RunStatus(const std::string& args) {
    // The arguments are pasted in unquoted, so the shell splits them at spaces. Input comes from
    // /dev/null, so a run that reads it meets the end at once.
    std::string cmd = std::string(PULPORA_BINARY) + " " + args + " </dev/null >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code, so it has to be unpacked. A command that
    // did not exit normally gives -1, which matches neither of the expected values 0 and 2.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(CommandLine, BadOptionsExitWithStatusTwo) {
    for (const char* args : {"--bogus", "--scene", "--scene x", "--scene 9", "--seed -4", "--control"})
        EXPECT_EQ(RunStatus(args), 2) << args;
    EXPECT_EQ(RunStatus("--version"), 0);
    EXPECT_EQ(RunStatus("--help"), 0);
}

// What a bad command line prints: the option and what is wrong with its value.
std::string RunOutput(const std::string& args) {
    // Both output streams are joined, so a message is found whichever one it was printed to. If
    // popen fails the result is empty, and the search for a message in it fails the test.
    std::string cmd = std::string(PULPORA_BINARY) + " " + args + " </dev/null 2>&1";
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, f)) out += buf;
        pclose(f);
    }
    return out;
}

TEST(CommandLine, AnOptionWithoutItsValueSaysTheValueIsMissing) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--scene --headless", "--scene: the value is missing"},
        {"--headless --scene", "--scene: 1 required N missing"},
        {"--save --headless", "--save: the value is missing"},
        {"--save '' --headless", "--save: the save file name is empty"},
        {"--seed --headless", "--seed: the value is missing"},
        {"--scene 9 --headless", "--scene: not a scene number from 0 to 6: 9"},
    };
    // An option followed by another option must not swallow it as its value, and an option at the
    // very end gets a different message. RunOutput drops the exit status, so each case runs the
    // binary again for it.
    for (const Case& c : cases) {
        EXPECT_NE(RunOutput(c.args).find(c.says), std::string::npos) << c.args << " -> " << RunOutput(c.args);
        EXPECT_EQ(RunStatus(c.args), 2) << c.args;
    }
}

TEST(ControlProtocol, BadCommandsAnswerErrorAndChangeNothing) {
    TempDir dir;
    ControlProcess p(
        {"--headless", "--control", "--save", (dir.path / "s.db").string(), "--seed", "3", "--scene", "3"});
    EXPECT_EQ(p.Ok("scene"), "3");
    // The answer carries the type as well as the value, so the comparison at the end would also
    // notice a change of type.
    const std::string money = p.Ok("get Money");
    // Many of these are near misses of valid commands: a fraction where a whole number is due, a
    // negative count, or 99999999999, which is beyond the 32-bit limit of 2147483647.
    const char* bad[] = {
        "",
        "bogus",
        "load",
        "load x",
        "load 42",
        "wait -1",
        "wait abc",
        "frames 1.5",
        "frames -2",
        "text",
        "text nothing",
        "tap nothing",
        "touch side 1 2",
        "touch down x 2",
        "get",
        "set Money int",
        "set Money int 1.5",
        "set Money float 2",
        "set Money int 99999999999",
        "set x nope 1",
        "value MoneyUiText",
        "screenshot x.jpg",
        "drag Cups",
        "scene 1",
    };
    for (const char* c : bad) {
        std::string a = p.Send(c);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(a.rfind("error ", 0), 0u) << "'" << c << "' -> " << a;
    }
    // A raw carriage return inside an argument comes back escaped: the answers stay in step.
    EXPECT_EQ(p.Send("set Money int 5\r6"), "error not a 32-bit integer: 5\\r6");
    EXPECT_EQ(p.Ok("get Money"), money);
    EXPECT_EQ(p.Ok("scene"), "3");
    // Good commands must still work after all the errors, and a string value keeps its inner
    // space.
    EXPECT_EQ(p.Ok("set Language string fr ca"), "");
    EXPECT_EQ(p.Ok("get Language"), "string fr ca");
    EXPECT_EQ(p.Ok("timescale"), "1");
    EXPECT_EQ(p.Send("quit"), "ok");
    EXPECT_EQ(p.Finish(), 0);
}

TEST(ControlProtocol, EndOfInputQuits) {
    TempDir dir;
    ControlProcess p({"--headless", "--control", "--save", (dir.path / "s.db").string()});
    p.Ok("frames 2");
    // No quit was sent: Finish closes the game's input, and that alone must end it with status 0.
    EXPECT_EQ(p.Finish(), 0);
}

TEST(ControlProtocol, AScreenshotThatDoesNotFitOnTheDiskAnswersErrorAndLeavesNoFile) {
    TempDir dir;
    const std::string shot = dir.File("shot.png");
    {
        // Room for the save, not for a full-size picture.
        ControlProcess p({"--headless", "--control", "--save", dir.File("s.db"), "--scene", "3"}, 48 * 1024);
        std::string a = p.Send("screenshot " + shot);
        EXPECT_EQ(a.rfind("error ", 0), 0u) << a;
        EXPECT_FALSE(fs::exists(shot));
        // A half-written picture under a .partial name must not stay behind either.
        for (auto& entry : fs::directory_iterator(dir.path)) EXPECT_NE(entry.path().extension(), ".partial");
        EXPECT_EQ(p.Send("scene"), "ok 3");
        EXPECT_EQ(p.Finish(), 0);
    }
    // The same scene and save without the size limit: the picture now succeeds, so the limit was
    // what made the first attempt fail.
    ControlProcess p({"--headless", "--control", "--save", dir.File("s.db"), "--scene", "3"});
    EXPECT_EQ(p.Send("screenshot " + shot), "ok");
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_EQ(p.Finish(), 0);
}

TEST(ControlProtocol, WhilePausedTheStoreStandsStillAndResumesWhereItStopped) {
    TempDir dir;
    // A seed whose first customer comes to spot 1 within 14 s (the game opens on the menu).
    ControlProcess p({"--headless", "--control", "--save", dir.File("s.db"), "--seed", "5"});
    p.Ok("set Money int 14");
    p.Ok("set TutorialStore1 int 1");  // past the store's tutorial, which keeps spot 1 away
    p.Ok("load 3");
    // Wait for a customer at the first spot; when it comes depends on what the random
    // draws of the scene the game opened on used up.
    for (int i = 0; i < 120 && p.Ok("visible spawner1/timeSlider") != "true"; ++i) p.Ok("wait 0.5");
    const std::string objects = p.Ok("objects");
    ASSERT_NE(objects.find("spawner1/timeSlider"), std::string::npos) << "no customer is waiting: " << objects;
    const std::string patience = p.Ok("value spawner1/timeSlider");
    EXPECT_EQ(p.Ok("pause"), "");
    // The answer is thrown away on purpose: it takes the sounds played so far, so the next one
    // lists only those started during the pause.
    p.Ok("sounds");
    p.Ok("wait 30");
    EXPECT_EQ(p.Ok("sounds"), "") << "sounds started while the game was in the background";
    EXPECT_EQ(p.Ok("objects"), objects);
    EXPECT_EQ(p.Ok("value spawner1/timeSlider"), patience);
    EXPECT_EQ(p.Ok("get Money"), "int 14");
    EXPECT_EQ(p.Send("tap Cups").rfind("error ", 0), 0u) << "a paused game takes no touches";
    EXPECT_EQ(p.Ok("resume"), "");
    // One frame on from where it stopped, not thirty seconds.
    const float before = std::stof(patience), after = std::stof(p.Ok("value spawner1/timeSlider"));
    // The tolerance is 5% of the value but at least 0.05: a reading of 14 may differ by 0.7, one
    // of 0.4 by 0.05.
    EXPECT_NEAR(after, before, 0.05f * std::max(1.f, std::abs(before)));
    p.Ok("wait 3");
    EXPECT_NE(p.Ok("value spawner1/timeSlider"), patience) << "time did not move on after the resume";
    EXPECT_EQ(p.Finish(), 0);
}

TEST(EndToEnd, ServeThreeCustomersInTheFirstStoreAndReadTheSaveBack) {
    TempDir dir;
    std::string save = (dir.path / "save.db").string();
    std::map<std::string, std::string> expected;
    {
        ControlProcess p({"--headless", "--control", "--save", save, "--seed", "11"});
        // The game may have opened on the city, whose first run writes the starting money
        // and stock; the store then starts from those, else from its own defaults.
        const std::string startMoney = p.Ok("get Money");
        // The answer looks like "int 250", and the number starts at index 4. With no money saved
        // yet the store begins with 10.
        const int money0 = startMoney == "none" ? 10 : std::stoi(startMoney.substr(4));
        std::map<std::string, std::string> startStock;
        for (const char* f : {"Orange", "Blueberry", "Lemon"}) startStock[f] = p.Ok(std::string("get c") + f);
        p.Ok("set TutorialStore1 int 1");  // past the store's tutorial: three customers at once
        p.Ok("load 3");
        p.Ok("sounds");
        StoreScript script(p);
        int served = 0;
        // Both loops test the count, so the third serving ends them at once. Without it the waits
        // add up to 400 times 0.25 s, 100 s, and the assertion below fails.
        for (int tick = 0; tick < 400 && served < 3; ++tick) {
            for (int spot = 1; spot <= 3 && served < 3; ++spot) {
                std::string order = script.Order(spot);
                if (order.empty()) continue;
                script.Serve(spot, order);
                // A fatal assertion inside a helper returns only from that helper, so the test has
                // to stop itself here.
                if (::testing::Test::HasFatalFailure()) return;
                ++served;
            }
            p.Ok("wait 0.25");
        }
        ASSERT_EQ(served, 3);
        p.Ok("wait 1");
        std::string sounds = p.Ok("sounds");
        EXPECT_EQ(sounds.find("clientWent"), std::string::npos) << "a customer was lost: " << sounds;
        EXPECT_NE(sounds.find("collectMoney"), std::string::npos);
        EXPECT_EQ(p.Ok("get Money"), "int " + std::to_string(money0 + script.price));
        for (const char* f : {"Orange", "Blueberry", "Lemon"}) {
            std::string lower = f;
            lower[0] = static_cast<char>(std::tolower(lower[0]));
            // A fruit that was never used reads as 0. With two oranges made, cOrange must be "int
            // 3" (5 - 2) and soldOrange1 "int 2"; with none, the stock stays as read at the start
            // and the sold key is "none".
            int n = script.made[lower];
            expected[std::string("c") + f] = n ? "int " + std::to_string(5 - n) : startStock[f];
            expected[std::string("sold") + f + "1"] = n ? "int " + std::to_string(n) : "none";
        }
        expected[state::key::Money] = "int " + std::to_string(money0 + script.price);
        // Called while the first game still runs, because the helper checks the values there,
        // quits it and then opens the second game on the same save.
        ExpectKeptAcrossRestart(p, save, expected);
    }
}

}  // namespace
