// One running game without a window, stepped at 60 frames per game second, with the
// ways a player reaches it: objects by name, taps, drags and screenshots. The control
// protocol drives one; tests drive them directly.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/engine.h"

namespace platform {
class HeadlessDevice;
class SdlRenderer;
class SynthAudio;
}  // namespace platform

namespace pulpora {

struct SessionOptions {
    std::string savePath;  // empty: an in-memory save
    std::uint64_t seed = 1;
    bool offscreenRenderer = false;  // made at once instead of at the first screenshot
    std::function<void(const std::string&)> logSink;
    // The sound device; null plays silently (the control protocol and tests).
    std::unique_ptr<platform::SynthAudio> audio;
    // Keep the names of started sounds for the protocol's `sounds`; a bot has no reader.
    bool recordSounds = true;
};

class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();

    Game& game() { return game_; }
    eng::Engine& engine() { return game_.engine(); }
    const eng::Engine& engine() const { return game_.engine(); }
    eng::KeyValueStore& prefs() { return game_.prefs(); }
    platform::HouseVideo& ads() { return game_.ads(); }
    // One line for the player if the save had to be set aside; empty otherwise.
    const std::string& saveNotice() const { return game_.saveNotice(); }
    // The device the game sees: its language is set here and its links are recorded.
    platform::HeadlessDevice& device() { return *device_; }

    // Loads a scene as the game does and runs one frame. False (with a reason) for an
    // index that is not part of this build.
    bool Load(int scene, std::string* error = nullptr);
    void Frames(int n);
    void Wait(float seconds);  // round(seconds x 60) frames

    // Finds a visible-or-hidden object by name or by a path from a uniquely named
    // ancestor ("spawner2/bubble"). Null with a reason when missing or ambiguous.
    eng::GameObject* Find(const std::string& path, std::string* error = nullptr) const;
    // Every name (and path where needed) of the visible named objects.
    std::vector<std::string> VisibleNames() const;
    // The name or path that Find resolves to this object; empty when it has none.
    std::string AddressOf(const eng::GameObject* obj) const;
    // Centre of an object in reference pixels (origin bottom left).
    eng::Vec3 Where(const eng::GameObject* obj) const;

    // Taps, drags and touches need a running game: a paused one has no player in front of it.
    bool Tap(const std::string& path, std::string* error = nullptr);
    bool Drag(const std::string& from, const std::string& to, std::string* error = nullptr);
    // The same on objects already found (a bot that keeps its objects).
    bool Tap(const eng::GameObject* obj, std::string* error = nullptr);
    bool Drag(const eng::GameObject* from, const eng::GameObject* to, std::string* error = nullptr);
    enum class Phase { Down, Move, Up };
    // One raw phase of the first touch, then one frame.
    bool Touch(Phase phase, float x, float y, std::string* error = nullptr);

    // Draws the current frame with the offscreen renderer (made on first use).
    bool RenderFrame(std::string* error = nullptr);
    bool Screenshot(const std::string& file, std::string* error = nullptr);
    // The offscreen renderer, null until a frame was rendered.
    platform::SdlRenderer* renderer() { return renderer_.get(); }

private:
    void Frame();
    bool Playing(std::string* error) const;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::HeadlessDevice> device_;
    Game game_;
    eng::DrawList drawList_;
};

// Milliseconds of game time per frame the protocol and tests use.
inline constexpr float kFrameSeconds = 1.f / 60.f;

}  // namespace pulpora
