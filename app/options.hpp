#pragma once
// The game executable's command line: what each option sets, and the first problem found,
// named by its option.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk_setup.hpp"

struct Options {
    // Frames and seconds a run may take at most: game time is a float, which counts frames
    // of a sixtieth of a second exactly enough up to this many.
    static constexpr long MAX_FRAMES = 1000000;
    static constexpr float MAX_FRAME_TIME = 1.0f;
    static constexpr long MAX_COUNT = 1000000;  // levels to play, and the largest seed

    static constexpr int MIN_WINDOW_SIDE = 64;
    static constexpr int MAX_WINDOW_SIDE = 8192;

    long frames = 600;
    bool framesGiven = false;  // in a window, the game otherwise runs until it is closed
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;
    SdkOptions sdk;
    bool validateContent = false;
    bool help = false;
    int autoplay = 0;  // levels to play through touches; 0 runs the frames without a player
    bool passiveBot = false;
    // A script of touches and key presses by frame (engine/input/input_script.hpp) played in
    // place of a player; empty for none.
    std::string inputScript;
    int seed = 1;
    std::string audioOut;      // a WAV file of the mixed sound; empty: none
    bool soundCard = false;    // play through the sound card even without a display
    bool headless = false;     // no window even with a display
    bool windowGiven = false;  // a window of windowWidth x windowHeight even without a display's say
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;  // a PNG of the last frame, drawn in a window; empty: none
    // Where that frame drew the interface's graphics (JSON); empty: not written.
    std::string screenshotLayout;
};

// The options of the arguments after the program's name; nothing, with the reason in
// error, when one is unknown, lacks its value, has a value out of its range, or needs an
// option that is not given.
std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error);

// The text of --help.
const char* Usage();
