/*
 * Plays the city scene's tutorial in a headless session and checks what the player sees at each
 * value of the saved key TutorialCity1. At 0 the introduction runs and 1 is written at once; at 1
 * only a finger points to the first store and 2 is written; at 2 the manager is gone, and an
 * unknown value leaves it idle. The value takes effect when the scene loads, so tests set it, and
 * the language, before OpenCity. After that they advance game time by frames or seconds and read
 * objects by path. The later tests compare the texts in several languages.
 */
#include <cmath>

#include "tutorial_fixture.h"
#include "tutorials/tutorial_manager_city.h"

namespace tutorialtest {
namespace {

struct CityTutorial : TutorialFixture {
    // Looked up on each call, so it gives the manager of the scene loaded now. It is null after a
    // visit with the saved value 2.
    TutorialManagerCity* T() { return s.engine().FindObjectOfType<TutorialManagerCity>(); }
    void OpenCity() { Load(state::SceneIndex::City); }
    // Presses the continue button once its text is typed out.
    void Continue() {
        // A failed ASSERT leaves only this function: the tap is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(TypedOut("button"));
        Tap("button");
    }
};

// Screen positions are compared to a pixel; the bob moves the finger by whole pixels.
void ExpectNear(eng::Vec3 a, eng::Vec3 b, float within = 1.5f) {
    // Only x and y count; depth is not compared. The default margin of 1.5 lets the finger be one
    // whole pixel off, but not two.
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
}

TEST_F(CityTutorial, TheIntroductionTypesItsSevenTextsAndEndsPointingAtTheFarm) {
    OpenCity();
    EXPECT_EQ(Int(state::key::TutorialCity1), 1) << "written as soon as the tutorial starts";
    // The two waits bracket the panel's arrival: still hidden at 3.4 s, shown by 3.6 s, with the
    // text empty and no button yet.
    s.Wait(3.4f);
    EXPECT_FALSE(Shown("panel"));
    s.Wait(0.2f);
    EXPECT_TRUE(Shown("panel"));
    EXPECT_TRUE(Shown("offClickingpanel"));
    EXPECT_FALSE(Shown("button"));
    EXPECT_EQ(TextOf("mainTxt"), "");
    // The first text starts 4.5 s after the scene, one character a frame.
    s.Wait(0.85f);
    EXPECT_EQ(TextOf("mainTxt"), "");
    s.Wait(0.15f);
    const std::string first = "Hello and welcome to the journey of being\r\nThe Pulpora!";
    ASSERT_FALSE(TextOf("mainTxt").empty());
    // The count depends on the exact frame at which typing began, so the test takes whatever is
    // there, checks that it is a prefix of the full text, and then expects exactly five more
    // characters after five frames.
    const size_t typed = TextOf("mainTxt").size();
    EXPECT_EQ(first.substr(0, typed), TextOf("mainTxt"));
    s.Frames(5);
    EXPECT_EQ(TextOf("mainTxt").size(), typed + 5);
    EXPECT_FALSE(Shown("button")) << "no continue while typing";
    ASSERT_TRUE(TypedOut("button"));
    EXPECT_EQ(TextOf("mainTxt"), first);
    EXPECT_EQ(TextOf("buttonTxt"), "Hi!");

    // The map does not answer while the panel is up.
    const eng::Vec3 farm = Where("farm");
    s.Touch(pulpora::Session::Phase::Down, farm.x, farm.y);
    s.Touch(pulpora::Session::Phase::Up, farm.x, farm.y);
    EXPECT_FALSE(Shown("farmPanel"));

    // What should be on screen once a text is typed out: its caption, whether and where the finger
    // shows, and which of the three markers pulses. At most one pulses at a time.
    struct Step {
        const char* text;
        const char* caption;
        bool finger;
        const char* fingerAt;  // marker the finger stands on, or null
        bool farmPulse, storePulse, taskPulse;
    };
    // Six steps, because the first of the seven texts was checked above. Entry i here is text i +
    // 1 in the manager's MainTexts.
    const Step steps[] = {
        {"So, our goal is to sell the most freshy and yummy juices,\r\nand make a huge fortune!", "Well..", false,
         nullptr, false, false, false},
        {"First, we have our farm,\r\nwhere we can plant different kinds of fruits.", "aha", true, "farmPos", true,
         false, false},
        {"Then, after collecting enough amount of fruits,\r\nwe can go make and sell juices in the store.", "got it",
         true, "store01Pos", false, true, false},
        {"For now, we have 1 store as a beginning,\r\nthen we are going to upgrade and buy another one,\r\nwhich "
         "allows "
         "us to make more money.",
         "Ok", false, nullptr, false, false, false},
        {"Here we got the Tasks Menu,\r\nit helps us gaining more XP, so we can level-up and be able\r\nto buy new "
         "stores, so make sure to check it regularly.",
         "Ok", true, "taskPos", false, false, true},
        {"Now, Let's Start!\r\nFirst, let's head to the farm and plant some fruits.", "Let's Go!", false, nullptr,
         false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        // The tap answers the text before this step. The button hides at once and returns only
        // when the new text is complete, so a text cannot be skipped while it is being typed.
        Tap("button");
        EXPECT_FALSE(Shown("button"));
        ASSERT_TRUE(TypedOut("button"));
        EXPECT_EQ(TextOf("mainTxt"), step.text);
        EXPECT_EQ(TextOf("buttonTxt"), step.caption);
        EXPECT_EQ(Shown("finger"), step.finger);
        if (step.fingerAt) ExpectNear(Where("finger"), Where(step.fingerAt));
        EXPECT_EQ(T()->scaleFarm, step.farmPulse);
        EXPECT_EQ(T()->scaleStore, step.storePulse);
        EXPECT_EQ(T()->scaleTask, step.taskPulse);
        EXPECT_FALSE(T()->animate) << "the finger stands still while the texts run";
    }
    // The pulses were put back at their rest size.
    EXPECT_FLOAT_EQ(Scale("farmGreen").x, 0.6f);
    EXPECT_FLOAT_EQ(Scale("storeGreen").x, 0.6f);
    EXPECT_FLOAT_EQ(Scale("taskButton").x, 1.0f);

    // The seventh press, on the last text, closes the panel, frees the map and sets the finger
    // bobbing.
    Tap("button");
    EXPECT_FALSE(Shown("panel"));
    EXPECT_FALSE(Shown("offClickingpanel"));
    EXPECT_TRUE(Shown("finger"));
    EXPECT_TRUE(T()->animate);
    // The first bob goes down.
    const float y0 = Where("finger").y;
    s.Frames(1);
    EXPECT_NEAR(Where("finger").y, y0 - 1, 0.01f);

    // The farm panel draws the finger to its go button within a second, and back.
    Tap("farm");
    ASSERT_TRUE(Shown("farmPanel"));
    s.Wait(1.05f);
    // Sideways the finger must be within half a pixel, but 31 pixels are allowed vertically
    // because the bob keeps moving it up and down.
    EXPECT_NEAR(Where("finger").x, Where("farmButton").x, 0.5f);
    EXPECT_NEAR(Where("finger").y, Where("farmButton").y, 31.f);
    Tap("farmPanel/close");
    s.Wait(1.05f);
    EXPECT_NEAR(Where("finger").x, Where("farmPos").x, 0.5f);
    EXPECT_NEAR(Where("finger").y, Where("farmPos").y, 31.f);
    // Finishing the introduction does not advance the saved value; 2 is written only when the city
    // is opened again.
    EXPECT_EQ(Int(state::key::TutorialCity1), 1);
}

TEST_F(CityTutorial, TheSizePulsesSwingBetweenTheirBounds) {
    OpenCity();
    s.Wait(4.6f);
    Continue();
    Continue();  // text 2: the farm marker pulses
    // Both start outside the possible range, so the first frame replaces them.
    double lo = 10, hi = 0;
    for (int i = 0; i < 200; ++i) {
        s.Frames(1);
        lo = std::min<double>(lo, Scale("farmGreen").x);
        hi = std::max<double>(hi, Scale("farmGreen").x);
        EXPECT_FLOAT_EQ(Scale("farmGreen").x, Scale("farmGreen").y);
    }
    EXPECT_NEAR(lo, 0.6, 0.006);
    EXPECT_NEAR(hi, 0.8, 0.006);
}

// The finger jumps to a new target here: one frame after the panel opens or closes it is in place,
// whereas at the end of the introduction the move is given a second.
TEST_F(CityTutorial, TheSecondVisitPointsAtTheFirstStoreAndFollowsIntoItsPanel) {
    s.prefs().SetInt(state::key::TutorialCity1, 1);
    OpenCity();
    EXPECT_EQ(Int(state::key::TutorialCity1), 2);
    EXPECT_TRUE(Shown("finger"));
    s.Wait(3.2f);
    EXPECT_FALSE(Shown("panel")) << "no texts on the second visit";
    EXPECT_NEAR(Where("finger").x, Where("store01Pos").x, 0.5f);
    Tap("store01");
    ASSERT_TRUE(Shown("store01Panel"));
    s.Frames(1);
    EXPECT_NEAR(Where("finger").x, Where("goToStoreButtonPos").x, 0.5f);
    EXPECT_NEAR(Where("finger").y, Where("goToStoreButtonPos").y, 31.f);
    Tap("store01Panel/close");
    s.Frames(1);
    EXPECT_NEAR(Where("finger").x, Where("store01Pos").x, 0.5f);
    // The introduction's panel would appear only after 3.4 s, so this wait carries the scene past
    // 8 s to show that no text comes late.
    s.Wait(5);
    EXPECT_FALSE(Shown("panel"));
}

// The pointer to the first store belongs to the map: a popup or the task list over the map
// hides it, and it comes back when they go.
TEST_F(CityTutorial, ThePointerToTheFirstStoreHidesUnderPopupsAndTheTaskList) {
    s.prefs().SetInt(state::key::TutorialCity1, 1);
    OpenCity();
    s.Wait(3.2f);
    ASSERT_TRUE(Shown("finger"));
    Tap("shopButton");
    s.Frames(1);
    EXPECT_FALSE(Shown("finger")) << "under the shop";
    Tap("storePanel/close");
    s.Frames(1);
    EXPECT_TRUE(Shown("finger"));
    // The same button opens and closes the task list, so the second tap below takes it away again.
    Tap("PullTask");
    s.Wait(1.5f);
    EXPECT_FALSE(Shown("finger")) << "under the task list";
    Tap("PullTask");
    s.Wait(1.5f);
    EXPECT_TRUE(Shown("finger"));
}

TEST_F(CityTutorial, LaterVisitsAndUnknownValuesShowNothing) {
    for (int value : {7, 2}) {
        SCOPED_TRACE(value);
        s.prefs().SetInt(state::key::TutorialCity1, value);
        OpenCity();
        s.Wait(6);
        EXPECT_FALSE(Shown("panel"));
        EXPECT_FALSE(Shown("finger"));
        EXPECT_EQ(Int(state::key::TutorialCity1), value);
        EXPECT_EQ(TextOf("shopTitle"), "Store") << "the shop is localised on every visit";
        // Both sides are booleans: the manager must be missing for 2 and present for 7.
        EXPECT_EQ(T() == nullptr, value == 2) << "an unknown value leaves it idle, 2 removes it";
    }
}

// The value 1 is written at the start of the introduction, so leaving halfway counts as having
// seen it.
TEST_F(CityTutorial, ClosingTheGameDuringTheIntroductionNeverShowsItAgain) {
    OpenCity();
    s.Wait(6);
    ASSERT_TRUE(Shown("panel"));
    // A new game on the same save: the store pointer, not the texts.
    pulpora::Session again;
    // The second session gets the saved value copied over by hand, before its scene loads, because
    // the tutorial acts on it at loading.
    again.prefs().SetInt(state::key::TutorialCity1, Int(state::key::TutorialCity1));
    ASSERT_TRUE(again.Load(1));
    again.Wait(6);
    EXPECT_FALSE(again.Find("panel")->activeInHierarchy());
    EXPECT_TRUE(again.Find("finger")->activeInHierarchy());
    EXPECT_EQ(again.prefs().GetInt(state::key::TutorialCity1, -1), 2);
}

// The language contract: every reader orders ar, ru, fr and ends in English.
struct LanguageCase {
    const char* code;
    const char* row1;
    const char* caption0;
    const char* storeTitle;
    const char* watchAdDesc;
};
// German stands for a language without texts of its own and gets the English ones. The <d> marks
// come from the test's shaper; row1 in Arabic has one on each of its two lines, which shows that
// lines are shaped separately.
const LanguageCase kLanguages[] = {
    {"en", "So, our goal is to sell the most freshy and yummy juices,\r\nand make a huge fortune!", "Hi!", "Store",
     "Watch a video ad and gain a 40$"},
    {"de", "So, our goal is to sell the most freshy and yummy juices,\r\nand make a huge fortune!", "Hi!", "Store",
     "Watch a video ad and gain a 40$"},
    {"fr", "Notre but est de vendre les jus les plus frais et délicieux,\r\net de faire une immense fortune!", "Salut!",
     "boutique", "Regardez une annonce vidéo et gagnez 40 $"},
    {"ru", "Наша цель - продавать самые свежие и вкусные соки,\r\nи заработать огромное состояние!", "Привет!",
     "магазин", "Посмотрите видеорекламу и получите 40 $"},
    {"ar", "<d>هدفنا هو بيع الكثير من العصائر الطازجة واللذيذة ،\r\n<d>وجني ثروة ضخمة!", "<d>مرحبا!", "<d>المتجر",
     "<d>شاهد إعلان فيديو واحصل على 40$"},
};

TEST_F(CityTutorial, TextsFollowTheSavedLanguageAndArabicIsShapedLineByLine) {
    MarkingShaper shaper;
    s.engine().shaper = &shaper;
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.code);
        // The previous round left 1 in the save. Without this reset the next language would open
        // as a second visit and type no text.
        s.prefs().SetInt(state::key::TutorialCity1, 0);
        SetLanguage(c.code);
        OpenCity();
        // The sizes are asserted before MainTexts is indexed below.
        ASSERT_EQ(T()->MainTexts.size(), 7u);
        ASSERT_EQ(T()->ButtonsTexts.size(), 7u);
        EXPECT_EQ(T()->MainTexts[1], c.row1);
        EXPECT_EQ(TextOf("shopTitle"), c.storeTitle);
        EXPECT_EQ(TextOf("watchAdDesc"), c.watchAdDesc);
        ASSERT_TRUE(TypedOut("button"));
        EXPECT_EQ(TextOf("buttonTxt"), c.caption0);
    }
    // The engine holds a plain pointer to the local shaper, and the fixture's session outlives
    // this function, so the pointer is cleared before the shaper goes.
    s.engine().shaper = nullptr;
}

TEST_F(CityTutorial, TheTellingRowsOfEachLanguageAreTheQuotedOnes) {
    struct Row {
        // row is an index into MainTexts counted from 0, so 5 is the text about the task menu and
        // 2 the one about the farm.
        const char* code;
        int row;
        const char* text;
    };
    const Row rows[] = {
        {"ru", 5,
         "Это меню задач, поможет нам получить больше опыта и повысить уровень, чтобы покупать новые магазины, "
         "поэтому обязательно проверяйте это регулярно."},
        {"fr", 2, "Premièrement, nous avons notre ferme,\r\noù nous pouvons planter différentes sortes de fruits."},
        {"ar", 1, "هدفنا هو بيع الكثير من العصائر الطازجة واللذيذة ،\r\nوجني ثروة ضخمة!"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        s.prefs().SetInt(state::key::TutorialCity1, 0);
        SetLanguage(r.code);
        OpenCity();
        // The Arabic row is quoted without marks, so the expected text goes through AsShownIn
        // before it is compared.
        EXPECT_EQ(T()->MainTexts[r.row], AsShownIn(r.code, r.text));
    }
}

}  // namespace
}  // namespace tutorialtest
