/*
 * Holds the quality settings in one static state that the accessors read and write directly, with
 * no lock. The setters only record values; Reset, also registered with StaticResets, brings back
 * the defaults, which start at the highest level.
 */
#include "engine/platform/quality.hpp"

#include <algorithm>

#include "engine/core/static_resets.hpp"

namespace engine {

namespace {
struct QualityState {
    int level = Quality::LEVEL_COUNT - 1;
    ShadowQuality shadows = ShadowQuality::All;
    int targetFrameRate = 60;
};
QualityState& CurrentQualityState() {
    static QualityState state;
    return state;
}

[[maybe_unused]] const bool QUALITY_RESET_REGISTERED = StaticResets::Add("Quality", &Quality::Reset);
}  // namespace

int Quality::level() {
    return CurrentQualityState().level;
}
void Quality::SetLevel(int level) {
    // With LEVEL_COUNT at 2, a request for 5 becomes 1 and -3 becomes 0.
    CurrentQualityState().level = std::clamp(level, 0, LEVEL_COUNT - 1);
}
ShadowQuality Quality::shadows() {
    return CurrentQualityState().shadows;
}
void Quality::SetShadows(ShadowQuality shadows) {
    CurrentQualityState().shadows = shadows;
}
int Quality::targetFrameRate() {
    return CurrentQualityState().targetFrameRate;
}
void Quality::SetTargetFrameRate(int fps) {
    CurrentQualityState().targetFrameRate = fps;
}
void Quality::Reset() {
    CurrentQualityState() = QualityState{};
}

}  // namespace engine
