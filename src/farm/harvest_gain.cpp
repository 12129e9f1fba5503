/*
 * Floats the harvest amount over the plant, driving position, scale and opacity from one elapsed
 * time. Show starts or restarts the float, Update advances it, and at the end the label is hidden
 * and put back at its resting place.
 */
#include "harvest_gain.h"

#include <algorithm>
#include <string>

#include "engine/ui/shown_number.h"

void HarvestGain::Start() {
    if (!label) return;
    base_ = label->gameObject->transform.localPosition();
    if (!running_) label->gameObject->SetActive(false);
}

void HarvestGain::Show(int amount) {
    if (!label) return;
    label->text = "+" + eng::NumberText(amount);
    running_ = true;
    t_ = 0;
    label->gameObject->SetActive(true);
    // A zero-length step applies the starting pose now, so the label doesn't appear with the last
    // float's look.
    Update(0);
}

void HarvestGain::Update(float dt) {
    if (!running_ || !label) return;
    t_ += dt;
    const float u = eng::Clamp01(t_ / duration);
    // With less motion it stays where it shows and only fades.
    const float eased = engine().lessMotion ? 0 : 1 - (1 - u) * (1 - u);
    label->gameObject->transform.SetLocalPosition({base_.x, base_.y + rise * eased, base_.z});
    // A pop as it appears, then it holds and fades in its last third.
    const float pop = engine().lessMotion ? 1 : u < 0.1f ? 0.5f + 7.f * u : std::max(1.f, 1.2f - 2.f * (u - 0.1f));
    // The pop goes from 0.5 at u = 0 to 1.2 at u = 0.1, then back to 1 by u = 0.2.
    label->gameObject->transform.SetLocalScale({pop, pop, 1});
    const float alpha = u < 0.66f ? 1 : 1 - (u - 0.66f) / 0.34f;
    label->color.a = alpha;
    if (icon) icon->color.a = alpha;
    if (u >= 1) {
        running_ = false;
        label->gameObject->SetActive(false);
        label->gameObject->transform.SetLocalPosition(base_);
        label->gameObject->transform.SetLocalScale({1, 1, 1});
    }
}
