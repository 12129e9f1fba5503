/*
 * Builds the settings button and the panel it opens, and hands their pieces to one SettingsPanel
 * component. AddSettings creates that component first, because the buttons' actions capture it,
 * then fills its arrays row by row: two volume rows, then three plain switches. Each button press
 * goes through the component, which clicks and then runs the named operation. In a registered
 * scene this runs after the scene's own builder and before TranslateLabels, so the English labels
 * made here already exist when the words are translated.
 */
#include "settings_part.h"

#include "frontend/settings.h"
#include "frontend/settings_panel.h"
#include "scene_kit.h"

namespace scenes {

namespace {

// The bottom left corner: clear of the top bar, the tutorials' buttons on the right and the
// farm's and the city's controls.
constexpr Vec3 kButtonAt{64, 64, 0};
constexpr float kPanelW = 1240, kPanelH = 840;
constexpr float kRowH = 120;
// Every row keeps inside the panel's inner frame, about 560 either side of its centre.
constexpr float kVolumeX = 260;  // the volume bar's centre, between its minus and plus

struct AudioRow {
    const char* label;
    const char* icon;
    const char* toggle;
    const char* image;
    const char* bar;
    // This and `louder` each serve twice: as the button's object name and as the operation passed
    // to SettingsPanel::Call.
    const char* quieter;
    const char* louder;
};
// The order fixes the index in the component's audioLabel, audioToggle, audioImage, volume and
// volumeText: 0 is sounds, 1 is music.
constexpr AudioRow kAudioRows[2] = {
    {"Sounds", "icon_sound", "soundsSwitch", "soundsSwitchImage", "soundsVolume", "SoundsQuieter", "SoundsLouder"},
    {"Music", "icon_music", "musicSwitch", "musicSwitchImage", "musicVolume", "MusicQuieter", "MusicLouder"}};

// A picture that is the whole switch: on/off drawn, a thumb wide.
eng::Toggle* Switch(eng::Engine& e, SettingsPanel* sp, const char* name, const char* imageName, Vec3 at,
                    GameObject* parent, eng::Image*& image) {
    // Panel makes a picture that touches pass through; Control turns it into one that catches
    // them. The picture is 76 high, so its touch area is widened to kMinTouch (120) on that side.
    auto* t = kit::Control<eng::Toggle>(kit::Panel(e, name, sp->onSprite, at, 150, 76, parent));
    image = t->targetGraphic;
    kit::Alias(image->gameObject, imageName);
    return t;
}

}  // namespace

// A non-null `hints` means the scene already has its keys, so no SceneKeys is added; the pointer
// is not used otherwise.
SettingsPanel* AddSettings(eng::Engine& e, bool withSwitches, eng::FocusHints* hints) {
    auto* root = e.CreateObject("Settings", eng::Space::World);
    auto* sp = root->AddComponent<SettingsPanel>();
    if (!hints) e.CreateObject("sceneKeys", eng::Space::World)->AddComponent<SceneKeys>();
    sp->clickSource = kit::Source(e, "settingsSound", root);
    // The action keeps the bare pointer `op`, so the text must outlive the button: pass literals
    // or kAudioRows entries, not a temporary string's c_str().
    auto clicked = [sp](const char* op) {
        return [sp, op] {
            sp->Click();
            sp->Call(op);
        };
    };

    auto* open = kit::MakeButton(e, "settingsButton", "ui_button_round", kButtonAt, 104, 104, "OpenSettings",
                                 clicked("OpenSettings"));
    kit::Panel(e, "settingsIcon", "icon_settings", {0, 2, 0}, 74, 74, open->gameObject);

    auto* veil = kit::BlockingPanel(e, "settingsPanel", "", {960, 540, 0}, 1920, 1080, nullptr,
                                    eng::Color::Rgb(24, 18, 14, 236));
    // The veil is the root of the whole panel, so switching this one object shows or hides
    // everything below it.
    sp->panel = veil->gameObject;
    auto* back = kit::BlockingPanel(e, "settingsBack", "ui_panel", {}, kPanelW, kPanelH, veil->gameObject);
    GameObject* p = back->gameObject;
    kit::Label(e, "settingsTitle", "Settings", {0, kPanelH / 2 - 100, 0}, 700, 100, 64, pal::brown, p);
    auto* close = kit::MakeButton(e, "settingsClose", "ui_button_red", {kPanelW / 2 - 110, kPanelH / 2 - 100, 0}, 120,
                                  120, "CloseSettings", clicked("CloseSettings"), p);
    kit::Panel(e, "settingsCloseIcon", "icon_close", {}, 70, 70, close->gameObject);
    sp->closeButton = close->gameObject;

    // Each piece mirrors about its own centre, but the volume bar and its two buttons as one.
    auto alone = [sp](GameObject* o) { sp->rowPieces.push_back({o, o->transform.localPosition().x}); };
    // Rows step down from here: 840 / 2 - 220 = 200, then 80 for music.
    float y = kPanelH / 2 - 220;
    for (int i = 0; i < 2; ++i, y -= kRowH) {
        const AudioRow& row = kAudioRows[i];
        auto* icon = kit::Panel(e, std::string(row.icon) + "Setting", row.icon, {-500, y, 0}, 70, 70, p);
        icon->color = pal::brown;
        alone(icon->gameObject);
        sp->audioLabel[i] = kit::Label(e, std::string(row.bar) + "Label", row.label, {-320, y, 0}, 240, 90, 46,
                                       pal::brown, p, eng::TextAlign::Left);
        alone(sp->audioLabel[i]->gameObject);
        // Without switches, audioToggle and audioImage are left unassigned here, so code that uses
        // them must allow for that.
        if (withSwitches) {
            sp->audioToggle[i] = Switch(e, sp, row.toggle, row.image, {-120, y, 0}, p, sp->audioImage[i]);
            alone(sp->audioToggle[i]->gameObject);
        }
        auto* minus = kit::MakeButton(e, row.quieter, "ui_button_round", {40, y, 0}, 100, 100, row.quieter,
                                      clicked(row.quieter), p);
        sp->rowPieces.push_back({minus->gameObject, kVolumeX});
        kit::Panel(e, std::string(row.quieter) + "Icon", "icon_minus", {}, 60, 60, minus->gameObject);
        sp->volume[i] =
            kit::MakeSlider(e, row.bar, {kVolumeX, y, 0}, 280, 46, 0, 100, pal::white, kit::palette::xpBlue, p);
        sp->rowPieces.push_back({sp->volume[i]->gameObject, kVolumeX});
        sp->volume[i]->wholeNumbers = true;
        // The fill lies over the bar and would otherwise catch touches meant for the slider.
        sp->volume[i]->fill->raycastTarget = false;
        // A child of the bar, so it moves with it and needs no entry in rowPieces; the same holds
        // for the plus and minus icons under their buttons.
        auto* value = kit::Label(e, std::string(row.bar) + "Text", "100%", {}, 260, 56, 34, pal::white,
                                 sp->volume[i]->gameObject);
        value->outline = pal::outline;
        sp->volumeText[i] = value;
        auto* plus = kit::MakeButton(e, row.louder, "ui_button_round", {490, y, 0}, 100, 100, row.louder,
                                     clicked(row.louder), p);
        kit::Panel(e, std::string(row.louder) + "Icon", "icon_plus", {}, 60, 60, plus->gameObject);
        sp->rowPieces.push_back({plus->gameObject, kVolumeX});
    }
    // `y` carries on from the audio rows: -40, -160 and -280, the last 140 above the panel's
    // bottom edge. Switches() must hold at least three entries.
    for (int i = 0; i < 3; ++i, y -= kRowH) {
        const settings::Switch& s = settings::Switches()[i];
        alone(kit::Label(e, std::string(s.name) + "Label", s.label, {-160, y, 0}, 700, 100, 46, pal::brown, p,
                         eng::TextAlign::Left)
                  ->gameObject);
        sp->toggle[i] =
            Switch(e, sp, s.name, (std::string(s.name) + "Image").c_str(), {420, y, 0}, p, sp->toggleImage[i]);
        alone(sp->toggle[i]->gameObject);
    }
    // Hidden only once everything is built, so the scene starts with the panel closed.
    veil->gameObject->SetActive(false);
    return sp;
}

}  // namespace scenes
