// What the engine needs from the machine. platform/ implements these; the engine and
// the game only see these interfaces.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

class DrawList;

// Audio output. A voice is one playing clip; 0 means "nothing was started".
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int Start(const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Length of a clip in seconds; 0 for an unknown clip.
    virtual float ClipLength(const std::string& clip) const = 0;
};

// Turns the frame's draw list into pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered frame as a PNG; false with a reason on failure.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
};

// Joins Arabic letters into their presentation forms and returns the text in display
// order, to be drawn left to right. Text without Arabic comes back unchanged.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual std::string Shape(const std::string& utf8, bool keepVowels, bool arabicDigits) const = 0;
};

// What the game asks of the device it runs on.
class Device {
public:
    virtual ~Device() = default;
    // Lower-case ISO 639 code of the first preferred language; nothing when the query fails.
    virtual std::optional<std::string> LanguageCode() = 0;
    // Opens an app link or a web page in another app; false when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Asks the host to end the app after this frame.
    virtual void Quit() = 0;
    // False where the host cannot end the app (a browser tab), so no control offers it.
    virtual bool CanQuit() const { return true; }
};

// A rewarded-video ad network. Every call and every event happens on the main thread:
// the provider keeps what it learns and hands it out from Poll, which the game calls
// once per frame.
class RewardedVideoProvider {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const std::string& message)> failedToShow;
        std::function<void(double amount, const std::string& type)> earnedReward;
        std::function<void()> closed;
    };
    virtual ~RewardedVideoProvider() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    // Starts loading a new ad for the unit with its handlers; it replaces the previous
    // one (which still reports what has already happened to it).
    virtual void Load(const std::string& adUnitId, Events events) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Advances the network by real seconds and delivers the events that are due.
    virtual void Poll(float realSeconds) = 0;
    // While a video shows it covers the screen: it draws itself and takes the touches.
    virtual bool Showing() const = 0;
    virtual void Draw(DrawList& out) const = 0;
    virtual void TouchBegan(float x, float y) = 0;
};

}  // namespace eng
