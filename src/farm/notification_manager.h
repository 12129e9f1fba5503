// Shows, in the city and the stores, which fruit has just become ripe on the farm.
#pragma once
#include <array>

#include "engine/component.h"
#include "state/keys.h"

class AudioManager;
class AudioManagerCity;

class NotificationManager : public eng::Component {
public:
    eng::GameObject* notificationPanel = nullptr;
    std::array<eng::GameObject*, state::kFruitCount> pictures{};  // in fruit order

    eng::GameObject* showingNow = nullptr;
    AudioManager* _audioManager = nullptr;
    AudioManagerCity* _audioManagerCity = nullptr;

    void Start() override;

    // fruitIndex 1 to 8 in fruit order; any other index only plays the sound.
    void Notify(int fruitIndex);
    void ClosePanel();

private:
    eng::GameObject* Picture(int fruitIndex) const;

    PULPORA_OPERATIONS(NotificationManager, ClosePanel)
};
