/*
 * Plays two short picture animations, each driven by its own clock in Update. Every frame is
 * worked out from a position or scale saved at the start, not from the frame before, so nothing
 * drifts and the ending can restore the saved values. Starting a new animation first ends the one
 * still running. With lessMotion set, movement and popping are left out while the fades stay.
 */
#include "stores/reactions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;

// 0 to 1 over [from, to] of the animation's progress.
float Phase(float p, float from, float to) { return std::clamp((p - from) / (to - from), 0.f, 1.f); }

// Changes only the alpha, so the tint chosen in Play survives the fade.
void SetAlpha(eng::Image* img, float a) {
    if (img) img->color.a = std::clamp(a, 0.f, 1.f);
}
}  // namespace

// ---------------------------------------------------------------- a customer leaves

void CustomerReaction::Play(const eng::GameObject* customer, bool happy) {
    if (!figure || !face) return;
    const auto* picture = customer ? customer->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!picture) return;
    // Stop puts the face back in its place first. Otherwise faceHome_ below would save a spot
    // partway up the drift, and the face would climb with each interruption.
    if (playing()) Stop();
    figure->sprite = picture->sprite;
    figure->flipX = picture->flipX;
    figure->gameObject->width = customer->width;
    figure->gameObject->height = customer->height;
    // A local position is copied, so figure and customer need the same parent space to line up.
    figureHome_ = customer->transform.localPosition();
    figure->gameObject->transform.SetLocalPosition(figureHome_);
    faceHome_ = face->gameObject->transform.localPosition();
    face->sprite = happy ? happyFace : angryFace;
    happy_ = happy;
    // A clock of zero or more is what makes playing() true; Stop sets it to -1.
    t_ = 0;
    // A lost customer goes off flushed.
    figure->color = happy ? eng::colors::white : eng::Color::Rgb(255, 200, 190);
    // The previous run may have left the face faded out.
    SetAlpha(face, 1);
    face->gameObject->transform.SetLocalScale({0, 0, 1});
    figure->gameObject->SetActive(true);
    face->gameObject->SetActive(true);
}

void CustomerReaction::Stop() {
    if (!playing()) return;
    t_ = -1;
    figure->gameObject->transform.SetLocalPosition(figureHome_);
    face->gameObject->transform.SetLocalPosition(faceHome_);
    face->gameObject->transform.SetLocalScale({1, 1, 1});
    figure->gameObject->SetActive(false);
    face->gameObject->SetActive(false);
}

void CustomerReaction::Update(float dt) {
    if (!playing()) return;
    t_ += dt;
    const float p = t_ / length;
    if (p >= 1) return Stop();
    // The face pops in, a little past its size and back, and drifts up.
    const bool still = engine().lessMotion;  // then the face and figure only fade
    // With p = 0.1 the scale is 1.25 * 0.667, about 0.83; it peaks at 1.25 when p = 0.15 and
    // settles at 1 from p = 0.25.
    const float pop = still ? 1 : p < 0.15f ? 1.25f * Phase(p, 0, 0.15f) : 1.25f - 0.25f * Phase(p, 0.15f, 0.25f);
    face->gameObject->transform.SetLocalScale({pop, pop, 1});
    face->gameObject->transform.SetLocalPosition(faceHome_ + eng::Vec3{0, still ? 0 : 0.35f * p, 0});
    // The hop peaks at 0.3 when p = 0.175 and is over by p = 0.35, before the figure starts to
    // fade at 0.4. The sideways shake shrinks to nothing as p nears 1.
    eng::Vec3 at = figureHome_;
    if (!still && happy_)
        at.y += 0.3f * std::sin(kPi * Phase(p, 0, 0.35f));  // one hop for joy
    else if (!still)
        at.x += 0.09f * std::sin(t_ * 55) * (1 - p);  // stamping off in a huff
    figure->gameObject->transform.SetLocalPosition(at);
    SetAlpha(figure, 1 - Phase(p, 0.4f, 0.9f));
    SetAlpha(face, 1 - Phase(p, 0.75f, 1));
}

// ---------------------------------------------------------------- a juice refused

void JuiceRefusal::Refuse(eng::GameObject* piece) {
    if (!mark || !piece) return;
    // Restores the scale before it is saved below; refusing the same piece in mid-wobble would
    // otherwise keep the distorted size as its normal one.
    Finish();
    piece_ = piece;
    pieceScale_ = piece->transform.localScale();
    t_ = 0;
    mark->gameObject->SetActive(true);
    // Places the mark over the piece at once, without waiting for the next frame.
    Update(0);
}

void JuiceRefusal::Finish() {
    if (piece_) piece_->transform.SetLocalScale(pieceScale_);
    piece_ = nullptr;
    if (mark) mark->gameObject->SetActive(false);
}

void JuiceRefusal::Update(float dt) {
    if (!piece_) return;
    t_ += dt;
    const float p = t_ / length;
    // A piece switched off early also gets its scale back, which matters because ready cups are
    // used again.
    if (p >= 1 || !piece_->activeInHierarchy()) return Finish();
    // A quick wobble that dies down, like a head shaken "no".
    const bool still = engine().lessMotion;  // then the sign only fades
    const float shake = still ? 0 : std::sin(t_ * 48) * (1 - p);
    // Width and height move in opposite directions: a shake of 0.5 gives 1.08 times the width and
    // 0.97 times the height. Only the scale is touched, leaving the position to the counter that
    // flies the piece home.
    piece_->transform.SetLocalScale({pieceScale_.x * (1 + 0.16f * shake), pieceScale_.y * (1 - 0.06f * shake), 1});
    const float pop = still ? 1 : p < 0.12f ? 1.2f * Phase(p, 0, 0.12f) : 1.2f - 0.2f * Phase(p, 0.12f, 0.22f);
    mark->gameObject->transform.SetLocalScale({pop, pop, 1});
    // Read anew each frame, so the mark follows the moving piece.
    mark->gameObject->transform.SetPosition(piece_->transform.position() + eng::Vec3{0.12f * shake, markAbove, 0});
    SetAlpha(mark, 1 - Phase(p, 0.8f, 1));
}
