/*
 * Carries a fruit at constant speed until it is level with the basket, then makes the basket icon
 * pulse and destroys the fruit. Start arms the flight, and FixedUpdate runs flight and then pulse,
 * switched by GoAhead and scaleAnime. Without a basket or camera the flight ends at once.
 */
#include "floating_fruit.h"

#include "audio/audio_manager_farm.h"
#include "engine/camera.h"

namespace {
constexpr float kSpeed = 30.f;
constexpr float kPulseStep = 0.08f;
constexpr float kPulseTop = 1.2f;
}  // namespace

void FloatingFruit::Start() {
    target = FindWithTag("basket");
    _audioManagerFarm = FindObjectOfType<AudioManagerFarm>();
    GoAhead = true;
}

void FloatingFruit::FixedUpdate(float dt) {
    if (GoAhead) {
        eng::Camera* cam = engine().mainCamera();
        if (!target || !cam) {
            GoAhead = false;
            KillMe();
            return;
        }
        // Converted anew at each step, so the flight still heads for the icon when the camera
        // moves.
        eng::Vec3 point = cam->ScreenToWorldPoint(target->transform.position());
        eng::Vec3 here = transform().position();
        // Flies in its own plane; only the picture's place on screen matters.
        point.z = here.z;
        if (here.y != point.y) {
            transform().SetPosition(eng::MoveTowards(here, point, kSpeed * dt));
        } else {
            // A fallback timer: the pulse normally destroys the fruit earlier, and KillMe then
            // finds it already destroyed.
            Invoke("KillMe", 3.0f);
            scaleUp = true;
            GoAhead = false;
            scaleAnime = true;
        }
    }
    if (scaleAnime && target) {
        switch (eng::PulseStep(target->transform, scaleUp, kPulseTop, kPulseStep, kPulseStep)) {
            case eng::Pulse::AtTop:
                if (_audioManagerFarm) _audioManagerFarm->PlayPop();
                scaleUp = false;
                break;
            case eng::Pulse::AtBottom:
                scaleAnime = false;
                engine().Destroy(gameObject);
                break;
            default:
                break;
        }
    }
}

void FloatingFruit::KillMe() {
    if (!gameObject->destroyed()) engine().Destroy(gameObject);
}
