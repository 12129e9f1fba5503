/*
 * Sets the mutes from the saved switches, then starts a playlist that reschedules itself; effects
 * are one-shots on a separate source.
 */
#include "audio_manager_farm.h"

#include "playlist.h"
#include "state/keys.h"

void AudioManagerFarm::Start() {
    ApplySwitch(*this, soundSource, state::key::SoundsOn);
    // Music off leaves the playlist unstarted.
    if (!ApplySwitch(*this, musicSource, state::key::MusicOn)) return;
    // The farm starts its music at once, unlike the stores.
    PlayRandomMusic();
}

void AudioManagerFarm::PlayRandomMusic() {
    PlayNextMelody(*this, musicSource, Melodies, currentMelodyindex, "PlayRandomMusic");
}

void AudioManagerFarm::Shot(const std::string& clip) {
    if (soundSource) soundSource->PlayOneShot(clip);
}
