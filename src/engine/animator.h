// Short clips defined in scene data and started by named triggers: show/hide, move,
// scale and sprite frames over time. Clips advance with scaled frame time.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "component.h"

namespace eng {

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
    float t_ = 0;
};

}  // namespace eng
