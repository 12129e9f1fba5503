#pragma once

namespace eng {

// Game time of the current frame. deltaTime is scaled by timeScale; inside a fixed
// step it is the fixed step length, as scripts expect.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled game time since start
    double unscaledTime = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace eng
