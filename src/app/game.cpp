#include "app/game.h"

#include "app/notice_toast.h"
#include "app/pausable_audio.h"
#include "app/save_watch.h"
#include "audio/clip_book.h"
#include "audio/volume_mix.h"
#include "city/first_run.h"
#include "platform/arabic_shaper.h"
#include "platform/headless_audio.h"
#include "platform/house_video.h"
#include "platform/sprite_cache.h"
#include "platform/sqlite_store.h"
#include "scenes/scenes.h"

namespace pulpora {

Game::Game(GameOptions options) : recordSounds_(options.recordSounds) {
    engine_.logSink = std::move(options.logSink);
    if (options.savePath.empty()) {
        prefs_ = std::make_unique<eng::MemoryStore>();
    } else {
        prefs_ = platform::SqliteStore::Open(options.savePath, saveNotice_);
        if (!prefs_) {
            prefs_ = std::make_unique<eng::MemoryStore>();
            if (saveNotice_.empty())
                saveNotice_ = "Progress cannot be saved on this computer; this game is kept in memory only.";
        }
    }
    if (!options.audio) options.audio = std::make_unique<platform::HeadlessAudio>(audio::Clips());
    synth_ = options.audio.get();
    audio_ = std::make_unique<PausableAudio>(std::move(options.audio));
    engine_.prefs = prefs_.get();
    saveWatch_ = std::make_unique<SaveWatch>(engine_, prefs_->Failing() ? saveNotice_ : std::string());
    mix_ = std::make_unique<::audio::VolumeMix>(*audio_, ::audio::Clips(), *prefs_);
    engine_.audio = mix_.get();
    shaper_ = std::make_unique<platform::ArabicShaper>();
    engine_.shaper = shaper_.get();
    engine_.device = options.device;
    ads_ = std::make_unique<platform::HouseVideo>();
    engine_.ads = ads_.get();
    engine_.random.Seed(options.seed);
    scenes::RegisterAll(engine_, platform::ResolveAssetDir() + "/scenes");
    if (!saveNotice_.empty()) engine_.Log(saveNotice_);
}

Game::~Game() = default;

int Game::StartScene(int requested, std::string* error) const {
    if (requested >= 0) {
        // A missing scene that was asked for is an error, not a reason to start elsewhere.
        if (engine_.HasScene(requested)) return requested;
        if (error) *error = "scene " + std::to_string(requested) + " is not part of this build";
        return -1;
    }
    const int menu = state::ToInt(state::SceneIndex::MainMenu);
    return engine_.HasScene(menu) ? menu : engine_.LowestScene();
}

void Game::PrepareStart(int scene) {
    // Relies on the order of the scene numbers: menu 0 and city 1 are skipped, farm 2 and the
    // stores after it are prepared.
    if (scene >= state::ToInt(state::SceneIndex::Farm)) city::FirstRunSetup(*prefs_);
}

bool Game::Load(int scene, std::string* error) {
    if (!engine_.HasScene(scene)) {
        if (error) *error = "scene " + std::to_string(scene) + " is not part of this build";
        return false;
    }
    engine_.LoadSceneNow(scene);
    // Comes after the load, so the notice appears over the new scene. A refused load returns
    // earlier and does not use it up.
    if (!loadedOnce_ && !saveNotice_.empty()) ShowNoticeToast(engine_, saveNotice_);
    loadedOnce_ = true;
    return true;
}

void Game::Step(float frameSeconds) {
    // Before the pause test, so the save is still looked after while the game stands still.
    saveWatch_->Step(frameSeconds);
    // A paused game does not run its frame at all, so nothing moves and nothing is owed
    // when it resumes.
    if (paused_) return;
    engine_.Step(frameSeconds);
    synth_->Advance(frameSeconds);
    KeepSoundRecordBounded();
}

void Game::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // What was played before the game went to the background reaches the disk now: the
    // player may never come back to it. Bounded, so a hung disk cannot freeze the game.
    if (paused) prefs_->Persist(kPauseSyncSeconds);
    audio_->PauseAll(paused);
    engine_.NotifyPause(paused);
}

std::vector<std::string> Game::TakeSounds() {
    // Between calls the record may reach 4096 + 1024 = 5120 names; this cuts it to the promised
    // limit.
    engine_.TrimSounds(kSoundRecordLimit);
    return engine_.TakeSounds();
}

void Game::KeepSoundRecordBounded() {
    if (!recordSounds_) {
        engine_.TrimSounds(0);
        return;
    }
    // Trimmed only once a quarter over the limit, so the record is not moved every second;
    // TakeSounds trims to the limit exactly.
    if (engine_.soundCount() > kSoundRecordLimit + kSoundRecordLimit / 4) engine_.TrimSounds(kSoundRecordLimit);
}

}  // namespace pulpora
