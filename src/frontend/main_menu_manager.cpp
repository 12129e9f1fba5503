/*
 * Runs the main menu: restores the sound and music settings, saves them when toggled and opens
 * links. Start brings pictures, mute states and toggles in line with the saved values before
 * settled_ lets clicks sound. Social links go through one coroutine that tries the app first and
 * the web page after, with isRunning and isPaused carrying its state; the other links open
 * directly.
 */
#include "frontend/main_menu_manager.h"

#include "state/keys.h"
#include "state/money.h"
#include "state/scene_index.h"

namespace {

// Shows the setting's picture, mutes its source and writes it; true when on.
void ShowSetting(bool on, eng::Image* image, const std::string& onSprite, const std::string& offSprite,
                 eng::AudioSource* source) {
    if (image) image->sprite = on ? onSprite : offSprite;
    if (source) source->SetMute(!on);
}

}  // namespace

void MainMenuManager::Start() {
    if (engine().device && !engine().device->CanQuit()) eng::SetShown(quitButton, false);
    auto& prefs = *engine().prefs;
    // Only a stored 1 counts as on.
    const bool soundsOn = state::ReadInt(prefs, state::key::SoundsOn) == 1;
    ShowSetting(soundsOn, soundImage, onSprite, offSprite, soundSource);
    if (soundsToggle) soundsToggle->SetIsOn(soundsOn);
    const bool musicOn = state::ReadInt(prefs, state::key::MusicOn) == 1;
    ShowSetting(musicOn, musicImage, onSprite, offSprite, musicSource);
    if (musicToggle) musicToggle->SetIsOn(musicOn);
    // Started after the mute state is set, so the melody is not heard when music is off.
    if (musicSource && !menuMusic.empty()) {
        musicSource->clip = menuMusic;
        musicSource->loop = true;
        musicSource->Play();
    }
    // Set last, so any Click raised while the toggles are being set above makes no sound.
    settled_ = true;
}

// The argument is ignored: a pause and a resume both set the flag.
void MainMenuManager::OnApplicationPause(bool) { isPaused = true; }

void MainMenuManager::WhenSoundsToggle() {
    // A missing toggle counts as off, and 0 is saved.
    const bool on = soundsToggle && soundsToggle->isOn();
    ShowSetting(on, soundImage, onSprite, offSprite, soundSource);
    engine().prefs->SetInt(state::key::SoundsOn, on ? 1 : 0);
}

void MainMenuManager::WhenMusicToggle() {
    const bool on = musicToggle && musicToggle->isOn();
    ShowSetting(on, musicImage, onSprite, offSprite, musicSource);
    engine().prefs->SetInt(state::key::MusicOn, on ? 1 : 0);
}

void MainMenuManager::GoCity() { engine().LoadScene(state::ToInt(state::SceneIndex::City)); }

void MainMenuManager::QuitApp() {
    if (engine().device) engine().device->Quit();
}

void MainMenuManager::insta() { StartLink("OpenInstagram", links->instagramApp, links->instagramWeb); }
void MainMenuManager::face() { StartLink("OpenFacebook", links->facebookApp, links->facebookWeb); }
void MainMenuManager::twitter() { StartLink("OpenTwitter", links->twitterApp, links->twitterWeb); }
void MainMenuManager::youtube() { Open(links->youtube); }
void MainMenuManager::OpenSite() { Open(links->site); }

void MainMenuManager::Click() {
    if (settled_ && soundSource && !buttonClip.empty()) soundSource->PlayOneShot(buttonClip);
}

void MainMenuManager::StartLink(const char* routine, std::string_view appLink, std::string_view webPage) {
    // One flag serves all three social links, so a second tap on any of them is ignored until the
    // first has finished.
    if (isRunning) return;
    // The routine runs at once up to its wait, so isRunning is set before this returns.
    StartCoroutine(routine, OpenWithFallback(std::string(appLink), std::string(webPage)));
}

// Takes its strings by value because the coroutine goes on after StartLink has returned and still
// needs webPage after the wait.
eng::Routine MainMenuManager::OpenWithFallback(std::string appLink, std::string webPage) {
    isRunning = true;
    Open(appLink);
    co_await eng::Seconds(1.0f);
    if (isPaused)
        isPaused = false;
    else
        Open(webPage);
    isRunning = false;
}

void MainMenuManager::Open(std::string_view url) {
    if (engine().device) engine().device->OpenUrl(std::string(url));
}
