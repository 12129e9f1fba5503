// One entry of the task list: sell or harvest so many of a fruit; claimed for experience.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class AudioManagerCity;
class Level;
class TaskPanel;

class taskScript : public eng::Component {
public:
    // Most symbols one claim sends flying; a huge target would otherwise keep the
    // routine busy for minutes before the level check.
    static constexpr int kMaxSymbols = 30;

    std::string taskTag;   // the counter key
    std::string prizeTag;  // the target key
    eng::Button* _button = nullptr;
    eng::Slider* _slider = nullptr;
    eng::Image* _image = nullptr;
    std::string _sprite;
    eng::Text* taskTxt = nullptr;
    eng::Text* currentValue = nullptr;
    eng::Text* maxValue = nullptr;
    eng::Text* prizeTxt = nullptr;
    eng::GameObject* notify = nullptr;
    eng::Template prizeSymblo;
    eng::GameObject* instantiatePos = nullptr;

    std::string taskString1, taskString2;
    float remain = 0;
    Level* _level = nullptr;
    AudioManagerCity* _audioManager = nullptr;
    TaskPanel* _taskPanel = nullptr;

    void Start() override;
    void SetValues();
    void Claim();
    eng::Routine AnimationCoroutin(int target);
    void ChecklLevel();
    void SortAgain();

    // Symbols sent for a claimed target: one per 15, at least one.
    static int SymbolCount(int target);

    PULPORA_OPERATIONS(taskScript, Claim, ChecklLevel, SortAgain)
    PULPORA_FIELDS(taskScript, _image, taskTxt, _slider, currentValue, maxValue, prizeTxt, _button, notify, taskTag,
                   prizeTag, _sprite, instantiatePos)
};
