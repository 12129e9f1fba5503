// The device's language: locale names to ISO 639 codes, where the environment takes it
// from, and the headless device the control protocol steers.
#include "platform/device.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

struct LocaleCase {
    const char* locale;
    std::optional<std::string> language;
};

TEST(LanguageOfLocale, TakesTheLowerCaseLanguageCode) {
    // The code is the run of letters before the first separator, in lower case: "DE_de" gives
    // "de". Two or three letters pass, so "fil" is taken, while "C" is too short, "POSIX" and
    // "english" are too long, and "e1" holds a digit.
    const LocaleCase cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"ar_EG.UTF-8@latin", "ar"},
        {"fr", "fr"},
        {"pt-BR", "pt"},
        {"DE_de", "de"},
        {"fil_PH", "fil"},
        {"en_US.ISO-8859-1", "en"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"e1_X", std::nullopt},
        {"english", std::nullopt},
        {"_RU", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::LanguageOfLocale(c.locale), c.language) << c.locale;
}

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    // True when LC_ALL, LC_MESSAGES or LANG has a value that is not empty, even one that names no
    // language, such as "C". LANGUAGE alone does not count.
    bool found;
    std::optional<std::string> language;
};

TEST(LanguageOfEnvironment, FollowsTheMessagesLocaleOrder) {
    const EnvCase cases[] = {
        {"LcAllWinsOverLang", {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true, "ru"},
        {"LcMessagesBeforeLang", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, true, "fr"},
        {"LangAlone", {{"LANG", "ar_SA.UTF-8"}}, true, "ar"},
        {"EmptyValuesAreSkipped", {{"LC_ALL", ""}, {"LANG", "ru_RU"}}, true, "ru"},
        {"LanguageListFirst", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de"}}, true, "fr"},
        // GNU ignores the list under the C locale; so does the game.
        {"LanguageListIgnoredInC", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, true, std::nullopt},
        {"CLocaleNamesNoLanguage", {{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, true, std::nullopt},
        {"NothingSet", {}, false, std::nullopt},
        {"OnlyTheListSet", {{"LANGUAGE", "fr"}}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the expected value exposes a function that leaves the flag
        // unwritten.
        bool found = !c.found;
        auto language = platform::LanguageOfEnvironment(
            [&](const char* n) {
                // Answers as getenv does: null for a name that is not set, an empty string for one
                // set to nothing. The pointer stays valid because it points into the table, which
                // outlives the call.
                auto it = c.env.find(n);
                return it == c.env.end() ? nullptr : it->second.c_str();
            },
            found);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(language, c.language) << c.name;
    }
}

TEST(HeadlessDevice, ReportsWhatItIsToldAndRecordsLinks) {
    platform::HeadlessDevice d;
    EXPECT_TRUE(d.SetLocale("ru_RU.UTF-8"));
    EXPECT_EQ(d.LanguageCode(), "ru");
    EXPECT_FALSE(d.SetLocale("1x")) << "not a language";
    EXPECT_EQ(d.LanguageCode(), "ru") << "a refused name changes nothing";
    // Unlike the refused "1x", "none" is accepted and clears the language; the main menu tests use
    // it for a device that cannot name one.
    EXPECT_TRUE(d.SetLocale("none"));
    EXPECT_EQ(d.LanguageCode(), std::nullopt);

    EXPECT_TRUE(d.OpenUrl("https://a.example.com/"));
    EXPECT_TRUE(d.OpenUrl("fb://page/1"));
    EXPECT_EQ(d.TakeLinks(), (std::vector<std::string>{"https://a.example.com/", "fb://page/1"}));
    EXPECT_TRUE(d.TakeLinks().empty()) << "each link is told once";

    EXPECT_FALSE(d.quitRequested());
    d.Quit();
    EXPECT_TRUE(d.quitRequested());
}

}  // namespace
