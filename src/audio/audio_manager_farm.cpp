#include "audio_manager_farm.h"

#include "playlist.h"

AudioManagerFarm::AudioManagerFarm() {
    Bind("PlayRandomMusic", [this] { PlayRandomMusic(); });
}

void AudioManagerFarm::Start() {
    ApplySwitch(*this, soundSource, "SoundsOn");
    if (!ApplySwitch(*this, musicSource, "MusicOn")) return;
    // The farm starts its music at once, unlike the stores.
    PlayRandomMusic();
}

void AudioManagerFarm::PlayRandomMusic() {
    PlayNextMelody(*this, musicSource, Melodies, currentMelodyindex, "PlayRandomMusic");
}

void AudioManagerFarm::Shot(const std::string& clip) {
    if (soundSource) soundSource->PlayOneShot(clip);
}
