// The player's two volumes over the sound device: every voice plays at the volume its
// source asks for, times the music or the effects volume, and the switches' off is silence.
// A change is heard at once, in the voices already playing too.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/sound.h"

namespace audio {

class VolumeMix : public eng::AudioDevice {
public:
    VolumeMix(eng::AudioDevice& device, const eng::SoundBook& clips, const eng::KeyValueStore& prefs);

    int Start(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override { device_.SetPaused(voice, paused); }
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override { return device_.IsPlaying(voice); }
    float ClipLength(const std::string& clip) const override { return device_.ClipLength(clip); }

    // Reads the volumes and switches again and applies them to every voice.
    void Refresh();
    float musicGain() const { return music_; }
    float effectsGain() const { return effects_; }

private:
    struct Voice {
        bool music;
        float volume;  // as the source asked
    };
    float GainOf(bool music) const { return music ? music_ : effects_; }
    eng::AudioDevice& device_;
    const eng::KeyValueStore& prefs_;
    std::set<std::string, std::less<>> melodies_;
    std::unordered_map<int, Voice> voices_;
    float music_ = 1, effects_ = 1;
};

}  // namespace audio
