// What the engine needs from the machine. platform/ implements these; the engine and
// the game only see these interfaces.
#pragma once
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
};

}  // namespace eng
