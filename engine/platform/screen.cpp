#include "engine/platform/screen.hpp"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    bool fullScreen = true;
    int refreshRate = 60;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
bool Screen::fullScreen() { return State().fullScreen; }
int Screen::refreshRate() { return State().refreshRate; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& s = State();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.fullScreen = fullScreen;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }
void Screen::SetRefreshRate(int hz) { State().refreshRate = std::max(1, hz); }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
