/*
 * Ties the panel's widgets to the saved preferences. A press or a drag stores the new value first,
 * then Show reads the preferences back and redraws the panel from them, so what is shown is what
 * was saved. Start hooks up the toggles and fills the panel once; later changes come through the
 * bound volume operations, the toggle listeners and the finger followed in Update. SceneKeys works
 * apart from this: it searches the focus targets for the control that goes back.
 */
#include "frontend/settings_panel.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/shown_number.h"
#include "frontend/catalogue.h"
#include "frontend/language.h"
#include "frontend/settings.h"
#include "state/keys.h"
#include "state/money.h"

namespace {
// These tables and the panel's audio arrays share one index: 0 for sounds, 1 for music. Holding
// addresses means the key strings are not read while the globals are still being initialised.
const std::string* const kVolumeKeys[2] = {&state::key::SoundsVolume, &state::key::MusicVolume};
const std::string* const kSwitchKeys[2] = {&state::key::SoundsOn, &state::key::MusicOn};
const char* const kAudioWords[2] = {"Sounds", "Music"};

// The corner button of the top bar lies within this of the canvas's top left corner.
constexpr float kCornerReach = 220;

// Looks at the object's own image, then down through its children. An inactive child is skipped
// with all that lies under it, so a hidden icon does not count.
bool HasPicture(const eng::GameObject* o, const std::string& sprite) {
    if (auto* img = o->GetComponent<eng::Image>(); img && img->sprite == sprite) return true;
    for (const eng::GameObject* c : o->transform.children())
        if (c->activeSelf() && HasPicture(c, sprite)) return true;
    return false;
}
}  // namespace

SettingsPanel::SettingsPanel() {
    Bind("SoundsQuieter", [this] { ChangeVolume(0, -1); });
    Bind("SoundsLouder", [this] { ChangeVolume(0, 1); });
    Bind("MusicQuieter", [this] { ChangeVolume(1, -1); });
    Bind("MusicLouder", [this] { ChangeVolume(1, 1); });
}

void SettingsPanel::Start() {
    settings::Apply(engine());
    // The same words as the menu's switches.
    for (int i = 0; i < 2; ++i)
        if (audioLabel[i]) audioLabel[i]->text = frontend::Translate(engine(), kAudioWords[i], {}, "main menu");
    // The index is captured by value because the listener runs long after the loop has ended.
    for (int i = 0; i < 2; ++i)
        if (audioToggle[i]) audioToggle[i]->AddListener([this, i](bool on) { AudioToggled(i, on); });
    for (int i = 0; i < 3; ++i)
        if (toggle[i]) toggle[i]->AddListener([this, i](bool on) { Toggled(i, on); });
    Show();
}

void SettingsPanel::FaceLanguage() {
    const bool rtl = frontend::SavedLanguage(engine()) == frontend::Language::Arabic;
    // The shift below starts from the current position, so running it twice for one direction
    // would move the pieces again. mirrored_ starts false because the pieces are laid out left to
    // right.
    if (rtl == mirrored_) return;
    mirrored_ = rtl;
    for (const RowPiece& piece : rowPieces) {
        // Mirroring twice gives back the left-to-right place, so the one formula serves both ways.
        eng::Transform& t = piece.object->transform;
        // Moves a group's centre from g to -g while each piece keeps its offset within it. With
        // groupX 100, a piece at 130 goes to -70, still 30 right of the new centre at -100; going
        // back adds the 200 again.
        const float groupX = rtl ? piece.groupX : -piece.groupX;
        eng::Vec3 at = t.localPosition();
        at.x -= 2 * groupX;
        t.SetLocalPosition(at);
        if (auto* text = piece.object->GetComponent<eng::Text>()) {
            if (text->align == eng::TextAlign::Left)
                text->align = eng::TextAlign::Right;
            else if (text->align == eng::TextAlign::Right)
                text->align = eng::TextAlign::Left;
        }
    }
}

void SettingsPanel::Show() {
    FaceLanguage();
    const auto& prefs = *engine().prefs;
    // Only a stored 1 counts as on, here and for the switches below.
    if (clickSource) clickSource->SetMute(state::ReadInt(prefs, state::key::SoundsOn) != 1);
    for (int i = 0; i < 2; ++i) {
        const int v = settings::Volume(engine(), *kVolumeKeys[i]);
        if (volume[i]) volume[i]->SetValue(static_cast<float>(v));
        if (volumeText[i]) volumeText[i]->text = eng::NumberText(v, "%");
        const bool on = state::ReadInt(prefs, *kSwitchKeys[i]) == 1;
        if (audioToggle[i]) audioToggle[i]->SetIsOn(on, false);
        if (audioImage[i]) audioImage[i]->sprite = on ? onSprite : offSprite;
    }
    for (int i = 0; i < 3; ++i) {
        const bool on = state::ReadInt(prefs, settings::Switches()[i].key) == 1;
        if (toggle[i]) toggle[i]->SetIsOn(on, false);
        if (toggleImage[i]) toggleImage[i]->sprite = on ? onSprite : offSprite;
    }
}

void SettingsPanel::Click() {
    if (clickSource) clickSource->PlayOneShot("button");
}

void SettingsPanel::OpenSettings() {
    Show();
    eng::SetShown(panel, true);
}

void SettingsPanel::CloseSettings() { eng::SetShown(panel, false); }

// The sign of steps picks the direction. From 47, louder gives (4 + 1) * 10 = 50 and quieter gives
// (56 / 10 - 1) * 10 = 40; from an exact 50 they give 60 and 40.
void SettingsPanel::ChangeVolume(int which, int steps) {
    const std::string& key = *kVolumeKeys[which];
    const int now = settings::Volume(engine(), key);
    // Steps land on whole tens, whatever a finger left between them.
    const int next = steps > 0
                         ? (now / settings::kVolumeStep + 1) * settings::kVolumeStep
                         : ((now + settings::kVolumeStep - 1) / settings::kVolumeStep - 1) * settings::kVolumeStep;
    settings::SetVolume(engine(), key, next);
    Show();
}

void SettingsPanel::AudioToggled(int which, bool on) {
    // Comes before Show updates the mute, so this press is played under the previous sounds
    // setting.
    Click();
    engine().prefs->SetInt(*kSwitchKeys[which], on ? 1 : 0);
    settings::Apply(engine());
    Show();
}

void SettingsPanel::Toggled(int which, bool on) {
    Click();
    engine().prefs->SetInt(settings::Switches()[which].key, on ? 1 : 0);
    settings::Apply(engine());
    Show();
    // Runs last, so the handler already reads the new value from the preferences.
    if (onChange) onChange();
}

void SettingsPanel::Update(float) {
    if (open()) FollowFinger();
}

void SettingsPanel::FollowFinger() {
    eng::Input& in = engine().input;
    if (in.touchCount() == 0) return;
    const eng::Touch& t = in.GetTouch(0);
    if (t.phase == eng::TouchPhase::Began) {
        // The bar is chosen only when the touch begins and is kept until it ends, so the finger
        // may slide off it without letting go.
        dragging_ = -1;
        for (int i = 0; i < 2; ++i) {
            if (!volume[i]) continue;
            const auto r = engine().ScreenRectOf(volume[i]->gameObject);
            // The area that takes a touch is at least 120 high, however thin the bar is drawn.
            if (std::abs(t.position.x - r.cx) <= r.w / 2 && std::abs(t.position.y - r.cy) <= std::max(r.h, 120.f) / 2)
                dragging_ = i;
        }
    }
    if (dragging_ < 0) return;
    const auto r = engine().ScreenRectOf(volume[dragging_]->gameObject);
    // For a bar centred at 500 and 400 wide, a finger at 400 is 100 past the left edge, a share of
    // 0.25 or 25 percent. Beyond either end the share stays at 0 or 1.
    const float share = std::clamp((t.position.x - (r.cx - r.w / 2)) / r.w, 0.f, 1.f);
    const int percent = static_cast<int>(std::lround(share * 100));
    // A finger held still does not set the same volume again every frame.
    if (percent != settings::Volume(engine(), *kVolumeKeys[dragging_]))
        settings::SetVolume(engine(), *kVolumeKeys[dragging_], percent);
    Show();
    if (t.phase == eng::TouchPhase::Ended) dragging_ = -1;
}

// An open panel's close control goes before the corner button; null when neither is found.
eng::GameObject* SceneKeys::BackControl() const {
    eng::GameObject* close = CloseControl();
    return close ? close : CornerControl();
}

eng::GameObject* SceneKeys::CloseControl() const {
    for (eng::GameObject* o : engine().focus.Targets(engine()))
        if (HasPicture(o, "icon_close") || HasPicture(o, "icon_cross")) return o;
    return nullptr;
}

eng::GameObject* SceneKeys::CornerControl() const {
    for (eng::GameObject* o : engine().focus.Targets(engine())) {
        // The button's centre is what must lie near the corner. Heights grow upwards here, so the
        // top of the canvas is at the large values.
        const auto r = engine().ScreenRectOf(o);
        if (o->space == eng::Space::Screen && o->GetComponent<eng::Button>() && r.cx < kCornerReach &&
            r.cy > eng::kCanvasHeight - kCornerReach)
            return o;
    }
    return nullptr;
}

eng::GameObject* SceneKeys::Reachable(const std::string& name) const {
    for (eng::GameObject* o : engine().focus.Targets(engine()))
        if (o->HasName(name)) return o;
    return nullptr;
}
