// City audio: a music source the city's own code drives and one play operation per effect.
#pragma once
#include <string>

#include "engine/audio_source.h"
#include "engine/component.h"

class AudioManagerCity : public eng::Component {
public:
    eng::AudioSource* MusicSource = nullptr;
    eng::AudioSource* SoundSource = nullptr;
    std::string button, buzz, buy, levelSymbol, levelUp, prizeBuyStore, popSymbol, notify, reward;
    // Scene data: start the music source when the scene starts (muted if music is off).
    bool playMusicOnStart = false;

    void Start() override;

    void PlayMusic();
    void PlayButton() { Shot(button); }
    void PlayBuzz() { Shot(buzz); }
    void PlayBuy() { Shot(buy); }
    void PlayeLevelSymbol() { Shot(levelSymbol); }
    void PlayePopSymbol() { Shot(popSymbol); }
    void PlayeLevelUp() { Shot(levelUp); }
    void PlayePrizeBuyStore() { Shot(prizeBuyStore); }
    void PlayNotify() { Shot(notify); }
    void PlayReward() { Shot(reward); }

private:
    void Shot(const std::string& clip);

    PULPORA_OPERATIONS(AudioManagerCity, PlayButton)
    PULPORA_CLIPS(AudioManagerCity, button, buzz, buy, levelSymbol, levelUp, prizeBuyStore, popSymbol, notify, reward)
    PULPORA_FIELDS(AudioManagerCity, MusicSource, SoundSource)
};
