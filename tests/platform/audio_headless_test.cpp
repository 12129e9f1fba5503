/*
 * Drives the headless audio device through starts, pauses, stops, volume changes and time steps,
 * and checks what it reports back through Voices(), IsPlaying() and ClipLength(). Time comes from
 * the tests' own Advance calls, in seconds, so nothing waits on a real clock. Expected lengths
 * come from the shared Library(), built from the same clips as the device. The last test runs the
 * device beside a plain frame-adding model and requires the two to agree exactly after each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "audio/clip_book.h"
#include "audio_support.h"
#include "platform/headless_audio.h"
#include "platform/synth.h"

namespace {

using audio_test::Library;

using platform::HeadlessAudio;

// GoogleTest builds a new fixture for each test, so voices and ids do not carry over from one test
// to the next.
class HeadlessAudioTest : public ::testing::Test {
protected:
    HeadlessAudio audio{audio::Clips()};
    const float button = Library().Duration("button");
    const float melody = Library().Duration("storeMelody1");
};

TEST_F(HeadlessAudioTest, KnowsEveryClipLength) {
    for (const std::string& name : Library().EffectNames())
        EXPECT_EQ(audio.ClipLength(name), Library().Duration(name)) << name;
    for (const std::string& name : Library().MelodyNames())
        EXPECT_EQ(audio.ClipLength(name), Library().Duration(name)) << name;
    // Names are case-sensitive, and an unknown one has length 0.
    EXPECT_EQ(audio.ClipLength("Button"), 0.0f);
}

TEST_F(HeadlessAudioTest, UnknownClipStartsNothing) {
    // 0 means "no voice", which is why the other tests take an id above 0 as a successful start.
    EXPECT_EQ(audio.Start("", 1, false), 0);
    EXPECT_EQ(audio.Start("BUTTON", 1, true), 0);
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(HeadlessAudioTest, OneShotPlaysUntilItsLengthHasPassed) {
    const int v = audio.Start("button", 1, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio.IsPlaying(v));
    // Frame by frame, as the app drives it.
    float t = 0;
    // Stops one frame short of the end, so the check inside must hold and the single Advance after
    // the loop crosses it. For a length of 0.09 s, t reaches 5/60 = 0.083 and the next frame takes
    // it to 0.1. The 1e-4 margin absorbs rounding in the sum.
    while (t + 1.0f / 60 < button - 1e-4f) {
        audio.Advance(1.0f / 60);
        t += 1.0f / 60;
        ASSERT_TRUE(audio.IsPlaying(v)) << "stopped early at " << t;
    }
    audio.Advance(1.0f / 60);
    EXPECT_FALSE(audio.IsPlaying(v));
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(HeadlessAudioTest, LoopKeepsPlayingAndWrapsItsTime) {
    const int v = audio.Start("storeMelody1", 0.5f, true);
    audio.Advance(melody * 2.5f);
    ASSERT_TRUE(audio.IsPlaying(v));
    ASSERT_EQ(audio.Voices().size(), 1u);
    // 2.5 lengths wrap twice and leave half a length.
    EXPECT_NEAR(audio.Voices()[0].elapsed, melody * 0.5f, 0.01f);
}

TEST_F(HeadlessAudioTest, PauseHoldsTimeUntilResumed) {
    const int v = audio.Start("button", 1, false);
    audio.Advance(button / 2);
    audio.SetPaused(v, true);
    audio.Advance(100);
    EXPECT_TRUE(audio.IsPlaying(v));
    EXPECT_TRUE(audio.Voices()[0].paused);
    audio.SetPaused(v, false);
    // Leaves 10 ms to play; the 20 ms step below then oversteps the end by 10 ms.
    audio.Advance(button / 2 - 0.01f);
    EXPECT_TRUE(audio.IsPlaying(v));
    audio.Advance(0.02f);
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST_F(HeadlessAudioTest, StopEndsOnlyThatVoice) {
    const int a = audio.Start("storeMelody1", 1, true);
    const int b = audio.Start("button", 1, false);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    // Stopping twice, or a voice that never was, changes nothing.
    audio.Stop(a);
    audio.Stop(12345);
    // The setters must also ignore an ended id, neither bringing the voice back nor adding one.
    audio.SetPaused(a, true);
    audio.SetVolume(a, 0.3f);
    EXPECT_EQ(audio.Voices().size(), 1u);
}

TEST_F(HeadlessAudioTest, IdsAreNeverReused) {
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        int v = audio.Start(i % 2 ? "pop" : "seed", 1, false);
        ASSERT_GT(v, 0);
        EXPECT_TRUE(ids.insert(v).second) << "id " << v << " handed out twice";
        // Voices leave by two routes, since an id must stay retired after either: i = 0, 3, 6...
        // are stopped at once, the others are left to time.
        if (i % 3 == 0) audio.Stop(v);
        audio.Advance(1);
    }
}

TEST_F(HeadlessAudioTest, VolumeIsKeptWithinRange) {
    // Start and SetVolume both clamp to 0..1: 2 becomes 1, -1 becomes 0.
    const int v = audio.Start("buzz", 2, false);
    EXPECT_EQ(audio.Voices()[0].volume, 1.0f);
    audio.SetVolume(v, -1);
    EXPECT_EQ(audio.Voices()[0].volume, 0.0f);
    audio.SetVolume(v, 0.25f);
    EXPECT_EQ(audio.Voices()[0].volume, 0.25f);
    EXPECT_EQ(audio.Voices()[0].clip, "buzz");
}

TEST_F(HeadlessAudioTest, NonsenseTimeStepsAreIgnored) {
    const int v = audio.Start("button", 1, false);
    audio.Advance(-5);
    // NaN compares false with everything, so a bare `dt <= 0` test would let it through and spoil
    // elapsed for good.
    audio.Advance(std::nanf(""));
    audio.Advance(0);
    EXPECT_TRUE(audio.IsPlaying(v));
    EXPECT_EQ(audio.Voices()[0].elapsed, 0.0f);
}

// The clock works out ends ahead rather than adding each frame's time to every voice; the
// voices must still end, wrap and pause on exactly the frame, and with exactly the time,
// that adding a frame at a time gives.
TEST_F(HeadlessAudioTest, VoicesKeepFrameByFrameTimeWhateverTheFrames) {
    struct Case {
        const char* name;
        std::vector<float> frames;  // repeated in turn
    };
    const Case cases[] = {
        {"steady 60 per second", {1.0f / 60}},
        {"steady and long", {0.37f}},
        {"uneven", {1.0f / 60, 1.0f / 30, 1.0f / 60, 0.005f}},
        {"runs of one length", {0.01f, 0.01f, 0.01f, 0.02f, 0.02f}},
    };
    for (const Case& c : cases) {
        HeadlessAudio lazy(audio::Clips());
        struct Model {
            int id;
            float length, elapsed = 0;
            bool loop, paused = false;
        };
        std::vector<Model> model;
        // ASSERT_GT returns from the lambda alone, which must therefore return void.
        auto start = [&](const char* clip, bool loop) {
            const int id = lazy.Start(clip, 1, loop);
            ASSERT_GT(id, 0);
            model.push_back({id, Library().Duration(clip), 0, loop});
        };
        start("button", false);
        start("storeMelody1", true);
        for (int f = 0; f < 4000; ++f) {
            const float dt = c.frames[static_cast<size_t>(f) % c.frames.size()];
            if (f == 10) start("pop", false);
            if (f == 50) start("button", true);
            // The last entry is the looping button from frame 50: nothing starts after it and
            // loops never run out. It stays paused for 200 frames.
            if (f == 700 || f == 900) {
                const bool pause = f == 700;
                lazy.SetPaused(model.back().id, pause);
                model.back().paused = pause;
            }
            if (f == 3000) {
                // Both one-shots have long ended by now, so the front entry is the looping melody.
                lazy.Stop(model[0].id);
                model.erase(model.begin());
            }
            lazy.Advance(dt);
            std::erase_if(model, [&](Model& m) {
                if (m.paused) return false;
                m.elapsed += dt;
                if (m.elapsed < m.length) return false;
                if (!m.loop) return true;
                // fmod copes with a step longer than the clip: at length 0.25, 0.2 + 0.37 = 0.57
                // wraps to 0.07.
                m.elapsed = std::fmod(m.elapsed, m.length);
                return false;
            });
            const std::vector<HeadlessAudio::Voice> voices = lazy.Voices();
            ASSERT_EQ(voices.size(), model.size()) << c.name << ", frame " << f;
            for (size_t i = 0; i < model.size(); ++i) {
                // Compared by index, so Voices() must list voices in start order, with no gap left
                // by ended ones.
                ASSERT_EQ(voices[i].id, model[i].id) << c.name << ", frame " << f;
                // Exact equality on purpose: a tolerance would hide rounding that differs from
                // adding dt in float each frame.
                ASSERT_EQ(voices[i].elapsed, model[i].elapsed) << c.name << ", frame " << f << ", voice " << i;
                ASSERT_EQ(voices[i].paused, model[i].paused) << c.name << ", frame " << f;
            }
        }
    }
}

}  // namespace
