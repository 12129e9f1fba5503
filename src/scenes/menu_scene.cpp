// Scene 0, the main menu: the juice stand under the title, the play button, the sound and
// music settings on the left, quit at the top right and the five link badges on the grass.
#include <string>

#include "frontend/language_manager.h"
#include "frontend/main_menu_manager.h"
#include "scene_kit.h"
#include "scenes.h"

namespace scenes {

namespace {

using eng::Vec3;
namespace pal = kit::palette;

// A button bound to one of the menu's operations; every press clicks first.
eng::Button* MenuButton(eng::Engine& e, MainMenuManager* mm, const std::string& name, const std::string& sprite,
                        const std::string& operation, Vec3 p, float w, float h) {
    return kit::MakeButton(e, name, sprite, p, w, h, operation, [mm, operation] {
        mm->Click();
        mm->Call(operation);
    });
}

struct SettingRow {
    const char* toggle;
    const char* icon;
    const char* label;
    const char* image;
    const char* text;
    float y;  // in the settings panel
};

// One setting: the whole row is the toggle; its glyph, label and on/off picture lie on it.
void BuildSetting(eng::Engine& e, MainMenuManager* mm, eng::GameObject* panel, const SettingRow& row,
                  eng::Toggle*& toggleField, eng::Image*& imageField, eng::Text*& labelField, const char* operation) {
    auto* back = kit::Panel(e, row.toggle, "menu_row", {0, row.y, 0}, 500, 110, panel);
    auto* toggle = kit::Control<eng::Toggle>(back);
    kit::Wire(toggleField, toggle, row.toggle);
    toggle->AddListener([mm, operation](bool) {
        mm->Call(operation);
        mm->Click();
    });
    kit::Panel(e, row.icon, row.icon, {-198, 0, 0}, 72, 72, back->gameObject)->color = pal::brown;
    auto* label = kit::Label(e, row.label, row.text, {-32, 0, 0}, 230, 80, 44, pal::brown, back->gameObject);
    kit::Wire(labelField, label, row.label);
    kit::Wire(imageField, kit::Panel(e, row.image, "switch_on", {170, 0, 0}, 128, 64, back->gameObject), row.image);
}

}  // namespace

void BuildMainMenu(eng::Engine& e) {
    kit::MainCamera(e);
    kit::Panel(e, "background", "menu_bg", {960, 540, 0}, 1920, 1080);

    auto* root = e.CreateObject("MainMenu", eng::Space::World);
    auto* mm = root->AddComponent<MainMenuManager>();
    mm->onSprite = "switch_on";
    mm->offSprite = "switch_off";
    mm->buttonClip = "button";
    kit::Wire(mm, "soundSource", kit::Source(e, "soundSource", root, 0.9f));
    kit::Wire(mm, "musicSource", kit::Source(e, "musicSource", root, 0.6f));

    // Title.
    auto* ribbon = kit::Panel(e, "titleRibbon", "menu_ribbon", {960, 930, 0}, 1000, 240);
    auto* title = kit::Label(e, "title", "Pulpora", {0, 12, 0}, 700, 150, 120, pal::white, ribbon->gameObject);
    title->outline = eng::Color::Rgb(122, 30, 22);

    // A full basket beside the stand.
    kit::Panel(e, "basket", "basket", {1580, 290, 0}, 320, 280);

    // Play and quit carry glyphs, not words, so they read the same in every language.
    auto* play = MenuButton(e, mm, "playButton", "ui_button", "GoCity", {960, 690, 0}, 420, 175);
    kit::Panel(e, "playIcon", "icon_play", {0, 7, 0}, 110, 110, play->gameObject);
    auto* quit = MenuButton(e, mm, "quitButton", "ui_button_red", "QuitApp", {1830, 990, 0}, 120, 120);
    kit::Panel(e, "quitIcon", "icon_power", {0, 0, 0}, 66, 66, quit->gameObject);
    mm->quitButton = quit->gameObject;

    // Settings, labelled in the device's language.
    auto* panel = kit::Panel(e, "settingsPanel", "ui_panel", {330, 560, 0}, 580, 330);
    auto* lm = panel->gameObject->AddComponent<LanguageManager>();
    BuildSetting(e, mm, panel->gameObject, {"soundsToggle", "icon_sound", "soundTxt", "soundImage", "Sounds", 68},
                 mm->soundsToggle, mm->soundImage, lm->soundTxt, "WhenSoundsToggle");
    BuildSetting(e, mm, panel->gameObject, {"musicToggle", "icon_music", "musicTxt", "musicImage", "Music", -68},
                 mm->musicToggle, mm->musicImage, lm->musicTxt, "WhenMusicToggle");

    // The studio's pages.
    struct Link {
        const char* name;
        const char* sprite;
        const char* operation;
    };
    const Link links[] = {{"instagramButton", "link_instagram", "insta"},
                          {"facebookButton", "link_facebook", "face"},
                          {"twitterButton", "link_twitter", "twitter"},
                          {"youtubeButton", "link_youtube", "youtube"},
                          {"siteButton", "link_site", "OpenSite"}};
    for (int i = 0; i < 5; ++i)
        MenuButton(e, mm, links[i].name, links[i].sprite, links[i].operation, {960 + (i - 2) * 160.f, 92, 0}, 118,
                   118);
}

}  // namespace scenes
