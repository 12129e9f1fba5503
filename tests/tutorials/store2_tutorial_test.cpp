/*
 * Plays the second store's tutorial on the real scene through taps, drags and saved values, and
 * checks what the player would see. The fixture writes a save that owns store 2 and has fruit in
 * stock. A test may adjust that save before it opens the store, since the saved values decide
 * whether the tutorial starts and in which language. From there the helpers wait for a text to be
 * typed out, or compare the start of the finger's slide with a marker in the scene.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "state/keys.h"
#include "state/store_table.h"
#include "stores/ingredient_blender.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial_manager_store2.h"

namespace tutorialtest {
namespace {

struct Store2Tutorial : TutorialFixture {
    // Writes saved values only and loads no scene, so a test can still change one of them before
    // it calls OpenStore.
    void SetUp() override {
        auto& p = s.prefs();
        p.SetString(state::key::firstSet, "No");
        p.SetInt(state::key::Money, 30);
        p.SetInt(state::StoreOwnedKey(2), 1);
        for (state::Fruit f : state::FindStoreRow(2)->fruits) p.SetInt(state::StockKey(f), 5);
    }
    // Looked up again at each call, because tests open the store more than once and a manager
    // found earlier may not outlive that.
    TutorialManagerStore2* T() { return s.engine().FindObjectOfType<TutorialManagerStore2>(); }
    void OpenStore() { Load(state::SceneIndex::Store2); }
    void ExpectTyped(const std::string& text) {
        // The button shows only when the typing is done, so a half-typed text is never compared. A
        // failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(TypedOut("tutorialButton", 15));
        EXPECT_TRUE(Shown("tutorialPanel"));
        EXPECT_EQ(TextOf("tutorialText"), text);
        EXPECT_EQ(TextOf("buttonText"), "Ok");
    }
    void ExpectFingerSlidingFrom(const std::string& marker) {
        EXPECT_TRUE(Shown("finger"));
        EXPECT_TRUE(T()->moveFinger);
        // Compares the start of the slide, not the finger itself, which may already have moved on.
        EXPECT_NEAR(T()->firstPos.x, Where(marker).x, 0.5f) << marker;
    }
};

// With less motion the finger stands at the fruit, then at the blender, for as long as the drag
// takes to show: two places only, each held for half the way.
TEST_F(Store2Tutorial, WithLessMotionTheFingerJumpsBetweenTheEndsOfTheDrag) {
    s.prefs().SetInt(state::key::LessMotion, 1);
    OpenStore();
    // Taps away the two opening texts; the finger's first drag comes after them.
    for (int text = 0; text < 2; ++text) {
        ASSERT_TRUE(TypedOut("tutorialButton", 15));
        Tap("tutorialButton");
    }
    ExpectFingerSlidingFrom("fruitsPos");
    const eng::Vec3 from = T()->firstPos, to = T()->targetPos;
    // The length of one drag in frames, at 300 units a second and 60 frames a second: a distance
    // of 600 gives 2 seconds, so 120 frames.
    const int frames = static_cast<int>(eng::Distance(from, to) / 300.f * 60);
    // Keeps the two ends well apart, at least 105 units, so no frame can count as both, and the
    // tolerance of 3 frames below stays small beside a drag.
    ASSERT_GT(frames, 20);
    std::vector<bool> atEnd;
    for (int f = 0; f < 2 * frames; ++f) {
        s.Frames(1);
        const eng::Vec3 at = Where("finger");
        const bool start = std::fabs(at.x - from.x) < 0.5f && std::fabs(at.y - from.y) < 0.5f;
        const bool end = std::fabs(at.x - to.x) < 0.5f && std::fabs(at.y - to.y) < 0.5f;
        // A finger anywhere between the two ends fails at once, which is what tells a jump from a
        // slide.
        ASSERT_TRUE(start || end) << "frame " << f << " at " << at.x << "," << at.y;
        atEnd.push_back(end);
    }
    // Two drags' time: start, end, start, end, each held for about half a drag.
    int changes = 0;
    // Counts the switches between the ends. With 120 frames to a drag, the 240 samples run 60 at
    // the start, 60 at the end, 60 at the start and 60 at the end: 3 switches, and 120 samples at
    // the end.
    for (size_t i = 1; i < atEnd.size(); ++i) changes += atEnd[i] != atEnd[i - 1];
    EXPECT_EQ(changes, 3);
    EXPECT_NEAR(std::count(atEnd.begin(), atEnd.end(), true), frames, 3);
}

TEST_F(Store2Tutorial, TheFourIngredientsOneAtATimeThenTheStoreOpens) {
    OpenStore();
    // The board is left at 0.5 when its pulse ends, so it must look the same there as before.
    const float boardAtStart = Scale("blenderBoard").x;
    EXPECT_FLOAT_EQ(boardAtStart, 0.5f) << "the board would shrink when the tutorial lets it go";
    // The tutorial is marked when it starts, not when it is finished; the later-visit test relies
    // on this too.
    EXPECT_EQ(Int(state::key::TutorialStore2), 1);
    for (const char* o : {"spawner1", "spawner2", "spawner3", "spawner4", "iceMachine", "sugarBag", "waterBottle"})
        EXPECT_FALSE(Shown(o)) << o;
    // Both buttons stay locked until the last text is tapped away.
    EXPECT_FALSE(Interactable("pullDownButton"));
    EXPECT_FALSE(Interactable("showCityButton"));
    ExpectTyped(
        "What an achievement!\r\nYou are really a real businessman! Let me help you understand what to do in "
        "here.");
    Tap("tutorialButton");
    ExpectTyped(
        "To make a juice, you have to add this ingredients in the blender (fruit, ice, sugar and water), this "
        "board here will help you know what needs to be added, keep eyes on it!");
    EXPECT_TRUE(T()->scaleBoard);
    EXPECT_TRUE(Shown("finger"));
    Tap("tutorialButton");
    EXPECT_FALSE(T()->scaleBoard);
    EXPECT_FLOAT_EQ(Scale("blenderBoard").x, 0.5f);
    EXPECT_FALSE(Shown("tutorialPanel"));
    ExpectFingerSlidingFrom("fruitsPos");
    s.Frames(10);
    // Ten frames at 300 units a second are 50 units; the sign follows the side on which the target
    // lies.
    EXPECT_NEAR(Where("finger").x, T()->firstPos.x + 50 * (T()->targetPos.x > T()->firstPos.x ? 1 : -1), 60.f)
        << "the finger slides towards the blender";

    // Read before the drag, so the check is that one orange went, whatever the fixture put in
    // stock.
    const int orange = Int(state::StockKey(state::Fruit::Orange));
    Drag("orangeBasket", "blender");
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), orange - 1);
    // The next source gets a moment to appear after the drop. The same wait follows the other
    // drags.
    s.Wait(0.35f);
    EXPECT_TRUE(Shown("iceMachine"));
    EXPECT_FALSE(Shown("sugarBag")) << "each source only in its turn";
    ExpectFingerSlidingFrom("icePos");
    Drag("iceMachine", "blender");
    s.Wait(0.35f);
    EXPECT_TRUE(Shown("sugarBag"));
    ExpectFingerSlidingFrom("sugarPos");
    Drag("sugarBag", "blender");
    s.Wait(0.35f);
    EXPECT_TRUE(Shown("waterBottle"));
    ExpectFingerSlidingFrom("waterPos");
    Drag("waterBottle", "blender");
    s.Wait(0.35f);
    // After the water the finger goes away, and it comes back for the cups only after a pause,
    // hence the 2 second wait.
    EXPECT_FALSE(Shown("finger"));
    s.Wait(2.0f);
    ExpectFingerSlidingFrom("cupsPos");
    Drag("Cups", "blender");
    s.Wait(0.35f);
    ExpectTyped(
        "Good Job! you mastered it!\r\nThat was all you need to know to make a juice here, you can continue "
        "working now. Good luck, King!");
    Tap("tutorialButton");
    EXPECT_FALSE(Shown("tutorialPanel"));
    for (const char* o : {"spawner1", "spawner2", "spawner3", "spawner4", "iceMachine", "sugarBag", "waterBottle"})
        EXPECT_TRUE(Shown(o)) << o;
    EXPECT_TRUE(Interactable("pullDownButton"));
    EXPECT_TRUE(Interactable("showCityButton"));
}

TEST_F(Store2Tutorial, NoOrangeInStockLeavesItForALaterVisit) {
    s.prefs().SetInt(state::StockKey(state::Fruit::Orange), 0);
    OpenStore();
    // The default of -1 tells a key that was never written from one saved as 0.
    EXPECT_EQ(Int(state::key::TutorialStore2, -1), -1) << "not marked";
    EXPECT_FALSE(Shown("tutorialPanel"));
    // With no tutorial running, the sources are not hidden.
    EXPECT_TRUE(Shown("sugarBag"));
    s.prefs().SetInt(state::StockKey(state::Fruit::Orange), 2);
    OpenStore();
    EXPECT_EQ(Int(state::key::TutorialStore2), 1);
    EXPECT_TRUE(Shown("tutorialPanel"));
    // And once started it never comes back.
    OpenStore();
    EXPECT_FALSE(Shown("tutorialPanel"));
    EXPECT_TRUE(Shown("spawner1"));
}

TEST_F(Store2Tutorial, TextsFollowTheSavedLanguage) {
    struct Case {
        const char* code;
        const char* text0;
        const char* caption;
    };
    const Case cases[] = {
        {"fr",
         "Quelle réussite!\r\nVous êtes vraiment un vrai homme d'affaires! Laissez-moi vous aider à comprendre ce "
         "qu'il "
         "faut faire ici.",
         "D'accord"},
        {"ru",
         "Какое достижение!\r\nВы действительно настоящий бизнесмен! Позвольте мне помочь вам понять, что здесь "
         "делать.",
         "ОК"},
        {"ar", "يا له من إنجاز!\r\nأنت حقا رجل أعمال حقيقي! دعني أساعدك على فهم ما عليك فعله هنا.", "حسنا"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The visit in the previous round left this at 1, which would keep the tutorial from
        // starting again.
        s.prefs().SetInt(state::key::TutorialStore2, 0);
        SetLanguage(c.code);
        OpenStore();
        // An ASSERT, because the checks below index up to 4.
        ASSERT_EQ(T()->MainTexts.size(), 5u);
        EXPECT_EQ(T()->MainTexts[0], AsShownIn(c.code, c.text0));
        for (int i : {0, 1, 3}) EXPECT_EQ(T()->ButtonsTexts[i], AsShownIn(c.code, c.caption));
        // Rows 2 and 4 carry no text: they stand for the stretches without a panel, such as the
        // drags between texts 1 and 3.
        for (int empty : {2, 4}) EXPECT_EQ(T()->MainTexts[empty], "");
    }
}

}  // namespace
}  // namespace tutorialtest
