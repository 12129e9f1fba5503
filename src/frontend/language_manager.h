// Takes the device's language each time the main menu opens, saves it, and labels the
// menu's two settings in it.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ui/text.h"

class LanguageManager : public eng::Component {
public:
    eng::Text* soundTxt = nullptr;
    eng::Text* musicTxt = nullptr;

    std::string enSounds = "Sounds", enMusic = "Music";
    std::string arSounds = "أصوات", arMusic = "موسيقى";
    std::string frSounds = "les sons", frMusic = "La musique";
    std::string ruSounds = "Звуки", ruMusic = "Музыка";

    // Before any scene-start work: the Arabic labels are shaped, then the language asked for.
    void Awake() override;

    // Asks the device, saves the code and sets the labels; "Error", changing nothing,
    // when the device cannot tell.
    std::string GetLanguage();
    // The two labels from the saved code.
    void SetLanguage();
};
