/*
 * Scales voices by a music or effects gain taken from the player's settings. The constructor
 * collects the melody names, Start uses them to pick and record a voice's group, and Refresh must
 * run after a settings change to reach voices already playing.
 */
#include "audio/volume_mix.h"

#include <algorithm>

#include "state/keys.h"
#include "state/money.h"

namespace audio {

namespace {
// Voices are forgotten once over; a few hundred one-shots a minute stay well under this.
constexpr size_t kPruneAt = 256;

float Gain(const eng::KeyValueStore& prefs, const std::string& on, const std::string& volume) {
    // Only exactly 1 counts as on; a volume of 40 then gives 0.4, and 150 is clamped to 1.
    if (state::ReadInt(prefs, on) != 1) return 0;
    return static_cast<float>(std::clamp(state::ReadInt(prefs, volume), 0, 100)) / 100.f;
}
}  // namespace

VolumeMix::VolumeMix(eng::AudioDevice& device, const eng::SoundBook& clips, const eng::KeyValueStore& prefs)
    : device_(device), prefs_(prefs) {
    for (const eng::SoundClip& c : clips)
        if (c.melody) melodies_.insert(c.name);
    Refresh();
}

int VolumeMix::Start(const std::string& clip, float volume, bool loop) {
    const bool music = melodies_.count(clip) != 0;
    const int voice = device_.Start(clip, volume * GainOf(music), loop);
    if (voice == 0) return 0;
    if (voices_.size() >= kPruneAt)
        std::erase_if(voices_, [this](const auto& v) { return !device_.IsPlaying(v.first); });
    voices_[voice] = {music, volume};
    return voice;
}

void VolumeMix::Stop(int voice) {
    voices_.erase(voice);
    device_.Stop(voice);
}

void VolumeMix::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    // An untracked voice has no recorded group, so its volume passes through unscaled.
    if (it == voices_.end()) return device_.SetVolume(voice, volume);
    it->second.volume = volume;
    device_.SetVolume(voice, volume * GainOf(it->second.music));
}

void VolumeMix::Refresh() {
    music_ = Gain(prefs_, state::key::MusicOn, state::key::MusicVolume);
    effects_ = Gain(prefs_, state::key::SoundsOn, state::key::SoundsVolume);
    // Recomputed from the unscaled volume, so changes don't compound: 0.8 at gain 0.5 plays at 0.4
    // and returns to 0.8 at gain 1.
    for (const auto& [voice, v] : voices_) device_.SetVolume(voice, v.volume * GainOf(v.music));
}

}  // namespace audio
