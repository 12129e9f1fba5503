// The settings panel that every scene opens from its button: the two volumes (beside the
// sound and music switches, except in the menu, which shows those switches itself), larger
// text, the fruits' marks and less motion. Each change is saved and shown at once.
#pragma once
#include <array>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/declare.h"
#include "engine/image.h"
#include "engine/ui/focus_hints.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class SettingsPanel : public eng::Component {
public:
    SettingsPanel();

    eng::GameObject* panel = nullptr;  // the veil and the panel on it
    eng::GameObject* closeButton = nullptr;
    eng::AudioSource* clickSource = nullptr;    // every press clicks, when sounds are on
    std::array<eng::Toggle*, 2> audioToggle{};  // sounds, music; null in the menu
    std::array<eng::Image*, 2> audioImage{};
    std::array<eng::Text*, 2> audioLabel{};
    std::array<eng::Slider*, 2> volume{};
    std::array<eng::Text*, 2> volumeText{};
    std::array<eng::Toggle*, 3> toggle{};  // in the order of settings::Switches()
    std::array<eng::Image*, 3> toggleImage{};
    std::string onSprite = "switch_on", offSprite = "switch_off";
    // A piece of a row, placed for a left-to-right language, and the centre of the group it moves
    // with: a right-to-left language mirrors the groups about the panel's middle, not the pieces
    // within one (a volume bar still fills to the right, its minus on the left).
    struct RowPiece {
        eng::GameObject* object = nullptr;
        float groupX = 0;
    };
    std::vector<RowPiece> rowPieces;

    void Start() override;
    void Update(float) override;
    void OpenSettings();
    void Click();
    void CloseSettings();
    bool open() const { return eng::IsShown(panel); }
    // Sounds (0) or music (1) up or down one step.
    void ChangeVolume(int which, int steps);
    // What a finger on a volume bar sets: the bar under it follows the finger.
    void FollowFinger();
    // The scene's fruit marks are shown or hidden with the setting; a scene that has none adds
    // its own handler.
    std::function<void()> onChange;

    PULPORA_OPERATIONS(SettingsPanel, OpenSettings, CloseSettings)

private:
    void Show();
    void FaceLanguage();
    void Toggled(int which, bool on);
    void AudioToggled(int which, bool on);
    int dragging_ = -1;  // the volume bar a finger holds
    bool mirrored_ = false;
};

// Keys in a scene without pieces of its own: Escape closes the top panel (the settings, a
// popup with a close button) or presses the corner button that goes back.
class SceneKeys : public eng::FocusHints {
public:
    eng::GameObject* BackControl() const override;

protected:
    // The reachable control with a close or cross picture: the top panel's own.
    eng::GameObject* CloseControl() const;
    // The top bar's corner button, when a touch reaches it.
    eng::GameObject* CornerControl() const;
    // A reachable control by one of its names.
    eng::GameObject* Reachable(const std::string& name) const;
};
