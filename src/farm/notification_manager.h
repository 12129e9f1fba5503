// Shows, in the city and the stores, which fruit has just become ripe on the farm.
#pragma once
#include "engine/component.h"

class AudioManager;
class AudioManagerCity;

class NotificationManager : public eng::Component {
public:
    NotificationManager();

    eng::GameObject* notificationPanel = nullptr;
    eng::GameObject *orange = nullptr, *blueberry = nullptr, *lemon = nullptr, *cranberry = nullptr, *grape = nullptr,
                    *pomegranate = nullptr, *acai = nullptr, *watermelon = nullptr;

    eng::GameObject* showingNow = nullptr;
    AudioManager* _audioManager = nullptr;
    AudioManagerCity* _audioManagerCity = nullptr;

    void Start() override;

    // fruitIndex 1 to 8 in fruit order; any other index only plays the sound.
    void Notify(int fruitIndex);
    void ClosePanel();

private:
    eng::GameObject* Picture(int fruitIndex) const;
};
