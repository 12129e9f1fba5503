// Addressing objects by name and path, and the protocol's answers, on a small scene.
#include "app/session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/control.h"
#include "engine/ui/button.h"
#include "scenes/scene_kit.h"
#include "support/scene_fixture.h"

namespace {

struct Tiny {
    int pressed = 0;
};

// Scene 50 holds two spawners, each with a child named bubble, and a panel with a button and a
// caption. The repeated name and the bubble switched off under spawner2 give the tests an
// ambiguous name and a hidden object.
struct SessionFixture : testsupport::SceneFixture {
    Tiny tiny;
    void SetUp() override {
        s.engine().RegisterScene(50, "tiny", [this](eng::Engine& e) {
            kit::MainCamera(e);
            for (int i = 1; i <= 2; ++i) {
                auto* spot = kit::Node(e, "spawner" + std::to_string(i), {i * 3.f, 0, 0});
                auto* bubble = kit::Sprite(e, "bubble", "bubble", {0, 2, 0}, 1, 1, 0, spot);
                bubble->gameObject->SetActive(i == 1);
            }
            auto* panel = kit::Panel(e, "endPanel", "ui_panel", {960, 540, 0}, 400, 300);
            kit::MakeButton(
                e, "goButton", "ui_button", {0, -40, 0}, 200, 80, "GoToCity", [this] { ++tiny.pressed; },
                panel->gameObject);
            kit::Label(e, "caption", "Line one\r\nback\\slash", {0, 60, 0}, 300, 60, 30, eng::colors::white,
                       panel->gameObject);
        });
        ASSERT_TRUE(s.Load(50));
    }
    // Passes one protocol line to Execute and returns its answer; the quit flag is dropped, since
    // these tests send no quit.
    std::string Run(const std::string& line) {
        bool quit = false;
        return pulpora::Execute(s, line, quit);
    }
};

TEST_F(SessionFixture, NamesPathsAndAmbiguity) {
    std::string why;
    // Both bubbles count for a bare name, even the inactive one, so the lookup returns null and
    // gives the reason through why.
    EXPECT_EQ(s.Find("bubble", &why), nullptr);
    EXPECT_NE(why.find("ambiguous"), std::string::npos);
    ASSERT_NE(s.Find("spawner2/bubble"), nullptr);
    EXPECT_EQ(s.Find("spawner2/bubble")->transform.parent(), s.Find("spawner2"));
    // A button is also found by the name of its action, GoToCity, and not just by its object name
    // goButton.
    EXPECT_EQ(s.Find("GoToCity"), s.Find("endPanel/goButton"));
    EXPECT_EQ(s.Find("spawner3/bubble", &why), nullptr);
    EXPECT_EQ(s.Find("spawner1//bubble", &why), nullptr);
}

TEST_F(SessionFixture, ObjectsListsVisibleOnesWithUniqueAddresses) {
    std::string answer = Run("objects");
    EXPECT_NE(answer.find(" spawner1/bubble"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("spawner2/bubble"), std::string::npos) << answer;  // hidden
    EXPECT_NE(answer.find(" goButton"), std::string::npos) << answer;
}

TEST_F(SessionFixture, ProtocolAnswersForTextTapAndVisibility) {
    // Carriage return, line feed and backslash come back escaped, which keeps the answer on one
    // line.
    EXPECT_EQ(Run("text caption"), "ok Line one\\r\\nback\\\\slash");
    EXPECT_EQ(Run("visible spawner2/bubble"), "ok false");
    // rfind with position 0 tests whether the answer starts with error; the hidden bubble takes no
    // tap.
    EXPECT_EQ(Run("tap spawner2/bubble").rfind("error", 0), 0u);
    EXPECT_EQ(Run("tap GoToCity"), "ok");
    EXPECT_EQ(tiny.pressed, 1);
    EXPECT_EQ(Run("interactable GoToCity"), "ok true");
    EXPECT_EQ(Run("where endPanel"), "ok 960 540");
    // World positions are turned into screen pixels: spawner1 stands at x = 3, and 960 + 3 * 93.75
    // = 1241.25.
    EXPECT_EQ(Run("where spawner1"), "ok 1241.25 540");
    EXPECT_EQ(Run("color caption"), "ok #FFFFFF");
}

}  // namespace

#include "app/notice_toast.h"
#include "engine/ui/text.h"

namespace {

using NoticeToast = testsupport::SceneFixture;

TEST_F(NoticeToast, StaysAcrossSceneLoadsAndGoesAfterItsTimeEvenWhileTimeIsStopped) {
    s.engine().RegisterScene(60, "a", [](eng::Engine& e) { kit::MainCamera(e); });
    s.engine().RegisterScene(61, "b", [](eng::Engine& e) { kit::MainCamera(e); });
    Load(60);
    pulpora::ShowNoticeToast(s.engine(), "The save was set aside.", 2.f);
    Load(61);
    // With the time scale at 0, the toast can go after its 2 seconds only if it counts unscaled
    // time.
    s.engine().time.timeScale = 0;
    EXPECT_TRUE(Shown("noticeText"));
    EXPECT_EQ(TextOf("noticeText"), "The save was set aside.");
    s.Wait(2.1f);
    EXPECT_EQ(s.Find("noticeText"), nullptr);
}

}  // namespace
