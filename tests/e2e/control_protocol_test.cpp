// The control protocol and command line of the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "control_process.h"
#include "store_script.h"

namespace fs = std::filesystem;

namespace {

int RunStatus(const std::string& args) {
    std::string cmd = std::string(PULPORA_BINARY) + " " + args + " </dev/null >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(CommandLine, BadOptionsExitWithStatusTwo) {
    for (const char* args : {"--bogus", "--scene", "--scene x", "--scene 9", "--seed -4", "--control"})
        EXPECT_EQ(RunStatus(args), 2) << args;
    EXPECT_EQ(RunStatus("--version"), 0);
    EXPECT_EQ(RunStatus("--help"), 0);
}

TEST(ControlProtocol, BadCommandsAnswerErrorAndChangeNothing) {
    TempDir dir;
    ControlProcess p({"--headless", "--control", "--save", (dir.path / "s.db").string(), "--seed", "3", "--scene", "3"});
    EXPECT_EQ(p.Ok("scene"), "3");
    const std::string money = p.Ok("get Money");
    const char* bad[] = {
        "",          "bogus",          "load",          "load x",          "load 42",      "wait -1",
        "wait abc",  "frames 1.5",     "frames -2",     "text",            "text nothing", "tap nothing",
        "touch side 1 2", "touch down x 2", "get",      "set Money int",   "set Money int 1.5",
        "set Money float 2",          "set Money int 99999999999",       "set x nope 1", "value MoneyUiText",
        "screenshot /tmp/x.jpg",      "drag Cups",      "scene 1",
    };
    for (const char* c : bad) {
        std::string a = p.Send(c);
        EXPECT_EQ(a.rfind("error ", 0), 0u) << "'" << c << "' -> " << a;
    }
    EXPECT_EQ(p.Ok("get Money"), money);
    EXPECT_EQ(p.Ok("scene"), "3");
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
        const int money0 = startMoney == "none" ? 10 : std::stoi(startMoney.substr(4));
        std::map<std::string, std::string> startStock;
        for (const char* f : {"Orange", "Blueberry", "Lemon"}) startStock[f] = p.Ok(std::string("get c") + f);
        p.Ok("load 3");
        p.Ok("sounds");
        StoreScript script(p);
        int served = 0;
        for (int tick = 0; tick < 400 && served < 3; ++tick) {
            for (int spot = 1; spot <= 3 && served < 3; ++spot) {
                std::string order = script.Order(spot);
                if (order.empty()) continue;
                script.Serve(spot, order);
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
        EXPECT_EQ(p.Ok("get Money"), "int " + std::to_string(money0 + script.price_));
        for (const char* f : {"Orange", "Blueberry", "Lemon"}) {
            std::string lower = f;
            lower[0] = static_cast<char>(std::tolower(lower[0]));
            int n = script.made_[lower];
            expected[std::string("c") + f] = n ? "int " + std::to_string(5 - n) : startStock[f];
            expected[std::string("sold") + f + "1"] = n ? "int " + std::to_string(n) : "none";
        }
        expected["Money"] = "int " + std::to_string(money0 + script.price_);
        for (auto& [key, value] : expected) EXPECT_EQ(p.Ok("get " + key), value) << key;
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    ControlProcess again({"--headless", "--control", "--save", save});
    for (auto& [key, value] : expected) EXPECT_EQ(again.Ok("get " + key), value) << key << " after a restart";
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
