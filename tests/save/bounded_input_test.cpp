// Input the game does not control stays bounded: a control line without an end, and an
// asset that is a device, are answered briefly and never read whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/control.h"
#include "e2e/control_process.h"

namespace {

namespace fs = std::filesystem;

// Writes `n` bytes of 'a' to the game's stdin through a command of its own.
std::string LongLine(std::size_t n) { return "set s string " + std::string(n, 'a'); }

TEST(BoundedInput, AnOverlongControlLineGetsOneShortErrorAndTheStreamStaysInStep) {
    TempDir tmp;
    ControlProcess game({"--headless", "--control", "--save", tmp.File("save.db")});
    EXPECT_EQ(game.Send("set Money int 12"), "ok");
    for (const std::size_t n : {pulpora::kMaxLineBytes * 4, std::size_t{64} << 20}) {
        const std::string answer = game.Send(LongLine(n));
        EXPECT_EQ(answer.rfind("error the line is longer than", 0), 0u) << answer.substr(0, 80);
        EXPECT_LT(answer.size(), 120u);
        EXPECT_EQ(game.Send("get Money"), "ok int 12");
        EXPECT_EQ(game.Send("get s"), "ok none");
    }
    // Just inside the limit is a command like any other.
    const std::string fits = LongLine(pulpora::kMaxLineBytes - 14);
    EXPECT_EQ(game.Send(fits), "ok");
    EXPECT_EQ(game.Finish(), 0);
    std::printf("| control lines of 256 KB and 64 MB | one short error each, in step | %d lost |\n",
                ::testing::Test::HasFailure() ? 1 : 0);
}

TEST(BoundedInput, AnAssetThatIsADeviceIsSkippedAndTheScreenshotIsMade) {
    TempDir tmp;
    const fs::path assets = tmp.path / "assets";
    fs::create_directories(assets / "sprites");
    for (const auto& entry : fs::directory_iterator(fs::path(PULPORA_SOURCE_DIR) / "assets" / "sprites"))
        fs::create_symlink("/dev/zero", assets / "sprites" / entry.path().filename());
    fs::create_symlink(fs::path(PULPORA_SOURCE_DIR) / "assets" / "icon", assets / "icon");
    fs::create_symlink(fs::path(PULPORA_SOURCE_DIR) / "assets" / "scenes", assets / "scenes");
    ASSERT_EQ(setenv("PULPORA_ASSETS", assets.c_str(), 1), 0);
    ControlProcess game({"--headless", "--control", "--save", tmp.File("save.db")});
    unsetenv("PULPORA_ASSETS");
    const std::string shot = tmp.File("menu.png");
    EXPECT_EQ(game.Send("screenshot " + shot), "ok");
    EXPECT_TRUE(fs::is_regular_file(shot));
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_NE(game.stderrText().find("not a regular file"), std::string::npos) << game.stderrText().substr(0, 400);
    std::printf("| every sprite a link to /dev/zero | skipped, screenshot made | %d lost |\n",
                ::testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace
