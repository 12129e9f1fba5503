// The main menu: the sound and music settings with their pictures, play, quit and the
// five link buttons.
#pragma once
#include <string>
#include <string_view>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/toggle.h"
#include "frontend/links.h"

class MainMenuManager : public eng::Component {
public:
    eng::Toggle* soundsToggle = nullptr;
    eng::Toggle* musicToggle = nullptr;
    eng::Image* soundImage = nullptr;
    eng::Image* musicImage = nullptr;
    std::string onSprite, offSprite;
    eng::AudioSource* soundSource = nullptr;
    eng::AudioSource* musicSource = nullptr;
    eng::GameObject* quitButton = nullptr;  // hidden where the host cannot quit

    // The menu's melody (started at once when set) and its button click.
    std::string menuMusic;
    std::string buttonClip;
    const frontend::MenuLinks* links = &frontend::kMenuLinks;

    bool isPaused = false;   // any pause or resume notification since a link last looked
    bool isRunning = false;  // a social link is waiting to see whether its app took over

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void WhenSoundsToggle();
    void WhenMusicToggle();
    void GoCity();
    void QuitApp();
    void insta();
    void face();
    void twitter();
    void youtube();
    void OpenSite();

    // The button click, once the settings are in place (so setting them up is silent).
    void Click();

private:
    // Opens the app link; a second later, unless the game was sent away meanwhile, the
    // web page.
    eng::Routine OpenWithFallback(std::string appLink, std::string webPage);
    void StartLink(const char* routine, std::string_view appLink, std::string_view webPage);
    void Open(std::string_view url);
    bool settled_ = false;

    PULPORA_OPERATIONS(MainMenuManager, WhenSoundsToggle, WhenMusicToggle, GoCity, QuitApp, insta, face, twitter,
                       youtube, OpenSite, Click)
    PULPORA_CLIPS(MainMenuManager, menuMusic)
    PULPORA_FIELDS(MainMenuManager, soundsToggle, musicToggle, soundImage, musicImage, onSprite, offSprite, soundSource,
                   musicSource, quitButton, buttonClip)
};
