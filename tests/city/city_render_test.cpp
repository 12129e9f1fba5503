// The city as drawn: an open panel hides the map behind it, and each panel's texts stay
// inside their boxes and clear of the panel's picture in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/ui/text.h"
#include "state/keys.h"
#include "support/past_tutorials.h"
#include "support/screen_box.h"

namespace {

using testsupport::Box;

// Renders the city offscreen and judges what ends up in the picture. The pixel tests take two
// shots that differ in one thing, a walker or a text, and Changed gives the area where they
// differ. No frame may run between such a pair, or the walkers' own movement would count as a
// difference. The veil test compares positions in the draw list instead, and the text test repeats
// its checks for four languages.
class CityRender : public testsupport::OffscreenScene<> {
protected:
    void Open(const std::string& language) {
        testsupport::PastTheTutorials(s.prefs());
        // Tutorials and language are written before the load so that the scene starts with them.
        s.prefs().SetString(state::key::Language, language);
        std::string why;
        ASSERT_TRUE(s.Load(1, &why)) << why;
        s.Wait(3.5f);  // past the loading screen
    }
};

// Every walker, moved to the middle of an open panel, leaves the panel's pixels as they were.
TEST_F(CityRender, NoWalkerDrawsOverAnOpenPanel) {
    Open("en");
    // The panel is switched on directly, so the test does not depend on a tap reaching the
    // building.
    eng::GameObject* panel = Find("store01Panel");
    panel->SetActive(true);
    s.Wait(0.5f);  // past its pop
    const Box box = BoxOf(panel);
    const char* const walkers[] = {"WalkerSpawn/character1", "WalkerSpawn/character3", "WalkersManager/walker1"};
    for (const char* name : walkers) {
        SCOPED_TRACE(name);
        eng::GameObject* w = Find(name);
        // Walkers move each frame, so both frames are taken without a frame between them.
        w->SetActive(false);
        const platform::RgbaImage without = Shot();
        w->SetActive(true);
        // Turns on every child of the walker, so it does not matter which of them would be showing
        // at the moment.
        for (auto* c : w->transform.children()) c->SetActive(true);
        w->transform.SetPosition({0, 0, 0});
        const platform::RgbaImage with = Shot();
        const testsupport::Ink ink = testsupport::Changed(with, without);
        // No difference means the panel hides the walker completely, which is the result wanted,
        // and there is no area to compare.
        if (ink.count == 0) continue;
        const Box changed = ink.box();
        // The panel's box is drawn in by four pixels on each side, so a change that only touches
        // its edge is not held against the walker.
        EXPECT_FALSE(changed.Overlaps({box.x0 + 4, box.y0 + 4, box.x1 - 4, box.y1 - 4}))
            << "changed " << changed.x0 << "," << changed.y0 << " " << changed.x1 << "," << changed.y1;
        // Off again, so that this walker does not appear in the shots of the next one.
        w->SetActive(false);
    }
}

// Veils and panels lie above the world: every walker is drawn before the level-up veil.
TEST_F(CityRender, NoWalkerDrawsOverTheLevelUpVeil) {
    Open("en");
    eng::GameObject* veil = Find("levelUpAim");
    veil->SetActive(true);
    const char* const walkers[] = {"WalkerSpawn/character1", "WalkerSpawn/character3", "WalkersManager/walker1"};
    for (const char* name : walkers) {
        eng::GameObject* w = Find(name);
        w->SetActive(true);
        // Shows only the first child, so each walker is surely drawn, with a single figure.
        for (auto* c : w->transform.children()) c->SetActive(c == w->transform.children()[0]);
    }
    // Walkers keep moving, so the order is checked over sixty frames and not just once.
    for (int frame = 0; frame < 60; ++frame) {
        s.Frames(1);
        eng::DrawList list;
        s.engine().BuildDrawList(list);
        int veilAt = -1, lastWalker = -1;
        for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
            const eng::DrawCommand& c = list.commands[i];
            // Looks for names that begin with "walker_". Later matches overwrite earlier ones,
            // which leaves the topmost walker.
            if (c.sprite.rfind("walker_", 0) == 0) lastWalker = i;
            // The veil is known by its form: the first command without a sprite that covers the
            // whole 1920 by 1080 screen, give or take a pixel, and is partly transparent.
            if (veilAt < 0 && c.sprite.empty() && c.w >= 1919 && c.h >= 1079 && c.color.a > 0 && c.color.a < 255)
                veilAt = i;
        }
        ASSERT_GE(veilAt, 0);
        // Needed because lastWalker stays at -1 when none is drawn, and -1 would pass the
        // comparison below.
        ASSERT_GE(lastWalker, 0);
        // Commands are drawn in list order. If the last walker comes before the first veil, all
        // the others do too.
        ASSERT_LT(lastWalker, veilAt) << "frame " << frame;
    }
}

class CityPanelTexts : public CityRender, public ::testing::WithParamInterface<const char*> {};

TEST_P(CityPanelTexts, StayInsideTheirBoxesAndClearOfThePicture) {
    Open(GetParam());
    struct Row {
        const char* panel;
        const char* picture;
    };
    const Row rows[] = {{"farmPanel", "farmImage"},     {"store01Panel", "storeImage"}, {"store02Panel", "storeImage"},
                        {"store03Panel", "storeImage"}, {"store04Panel", "storeImage"}, {"storePanel", "offerImage"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        eng::GameObject* panel = Find(row.panel);
        panel->SetActive(true);
        s.Wait(0.5f);
        const Box panelBox = BoxOf(panel);
        // Looked up by its path under the panel, because the name storeImage occurs in four
        // panels.
        const Box picture = BoxOf(Find(std::string(row.panel) + "/" + row.picture));
        std::vector<eng::GameObject*> labels;
        std::vector<eng::GameObject*> todo = {panel};
        // Walks the whole tree below the panel with a stack of its own, so texts nested at any
        // depth are found. Hidden and empty ones are left out.
        while (!todo.empty()) {
            eng::GameObject* o = todo.back();
            todo.pop_back();
            for (auto* c : o->transform.children()) todo.push_back(c);
            if (o->activeInHierarchy() && o->GetComponent<eng::Text>() && !o->GetComponent<eng::Text>()->text.empty())
                labels.push_back(o);
        }
        ASSERT_FALSE(labels.empty());
        for (eng::GameObject* label : labels) {
            SCOPED_TRACE(label->name);
            auto* text = label->GetComponent<eng::Text>();
            const Box box = BoxOf(label);
            EXPECT_FALSE(box.Overlaps(picture));
            const platform::RgbaImage with = Shot();
            const std::string kept = text->text;
            // Emptying the text and drawing again leaves the label's own pixels as the only
            // difference. It is restored before the checks.
            text->text.clear();
            const platform::RgbaImage without = Shot();
            text->text = kept;
            const testsupport::Ink changed = testsupport::Changed(with, without);
            const Box ink = changed.box();
            // Makes sure there is something to measure; a text that was not drawn would tell
            // nothing about its bounds.
            EXPECT_GT(changed.count, 100) << "the text is drawn";
            // One pixel of slack on each side allows for soft glyph edges.
            EXPECT_GE(ink.x0, box.x0 - 1);
            EXPECT_LE(ink.x1, box.x1 + 1);
            EXPECT_GE(ink.y0, box.y0 - 1);
            EXPECT_LE(ink.y1, box.y1 + 1);
            EXPECT_GE(ink.x0, panelBox.x0);
            EXPECT_LE(ink.x1, panelBox.x1);
        }
        // Closed again so that the next panel is measured without this one.
        panel->SetActive(false);
    }
    // The task list's title stays above its first row.
    const Box title = BoxOf(Find("TaskPanel/taskTitle"));
    int shown = 0;
    for (auto* entry : Find("TaskPanel/templateTask")->transform.children()) {
        if (!entry->activeInHierarchy()) continue;
        ++shown;
        EXPECT_FALSE(title.Overlaps(BoxOf(entry))) << entry->name;
    }
    // Guards against an empty list, for which the loop above would pass without checking anything.
    EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, CityPanelTexts, ::testing::Values("en", "ar", "fr", "ru"));

}  // namespace
