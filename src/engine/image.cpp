/*
 * Turns an image into a single draw command, taking its box from the caller, its rotation from the
 * object's transform and its colour from the control that targets it, if there is one.
 */
#include "image.h"

#include "ui/button.h"

namespace eng {

namespace {
// A control that cannot be pressed is drawn greyed out.
Color Tinted(const Image& img) {
    Color c = img.color;
    if (auto* s = img.gameObject->GetComponent<Selectable>(); s && s->targetGraphic == &img) {
        // Tested before the press, so a disabled control stays grey even while pressedNow is set.
        if (!s->interactable) return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.7f};
        if (s->pressedNow) return {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
    }
    return c;
}
}  // namespace

void Image::Draw(DrawList& out, const Engine::ScreenRect& r) const {
    // An empty bar adds no command; fills above 1 are clamped below.
    if (fillAmount <= 0) return;
    DrawCommand cmd;
    cmd.kind = sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
    cmd.cx = r.cx;
    cmd.cy = r.cy;
    cmd.w = r.w;
    cmd.h = r.h;
    cmd.rotation = gameObject->transform.rotation;
    cmd.color = Tinted(*this);
    cmd.sprite = sprite;
    cmd.fill = Clamp01(fillAmount);
    cmd.flipX = flipX;
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
