// Short clips defined in scene data and started by named triggers: show/hide, move,
// scale and sprite frames over time. Clips advance with scaled frame time.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "component.h"

namespace eng {

class Graphic;
class Image;

struct AnimKey {
    float t = 0;
    Vec3 v;              // Position (local), Scale
    bool active = true;  // Active
    std::string sprite;  // Sprite
    float alpha = 1;     // Alpha
};

struct AnimTrack {
    enum class Property { Active, Position, Scale, Sprite, Alpha };
    GameObject* target = nullptr;
    Property property = Property::Active;
    std::vector<AnimKey> keys;  // sorted by time

    // The target's graphic, found once per target: a looping clip applies its tracks every
    // frame, and looking the component up each time was most of an animated scene's frame.
    Graphic* TargetGraphic() const;
    Image* TargetImage() const;

    // Filled by the two above (public only so that scene data can list a track's fields).
    struct Found {
        const GameObject* target = nullptr;
        Graphic* graphic = nullptr;
        Image* image = nullptr;
    };
    mutable Found found{};
    // The key the last frame stood on: a clip's time only grows until it starts again, so
    // the search for the frame's key goes on from there instead of from the first key.
    mutable size_t lastKey = 0;
};

struct AnimClip {
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

class Animator : public Component {
public:
    std::map<std::string, AnimClip> clips;
    std::map<std::string, std::string> triggers;  // trigger name -> clip name
    std::string defaultClip;                      // plays (looping or not) from the start

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& clip);
    bool isPlaying() const { return !current_.empty(); }
    const std::string& currentClip() const { return current_; }

    void OnEnable() override;
    void Update(float dt) override;

private:
    void Apply(const AnimClip& clip, float t);
    std::string current_;
    // The clip named by current_ in this animator's own map (a copy of the animator has its own).
    const AnimClip* currentClip_ = nullptr;
    const std::map<std::string, AnimClip>* currentIn_ = nullptr;
    float t_ = 0;
};

}  // namespace eng
