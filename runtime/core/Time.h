#pragma once
#include <cstdint>

namespace rt {

// The game clock. deltaTime and time are scaled by timeScale; the unscaled values follow
// real (or, headless, the fixed step's) time.
struct GameClock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int64_t frameCount = 0;
    int targetFrameRate = 90;
};

}  // namespace rt
