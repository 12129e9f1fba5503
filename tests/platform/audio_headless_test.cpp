/*
 * Checks the audio device that makes no sound and keeps time only through Advance, so the tests
 * never wait on a real clock. Start gives a positive id for a voice, or 0 when the clip is
 * unknown, and later calls name the voice by that id. Voices lists what is still held, with its
 * clip, volume, elapsed time and pause state. Expected lengths come from the shared Library rather
 * than from fixed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/clip_book.h"
#include "audio_support.h"
#include "platform/headless_audio.h"
#include "platform/synth.h"

namespace {

using audio_test::Library;

using platform::HeadlessAudio;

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
    // Names match by exact case, and an unknown one has length 0.
    EXPECT_EQ(audio.ClipLength("Button"), 0.0f);
}

TEST_F(HeadlessAudioTest, UnknownClipStartsNothing) {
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
    // Stops before the frame that would come within 0.1 ms of the end, so rounding in the summed
    // steps cannot decide the result. For a 0.1 s clip, five frames run here and the sixth, below,
    // ends the voice.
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
    // One step crosses the end twice: 2.5 lengths must leave 0.5, where taking off a single length
    // would leave 1.5.
    audio.Advance(melody * 2.5f);
    ASSERT_TRUE(audio.IsPlaying(v));
    ASSERT_EQ(audio.Voices().size(), 1u);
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
    // The two steps land 0.01 s before the end and then 0.01 s past it, so any time counted during
    // the pause would end the voice too early.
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
    audio.SetPaused(a, true);
    audio.SetVolume(a, 0.3f);
    EXPECT_EQ(audio.Voices().size(), 1u);
}

TEST_F(HeadlessAudioTest, IdsAreNeverReused) {
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        int v = audio.Start(i % 2 ? "pop" : "seed", 1, false);
        ASSERT_GT(v, 0);
        // The set keeps ids of voices already gone, so handing one out again makes the insert
        // fail.
        EXPECT_TRUE(ids.insert(v).second) << "id " << v << " handed out twice";
        if (i % 3 == 0) audio.Stop(v);
        audio.Advance(1);
    }
}

TEST_F(HeadlessAudioTest, VolumeIsKeptWithinRange) {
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
    // A NaN added to the elapsed time would stay there, and no later comparison with the clip's
    // length would hold.
    audio.Advance(std::nanf(""));
    audio.Advance(0);
    EXPECT_TRUE(audio.IsPlaying(v));
    EXPECT_EQ(audio.Voices()[0].elapsed, 0.0f);
}

}  // namespace
