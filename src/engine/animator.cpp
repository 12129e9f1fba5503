#include "animator.h"

#include <cmath>

#include "graphic.h"
#include "image.h"

namespace eng {

// A component found stays the first of its kind (components are only ever added after it);
// one not found yet is looked for again.
namespace {
AnimTrack::Found& Retarget(AnimTrack::Found& found, const GameObject* target) {
    if (found.target != target) found = {.target = target};
    return found;
}
}  // namespace

Graphic* AnimTrack::TargetGraphic() const {
    Found& f = Retarget(found, target);
    if (!f.graphic) f.graphic = target->GetComponent<Graphic>();
    return f.graphic;
}

Image* AnimTrack::TargetImage() const {
    Found& f = Retarget(found, target);
    if (!f.image) f.image = target->GetComponent<Image>();
    return f.image;
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers.find(trigger);
    if (it != triggers.end()) Play(it->second);
}

void Animator::Play(const std::string& clip) {
    auto it = clips.find(clip);
    if (it == clips.end()) return;
    current_ = clip;
    currentClip_ = &it->second;
    currentIn_ = &clips;
    t_ = 0;
    Apply(it->second, 0);
}

// Like a state machine's entry state, the default clip starts each time the object shows.
void Animator::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update(float dt) {
    if (current_.empty()) return;
    if (currentIn_ != &clips) {
        currentClip_ = &clips.at(current_);
        currentIn_ = &clips;
    }
    const AnimClip& clip = *currentClip_;
    t_ += dt;
    if (t_ >= clip.length) {
        if (clip.loop && clip.length > 0) {
            t_ = std::fmod(t_, clip.length);
        } else {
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
        // Last key at or before t, and the one after it. Keys are sorted by time, so every
        // key up to one at or before t is too: the search may start there.
        size_t i = track.lastKey < keys.size() && keys[track.lastKey].t <= t ? track.lastKey : 0;
        while (i + 1 < keys.size() && keys[i + 1].t <= t) ++i;
        track.lastKey = i;
        const AnimKey& k = keys[i];
        bool before = t < keys[0].t;
        switch (track.property) {
            case AnimTrack::Property::Active:
                if (!before) track.target->SetActive(k.active);
                break;
            case AnimTrack::Property::Sprite:
                // The same sprite again is no change: a copy of its name each frame is.
                if (!before)
                    if (auto* img = track.TargetImage(); img && img->sprite != k.sprite) img->sprite = k.sprite;
                break;
            case AnimTrack::Property::Position:
            case AnimTrack::Property::Scale:
            case AnimTrack::Property::Alpha: {
                const AnimKey* a = &k;
                const AnimKey* b = (i + 1 < keys.size() && !before) ? &keys[i + 1] : &k;
                float u = (b->t > a->t) ? Clamp01((t - a->t) / (b->t - a->t)) : 1;
                if (track.property == AnimTrack::Property::Position)
                    track.target->transform.SetLocalPosition(Lerp(a->v, b->v, u));
                else if (track.property == AnimTrack::Property::Scale)
                    track.target->transform.SetLocalScale(Lerp(a->v, b->v, u));
                else if (auto* g = track.TargetGraphic())
                    g->color.a = a->alpha + (b->alpha - a->alpha) * u;
                break;
            }
        }
    }
}

}  // namespace eng
