// Melodies made a slice at a time: the slices must add up to exactly the clip, the ring
// must never hold more than it is asked to, and the devices must play streams to the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/clip_book.h"
#include "audio_support.h"
#include "platform/headless_audio.h"
#include "platform/mixer_audio.h"
#include "platform/synth.h"

namespace {

using platform::MelodyStream;
using platform::ScoreRenderer;

using audio_test::Library;

// A short tune with a delay tail, noise and a glide: every kind of state a slice boundary
// could cut through.
std::shared_ptr<const eng::SoundScore> ShortTune() {
    auto s = std::make_shared<eng::SoundScore>();
    s->gain = 0.5f;
    s->delayTime = 0.05;
    s->delayFeedback = 0.3f;
    s->delayMix = 0.3f;
    for (int i = 0; i < 6; ++i) {
        eng::SoundNote n;
        n.start = 0.05 * i;
        n.freq = 330.0f + 110.0f * i;
        n.freqEnd = n.freq * 1.5f;
        n.send = 0.5f;
        n.wave = i % 2 ? eng::Wave::Noise : eng::Wave::Saw;
        n.filter = eng::Filter::LowPass;
        s->notes.push_back(n);
    }
    return s;
}

eng::SoundBook BookWithTune() {
    return {{"tune", true, [] { return *ShortTune(); }}, {"tick", false, [] { return *ShortTune(); }}};
}

std::vector<int16_t> Sliced(ScoreRenderer& r, int slice) {
    std::vector<int16_t> out(static_cast<size_t>(r.TotalFrames()) * 2);
    int done = 0;
    while (int got = r.Render(out.data() + 2 * done, std::min(slice, r.TotalFrames() - done))) done += got;
    EXPECT_EQ(done, r.TotalFrames());
    return out;
}

TEST(AudioStream, SlicesAddUpToTheWholeClip) {
    for (const char* name : {"storeEnd", "menuMusic"}) {
        const platform::Pcm whole = Library().Synthesize(name);
        for (int slice : {1, 333, 512, 735, 4096}) {
            SCOPED_TRACE(std::string(name) + " in slices of " + std::to_string(slice));
            ScoreRenderer r(Library().Score(name));
            EXPECT_TRUE(Sliced(r, slice) == whole.samples);
            EXPECT_TRUE(r.Done());
            EXPECT_EQ(r.Render(nullptr, 0), 0);
        }
    }
}

TEST(AudioStream, RewindStartsTheSameClipAgain) {
    ScoreRenderer r(ShortTune());
    const std::vector<int16_t> first = Sliced(r, 600);
    r.Rewind();
    EXPECT_FALSE(r.Done());
    EXPECT_TRUE(Sliced(r, 97) == first);
}

TEST(AudioStream, FillKeepsWithinWhatItIsAskedFor) {
    MelodyStream s(Library().Score("storeMelody1"), false);
    EXPECT_EQ(s.Buffered(), 0);
    s.Fill(8192, 3000);
    EXPECT_EQ(s.Buffered(), 3000);  // no more per call than `most`
    s.Fill(8192, 8000);
    EXPECT_EQ(s.Buffered(), 8192);  // no further ahead than `ahead`
    s.Fill(8192, 8000);
    EXPECT_EQ(s.Buffered(), 8192);
    std::vector<int16_t> buf(2 * 1000);
    s.Read(buf.data(), 1000);
    EXPECT_EQ(s.Buffered(), 7192);
    // Far ahead is capped by the ring: a melody is never held whole.
    s.Fill(1 << 30, 1 << 30);
    EXPECT_LT(s.BytesHeld(), 256u * 1024);
    EXPECT_LT(s.Buffered() * 4.0, 0.05 * Library().Duration("storeMelody1") * 44100 * 4);
}

TEST(AudioStream, ReadsGiveTheClipThenSilenceOrItsStartAgain) {
    ScoreRenderer reference(ShortTune());
    const std::vector<int16_t> whole = Sliced(reference, 4096);
    const int frames = reference.TotalFrames();
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        MelodyStream s(ShortTune(), loop);
        std::vector<int16_t> heard;
        std::vector<int16_t> buf(2 * 300);
        // A device reading 300 frames at a time, the game filling once between reads.
        while (heard.size() < 2u * (2 * frames + 600)) {
            s.Fill(1000, 500);
            s.Read(buf.data(), 300);
            heard.insert(heard.end(), buf.begin(), buf.end());
        }
        ASSERT_TRUE(std::equal(whole.begin(), whole.end(), heard.begin()));
        if (loop) {
            EXPECT_TRUE(std::equal(whole.begin(), whole.end(), heard.begin() + whole.size()));
            EXPECT_FALSE(s.Finished());
        } else {
            EXPECT_TRUE(std::all_of(heard.begin() + whole.size(), heard.end(), [](int16_t v) { return v == 0; }));
            EXPECT_TRUE(s.Finished());
        }
    }
}

TEST(AudioStream, ReaderAheadOfTheWriterHearsSilenceNotOldSamples) {
    MelodyStream s(ShortTune(), false);
    std::vector<int16_t> buf(2 * 100, 123);
    s.Read(buf.data(), 100);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](int16_t v) { return v == 0; }));
    EXPECT_FALSE(s.Finished());
}

TEST(AudioStream, SynthesisingHeadlessKeepsTheSameRecord) {
    platform::HeadlessAudio plain(audio::Clips()), synth(audio::Clips(), true);
    const size_t before = synth.BytesHeld();
    for (platform::HeadlessAudio* a : {&plain, &synth}) {
        a->Start("storeMelody2", 0.6f, false);
        a->Start("button", 1, false);
        for (int i = 0; i < 30; ++i) a->Advance(1 / 60.f);
    }
    ASSERT_EQ(plain.Voices().size(), synth.Voices().size());
    for (size_t i = 0; i < plain.Voices().size(); ++i) {
        EXPECT_EQ(plain.Voices()[i].clip, synth.Voices()[i].clip);
        EXPECT_EQ(plain.Voices()[i].elapsed, synth.Voices()[i].elapsed);
    }
    EXPECT_EQ(synth.ClipLength("storeMelody2"), Library().Duration("storeMelody2"));
    // The effects are made whole up front; the melody adds only a ring, a small share of
    // its samples.
    const double melodyBytes = Library().Duration("storeMelody2") * 44100 * 4;
    EXPECT_LT(static_cast<double>(synth.BytesHeld() - before), melodyBytes / 20);
    EXPECT_LT(plain.BytesHeld(), before);
}

bool WaitFor(platform::MixerAudio& audio, int voice, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (audio.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > end) return false;
        audio.Advance(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
}

TEST(AudioStream, TheDevicePlaysAStreamedMelodyToItsEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = platform::MixerAudio::Open(BookWithTune(), error);
    ASSERT_TRUE(audio) << error;
    const int v = audio->Start("tune", 1, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(audio->IsPlaying(v));
    // It ends only once the device has read every frame of it.
    EXPECT_TRUE(WaitFor(*audio, v, 5));
    // A paused stream holds; a looping one keeps going until stopped.
    const int loop = audio->Start("tune", 1, true);
    audio->SetPaused(loop, true);
    for (int i = 0; i < 30; ++i) audio->Advance(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->SetPaused(loop, false);
    EXPECT_FALSE(WaitFor(*audio, loop, 1.0));
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
}

}  // namespace
