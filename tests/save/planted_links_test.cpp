// Links another user planted where the game creates files, in a folder anyone may write
// to: the game never writes through them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/control_process.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlantedLinks, AreNeverWrittenThrough) {
    TempDir tmp;
    const fs::path victim = tmp.path / "victim";
    std::ofstream(victim) << "the victim's own bytes";
    const std::string save = tmp.File("save.db");
    const std::string shot = tmp.File("shot.png");
    // The names the game used to create beside its files, and SQLite's own.
    for (const std::string& name : {shot + ".partial", save + "-wal", save + "-shm", save + ".lock"})
        fs::create_symlink(victim, name);
    {
        ControlProcess game({"--headless", "--control", "--save", save});
        EXPECT_EQ(game.Send("set Money int 77"), "ok");
        EXPECT_EQ(game.Send("screenshot " + shot), "ok");
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_EQ(Bytes(victim), "the victim's own bytes");
    EXPECT_EQ(Bytes(shot).substr(1, 3), "PNG");
    EXPECT_TRUE(fs::is_symlink(shot + ".partial"));  // left as it was

    // A link to nothing where the save is to be made is refused, not followed.
    const std::string dangling = tmp.File("dangling.db");
    fs::create_symlink(tmp.path / "made-through-the-link", dangling);
    ControlProcess refused({"--headless", "--control", "--save", dangling});
    EXPECT_EQ(refused.Finish(), 2);
    EXPECT_FALSE(fs::exists(tmp.path / "made-through-the-link"));
    std::printf("| planted symlinks at every file the game creates | never followed | %d lost |\n",
                ::testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace
