// Sound on SDL's own audio device, mixed by the game: every clip is the synthesiser's, so
// nothing needs a decoder. Effects are synthesised at their first use. A melody is
// streamed: Advance, called once a frame, synthesises the next slice of each playing
// melody into a small ring that the device's callback reads from, so no frame makes a
// whole melody and no melody is held whole.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/sound.h"
#include "platform/clip_audio.h"

namespace platform {

class MixerAudio : public ClipAudio {
public:
    // Null, with the reason in `error`, when no audio device can be opened (or one is
    // already open: the game has one speaker, and a second device would play it twice).
    static std::unique_ptr<MixerAudio> Open(const eng::SoundBook& clips, std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // A voice is playing from Start until it is stopped or its clip ends (unless looping).
    // A paused voice is still playing. At most kMaxVoices play at once.
    int Start(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // Once a frame: synthesises what the melodies will play next and lets go of the
    // voices that have played out.
    void Advance(float seconds) override;
    size_t BytesHeld() const override;

    static constexpr int kMaxVoices = 128;

    // What the device plays next: `frames` stereo frames of every voice, each at its
    // volume, summed and held within 16 bits. Runs on the device's thread, under its lock.
    void Mix(int16_t* out, int frames);

private:
    explicit MixerAudio(const eng::SoundBook& clips);

    struct Voice {
        int id = 0;
        const Pcm* effect = nullptr;           // or
        std::unique_ptr<MelodyStream> melody;  // filled on the game's thread, read on the device's
        size_t at = 0;                         // effects: the next stereo frame
        int gain = 0;                          // volume in 1/256
        bool loop = false, paused = false;
        bool over = false;  // set by the device when an effect has played out
    };
    // The voice, or null once it is over. Under the device's lock.
    const Voice* Find(int voice) const;
    Voice* Find(int voice);
    // The effect's samples, made now if they were not yet; null for no such effect.
    const Pcm* EffectFor(const std::string& clip);

    std::uint32_t device_ = 0;
    std::unordered_map<std::string, Pcm> effects_;  // kept in place while voices read them
    std::vector<Voice> voices_;                     // changed only under the device's lock
    std::vector<int32_t> sum_;                      // the device's mixing room
    std::vector<int16_t> read_;
    int nextVoice_ = 1;
};

}  // namespace platform
