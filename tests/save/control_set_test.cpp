// The control protocol's set either changes the value and answers ok, or answers error
// and changes nothing, also while another program holds the save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "e2e/control_process.h"

namespace {

TEST(ControlSet, AFailedSetChangesNothingAndALaterOneIsKept) {
    TempDir tmp;
    const std::string save = tmp.File("save.db");
    {
        ControlProcess game({"--headless", "--control", "--save", save});
        EXPECT_EQ(game.Send("set Money int 30"), "ok");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(game.Send("set Money int 99").rfind("error ", 0), 0u);
        EXPECT_EQ(game.Send("get Money"), "ok int 30");
        EXPECT_EQ(game.Send("set Storage int 40").rfind("error ", 0), 0u);
        EXPECT_EQ(game.Send("get Storage"), "ok none");
        sqlite3_close(other);
        EXPECT_EQ(game.Send("set Money int 98"), "ok");
        EXPECT_EQ(game.Finish(), 0);
    }
    ControlProcess again({"--headless", "--control", "--save", save});
    EXPECT_EQ(again.Send("get Money"), "ok int 98");
    EXPECT_EQ(again.Send("get Storage"), "ok none");
    EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
