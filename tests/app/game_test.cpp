// The one game every host steps: pausing in the background, the save notice, and the
// bounded record of sounds.
#include "app/game.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/pausable_audio.h"
#include "app/session.h"
#include "audio/clip_book.h"
#include "platform/headless_audio.h"
#include "scenes/scene_kit.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

namespace {

// Counts what a component sees of the frame and of the app's pause notifications.
struct Watcher : eng::Component {
    // updates counts frames, invoked counts runs of the delayed call, and pauses keeps the
    // notifications in order.
    int updates = 0, invoked = 0;
    std::vector<bool> pauses;
    void Awake() override {
        Bind("Tick", [this] { ++invoked; });
    }
    // Due one second after the start, which lets a test place a pause in the middle of the delay.
    void Start() override { Invoke("Tick", 1.0f); }
    void Update(float) override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

struct PauseFixture : testsupport::SceneFixture {
    Watcher* w = nullptr;
    void SetUp() override {
        // The builder runs when the scene is loaded, so w is null until Load(70) below.
        s.engine().RegisterScene(70, "watch", [this](eng::Engine& e) {
            kit::MainCamera(e);
            w = e.CreateObject("watcher", eng::Space::World)->AddComponent<Watcher>();
        });
        Load(70);
    }
};

// Half a second is played, thirty pass while paused, then one frame and another half second
// follow. The one-second call must stay silent until that last stretch, which shows that its delay
// is counted in played time.
TEST_F(PauseFixture, GameTimeStandsStillWhilePausedAndResumesWithoutCatchingUp) {
    s.Wait(0.5f);
    const double before = s.engine().time.time;
    const int updates = w->updates;
    s.game().SetPaused(true);
    s.Wait(30);
    // Compared exactly, because paused time must not move at all, not even by rounding.
    EXPECT_EQ(s.engine().time.time, before);
    EXPECT_EQ(w->updates, updates);
    EXPECT_EQ(w->invoked, 0) << "a delayed call ran while the game was in the background";
    s.game().SetPaused(false);
    s.Frames(1);
    EXPECT_NEAR(s.engine().time.time - before, pulpora::kFrameSeconds, 1e-6) << "resuming jumped ahead";
    EXPECT_EQ(w->invoked, 0);
    s.Wait(0.5f);
    EXPECT_EQ(w->invoked, 1);
}

// Five calls hold three changes: the game starts unpaused, so the first true counts, and repeating
// the current state notifies nobody.
TEST_F(PauseFixture, EachChangeOfPauseReachesTheComponentsOnce) {
    for (bool p : {true, true, false, false, true}) s.game().SetPaused(p);
    EXPECT_EQ(w->pauses, (std::vector<bool>{true, false, true}));
}

// The app's pause holds every voice; the game's own pauses survive it.
TEST(PausableAudio, HoldsEveryVoiceAndReleasesOnlyTheOnesTheGameLeftPlaying) {
    // The wrapper takes ownership of the device; raw stays behind to look at the voices
    // underneath, and is valid as long as audio lives.
    auto device = std::make_unique<platform::HeadlessAudio>(audio::Clips());
    platform::HeadlessAudio* raw = device.get();
    pulpora::PausableAudio audio(std::move(device));
    // Reads the state on the device itself, not what the wrapper believes. A voice that has ended
    // is reported as a failure, so it can't pass for one that is playing.
    auto paused = [&](int voice) {
        for (auto& v : raw->Voices())
            if (v.id == voice) return v.paused;
        ADD_FAILURE() << "voice " << voice << " is gone";
        return false;
    };
    int music = audio.Start("cityMusic", 1, true);
    int held = audio.Start("cityMusic", 1, true);
    ASSERT_TRUE(music && held);
    // Paused by the game before the app's pause, so it must still be paused after the app's
    // release.
    audio.SetPaused(held, true);

    audio.PauseAll(true);
    EXPECT_TRUE(paused(music));
    EXPECT_TRUE(paused(held));
    int late = audio.Start("cityMusic", 1, true);  // started by a pause handler
    EXPECT_TRUE(paused(late));
    audio.SetPaused(music, false);  // the game resumes its music while the app is away
    EXPECT_TRUE(paused(music)) << "the game's resume must wait for the app's";

    // Each voice goes back to what the game last asked for: music was resumed meanwhile, late was
    // never paused by the game, and held was.
    audio.PauseAll(false);
    EXPECT_FALSE(paused(music));
    EXPECT_FALSE(paused(late));
    EXPECT_TRUE(paused(held)) << "a voice the game paused itself stays paused";
}

TEST(GameSaveNotice, ADamagedSaveIsToldOnScreenAndInTheLog) {
    testsupport::TempDir dir;
    const std::string save = dir.File("save.db");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the session opens it.
    std::ofstream(save) << "this is not a save file, just some text that is long enough to matter";
    // Declared before the session, whose log callback writes into it.
    std::vector<std::string> sink;
    pulpora::Session s({.savePath = save, .logSink = [&](const std::string& l) { sink.push_back(l); }});
    ASSERT_FALSE(s.saveNotice().empty());
    EXPECT_EQ(s.saveNotice().find('\n'), std::string::npos);
    ASSERT_EQ(sink.size(), 1u);
    EXPECT_EQ(sink[0], s.saveNotice());
    // This scene builds nothing but a camera, so the notice found below must come from the game
    // itself.
    s.engine().RegisterScene(71, "empty", [](eng::Engine& e) { kit::MainCamera(e); });
    ASSERT_TRUE(s.Load(71));
    auto* toast = s.Find("noticeText");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->activeInHierarchy());
    EXPECT_EQ(toast->GetComponent<eng::Text>()->text, s.saveNotice());
}

using GameSounds = testsupport::SceneFixture;

TEST_F(GameSounds, TheRecordKeepsOnlyTheLatestSounds) {
    s.engine().RegisterScene(72, "empty", [](eng::Engine& e) { kit::MainCamera(e); });
    Load(72);
    // With 1000 sounds over the limit, s0 to s999 are dropped and s1000 is the oldest one left.
    const std::size_t n = pulpora::Game::kSoundRecordLimit + 1000;
    for (std::size_t i = 0; i < n; ++i) s.engine().RecordSound("s" + std::to_string(i));
    s.Frames(60);
    auto sounds = s.game().TakeSounds();
    ASSERT_EQ(sounds.size(), pulpora::Game::kSoundRecordLimit);
    EXPECT_EQ(sounds.front(), "s1000");
    EXPECT_EQ(sounds.back(), "s" + std::to_string(n - 1));
}

TEST(GameWithoutReader, AWindowWithNoReaderKeepsNoSounds) {
    // Uses the game directly, with recording off, as a host would that never collects the sounds.
    pulpora::Game game({.recordSounds = false});
    game.engine().RegisterScene(73, "empty", [](eng::Engine& e) { kit::MainCamera(e); });
    ASSERT_TRUE(game.Load(73));
    game.engine().RecordSound("boost");
    game.Step(1.f / 60);
    EXPECT_TRUE(game.TakeSounds().empty());
}

}  // namespace
