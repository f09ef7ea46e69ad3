#pragma once
// The screen: its size in pixels (origin at the bottom left for touches and screen
// points), density, refresh rate and full-screen flag. Headless, these are settings.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static int refreshRate();
    // Records the size the game asked for and reports it back.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetDpi(float dpi);
    static void SetRefreshRate(int hz);
    static void Reset();
};

}  // namespace engine
