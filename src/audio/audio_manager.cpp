#include "audio_manager.h"

#include "playlist.h"
#include "state/keys.h"

AudioManager::AudioManager() {
    Bind("PlayRandomMusic", [this] { PlayRandomMusic(); });
}

void AudioManager::Start() {
    for (auto* s : {musicSource, soundsSource, clientSource})
        if (s) s->loop = false;
    bool soundsOn = ApplySwitch(*this, soundsSource, state::key::SoundsOn);
    if (clientSource) clientSource->SetMute(!soundsOn);
    if (!ApplySwitch(*this, musicSource, state::key::MusicOn)) return;
    Invoke("PlayRandomMusic", 0.6f);
}

void AudioManager::PlaySound(const std::string& name) {
    struct Entry {
        const char* name;
        std::string AudioManager::*clip;
        bool client;
    };
    static const Entry table[] = {
        {"button", &AudioManager::button, false},
        {"interact", &AudioManager::interact, false},
        {"notification", &AudioManager::notification, false},
        {"addFruit", &AudioManager::addFruit, false},
        {"addIce", &AudioManager::addIce, false},
        {"addSugar", &AudioManager::addSugar, false},
        {"addWater", &AudioManager::addWater, false},
        {"blender", &AudioManager::blender, false},
        {"pouring", &AudioManager::pouring, false},
        {"readyCup", &AudioManager::readyCup, false},
        {"deliveredCup", &AudioManager::deliveredCup, true},
        {"collectMoney", &AudioManager::collectMoney, true},
        {"clientArrive", &AudioManager::clientArrive, true},
        {"bubble", &AudioManager::bubble, true},
        {"clientWent", &AudioManager::clientWent, true},
        {"loseMoney", &AudioManager::loseMoney, true},
        {"refuse", &AudioManager::refuse, true},
    };
    for (const auto& e : table) {
        if (name != e.name) continue;
        eng::AudioSource* src = e.client ? clientSource : soundsSource;
        if (src) src->PlayOneShot(this->*e.clip);
        return;
    }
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
