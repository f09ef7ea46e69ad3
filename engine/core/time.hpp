#pragma once
// Game time and real time. The engine's frame loop is the only writer of the clock;
// the game sets the time scale, the fixed step and the maximum frame time.

namespace engine {

class Time {
public:
    // Scaled frame time: 0 while paused, the fixed step during fixed updates.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled and unscaled time since the engine started.
    static float time();
    static float unscaledTime();
    // Real time since the engine started, the same as unscaledTime between frames.
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float maximum);
    // Scaled time at the start of the latest physics step.
    static float fixedTime();
    static long frameCount();
    static bool inFixedTimeStep();

    // Used by the frame loop only.
    struct Clock;
    static Clock& Internal();
    static void Reset();
};

struct Time::Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    double realtime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float fixedTime = 0.0f;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
