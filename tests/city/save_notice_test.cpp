// The save problem notice sits where it hides nothing a player needs, on every scene.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/notice_toast.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

// Puts the save-problem toast up on each scene in turn and checks that its screen rectangle meets
// neither a button that takes presses nor one of the top readings, which are picked out by object
// name. Tutorials are marked as past before the first load, and the toast is raised only after the
// wait that outlasts a loading screen. The fixture adds just the rectangle comparison, in screen
// space, so objects can be compared whatever their parents are.
struct SaveNotice : testsupport::SceneFixture {
    bool Overlap(eng::GameObject* a, eng::GameObject* b) {
        auto p = s.engine().ScreenRectOf(a), q = s.engine().ScreenRectOf(b);
        // Rectangles are a centre and a size, so they overlap when the centres are closer than
        // half the summed sizes on both axes. Touching edges count as apart: widths 100 and 60
        // with centres 80 apart give 160 < 160, false.
        return std::abs(p.cx - q.cx) * 2 < p.w + q.w && std::abs(p.cy - q.cy) * 2 < p.h + q.h;
    }
};

TEST_F(SaveNotice, CoversNoButtonAndNoReadingOnAnyScene) {
    testsupport::PastTheTutorials(s.prefs());
    for (int scene = 0; scene < state::kSceneCount; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Load(scene);
        s.Wait(3.5f);  // past any loading screen
        pulpora::ShowNoticeToast(s.engine(), "The game could not be saved.", 5.f);
        s.Wait(0.1f);
        eng::GameObject* toast = nullptr;
        for (eng::GameObject* o : s.engine().objects())
            if (o->name == "noticeToast") toast = o;
        ASSERT_NE(toast, nullptr);
        ASSERT_TRUE(toast->activeInHierarchy());
        for (eng::GameObject* o : s.engine().objects()) {
            // The toast's own direct children lie outside this check; they would otherwise be
            // reported as covered by it.
            if (!o->activeInHierarchy() || o == toast || o->transform.parent() == toast) continue;
            const auto* button = o->GetComponent<eng::Button>();
            // The money, level and stock readings of the top bars, and every button.
            const auto* text = o->GetComponent<eng::Text>();
            // The name pattern wants a small c and then a capital, so "cLemon" counts and "cups"
            // does not. The cast matters because isupper is undefined for negative char values.
            const bool reading =
                text &&
                (o->name == "moneyTxt" || o->name == "levelText" || o->name == "valueText" ||
                 (o->name.size() > 1 && o->name[0] == 'c' && std::isupper(static_cast<unsigned char>(o->name[1]))) ||
                 o->name.find("Count") != std::string::npos);
            if ((button && button->interactable) || reading) {
                EXPECT_FALSE(Overlap(toast, o)) << o->name;
            }
        }
        // Destroyed after the loop over objects() has ended, so the list is not changed while it
        // is being walked.
        s.engine().Destroy(toast);
    }
}

}  // namespace
