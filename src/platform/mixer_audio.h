// Sound through SDL2_mixer. Effects are synthesised when the device opens; a melody the
// first time it is started, then kept while it is among the few most recently started.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "platform/synth.h"

struct Mix_Chunk;

namespace platform {

class MixerAudio : public eng::AudioDevice {
public:
    // Null, with the reason in `error`, when no audio device can be opened (or one is
    // already open: SDL_mixer has a single device).
    static std::unique_ptr<MixerAudio> Open(std::string& error);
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
    float ClipLength(const std::string& clip) const override;

private:
    MixerAudio() = default;

    struct Clip {
        Pcm pcm;  // the chunk plays straight from these samples
        Mix_Chunk* chunk = nullptr;
        long lastStart = 0;
    };

    Mix_Chunk* ChunkFor(const std::string& clip);
    void ForgetIdleMelodies();
    int ChannelOf(int voice) const;  // -1 once the voice is over
    int FreeChannel();

    std::unordered_map<std::string, Clip> clips_;
    std::unordered_map<int, int> channelOfVoice_;
    std::vector<int> voiceOnChannel_;  // the last voice started on each channel
    int nextVoice_ = 1;
    long starts_ = 0;
};

}  // namespace platform
