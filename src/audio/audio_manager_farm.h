// Farm audio: a random playlist on the music source and one play operation per effect.
#pragma once
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"

// The effects go through Shot to soundSource while the melodies run on musicSource, so each saved
// switch mutes its own group.
class AudioManagerFarm : public eng::Component {
public:
    // Null is accepted: without this source no melody is picked or scheduled.
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* soundSource = nullptr;
    std::string button, basketUpgrade, boost, completed, pop, reward, seed, upgrade, warning;
    std::vector<std::string> Melodies;
    // Index of the last pick, excluded from the next draw when there are two or more melodies.
    int currentMelodyindex = 0;

    void Start() override;

    void PlayRandomMusic();
    void PlayButton() { Shot(button); }
    void PlayUpgradeBasket() { Shot(basketUpgrade); }
    void PlayReward() { Shot(reward); }
    void PlaySeed() { Shot(seed); }
    void PlayBoost() { Shot(boost); }
    void PlayUpgrade() { Shot(upgrade); }
    void PlayPop() { Shot(pop); }
    void PlayCompleted() { Shot(completed); }
    void PlayWarning() { Shot(warning); }

private:
    // Does nothing when soundSource is null.
    void Shot(const std::string& clip);

    PULPORA_OPERATIONS(AudioManagerFarm, PlayRandomMusic, PlayButton)
    PULPORA_CLIPS(AudioManagerFarm, button, basketUpgrade, boost, completed, pop, reward, seed, upgrade, warning)
    PULPORA_FIELDS(AudioManagerFarm, musicSource, soundSource, Melodies)
};
