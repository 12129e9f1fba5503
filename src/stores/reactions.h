// What the store shows in answer to the player's acts, as pictures only: the spots and the
// counter go on at once, whatever is still being shown.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/image.h"

// A customer leaving the counter: a served one hops with a happy face, a lost one shakes with
// an angry face, and the figure fades away where it stood.
class CustomerReaction : public eng::Component {
public:
    eng::SpriteRenderer* figure = nullptr;  // takes the leaving customer's picture
    eng::SpriteRenderer* face = nullptr;    // shown where the order bubble was
    std::string happyFace = "reaction_happy", angryFace = "reaction_angry";
    float length = 1.2f;  // seconds of game time

    void Play(const eng::GameObject* customer, bool happy);
    void Stop();
    bool playing() const { return t_ >= 0; }
    void Update(float deltaTime) override;

private:
    float t_ = -1;
    bool happy_ = false;
    eng::Vec3 figureHome_, faceHome_;
};

// A juice nobody here ordered, let go on a customer: it wobbles on its way back under a
// round "no" mark.
class JuiceRefusal : public eng::Component {
public:
    eng::SpriteRenderer* mark = nullptr;
    float length = 0.8f;
    float markAbove = 0.95f;  // world units over the piece's centre

    void Refuse(eng::GameObject* piece);
    bool playing() const { return piece_ != nullptr; }
    void Update(float deltaTime) override;

private:
    void Finish();
    eng::GameObject* piece_ = nullptr;
    eng::Vec3 pieceScale_;
    float t_ = 0;

    PULPORA_FIELDS(JuiceRefusal, mark)
};
