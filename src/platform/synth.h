// The game's own synthesiser: it turns the scores the game hands over into samples, so
// no audio files ship with the game. Pure C++, no device access. A score renders in
// slices, so a long melody is never held whole.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/sound.h"

namespace platform {

constexpr int kSampleRate = 44100;

// 16-bit interleaved stereo samples.
struct Pcm {
    std::vector<int16_t> samples;
    int rate = kSampleRate;
    float Seconds() const;
};

// Renders one score from its start, a slice at a time. The samples do not depend on how
// the score is sliced.
class ScoreRenderer {
public:
    explicit ScoreRenderer(std::shared_ptr<const eng::SoundScore> score);
    ~ScoreRenderer();
    ScoreRenderer(const ScoreRenderer&) = delete;
    ScoreRenderer& operator=(const ScoreRenderer&) = delete;

    int TotalFrames() const { return total_; }
    bool Done() const;
    // Writes up to `frames` stereo frames to `out`; fewer only at the end.
    int Render(int16_t* out, int frames);
    void Rewind();
    size_t BytesHeld() const;

private:
    struct State;
    void RenderBlock();
    std::shared_ptr<const eng::SoundScore> score_;
    int total_ = 0;
    std::unique_ptr<State> state_;
};

int FramesOf(const eng::SoundScore& score);
Pcm Synthesize(const eng::SoundScore& score);

// A melody on its way to the speaker: the synthesiser fills a small ring on the game's
// thread, frame by frame; the device reads it wherever it plays. One writer, one reader.
class MelodyStream {
public:
    MelodyStream(std::shared_ptr<const eng::SoundScore> score, bool loop);

    // How far a stream is kept ahead of its reader: more than a device's buffer and a
    // late frame together. The first slice only has to last until the next frame.
    static constexpr int kAhead = 8192;
    static constexpr int kMostPerFill = 4096;
    static constexpr int kFirstSlice = 2048;

    // Writer side: renders until `ahead` frames wait unread, at most `most` frames per
    // call, so no call takes long.
    void Fill(int ahead = kAhead, int most = kMostPerFill);
    // Reader side: copies up to `frames` frames, silence where nothing is ready yet.
    void Read(int16_t* out, int frames);
    // Every frame of a clip that does not loop has been read.
    bool Finished() const;
    int Buffered() const;
    size_t BytesHeld() const;

private:
    ScoreRenderer renderer_;
    bool loop_;
    std::vector<int16_t> ring_;
    const uint64_t capacity_;  // frames
    std::atomic<uint64_t> written_{0}, read_{0};
    std::atomic<bool> ended_{false};  // the renderer has written its last frame
};

// The clips of a book by name, with their lengths. Scores are written once and kept:
// they are small; samples are not kept here.
class ClipLibrary {
public:
    explicit ClipLibrary(const eng::SoundBook& book);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool IsMelody(std::string_view name) const;
    // Exact length of what the clip renders to, in seconds; 0 for an unknown name.
    float Duration(std::string_view name) const;
    // Null for an unknown name.
    std::shared_ptr<const eng::SoundScore> Score(std::string_view name) const;
    // Deterministic: the same name always gives the same samples. Empty for an unknown name.
    Pcm Synthesize(std::string_view name) const;
    const std::vector<std::string>& EffectNames() const { return effects_; }
    const std::vector<std::string>& MelodyNames() const { return melodies_; }
    size_t BytesHeld() const;

private:
    struct Entry {
        bool melody = false;
        float seconds = 0;
        std::shared_ptr<const eng::SoundScore> score;
    };
    const Entry* Find(std::string_view name) const;
    std::unordered_map<std::string, Entry> clips_;
    std::vector<std::string> effects_, melodies_;
};

// A device that plays the synthesiser's clips. The host calls Advance once a frame with
// the frame's real time.
class SynthAudio : public eng::AudioDevice {
public:
    virtual void Advance(float seconds) = 0;
    // Samples, scores and rings the audio holds now.
    virtual size_t BytesHeld() const = 0;
};

}  // namespace platform
