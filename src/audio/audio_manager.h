// Store scenes' audio: a random playlist, the end-of-stock tune and named effects.
#pragma once
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"

class AudioManager : public eng::Component {
public:
    // Any source may be null; its sounds are then skipped.
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* soundsSource = nullptr;
    eng::AudioSource* clientSource = nullptr;
    // With one melody the playlist repeats it; with none it stops before scheduling anything.
    std::vector<std::string> Melodies;
    std::string EndMusic;
    std::string button, interact, notification, addFruit, addIce, addSugar, addWater, blender, readyCup, pouring,
        deliveredCup, collectMoney, clientArrive, bubble, clientWent, loseMoney, refuse;
    // The last melody picked. Starting at 0 means that with three melodies the first pick is 1 or
    // 2.
    int currentMelodyindex = 0;

    void Start() override;
    void PlaySound(const std::string& clipName);
    void PlayEnd();
    void PlayRandomMusic();

    // Invoke is given this name as a string, so a rename must change the strings in the .cpp too.
    PULPORA_OPERATIONS(AudioManager, PlayRandomMusic)
    PULPORA_CLIPS(AudioManager, button, interact, notification, addFruit, addIce, addSugar, addWater, blender, readyCup,
                  pouring, deliveredCup, collectMoney, clientArrive, bubble, clientWent, loseMoney, refuse)
    PULPORA_FIELDS(AudioManager, musicSource, soundsSource, clientSource)
};
