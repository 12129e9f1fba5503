// Plays through SDL's dummy audio driver, which consumes samples in real time like a
// sound card but makes no sound, so these run on any machine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "audio/clip_book.h"
#include "audio_support.h"
#include "platform/mixer_audio.h"
#include "platform/synth.h"
#include "support/temp_dir.h"

namespace {

using audio_test::Library;

using platform::MixerAudio;

// Polls until `done` holds or the time is up; the device plays on its own thread.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = MixerAudio::Open(audio::Clips(), error);
        ASSERT_TRUE(audio) << error;
        EXPECT_TRUE(error.empty());
    }
    std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, OnlyOneDeviceAtATime) {
    std::string error;
    EXPECT_FALSE(MixerAudio::Open(audio::Clips(), error));
    EXPECT_NE(error.find("already open"), std::string::npos) << error;
    audio.reset();
    error.clear();
    EXPECT_TRUE(MixerAudio::Open(audio::Clips(), error)) << error;
}

TEST_F(MixerAudioTest, UnknownClipStartsNothing) {
    EXPECT_EQ(audio->Start("Button", 1, false), 0);
    EXPECT_EQ(audio->Start("", 1, false), 0);
    EXPECT_EQ(audio->ClipLength("Button"), 0.0f);
    EXPECT_FALSE(audio->IsPlaying(0));
}

TEST_F(MixerAudioTest, OneShotPlaysToItsEnd) {
    EXPECT_EQ(audio->ClipLength("button"), Library().Duration("button"));
    const int v = audio->Start("button", 0.8f, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio->IsPlaying(v));
    EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(v); }, 5));
}

TEST_F(MixerAudioTest, PauseHoldsAndStopEnds) {
    const int v = audio->Start("button", 1, false);
    ASSERT_GT(v, 0);
    audio->SetPaused(v, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // well past its length
    EXPECT_TRUE(audio->IsPlaying(v));
    audio->SetPaused(v, false);
    EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(v); }, 5));

    // A melody is made on its first start, then loops until stopped.
    const int m = audio->Start("menuMusic", 0.5f, true);
    ASSERT_GT(m, 0);
    audio->SetVolume(m, 0.2f);
    audio->SetPaused(m, true);
    audio->Stop(m);
    EXPECT_FALSE(audio->IsPlaying(m));
    // The channel the paused voice left is reused and really plays.
    const int next = audio->Start("button", 1, false);
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(next); }, 5));
}

TEST_F(MixerAudioTest, MelodiesInUseAreNeverFreed) {
    // More melodies at once than the device keeps made; none may be cut off.
    const char* names[] = {"storeMelody1", "storeMelody2", "storeMelody3", "storeEnd", "farmMelody2"};
    std::vector<int> voices;
    for (const char* name : names) {
        voices.push_back(audio->Start(name, 0.1f, true));
        ASSERT_GT(voices.back(), 0) << name;
    }
    for (int v : voices) EXPECT_TRUE(audio->IsPlaying(v));
    // Once they stop they make room: a new melody pushes out the oldest, which is made
    // again when it is next started, without cutting off the one playing.
    for (int v : voices) audio->Stop(v);
    const int city = audio->Start("cityMusic", 0.1f, true);
    const int again = audio->Start("storeMelody1", 0.1f, false);
    EXPECT_TRUE(audio->IsPlaying(city));
    EXPECT_TRUE(audio->IsPlaying(again));
}

TEST_F(MixerAudioTest, ManyOverlappingVoicesGetTheirOwnIds) {
    std::set<int> ids;
    for (int i = 0; i < 48; ++i) {
        const int v = audio->Start("blender", 0.1f, false);
        ASSERT_GT(v, 0) << "voice " << i;
        EXPECT_TRUE(ids.insert(v).second);
    }
    for (int v : ids) EXPECT_TRUE(audio->IsPlaying(v));
    for (int v : ids) audio->Stop(v);
    for (int v : ids) EXPECT_FALSE(audio->IsPlaying(v));
    // Stopping an old voice must not stop the new one now on its channel.
    const int fresh = audio->Start("blender", 0.1f, false);
    for (int v : ids) audio->Stop(v);
    EXPECT_TRUE(audio->IsPlaying(fresh));
}

// SDL's disk driver writes what the device plays to a file, in real time: the mix the
// speaker would get, sample for sample.
TEST(MixerAudioOutput, AnEffectReachesTheSpeakerWholeAtItsVolume) {
    testsupport::TempDir dir;
    const std::string file = dir.File("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string error;
    auto audio = MixerAudio::Open(audio::Clips(), error);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio) << error;
    const int v = audio->Start("button", 0.5f, false);
    ASSERT_GT(v, 0);
    ASSERT_TRUE(WaitFor([&] { return !audio->IsPlaying(v); }, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a buffer or two of silence after it
    audio.reset();

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    const std::vector<int16_t>& clip = audio_test::Rendered("button").samples;
    // Where the clip begins: the output's first sound, give or take a few frames where it
    // is too quiet to tell from silence.
    size_t heard = 0;
    while (heard < out.size() && out[heard] == 0) ++heard;
    ASSERT_LT(heard, out.size()) << "nothing was played";
    const auto apart = [&](size_t start) {
        size_t far = 0;
        for (size_t i = 0; i < clip.size(); ++i)
            far += start + i >= out.size() || std::abs(out[start + i] - clip[i] / 2) > 1;
        return far;
    };
    size_t start = heard & ~size_t{1}, far = apart(start);
    for (size_t back = 2; back <= 256 && back <= heard; back += 2) {
        const size_t f = apart((heard & ~size_t{1}) - back);
        if (f < far) {
            far = f;
            start = (heard & ~size_t{1}) - back;
        }
    }
    EXPECT_EQ(far, 0u) << "of " << clip.size() << " samples";
    // Played once: silence before and after it.
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < start || i >= start + clip.size()) {
            ASSERT_EQ(out[i], 0) << "sample " << i;
        }
    }
}

}  // namespace
