// The command table of the control protocol on the real first store, in process.
#include "app/control.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "state/keys.h"
#include "support/scene_fixture.h"

namespace {

// Every test starts in the first store with a fixed seed. Run throws the quit flag away, so a test
// that cares about it has to call Execute itself.
struct ControlFixture : testsupport::SceneFixture {
    ControlFixture() : SceneFixture({.seed = 3}) {}
    void SetUp() override { Load(state::SceneIndex::Store1); }
    std::string Run(const std::string& line) {
        bool quit = false;
        return pulpora::Execute(s, line, quit);
    }
};

TEST_F(ControlFixture, AnUnknownCommandListsEveryCommand) {
    std::string a = Run("bogus");
    ASSERT_EQ(a.rfind("error unknown command bogus", 0), 0u) << a;
    // The names come from the live table, so a command added later is checked here without a
    // change to the test.
    for (const std::string& name : pulpora::GameCommands().Names())
        EXPECT_NE(a.find(" " + name), std::string::npos) << name << " missing from: " << a;
}

// Both too few and too many words must give the usage line. An int takes exactly one word, which
// is why "1 2" fails here, while a string value may hold spaces.
TEST_F(ControlFixture, AWrongNumberOfArgumentsAnswersTheUsageLine) {
    struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {"scene 1", "error usage: scene"},
        {"drag Cups", "error usage: drag <path> <path>"},
        {"touch down 1", "error usage: touch down|move|up <x> <y>"},
        {"set Money", "error usage: set <key> int|float|string <value>"},
        {"set Money int 1 2", "error usage: set <key> int|float|string <value>"},
        {"screenshot", "error usage: screenshot <file.png>"},
        {"quit now", "error usage: quit"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.answer) << c.line;
    EXPECT_EQ(Run("scene"), "ok 3");
}

// The case with a NUL gives its length, 8, because a plain literal would end at the NUL and lose
// the y. Failures print the expected answer, since the line itself holds raw control bytes.
TEST_F(ControlFixture, EveryAnswerIsOneLineWhateverTheArgumentHolds) {
    struct Case {
        std::string line, answer;
    } cases[] = {
        {"set Money int 5\r6", "error not a 32-bit integer: 5\\r6"},
        {"set Money int 5\n6", "error not a 32-bit integer: 5\\n6"},
        {"tap no\\thing", "error no object no\\\\thing"},
        {"visible a\rb", "error no object a\\rb"},
        {std::string("text x\0y", 8), "error no object x\\x00y"},
        {"text \xff\xfe", "error no object \\xFF\\xFE"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.answer) << c.answer;
    // Both bad values began with a 5, so a parser that stopped at the line break would have stored
    // it.
    EXPECT_EQ(Run("get Money"), "ok none") << "a failed set changed the save";
}

// Bytes that are not valid UTF-8 are escaped one by one. For example, ED A0 80 would decode to
// U+D800 and F4 90 80 80 to U+110000, so neither may pass through as it is.
TEST_F(ControlFixture, GetEscapesWhatWouldBreakTheLine) {
    struct Case {
        std::string stored, answer;
    } cases[] = {
        {"plain", "ok string plain"},
        {std::string("a\0b", 3), "ok string a\\x00b"},
        {"caf\xc3\xa9 \xd8\xb9", "ok string caf\xc3\xa9 \xd8\xb9"},  // valid UTF-8 stays as it is
        {"\xc3", "ok string \\xC3"},                                 // cut short
        {"\xc0\xaf", "ok string \\xC0\\xAF"},                        // overlong
        {"\xed\xa0\x80", "ok string \\xED\\xA0\\x80"},               // a surrogate
        {"\xf4\x90\x80\x80", "ok string \\xF4\\x90\\x80\\x80"},      // past U+10FFFF
        {"two\r\nlines\\", "ok string two\\r\\nlines\\\\"},
    };
    for (const Case& c : cases) {
        // Written straight to the save, past the command parser, so only the escaping of the
        // answer is tested.
        s.prefs().SetString(state::key::Language, c.stored);
        EXPECT_EQ(Run("get Language"), c.answer) << c.answer;
    }
}

TEST_F(ControlFixture, TabsSeparateArgumentsLikeSpaces) {
    EXPECT_EQ(Run("set\tLanguage\tstring\tfr"), "ok");
    EXPECT_EQ(Run("get\tLanguage"), "ok string fr");
    EXPECT_EQ(Run("set \t Money\t int \t42"), "ok");
    EXPECT_EQ(Run("get Money"), "ok int 42");
    // Only the separators before the value are dropped. The tab and the double space inside it
    // survive, and get prints the tab raw because it does not break the line.
    EXPECT_EQ(Run("set Language string fr\tca  x"), "ok");
    EXPECT_EQ(Run("get Language"), "ok string fr\tca  x") << "the rest of a string is kept as typed";
}

TEST_F(ControlFixture, ASubsystemAddsItsOwnCommands) {
    pulpora::CommandTable table;
    pulpora::AddCoreCommands(table);
    // The two numbers are the fewest and the most arguments allowed, so "echo" alone gets the
    // usage line and the handler can read args[0] without checking.
    table.Add("echo", "echo <word>", 1, 1, [](pulpora::CommandCall& c) { return pulpora::Answer::Ok(c.args[0]); });
    bool quit = false;
    EXPECT_EQ(table.Execute(s, "echo hi", quit), "ok hi");
    EXPECT_EQ(table.Execute(s, "echo", quit), "error usage: echo <word>");
    EXPECT_EQ(table.Usage("echo"), "echo <word>");
    EXPECT_EQ(table.Execute(s, "scene", quit), "ok 3");
    // The flag is still down after an ordinary command and goes up only with a well-formed quit.
    EXPECT_FALSE(quit);
    EXPECT_EQ(table.Execute(s, "quit", quit), "ok");
    EXPECT_TRUE(quit);
}

}  // namespace
