// One running game: the engine, the save, the audio and the scenes. Every host owns one
// and runs Frame() once per frame: the window loop, the headless session (which the
// control protocol and the tests drive) and the browser's main loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_host.h"
#include "engine/engine.h"
#include "platform/synth.h"
#include "state/scene_index.h"

namespace platform {
class HouseVideo;
}
namespace audio {
class VolumeMix;
}

namespace pulpora {

class PausableAudio;
class SaveWatch;

struct GameOptions {
    std::string savePath;  // empty: a save that lives in memory only
    std::uint64_t seed = 1;
    // The sound device; null plays silently with headless voices that still keep time.
    std::unique_ptr<platform::SynthAudio> audio;
    // Receives every line of the engine's log (the save notice included).
    std::function<void(const std::string&)> logSink;
    // Keep the names of started sounds for the control protocol; a window has no reader.
    bool recordSounds = true;
    // The host's device (language, links, quitting); it outlives the game. Null: none.
    eng::Device* device = nullptr;
};

class Game {
public:
    // The longest a pause waits for the save to reach the disk.
    static constexpr double kPauseSyncSeconds = 1.0;
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    eng::Engine& engine() { return engine_; }
    const eng::Engine& engine() const { return engine_; }
    eng::KeyValueStore& prefs() { return *prefs_; }
    // The rewarded videos: our own house video on this build.
    platform::HouseVideo& ads() { return *ads_; }
    // One sentence for the player when the save could not be used as it is; empty otherwise.
    const std::string& saveNotice() const { return saveNotice_; }

    // The scene to start in: the one asked for, else the main menu, else the lowest scene
    // this build has. -1 with a reason when the one asked for is not part of this build.
    int StartScene(int requested, std::string* error = nullptr) const;
    // A save opened straight into the farm or a store gets the city's first-run set-up
    // first, so that every scene sees the same starting money and stock.
    void PrepareStart(int scene);
    // Loads a scene at once; the first load also puts the save notice on screen.
    bool Load(int scene, std::string* error = nullptr);
    bool Load(state::SceneIndex scene, std::string* error = nullptr) { return Load(state::ToInt(scene), error); }

    // The frame of every host: its events, one step of its frame time, then the picture
    // shown on its screen. False when the host is closing (nothing else runs).
    template <FrameHost Host>
    bool Frame(Host& host) {
        if (!host.Pump(engine_.input)) return false;
        Step(host.FrameSeconds());
        if (host.shows()) {
            engine_.BuildDrawList(drawList_);
            host.Show(drawList_);
        }
        return true;
    }
    // One step of `frameSeconds` real time. While paused the game stands still.
    void Step(float frameSeconds);

    // The app's pause notification (window minimised, hidden or without focus; a hidden
    // browser tab): game time and audio stop until resumed, and the components are told.
    // Repeating the current state changes nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The last few thousand sounds started since the previous call, oldest first.
    std::vector<std::string> TakeSounds();

    // How many sound names are kept for TakeSounds at most.
    static constexpr std::size_t kSoundRecordLimit = 4096;

private:
    void KeepSoundRecordBounded();

    // Declared before the engine: its components still talk to them while it is torn down.
    std::unique_ptr<eng::KeyValueStore> prefs_;
    std::unique_ptr<PausableAudio> audio_;
    std::unique_ptr<::audio::VolumeMix> mix_;  // the player's volumes over it
    std::unique_ptr<eng::TextShaper> shaper_;
    platform::SynthAudio* synth_ = nullptr;  // makes the next slice of sound each frame
    std::unique_ptr<platform::HouseVideo> ads_;
    eng::Engine engine_;
    std::unique_ptr<SaveWatch> saveWatch_;  // retries the save and shows what it says
    std::string saveNotice_;
    eng::DrawList drawList_;  // the frame's picture, kept so that a frame allocates little
    bool recordSounds_;
    bool paused_ = false;
    bool loadedOnce_ = false;
};

}  // namespace pulpora
