// Takes the device's language each time the main menu opens, saves it, and labels the
// menu's two settings in it.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ui/text.h"
#include "frontend/catalogue.h"

class LanguageManager : public eng::Component {
public:
    eng::Text* soundTxt = nullptr;
    eng::Text* musicTxt = nullptr;

    // The English labels are the catalogues' msgids (in the "main menu" context); the others
    // come from the catalogues.
    std::string enSounds = "Sounds", enMusic = "Music";
    std::string arSounds = In(frontend::Language::Arabic, enSounds), arMusic = In(frontend::Language::Arabic, enMusic);
    std::string frSounds = In(frontend::Language::French, enSounds), frMusic = In(frontend::Language::French, enMusic);
    std::string ruSounds = In(frontend::Language::Russian, enSounds),
                ruMusic = In(frontend::Language::Russian, enMusic);

    // Before any scene-start work: the Arabic labels are shaped, then the language asked for.
    void Awake() override;

    // Asks the device, saves the code and sets the labels; "Error", changing nothing,
    // when the device cannot tell.
    std::string GetLanguage();
    // The two labels from the saved code.
    void SetLanguage();

private:
    static std::string In(frontend::Language language, const std::string& english) {
        return frontend::TranslateIn(language, english, "main menu");
    }

    PULPORA_FIELDS(LanguageManager, soundTxt, musicTxt)
};
