// The main menu through the control protocol of the real binary: the first screen in the
// device's language, the settings kept across a restart, the links, play and quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "e2e/control_process.h"
#include "frontend/links.h"

namespace {

// Sets environment variables for the processes started in its lifetime.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string S(std::string_view v) { return std::string(v); }

TEST(MenuEndToEnd, OpensFirstInTheLanguageOfTheEnvironment) {
    TempDir dir;
    Environment env;
    env.Set("LANGUAGE", nullptr);
    env.Set("LC_ALL", "ru_RU.UTF-8");
    ControlProcess p({"--headless", "--control", "--save", dir.File("s.db")});
    EXPECT_EQ(p.Ok("scene"), "0");
    EXPECT_EQ(p.Ok("get Language"), "string ru");
    EXPECT_EQ(p.Ok("text soundTxt"), "Звуки");
    EXPECT_EQ(p.Ok("text musicTxt"), "Музыка");
    p.Send("quit");
    EXPECT_EQ(p.Finish(), 0);
}

TEST(MenuEndToEnd, SettingsLinksPlayAndQuit) {
    TempDir dir;
    const std::vector<std::string> args{"--headless", "--control", "--save", dir.File("s.db"), "--seed", "5"};
    {
        ControlProcess p(args);
        // The language the device reports from now on; the menu asks when it opens.
        p.Ok("locale ar");
        p.Ok("load 0");
        EXPECT_EQ(p.Ok("get Language"), "string ar");
        EXPECT_EQ(p.Ok("text soundTxt"), "\uFE95\uFE8D\uFEEE\uFEBB\uFE83");
        EXPECT_EQ(p.Send("locale 42"), "error not a language code: 42");
        p.Ok("locale none");
        p.Ok("load 0");
        EXPECT_EQ(p.Ok("get Language"), "string ar") << "a failed query keeps the saved language";

        p.Ok("sounds");
        p.Ok("tap musicToggle");
        EXPECT_EQ(p.Ok("get MusicOn"), "int 0");
        EXPECT_EQ(p.Ok("sounds"), "button");

        EXPECT_EQ(p.Ok("links"), "");
        p.Ok("tap insta");
        p.Ok("tap OpenSite");
        EXPECT_EQ(p.Ok("links"), S(frontend::kMenuLinks.instagramApp) + " " + S(frontend::kMenuLinks.site));
        p.Ok("wait 0.9");
        EXPECT_EQ(p.Ok("links"), "");
        p.Ok("wait 0.2");
        EXPECT_EQ(p.Ok("links"), S(frontend::kMenuLinks.instagramWeb));

        p.Ok("tap GoCity");
        p.Ok("frames 1");
        const std::string scene = p.Ok("scene");
        EXPECT_TRUE(scene == "1" || p.Ok("log").find("scene 1") != std::string::npos) << scene;
        p.Send("quit");
        EXPECT_EQ(p.Finish(), 0);
    }
    {
        // Restarted on the same save: music stays off, the menu's melody is not heard.
        ControlProcess p(args);
        p.Ok("locale en");
        p.Ok("load 0");
        EXPECT_EQ(p.Ok("get MusicOn"), "int 0");
        EXPECT_EQ(p.Ok("sounds"), "");
        // The game's own quit ends the process once the tap is answered.
        EXPECT_EQ(p.Send("tap QuitApp"), "ok");
        EXPECT_EQ(p.Send("scene"), "");
        EXPECT_EQ(p.Finish(), 0);
    }
}

}  // namespace
