/*
 * Watches an effect object and, when it turns from hidden to shown, floats a price upwards while
 * fading it out. Start stores the resting position from which each float begins and to which it
 * returns.
 */
#include "floating_price.h"

void FloatingPrice::Start() {
    // Whatever the row restored at scene start is not a purchase.
    wasShown_ = trigger && trigger->activeSelf();
    if (label) {
        base_ = label->gameObject->transform.localPosition();
        label->gameObject->SetActive(false);
    }
}

void FloatingPrice::Update(float dt) {
    if (!trigger || !label) return;
    bool shown = trigger->activeSelf();
    if (shown && !wasShown_) {
        running_ = true;
        t_ = 0;
        label->gameObject->SetActive(true);
        if (flight) flight->text = label->text;
    }
    wasShown_ = shown;
    if (!running_) return;
    t_ += dt;
    float u = eng::Clamp01(t_ / duration);
    // With less motion the price fades where it shows.
    label->gameObject->transform.SetLocalPosition({base_.x, base_.y + (engine().lessMotion ? 0 : rise * u), base_.z});
    // Squaring keeps the price readable early on: at u = 0.5 alpha is still 0.75.
    const float alpha = 1 - u * u;
    if (flight) {
        // Made transparent rather than inactive, because hiding the parent would hide flight too.
        label->color.a = 0;
        flight->color.a = alpha;
    } else {
        label->color.a = alpha;
    }
    if (u >= 1) {
        running_ = false;
        label->gameObject->SetActive(false);
        label->gameObject->transform.SetLocalPosition(base_);
    }
}
