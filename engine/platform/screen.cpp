/*
 * Keeps the screen settings in one static state that the accessors read and the setters overwrite,
 * without touching a real display. The defaults describe a portrait screen, and Reset, also
 * registered with StaticResets, restores them.
 */
#include "engine/platform/screen.hpp"

#include <algorithm>

#include "engine/core/static_resets.hpp"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    bool fullScreen = true;
    int refreshRate = 60;
};
ScreenState& CurrentScreenState() {
    static ScreenState state;
    return state;
}

[[maybe_unused]] const bool SCREEN_RESET_REGISTERED = StaticResets::Add("Screen", &Screen::Reset);
}  // namespace

int Screen::width() {
    return CurrentScreenState().width;
}
int Screen::height() {
    return CurrentScreenState().height;
}
float Screen::dpi() {
    return CurrentScreenState().dpi;
}
bool Screen::fullScreen() {
    return CurrentScreenState().fullScreen;
}
int Screen::refreshRate() {
    return CurrentScreenState().refreshRate;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& s = CurrentScreenState();
    // Neither side can drop below one pixel, so code that divides by the size never meets zero: a
    // request for 0 by 720 is recorded as 1 by 720.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.fullScreen = fullScreen;
}

void Screen::SetDpi(float dpi) {
    CurrentScreenState().dpi = dpi;
}
void Screen::SetRefreshRate(int hz) {
    // Kept at 1 or more for the same reason.
    CurrentScreenState().refreshRate = std::max(1, hz);
}
void Screen::Reset() {
    CurrentScreenState() = ScreenState{};
}

}  // namespace engine
