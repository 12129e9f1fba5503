/*
 * Applies the saved switches to three sources, then keeps random melodies going and routes effects
 * by name. Start schedules the first melody, and each melody schedules the next.
 */
#include "audio_manager.h"

#include "playlist.h"
#include "state/keys.h"

void AudioManager::Start() {
    for (auto* s : {musicSource, soundsSource, clientSource})
        if (s) s->loop = false;
    bool soundsOn = ApplySwitch(*this, soundsSource, state::key::SoundsOn);
    if (clientSource) clientSource->SetMute(!soundsOn);
    if (!ApplySwitch(*this, musicSource, state::key::MusicOn)) return;
    // Reached only with music on; with it off, Start schedules no melody at all.
    Invoke("PlayRandomMusic", 0.6f);
}

void AudioManager::PlaySound(const std::string& name) {
    // The customers' sounds go through their own source.
    static constexpr std::string AudioManager::*kClientClips[] = {
        &AudioManager::deliveredCup, &AudioManager::collectMoney, &AudioManager::clientArrive, &AudioManager::bubble,
        &AudioManager::clientWent,   &AudioManager::loseMoney,    &AudioManager::refuse};
    const std::string* clip = FindClip(name);
    if (!clip) return;
    bool client = false;
    // Compares addresses, not text, so FindClip must return the member itself; two fields holding
    // equal text still keep their own source.
    for (auto member : kClientClips) client = client || &(this->*member) == clip;
    if (eng::AudioSource* src = client ? clientSource : soundsSource) src->PlayOneShot(*clip);
}

void AudioManager::PlayEnd() {
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->SetVolume(0.8f);
    musicSource->clip = EndMusic;
    musicSource->Play();
}

void AudioManager::PlayRandomMusic() {
    PlayNextMelody(*this, musicSource, Melodies, currentMelodyindex, "PlayRandomMusic");
}
