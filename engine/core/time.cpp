/*
 * Keeps one clock for the whole process and answers each time query from it. While the clock is in
 * a fixed step, deltaTime and time return the fixed values, so the same game code can run in
 * either kind of update. The setters put a floor under what they store.
 */
#include "engine/core/time.hpp"

#include <algorithm>

#include "engine/core/static_resets.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool TIME_RESET_REGISTERED = StaticResets::Add("Time", &Time::Reset);
}  // namespace

// Built on first use, so other static initialisers can call it in any order.
Time::Clock& Time::Internal() {
    static Clock clock;
    return clock;
}

float Time::deltaTime() {
    const Clock& c = Internal();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Internal().unscaledDeltaTime;
}
float Time::time() {
    const Clock& c = Internal();
    return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::unscaledTime() {
    return Internal().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Internal().realtime;
}
float Time::timeScale() {
    return Internal().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    Internal().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return Internal().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // Keeps the step above zero: a step of 0 is stored as 0.0001.
    Internal().fixedDeltaTime = std::max(0.0001f, step);
}
float Time::maximumDeltaTime() {
    return Internal().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float maximum) {
    Internal().maximumDeltaTime = std::max(0.0001f, maximum);
}
float Time::fixedTime() {
    return Internal().fixedTime;
}
long Time::frameCount() {
    return Internal().frameCount;
}
bool Time::inFixedTimeStep() {
    return Internal().inFixedStep;
}
void Time::Reset() {
    // Replaces the whole clock, so a time scale or step set by the game returns to its default
    // too.
    Internal() = Clock{};
}

}  // namespace engine
