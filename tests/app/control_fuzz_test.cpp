// A seeded fuzzer of the control protocol: random commands, arguments and bytes against
// the real scenes. No command may crash, trip a sanitizer, or answer anything but one
// line of "ok..." or "error ...". Runs a fixed number of commands per seed so a failure
// repeats; PULPORA_FUZZ_COMMANDS asks for a longer run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/control.h"
#include "app/session.h"
#include "e2e/control_process.h"
#include "state/keys.h"
#include "state/store_table.h"
#include "support/temp_dir.h"

namespace {

class Fuzzer {
public:
    Fuzzer(pulpora::Session& s, std::uint64_t seed, const testsupport::TempDir& dir) : s_(s), rng_(seed), dir_(dir) {
        for (const auto& k : state::AllKeys()) keys_.emplace_back(k.key);
    }

    std::string Line() {
        const int kind = Pick(100);
        if (kind < 8) return Garbage();
        const auto names = pulpora::GameCommands().Names();
        const std::string& cmd = names[Pick(names.size())];
        std::vector<std::string> words{cmd};
        if (cmd == "quit") return Join({"quit", "now"});  // always the wrong call: the session goes on
        if (cmd == "screenshot") {
            if (Pick(20) != 0) return Join({"screenshot"});
            return Join({cmd, dir_.File("shot" + std::to_string(Pick(3)) + (Pick(4) ? ".png" : ".jpg"))});
        }
        if (cmd == "load")
            words.push_back(Pick(4) ? std::to_string(Pick(state::kSceneCount)) : Number());
        else if (cmd == "wait")
            words.push_back(Pick(6) ? std::to_string(Pick(30) / 60.0) : Number());
        else if (cmd == "frames")
            words.push_back(Pick(6) ? std::to_string(Pick(40)) : Number());
        else if (cmd == "drag")
            words.insert(words.end(), {Path(), Path()});
        else if (cmd == "touch")
            words.insert(words.end(), {Choose({"down", "move", "up", "sideways"}), Coordinate(), Coordinate()});
        else if (cmd == "get")
            words.push_back(Key());
        else if (cmd == "set")
            words.insert(words.end(), {Key(), Choose({"int", "float", "string", "bool"}), Number()});
        else if (cmd == "visible" || cmd == "text" || cmd == "color" || cmd == "value" || cmd == "interactable" ||
                 cmd == "where" || cmd == "tap")
            words.push_back(Path());
        // Now and then a word too many or too few.
        if (Pick(10) == 0) words.push_back(Garbage());
        if (Pick(10) == 0 && words.size() > 1) words.pop_back();
        return Join(words);
    }

private:
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size_t.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    std::string Choose(std::initializer_list<const char*> options) { return *(options.begin() + Pick(options.size())); }

    // Varies the white space between words, so the splitting of a line is tested along with its
    // content.
    std::string Join(const std::vector<std::string>& words) {
        std::string out;
        for (size_t i = 0; i < words.size(); ++i) {
            if (i) out += Choose({" ", " ", "\t", "  ", " \t"});
            out += words[i];
        }
        return out;
    }
    // One to twelve pieces, about half of them printable ASCII from '!' to '~'.
    std::string Garbage() {
        std::string out;
        const size_t n = 1 + Pick(12);
        for (size_t i = 0; i < n; ++i) {
            switch (Pick(6)) {
                case 0:
                    out += Choose({"\t", "\r", std::string(1, '\0').c_str(), "\\", "/"});
                    break;
                case 1:
                    out += static_cast<char>(0x80 + Pick(128));
                    break;  // a stray high byte
                case 2:
                    // A complete two-byte UTF-8 character, U+0639, in contrast to the stray byte
                    // above.
                    out += "\xd8\xb9";
                    break;
                default:
                    out += static_cast<char>('!' + Pick(94));
                    break;
            }
        }
        if (Pick(8) == 0) out.push_back('\0');
        return out;
    }
    // Values at the edges: 2147483648 and -2147483649 lie one step outside a 32-bit integer, 1e39
    // is too large for a float while 3.4e38 still fits, and the empty one leaves a separator with
    // no word after it.
    std::string Number() {
        return Choose({"0", "1", "-1", "0.5", "-0", "1e39", "3.4e38", "nan", "inf", "-inf", "2147483648", "-2147483649",
                       "99999999999999999999", "1.5", "1e-45", "100000", "7", ""});
    }
    std::string Coordinate() { return Pick(4) ? std::to_string(Pick(2000)) : Number(); }
    std::string Key() { return Pick(8) ? keys_[Pick(keys_.size())] : Garbage(); }
    std::string Path() {
        if (Pick(6) == 0) return Garbage();
        auto names = s_.VisibleNames();
        // The empty check must come before Pick, which cannot choose from nothing.
        if (names.empty() || Pick(5) == 0) return Choose({"bubble", "spawner9/bubble", "a//b", "/", "blender/"});
        return names[Pick(names.size())];
    }

    pulpora::Session& s_;
    std::mt19937_64 rng_;
    const testsupport::TempDir& dir_;
    std::vector<std::string> keys_;
};

// "ok", "ok <value>" or "error <reason>", in valid UTF-8 with no line break or NUL.
bool IsValidAnswer(const std::string& a) {
    // The length 3 is given because the NUL would otherwise end the set of characters early.
    if (a.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
    if (a != "ok" && a.rfind("ok ", 0) != 0 && a.rfind("error ", 0) != 0) return false;
    // A well-escaped answer has nothing left to escape once its backslashes are gone: "a\x00b"
    // becomes "ax00b", which EscapeLine leaves alone, while a raw 0xFF byte would be changed and
    // fail.
    std::string plain = a;
    std::erase(plain, '\\');  // escaping leaves only backslashes to tell it apart from the text
    return pulpora::EscapeLine(plain) == plain;
}

TEST(ControlFuzz, RandomCommandsAlwaysGetOneWellFormedLine) {
    long commands = 1500;
    // atol gives 0 for text that is not a number, and max turns that into one command, so the loop
    // never runs empty.
    if (const char* env = std::getenv("PULPORA_FUZZ_COMMANDS")) commands = std::max(1L, std::atol(env));
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        // Declared before the session, so the directory outlives the save file's user. Each seed
        // starts with a new save.
        testsupport::TempDir dir;
        pulpora::Session s({.savePath = dir.File("save.db"), .seed = seed});
        ASSERT_TRUE(s.Load(3));
        Fuzzer fuzz(s, seed, dir);
        for (long i = 0; i < commands; ++i) {
            const std::string line = fuzz.Line();
            bool quit = false;
            const std::string answer = pulpora::Execute(s, line, quit);
            ASSERT_TRUE(IsValidAnswer(answer)) << "seed " << seed << " command " << i << ": "
                                               << pulpora::EscapeLine(line) << " -> " << pulpora::EscapeLine(answer);
            ASSERT_FALSE(quit) << pulpora::EscapeLine(line);
        }
    }
}

// The same commands through the real binary's stdin: the line reader, the answer stream
// and the process must keep step with the game run in this process, answer for answer.
TEST(ControlFuzz, TheRealBinaryOnStdinAnswersAsTheGameInProcessDoes) {
    constexpr std::uint64_t kSeed = 5;
    testsupport::TempDir dir;
    pulpora::Session s({.savePath = dir.File("here.db"), .seed = kSeed});
    ASSERT_TRUE(s.Load(3));
    ControlProcess game(
        {"--headless", "--control", "--save", dir.File("there.db"), "--seed", std::to_string(kSeed), "--scene", "3"});
    Fuzzer fuzz(s, kSeed, dir);
    int differ = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string line = fuzz.Line();
        bool quit = false;
        const std::string here = pulpora::Execute(s, line, quit);
        const std::string there = game.Send(line);
        ASSERT_TRUE(IsValidAnswer(there))
            << "command " << i << ": " << pulpora::EscapeLine(line) << " -> " << pulpora::EscapeLine(there);
        // Only what names the save file or the log may differ between the two games.
        const std::string word = line.substr(0, line.find_first_of(" \t"));
        if (here != there && word != "log" && word != "screenshot") {
            ++differ;
            ADD_FAILURE() << "command " << i << ": " << pulpora::EscapeLine(line) << " -> here "
                          << pulpora::EscapeLine(here) << ", there " << pulpora::EscapeLine(there);
            if (differ > 5) break;
        }
    }
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
