// Audio output with no device: voices keep time, so the game sees clips play and end
// exactly as it would with sound. Used headless, and as the fallback when no device opens.
// With `synthesise` it also does the synthesiser's work as the sound device would ask for
// it (effects made up front, melodies a slice per frame), for measuring that work.
#pragma once
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/sound.h"
#include "platform/clip_audio.h"

namespace platform {

class HeadlessAudio : public ClipAudio {
public:
    struct Voice {
        int id = 0;
        std::string clip;
        float length = 0;   // seconds
        float elapsed = 0;  // seconds into the clip
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    explicit HeadlessAudio(const eng::SoundBook& clips, bool synthesise = false);

    // A voice is playing from Start until it is stopped or, unless it loops, until its
    // clip's length has passed. A paused voice is still playing; its time stands still.
    int Start(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // The app calls this each frame with the frame's real time.
    void Advance(float seconds) override;

    // The voices playing now, oldest first.
    std::vector<Voice> Voices() const;
    size_t BytesHeld() const override;

private:
    // A voice with the frame its time was last worked out at and, while it plays on, the
    // frame it next ends or wraps at, reached by the same additions a frame at a time would
    // make: a frame where nothing is due touches no voice.
    struct Playing {
        Voice voice;
        long syncedAt = 0;
        long dueAt = 0;
        float dueElapsed = 0;  // its time at dueAt, before wrapping
        bool ends = false;     // dueAt is its end (else a point to plan again from)
    };
    static constexpr long kNever = std::numeric_limits<long>::max();
    // The voice's time now, as frame-by-frame additions of step_ would give it.
    float ElapsedNow(const Playing& p) const;
    void CatchUp(Playing& p) {
        p.voice.elapsed = ElapsedNow(p);
        p.syncedAt = frame_;
    }
    void Plan(Playing& p);
    void AdvanceEach(float seconds);

    bool synthesise_;
    long frame_ = 0;  // frames advanced
    float step_ = 0;  // the length of the frames since the voices were planned
    bool planned_ = false;
    long nextDue_ = kNever;
    std::unordered_map<std::string, Pcm> effects_;
    std::map<int, std::unique_ptr<MelodyStream>> streams_;  // by voice
    std::vector<int16_t> sink_;                             // where the streams are read to
    std::map<int, Playing> voices_;
    int nextId_ = 1;
};

}  // namespace platform
