/*
 * Labels the menu's two settings in the device's language. Awake shapes the Arabic labels before
 * anything copies them; GetLanguage then saves the device's code, and SetLanguage reads it back to
 * choose the pair.
 */
#include "frontend/language_manager.h"

#include "frontend/language.h"
#include "state/keys.h"

void LanguageManager::Awake() {
    arSounds = frontend::ShapeArabic(engine(), arSounds);
    arMusic = frontend::ShapeArabic(engine(), arMusic);
    GetLanguage();
}

std::string LanguageManager::GetLanguage() {
    std::optional<std::string> code;
    if (engine().device) code = engine().device->LanguageCode();
    if (!code) return "Error";
    // Must come before SetLanguage, which reads the saved code. A device code of "de" is saved as
    // it is, but the labels come out in English.
    engine().prefs->SetString(state::key::Language, *code);
    SetLanguage();
    return *code;
}

void LanguageManager::SetLanguage() {
    const std::string* sounds = &enSounds;
    const std::string* music = &enMusic;
    switch (frontend::SavedLanguage(engine())) {
        case frontend::Language::Arabic:
            sounds = &arSounds, music = &arMusic;
            break;
        case frontend::Language::Russian:
            sounds = &ruSounds, music = &ruMusic;
            break;
        case frontend::Language::French:
            sounds = &frSounds, music = &frMusic;
            break;
        case frontend::Language::English:
            break;
    }
    if (soundTxt) soundTxt->text = *sounds;
    if (musicTxt) musicTxt->text = *music;
}
