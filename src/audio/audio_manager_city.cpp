#include "audio_manager_city.h"

#include "playlist.h"

void AudioManagerCity::Start() {
    ApplySwitch(*this, SoundSource, "SoundsOn");
    ApplySwitch(*this, MusicSource, "MusicOn");
    if (playMusicOnStart) PlayMusic();
}

void AudioManagerCity::PlayMusic() {
    if (MusicSource) MusicSource->Play();
}

void AudioManagerCity::Shot(const std::string& clip) {
    if (SoundSource) SoundSource->PlayOneShot(clip);
}
