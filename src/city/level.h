// The player's level and experience bar, the level-up animation and the experience
// symbols that fly to the bar when a task is claimed.
#pragma once
#include "engine/component.h"
#include "engine/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class AudioManagerCity;
class CityManager;

// Shows the saved level and experience on a star's label, a bar and its "gathered/needed" text.
void ShowLevel(const eng::KeyValueStore& prefs, eng::Text* levelText, eng::Slider* bar, eng::Text* valueText);

// The level in the top bar of a scene where it does not change (the farm, the stores).
// The tag of the level display's bar, which a level-up symbol flies to.
inline constexpr const char* kLevelBarTag = "Level";

class LevelBadge : public eng::Component {
public:
    eng::Text* levelText = nullptr;
    eng::Slider* _slider = nullptr;
    eng::Text* valueText = nullptr;
    void Start() override;
};

class Level : public eng::Component {
public:
    eng::Text* levelText = nullptr;
    eng::Slider* _slider = nullptr;
    eng::Text* valueText = nullptr;
    eng::GameObject* levelUpAim = nullptr;
    eng::Text* levelUpOldtext = nullptr;
    eng::Text* levelUpNewText = nullptr;
    AudioManagerCity* _audioManager = nullptr;
    CityManager* _cityManager = nullptr;

    void Start() override;
    void SetValues();
    // Raises the level by one when the gathered experience reaches the need.
    void CheckProcess();
    void LevelUpAnim();
    void TurnOff();

    PULPORA_OPERATIONS(Level, TurnOff)
    PULPORA_FIELDS(Level, levelText, _slider, valueText, levelUpOldtext, levelUpNewText, levelUpAim)
};

class levelSymbol : public eng::Component {
public:
    eng::GameObject* target = nullptr;
    eng::Slider* _slider = nullptr;
    AudioManagerCity* _audioManager = nullptr;
    float currentTime = 0;
    const float timeToMove = 0.3f;
    bool move = false;

    void Start() override;
    void FixedUpdate(float step) override;
    void Doit() { move = true; }

    PULPORA_OPERATIONS(levelSymbol, Doit)
};
