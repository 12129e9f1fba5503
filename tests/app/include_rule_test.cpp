// Only the platform and the app touch SDL, SQLite, FriBidi and fontconfig: no other source
// includes their headers, and no other source is built with their include paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The whole header name must match, so "platform/synth.h" is not caught by a part of it. Case
// counts too: "SDL_mixer.h" is a platform header and "sdl_renderer.h" is not.
bool IsPlatformHeader(const std::string& header) {
    static const std::regex kPlatform(R"(^(SDL2?[/_.].*|SDL|sqlite3(ext)?\.h|fribidi[/.].*|fontconfig/.*)$)");
    return std::regex_match(header, kPlatform);
}

// Compares whole path components, so only the directories named exactly platform and app are
// exempt. The path must be relative to the source root and have at least two components, which a
// file under src has.
bool MayIncludePlatform(const fs::path& relative) {
    const std::string first = relative.begin()->string();
    const std::string second = std::next(relative.begin())->string();
    return first == "src" && (second == "platform" || second == "app");
}

TEST(IncludeRule, TellsPlatformHeadersApart) {
    struct Case {
        const char* header;
        bool platform;
    } cases[] = {
        {"SDL.h", true},
        {"SDL_mixer.h", true},
        {"SDL2/SDL_image.h", true},
        {"sqlite3.h", true},
        {"fribidi.h", true},
        {"fribidi/fribidi.h", true},
        {"fontconfig/fontconfig.h", true},
        {"engine/engine.h", false},
        {"state/keys.h", false},
        {"platform/synth.h", false},
        {"string", false},
        {"sdl_renderer.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlatformHeader(c.header), c.platform) << c.header;
}

TEST(IncludeRule, NoGameSourceIncludesAPlatformLibrary) {
    const fs::path root = PULPORA_SOURCE_DIR;
    // Allows blanks around the '#' and either kind of bracket, and captures the header name. An
    // include behind a comment sign does not match, since '#' must be the first thing on the line.
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        if (MayIncludePlatform(relative)) continue;
        ++files;
        std::ifstream in(entry.path());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            // A failure is recorded without stopping the loop, so one run lists each offending
            // include with its file and line.
            if (std::regex_search(line, m, kInclude) && IsPlatformHeader(m[1]))
                ADD_FAILURE() << relative.string() << ":" << lineNo << " includes " << m[1];
        }
    }
    // A wrong root or an empty tree would otherwise pass without having checked anything.
    EXPECT_GT(files, 0) << "no game sources found under " << root;
}

TEST(IncludeRule, GameLibrariesAreBuiltWithoutThePlatformIncludePaths) {
    std::ifstream in(fs::path(PULPORA_BUILD_DIR) / "compile_commands.json");
    if (!in) GTEST_SKIP() << "this build writes no compile_commands.json";
    std::stringstream all;
    all << in.rdbuf();
    const std::string json = all.str();
    std::vector<std::string> forbidden;
    std::stringstream dirs(PULPORA_PLATFORM_INCLUDE_PATH);
    // The list is separated by colons. Empty pieces are dropped because the bare endings added
    // below would match nearly any entry.
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty()) forbidden.push_back(d);
    ASSERT_FALSE(forbidden.empty());
    // One entry per source: its "command" (or "arguments") and its "file".
    static const std::regex kEntry(R"re(\{[^{}]*?"file"\s*:\s*"([^"]+)"[^{}]*\})re");
    int checked = 0;
    // Braces are excluded inside the pattern, so a match stays within one entry and can't pair one
    // source's file with another's flags.
    for (auto it = std::sregex_iterator(json.begin(), json.end(), kEntry); it != std::sregex_iterator(); ++it) {
        const fs::path file = (*it)[1].str();
        const fs::path relative = fs::relative(file, PULPORA_SOURCE_DIR);
        // Sources outside src, such as the tests, are not bound by the rule. The empty check comes
        // first, as begin() of an empty path can't be read.
        if (relative.empty() || *relative.begin() != "src" || MayIncludePlatform(relative)) continue;
        ++checked;
        const std::string entry = (*it)[0].str();
        // Each form ends in a space or a quote, so a forbidden "/x/SDL" does not match
        // "-I/x/SDL2". The last form covers an argument list, where the directory can be a string
        // of its own after "-isystem".
        for (const std::string& d : forbidden)
            for (const std::string& flag : {"-I" + d + " ", "-I" + d + "\"", "-isystem " + d + " ", d + "\","})
                EXPECT_EQ(entry.find(flag), std::string::npos) << relative.string() << " is built with " << d;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
