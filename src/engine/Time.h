#pragma once

namespace engine {

// Frame timing, set by World::Step (game code reads it like an engine's global clock).
struct Time {
    static float deltaTime;          // game time of this frame (scaled)
    static float unscaledDeltaTime;  // real time of this frame
    static double time;              // game time since the world started
    static double realtimeSinceStartup;
    static float timeScale;  // 1 by default; 0 pauses game time, not real time
    static long long frameCount;

    static void Reset();
};

}  // namespace engine
