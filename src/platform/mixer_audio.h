// Sound through SDL2_mixer. Effects are synthesised at their first use. A melody is
// streamed: Advance, called once a frame, synthesises the next slice of each playing
// melody into a small ring that the device's channel reads from, so no frame makes a
// whole melody and no melody is held whole.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/sound.h"
#include "platform/clip_audio.h"

struct Mix_Chunk;

namespace platform {

class MixerAudio : public ClipAudio {
public:
    // Null, with the reason in `error`, when no audio device can be opened (or one is
    // already open: SDL_mixer has a single device).
    static std::unique_ptr<MixerAudio> Open(const eng::SoundBook& clips, std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // A voice is playing from Start until it is stopped, its clip ends (unless looping) or
    // its channel is taken over. A paused voice is still playing.
    int Start(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // Once a frame: synthesises what the melodies will play next and ends those that
    // have played out.
    void Advance(float seconds) override;
    size_t BytesHeld() const override;

private:
    explicit MixerAudio(const eng::SoundBook& clips);

    struct Effect {
        Pcm pcm;  // the chunk plays straight from these samples
        Mix_Chunk* chunk = nullptr;
    };
    struct Stream {
        std::unique_ptr<MelodyStream> melody;
        int channel = -1;
    };

    int ChannelOf(int voice) const;  // -1 once the voice is over
    int FreeChannel();
    std::unique_ptr<MelodyStream> StartStream(const std::string& clip, int channel, bool loop);
    // The effect's chunk, made now if it was not yet; null for no such effect.
    const Effect* EffectFor(const std::string& clip);

    std::unordered_map<std::string, Effect> effects_;
    std::unordered_map<int, Stream> streams_;  // by voice
    std::vector<int16_t> silence_;             // what a streaming channel plays under its stream
    Mix_Chunk* silentChunk_ = nullptr;
    std::unordered_map<int, int> channelOfVoice_;
    std::vector<int> voiceOnChannel_;  // the last voice started on each channel
    int nextVoice_ = 1;
};

}  // namespace platform
