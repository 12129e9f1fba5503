// The settings panel and what each setting does: saved under its key, heard in the voices
// already playing, drawn larger, kept still, and never a change to how the game plays.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/volume_mix.h"
#include "city/task_panel.h"
#include "engine/audio_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/settings_panel.h"
#include "state/keys.h"
#include "stores/spawn_idle01.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

// A sound device that only remembers each voice's clip and volume.
class VolumeLog : public eng::AudioDevice {
public:
    // Holds the voices started and not yet stopped, keyed by the id Start returned. Stop erases
    // the entry, so IsPlaying is a plain lookup, and a voice at volume 0 still counts as playing.
    std::map<int, float> volume;
    int Start(const std::string&, float v, bool) override {
        // Ids begin at 1 and are not reused after Stop, so two voices never share an entry.
        volume[++last_] = v;
        return last_;
    }
    void Stop(int voice) override { volume.erase(voice); }
    void SetPaused(int, bool) override {}
    void SetVolume(int voice, float v) override { volume[voice] = v; }
    bool IsPlaying(int voice) const override { return volume.count(voice) != 0; }
    float ClipLength(const std::string&) const override { return 1; }

private:
    int last_ = 0;
};

// Both voices start at 0.5 before any setting is stored, so the checks show that Refresh reaches
// voices already playing. With sounds at 40 the click becomes 0.5 * 0.40 = 0.2, while the song
// stays at 0.5 because it follows the music keys alone.
TEST(VolumeMix, EachVoicePlaysAtItsSourcesVolumeTimesItsKindsVolume) {
    const eng::SoundBook clips = {{"song", true, {}}, {"click", false, {}}};
    struct Case {
        int soundsOn, soundsVolume, musicOn, musicVolume;
        float click, song;  // what the device is asked for a source at 0.5
    } cases[] = {
        {1, 100, 1, 100, 0.5f, 0.5f},  // nothing saved reads as full volume, as here
        {1, 40, 1, 100, 0.2f, 0.5f},  {1, 100, 1, 0, 0.5f, 0.f},
        {0, 100, 1, 60, 0.f, 0.3f},  // a switch off is silence, whatever the volume
        {1, 80, 0, 80, 0.4f, 0.f},
    };
    for (const Case& c : cases) {
        eng::MemoryStore prefs;
        VolumeLog device;
        audio::VolumeMix mix(device, clips, prefs);
        const int click = mix.Start("click", 0.5f, false), song = mix.Start("song", 0.5f, true);
        prefs.SetInt(state::key::SoundsOn, c.soundsOn);
        prefs.SetInt(state::key::SoundsVolume, c.soundsVolume);
        prefs.SetInt(state::key::MusicOn, c.musicOn);
        prefs.SetInt(state::key::MusicVolume, c.musicVolume);
        mix.Refresh();  // heard at once in what already plays
        EXPECT_FLOAT_EQ(device.volume[click], c.click) << c.soundsVolume << " " << c.musicVolume;
        EXPECT_FLOAT_EQ(device.volume[song], c.song) << c.soundsVolume << " " << c.musicVolume;
        // Going from 0.5 to 1 doubles the source's own volume, so the device must be asked for
        // twice the earlier figure: with music at 60 that is 0.6 after 0.3. Silence doubled is
        // still silence.
        mix.SetVolume(song, 1);  // a fade of the game's own stays under the player's volume
        EXPECT_FLOAT_EQ(device.volume[song], 2 * c.song);
    }
}

// Gives each test a fresh session with a fixed seed, and a save already past the tutorials before
// the first scene loads.
struct Settings : testsupport::SceneFixture {
    Settings() : SceneFixture({.seed = 5}) { testsupport::PastTheTutorials(s.prefs()); }
    SettingsPanel* Panel() { return engine().FindObjectOfType<SettingsPanel>(); }
};

// Repeats one tour of the panel in three scenes on the same save: open, step a volume, flip four
// switches, close. Results are checked in the saved keys and also in what the panel and the engine
// then hold.
TEST_F(Settings, EverySceneOpensThePanelAndEachControlSavesItsSetting) {
    for (state::SceneIndex scene : {state::SceneIndex::City, state::SceneIndex::Farm, state::SceneIndex::Store3}) {
        SCOPED_TRACE(state::ToInt(scene));
        Load(scene);
        s.Wait(4);
        ASSERT_FALSE(Shown("settingsPanel"));
        ASSERT_TRUE(s.Tap("settingsButton"));
        ASSERT_TRUE(Shown("settingsPanel"));
        // The step needs a known start. The pass before this one leaves 90 behind, which would
        // step down to 80 instead of the expected 90.
        prefs().SetInt(state::key::MusicVolume, 100);
        ASSERT_TRUE(s.Tap("MusicQuieter"));
        EXPECT_EQ(Int(state::key::MusicVolume), 90);
        EXPECT_EQ(TextOf("musicVolumeText"), "90%");
        EXPECT_FLOAT_EQ(Get<eng::Slider>("musicVolume")->value(), 90);
        // Each tap flips a value. The three toggles go from 0 to 1, but the sounds switch starts
        // on, so the same tap takes it to 0.
        for (const char* t : {"largeTextToggle", "fruitMarksToggle", "lessMotionToggle", "soundsSwitch"})
            ASSERT_TRUE(s.Tap(t)) << t;
        EXPECT_EQ(Int(state::key::LargeText), 1);
        EXPECT_EQ(Int(state::key::FruitMarks), 1);
        EXPECT_EQ(Int(state::key::LessMotion), 1);
        EXPECT_EQ(Int(state::key::SoundsOn), 0) << "the same key and meaning as the menu's switch";
        EXPECT_FLOAT_EQ(engine().textScale, 1.3f);
        EXPECT_TRUE(engine().lessMotion);
        ASSERT_TRUE(s.Tap("settingsClose"));
        EXPECT_FALSE(Shown("settingsPanel"));
        // The save outlives the scene, so the switches are put back for the next pass; a toggle
        // left at 1 would be flipped to 0 there and fail the same checks.
        for (const std::string& k : {state::key::LargeText, state::key::FruitMarks, state::key::LessMotion})
            prefs().SetInt(k, 0);
        prefs().SetInt(state::key::SoundsOn, 1);
    }
}

// Each case writes a starting volume with the panel open and taps one button. A value between tens
// moves to the nearest ten in the button's direction, not by a full ten: 45 goes to 40 or 50, and
// 3 goes up to 10. At 0 and 100 a further step changes nothing.
TEST_F(Settings, VolumeStepsLandOnTensWithinTheRangeAndAFingerSetsTheBar) {
    Load(state::SceneIndex::City);
    s.Wait(4);
    ASSERT_TRUE(s.Tap("settingsButton"));
    struct Case {
        int from;
        const char* button;
        int to;
    } cases[] = {{100, "SoundsLouder", 100}, {100, "SoundsQuieter", 90}, {45, "SoundsQuieter", 40},
                 {45, "SoundsLouder", 50},   {0, "SoundsQuieter", 0},    {3, "SoundsLouder", 10}};
    for (const Case& c : cases) {
        prefs().SetInt(state::key::SoundsVolume, c.from);
        ASSERT_TRUE(s.Tap(c.button));
        EXPECT_EQ(Int(state::key::SoundsVolume), c.to) << c.from << " " << c.button;
    }
    // A touch on the bar's left quarter sets a quarter.
    const auto bar = engine().ScreenRectOf(Obj("soundsVolume"));
    // The bar's left edge lies half its width from the centre, so a quarter width left of the
    // centre is a quarter of the way along: 25 on a range of 100.
    s.Touch(pulpora::Session::Phase::Down, bar.cx - bar.w / 4, bar.cy);
    s.Touch(pulpora::Session::Phase::Up, bar.cx - bar.w / 4, bar.cy);
    EXPECT_EQ(Int(state::key::SoundsVolume), 25);
}

// The menu's own switch writes the same sounds key, so the panel opened there goes without one and
// offers only the volumes.
TEST_F(Settings, TheMenusPanelLeavesTheSwitchesToTheMenu) {
    Load(state::SceneIndex::MainMenu);
    ASSERT_TRUE(s.Tap("settingsButton"));
    EXPECT_FALSE(s.Find("soundsSwitch", nullptr));
    EXPECT_TRUE(Shown("SoundsQuieter"));
    EXPECT_TRUE(Shown("musicVolume"));
}

// Compares the centres of labels and controls, so no fixed coordinates are needed. The language is
// saved before the scene loads in each case; the last part changes it with the scene still loaded
// and opens the panel again.
TEST_F(Settings, ARightToLeftLanguageMirrorsThePanelsRowsAndTheOthersKeepThem) {
    struct Case {
        const char* language;
        bool mirrored;
    } cases[] = {{"en", false}, {"fr", false}, {"ru", false}, {"ar", true}};
    auto cx = [&](const char* name) { return engine().ScreenRectOf(Obj(name)).cx; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        prefs().SetString(state::key::Language, c.language);
        Load(state::SceneIndex::City);
        s.Wait(4);
        ASSERT_TRUE(s.Tap("settingsButton"));
        // Each row reads from its label to its control, whichever way the language runs.
        for (const char* row : {"lessMotionToggle", "largeTextToggle", "soundsSwitch"}) {
            // The sounds switch shares its row with the volume, so its label is named after the
            // volume. The other rows add a suffix: lessMotionToggle gives lessMotionToggleLabel.
            const std::string label =
                std::string(row) == "soundsSwitch" ? "soundsVolumeLabel" : row + std::string("Label");
            // Comparing the order with the flag covers both directions in one line: the label must
            // be right of the control for Arabic, and must not be for the other three.
            EXPECT_EQ(cx(label.c_str()) > cx(row), c.mirrored) << row;
            EXPECT_EQ(Get<eng::Text>(label)->align, c.mirrored ? eng::TextAlign::Right : eng::TextAlign::Left) << row;
        }
        EXPECT_EQ(cx("musicVolume") < cx("musicVolumeLabel"), c.mirrored);
        // The bar itself still fills to the right, between its minus and plus.
        EXPECT_LT(cx("MusicQuieter"), cx("musicVolume"));
        EXPECT_LT(cx("musicVolume"), cx("MusicLouder"));
        // Everything stays on the panel.
        const auto back = engine().ScreenRectOf(Obj("settingsBack"));
        // Measures centres against half the back's width, so it is the middle of each object that
        // must lie on the panel, not its edges.
        for (const char* o :
             {"MusicQuieter", "MusicLouder", "musicVolumeLabel", "icon_musicSetting", "lessMotionToggle"})
            EXPECT_LE(std::abs(cx(o) - back.cx), back.w / 2) << o;
    }
    // A language changed while the scene stays gives the left-to-right rows back, where they were.
    const float arabicLabel = cx("lessMotionToggleLabel");
    // The loop ends on Arabic with the panel open, so the label's mirrored place had to be
    // measured before this write.
    prefs().SetString(state::key::Language, "en");
    ASSERT_TRUE(s.Tap("settingsClose"));
    ASSERT_TRUE(s.Tap("settingsButton"));
    // Reflecting x about a centre c gives 2c - x. With the panel centred at 640 and the Arabic
    // label at 800, the left-to-right label belongs at 480.
    EXPECT_FLOAT_EQ(cx("lessMotionToggleLabel"), -arabicLabel + 2 * engine().ScreenRectOf(Obj("settingsBack")).cx);
    EXPECT_EQ(Get<eng::Text>("lessMotionToggleLabel")->align, eng::TextAlign::Left);
}

// Runs the same pull twice, using the loop variable both as the saved setting and as the index of
// the result. The picture may differ after two frames, but the number of frames until pulledUp
// clears may not.
TEST_F(Settings, WithLessMotionTheTaskPanelIsThereAtOnceAndOpensOnTheSameFrame) {
    int openedAt[2] = {};
    for (int still = 0; still < 2; ++still) {
        SCOPED_TRACE(still);
        prefs().SetInt(state::key::LessMotion, still);
        Load(state::SceneIndex::City);
        s.Wait(4);
        auto* panel = engine().FindObjectOfType<TaskPanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(s.Tap("PullTask"));
        s.Frames(2);
        const bool there = panel->transform().position() == panel->TargetPos->transform.position();
        EXPECT_EQ(there, still == 1);
        // The cap keeps the loop finite if pulledUp never clears. The checks after both runs then
        // fail, since the first count must be under 120 and the second must equal it.
        while (panel->pulledUp && openedAt[still] < 120) {
            s.Frames(1);
            ++openedAt[still];
        }
        EXPECT_EQ(panel->transform().position(), panel->TargetPos->transform.position());
    }
    EXPECT_LT(openedAt[0], 120);
    EXPECT_EQ(openedAt[0], openedAt[1]) << "the slide's time is the rule's, not the picture's";
}

// Draws the same store twice and pairs the commands by index, which is why the two lists must
// first be equal in length. A text of size 40 must come back at 52, with the normal list as the
// measure.
TEST_F(Settings, LargeTextDrawsEveryTextLargerAndNormalChangesNothing) {
    Load(state::SceneIndex::Store1);
    eng::DrawList normal, large;
    engine().BuildDrawList(normal);
    prefs().SetInt(state::key::LargeText, 1);
    Load(state::SceneIndex::Store1);
    engine().BuildDrawList(large);
    ASSERT_EQ(normal.commands.size(), large.commands.size());
    int texts = 0;
    for (size_t i = 0; i < normal.commands.size(); ++i) {
        if (normal.commands[i].kind != eng::DrawCommand::Kind::Text) continue;
        ++texts;
        EXPECT_FLOAT_EQ(large.commands[i].fontSize, normal.commands[i].fontSize * 1.3f) << normal.commands[i].text;
    }
    // Without this, a scene that drew no text at all would pass the loop unchecked.
    EXPECT_GT(texts, 5);
}

// Plays a store and the farm from the same seed and the same acts; the saved keys at the end.
std::map<std::string, std::string> PlayedOutcome(bool lessMotion) {
    // Each call makes its own session from the same seed, so nothing carries over between the two
    // runs and the less motion setting is the only input that differs.
    pulpora::Session s({.seed = 9});
    testsupport::PastTheTutorials(s.prefs());
    s.prefs().SetInt(state::key::LessMotion, lessMotion ? 1 : 0);
    s.game().PrepareStart(state::ToInt(state::SceneIndex::Store1));
    s.Load(state::ToInt(state::SceneIndex::Store1));
    EXPECT_EQ(s.engine().lessMotion, lessMotion);
    const char* fruits[3] = {"lemon", "blueberry", "orange"};
    for (int second = 0; second < 90; ++second) {
        for (int i = 0; i < 3; ++i) {
            auto* spot = s.Find("spawner" + std::to_string(i + 1), nullptr)->GetComponent<SpawnIdle01>();
            // Every other order is served; the rest run out of patience (a shake, a lost label).
            if (spot->neededTag.empty() || second % 2) continue;
            // The wanted fruit is read again for each name, so an order that arrives during the
            // waits below can be served in the same pass if its fruit comes later in the list.
            for (const char* f : fruits) {
                if (spot->neededTag != f) continue;
                std::string name(f);
                // Buttons use the capitalised name and cups the plain one: lemon gives MakeLemon
                // and lemonCup.
                name[0] = static_cast<char>(std::toupper(name[0]));
                // The steps depend on each other: a cup at the blender, the drink made, time to
                // finish, the cup carried to the customer, then the money. Their results are not
                // checked here; the caller checks that the play led to sales.
                s.Drag("Cups", "blender");
                s.Tap("Make" + name);
                s.Wait(2.3f);
                s.Drag(std::string(f) + "Cup", "spawner" + std::to_string(i + 1));
                s.Wait(0.5f);
                s.Tap("money" + std::to_string(i + 1));
            }
        }
        s.Wait(1);
    }
    // A store out of stock stops time until its city button; the farm is loaded straight.
    s.engine().time.timeScale = 1;
    s.Load(state::ToInt(state::SceneIndex::Farm));
    s.Wait(1);
    std::string why;
    EXPECT_TRUE(s.Tap("Orange/seedButton", &why)) << why;
    s.Wait(5);
    EXPECT_TRUE(s.Tap("Orange/correctSign", &why)) << why;
    s.Wait(3);
    s.Tap("GoRight");  // the camera glides, or jumps
    s.Wait(2);
    s.Tap("GoLeft");
    s.Wait(2);
    std::map<std::string, std::string> out;
    // Keys that were never saved are left out, so a key written in only one of the runs makes the
    // maps differ. The three value types become text to fit one map.
    for (const state::KeyInfo& k : state::AllKeys()) {
        auto v = s.prefs().Get(k.key);
        if (!v) continue;
        if (auto* i = std::get_if<int>(&*v))
            out[k.key] = std::to_string(*i);
        else if (auto* f = std::get_if<float>(&*v))
            out[k.key] = std::to_string(*f);
        else
            out[k.key] = std::get<std::string>(*v);
    }
    // This key differs between the runs by design and would make every comparison fail.
    out.erase(state::key::LessMotion);
    return out;
}

TEST(LessMotion, KeepsEverySavedOutcomeOfTheSamePlay) {
    const auto moving = PlayedOutcome(false), still = PlayedOutcome(true);
    EXPECT_EQ(moving, still);
    // The play did something worth comparing: sales, a loss and a harvest.
    EXPECT_NE(moving.count("soldLemon1") + moving.count("soldOrange1") + moving.count("soldBlueberry1"), 0u);
    // Values are text by now, hence the quoted zero. If no money was ever saved, at() throws,
    // which fails the test as well.
    EXPECT_NE(moving.at(state::key::Money), "0");
    EXPECT_TRUE(moving.count(state::HarvestKey(state::Fruit::Orange)));
}

// Lets an order run out, then checks on every frame that the label is active and has not moved,
// until the money changes. By that same frame the label must be gone.
TEST_F(Settings, WithLessMotionALossStaysOverItsSpotUntilTheMoneyIsTaken) {
    prefs().SetInt(state::key::LessMotion, 1);
    s.game().PrepareStart(state::ToInt(state::SceneIndex::Store1));
    Load(state::SceneIndex::Store1);
    SpawnIdle01* spots[3];
    for (int i = 0; i < 3; ++i) {
        spots[i] = Get<SpawnIdle01>("spawner" + std::to_string(i + 1));
        spots[i]->timeSlider->SetRange(0, 2);  // short patience: this is about the label
    }
    int lost = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // If several spots lose in one frame the last of them is taken; any one will do.
            for (int i = 0; i < 3; ++i)
                if (spots[i]->floatMoney) lost = i;
            return lost >= 0;
        },
        60));
    // Spots are indexed from 0 but the objects are numbered from 1, so lost 0 means
    // floatingMoney1.
    eng::GameObject* label = Obj("floatingMoney" + std::to_string(lost + 1));
    const eng::Vec3 at = label->transform.position();
    const int before = Int(state::key::Money);
    // Ends at the first change of money, or after 120 frames, in which case the check below fails
    // because nothing was taken.
    for (int frame = 0; frame < 120 && Int(state::key::Money) == before; ++frame) {
        ASSERT_TRUE(label->activeInHierarchy()) << "frame " << frame;
        ASSERT_EQ(label->transform.position(), at) << "frame " << frame;
        s.Frames(1);
    }
    EXPECT_LT(Int(state::key::Money), before) << "the loss is taken as without less motion";
    EXPECT_FALSE(label->activeInHierarchy());
}

TEST_F(Settings, LessMotionKeepsPulsesAndTheFarmCameraStill) {
    prefs().SetInt(state::key::LessMotion, 1);
    Load(state::SceneIndex::Farm);
    s.Wait(1);
    auto* cam = engine().mainCamera();
    // Taken before the tap, so the jump is measured from wherever the camera starts.
    const float x0 = cam->transform().position().x;
    ASSERT_TRUE(s.Tap("GoRight"));
    s.Frames(2);
    EXPECT_FLOAT_EQ(cam->transform().position().x, x0 + 20.48f) << "the view jumps to the next screen at once";
    // A ripe plant's sign pulses; with less motion its size stays.
    ASSERT_TRUE(s.Tap("GoLeft"));
    s.Frames(2);
    ASSERT_TRUE(s.Tap("Orange/seedButton"));
    ASSERT_TRUE(WaitUntil([&] { return Shown("Orange/correctSign"); }, 10));
    // Watches thirty frames, since a pulsing sign could happen to be at size 1 on any single one.
    for (int i = 0; i < 30; ++i) {
        s.Frames(1);
        ASSERT_FLOAT_EQ(Obj("Orange/correctSign")->transform.localScale().x, 1) << "frame " << i;
    }
}

}  // namespace
