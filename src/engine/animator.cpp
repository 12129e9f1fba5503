/*
 * Plays one clip at a time by writing its tracks' values into their targets. Play sets the current
 * clip, restarts its time and shows the first pose at once; Update advances the time and hands it
 * to Apply, which finds the keys around it. An empty current_ means nothing is playing.
 */
#include "animator.h"

#include <cmath>

#include "graphic.h"
#include "image.h"

namespace eng {

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers.find(trigger);
    if (it != triggers.end()) Play(it->second);
}

void Animator::Play(const std::string& clip) {
    auto it = clips.find(clip);
    if (it == clips.end()) return;
    current_ = clip;
    t_ = 0;
    Apply(it->second, 0);
}

// Like a state machine's entry state, the default clip starts each time the object shows.
void Animator::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update(float dt) {
    if (current_.empty()) return;
    const AnimClip& clip = clips.at(current_);
    t_ += dt;
    if (t_ >= clip.length) {
        // The overshoot carries into the next round: 2.3 in a clip of 2 goes on at 0.3. The length
        // test keeps fmod from dividing by 0.
        if (clip.loop && clip.length > 0) {
            t_ = std::fmod(t_, clip.length);
        } else {
            // Applies the exact end, so a long frame can't skip the final pose.
            Apply(clip, clip.length);
            current_.clear();
            return;
        }
    }
    Apply(clip, t_);
}

void Animator::Apply(const AnimClip& clip, float t) {
    for (const AnimTrack& track : clip.tracks) {
        if (!track.target || track.keys.empty()) continue;
        const auto& keys = track.keys;
        // Last key at or before t, and the one after it.
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].t <= t) ++i;
        // Keys must be in time order. With keys at 0, 1 and 3, time 2 gives index 1.
        const AnimKey& k = keys[i];
        // Before the first key, Active and Sprite leave the target alone, while the blended
        // properties already take the first key's value.
        bool before = t < keys[0].t;
        switch (track.property) {
            case AnimTrack::Property::Active:
                if (!before) track.target->SetActive(k.active);
                break;
            case AnimTrack::Property::Sprite:
                if (!before)
                    if (auto* img = track.target->GetComponent<Image>()) img->sprite = k.sprite;
                break;
            case AnimTrack::Property::Position:
            case AnimTrack::Property::Scale:
            case AnimTrack::Property::Alpha: {
                const AnimKey* a = &k;
                const AnimKey* b = (i + 1 < keys.size() && !before) ? &keys[i + 1] : &k;
                // Between keys at 1 and 3, time 1.5 gives 0.25. Past the last key a and b are the
                // same key, so its value holds.
                float u = (b->t > a->t) ? Clamp01((t - a->t) / (b->t - a->t)) : 1;
                if (track.property == AnimTrack::Property::Position)
                    track.target->transform.SetLocalPosition(Lerp(a->v, b->v, u));
                else if (track.property == AnimTrack::Property::Scale)
                    track.target->transform.SetLocalScale(Lerp(a->v, b->v, u));
                else if (auto* g = track.target->GetComponent<Graphic>())
                    g->color.a = a->alpha + (b->alpha - a->alpha) * u;
                break;
            }
        }
    }
}

}  // namespace eng
