// What the engine needs from the machine. platform/ implements these; the engine and
// the game only see these interfaces.
#pragma once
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

}  // namespace eng
