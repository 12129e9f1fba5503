/*
 * Applies both switches before any start-up music plays, and sends effects through Shot, which
 * does nothing without a sound source.
 */
#include "audio_manager_city.h"

#include "playlist.h"
#include "state/keys.h"

void AudioManagerCity::Start() {
    ApplySwitch(*this, SoundSource, state::key::SoundsOn);
    ApplySwitch(*this, MusicSource, state::key::MusicOn);
    if (playMusicOnStart) PlayMusic();
}

void AudioManagerCity::PlayMusic() {
    if (MusicSource) MusicSource->Play();
}

void AudioManagerCity::Shot(const std::string& clip) {
    if (SoundSource) SoundSource->PlayOneShot(clip);
}
