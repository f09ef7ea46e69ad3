#include "engine/platform/quality.hpp"

#include <algorithm>

namespace engine {

namespace {
struct QualityState {
    int level = Quality::LEVEL_COUNT - 1;
    ShadowQuality shadows = ShadowQuality::All;
    int targetFrameRate = 60;
};
QualityState& State() {
    static QualityState state;
    return state;
}
}  // namespace

int Quality::level() {
    return State().level;
}
void Quality::SetLevel(int level) {
    State().level = std::clamp(level, 0, LEVEL_COUNT - 1);
}
ShadowQuality Quality::shadows() {
    return State().shadows;
}
void Quality::SetShadows(ShadowQuality shadows) {
    State().shadows = shadows;
}
int Quality::targetFrameRate() {
    return State().targetFrameRate;
}
void Quality::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
void Quality::Reset() {
    State() = QualityState{};
}

}  // namespace engine
