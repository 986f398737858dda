/*
 * Defines the shared frame clock and a Reset that restores its starting values, with timeScale at
 * 1.
 */
#include "engine/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::realtimeSinceStartup = 0;
float Time::timeScale = 1;
long long Time::frameCount = 0;

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    time = 0;
    realtimeSinceStartup = 0;
    timeScale = 1;
    frameCount = 0;
}

}  // namespace engine
