/*
 * Turns the command line into an Options value in two stages. A loop reads the arguments from left
 * to right, and its number helpers accept a text only when it is used up to its last character and
 * lies in range. The checks after the loop judge combinations, so the order in which options are
 * typed doesn't matter to them. The first problem found fills error and ends the parse without a
 * value, while a repeated option's later value replaces the earlier one.
 */
#include "options.hpp"

#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// The limits and defaults written out here, and in the refusals of ParseOptions, repeat constants
// and initial values of Options as plain text, so a change there has to be made here too. For
// example, 540x960 is windowWidth and windowHeight.
const char* const USAGE =
    "usage: game_app [--frames N] [--frame-time SECONDS] [--data-dir DIR]\n"
    "                [--remote-config FILE] [--sdk-script FILE] [--sdk-log FILE]\n"
    "                [--audio-out FILE] [--sound-card] [--input-script FILE]\n"
    "                [--headless | --window WxH] [--screenshot FILE [--screenshot-layout FILE]]\n"
    "       game_app --autoplay N [--bot aggressive|passive] [--seed S] [...]\n"
    "       game_app --validate-content [--remote-config FILE]\n"
    "  --frames N           frames to run, 0 to 1000000 (default 600 headless; in a window, until\n"
    "                       it is closed; with --autoplay, until the bot is done)\n"
    "  --frame-time S       real seconds per frame, above 0 and at most 1 (default 1/60)\n"
    "  --data-dir DIR       where the save files live\n"
    "  --remote-config FILE remote configuration: a JSON object of keys and values, over the\n"
    "                       shipped tuning of the content folder\n"
    "  --sdk-script FILE    how the publisher SDK answers (JSON; see engine/sdk/sdk_script.hpp)\n"
    "  --sdk-log FILE       every SDK call, one JSON object per line\n"
    "  --audio-out FILE     write the mixed sound, 44.1 kHz stereo, to a WAV file\n"
    "  --sound-card         play the sound through the sound card; it opens by itself only\n"
    "                       with a display\n"
    "  --headless           draw nothing, even with a display (the default without one)\n"
    "  --window WxH         play in a window of that many pixels, 64 to 8192 a side (default\n"
    "                       540x960 when a display is present): the left mouse button is a\n"
    "                       finger, the right one a second finger, the keyboard its keys\n"
    "  --screenshot FILE    write the last frame to a PNG file; needs a window\n"
    "  --screenshot-layout FILE\n"
    "                       with --screenshot, where that frame drew each image and text of the\n"
    "                       interface (JSON: object paths, boxes in the picture's pixels, colours)\n"
    "  --input-script FILE  touches and key presses by frame, played instead of a player\n"
    "                       (a text, one step a line; see engine/input/input_script.hpp)\n"
    "  --autoplay N         play N levels through touches on the screen, one line after each\n"
    "                       and one at the end; exits with 1 when a level is not completed in\n"
    "                       its game-time limit\n"
    "  --bot KIND           with --autoplay: aggressive (default) attacks; passive never does,\n"
    "                       so the player dies and restarts, and N counts attempts\n"
    "  --seed S             with --autoplay: the run's random draws, 0 to 1000000 (default 1);\n"
    "                       a seed repeats its run, each level's layout is the same for all\n"
    "  --validate-content   load every asset, the layer table and the tuning that would be\n"
    "                       played, and list each problem;\n"
    "                       exits with 1 when there is one";

// "WxH", each side from low to high.
std::optional<std::pair<int, int>> WindowSize(std::string_view text, int low, int high) {
    // Splits at the first x, so 800x600 gives 800 and 600. In 800x600x2 the second x stays in the
    // right part, where the number ends at 600 with text left over, and the size is refused.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int sides[2] = {0, 0};
    const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const auto [end, problem] =
            std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), sides[i]);
        // An empty side, as in x600, fails in from_chars itself; a space before the x fails as
        // text left over.
        if (problem != std::errc() || end != parts[i].data() + parts[i].size() || sides[i] < low ||
            sides[i] > high)
            return std::nullopt;
    }
    return std::pair{sides[0], sides[1]};
}

// The whole text as a number from low to high.
std::optional<long> WholeNumber(std::string_view text, long low, long high) {
    long number = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too large for long leaves number at 0, which could pass the range, so problem has
    // to be tested as well. 12a parses as 12 but stops before the a, and is refused by the test of
    // end.
    if (problem != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

// The text as a finite number above 0 and at most high. from_chars also reads inf and nan, which
// isfinite turns away; 0.02 and 2e-2 are both accepted.
std::optional<float> Seconds(std::string_view text, float high) {
    float number = 0.0f;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (problem != std::errc() || end != text.data() + text.size() || !std::isfinite(number) ||
        !(number > 0.0f) || number > high)
        return std::nullopt;
    return number;
}

}  // namespace

const char* Usage() {
    return USAGE;
}

std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error) {
    Options options;
    // Remembered apart from the values, because --bot aggressive and --seed 1 leave options at its
    // defaults and couldn't be told from options not given.
    bool botGiven = false;
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        std::string_view value;
        // The option's value, else false with the error.
        const auto take = [&]() {
            // Moves i on, so that the loop doesn't read the value as an option. The next argument
            // is taken whatever it looks like: --data-dir --headless names a folder called
            // --headless.
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Returns nullopt, so that a branch can fill error and leave in one statement. It quotes
        // value, so take has to run first.
        const auto refuse = [&](const char* needs) {
            error = std::string(option) + ": " + std::string(value) + " needs to be " + needs;
            return std::nullopt;
        };
        if (option == "--help" || option == "-h") {
            // Parsing goes on, so a bad argument after --help still ends in an error.
            options.help = true;
        } else if (option == "--validate-content") {
            options.validateContent = true;
        } else if (option == "--frames") {
            if (!take()) return std::nullopt;
            const std::optional<long> frames = WholeNumber(value, 0, Options::MAX_FRAMES);
            if (!frames) return refuse("a whole number from 0 to 1000000");
            options.frames = *frames;
            // Set even for --frames 600, because a window run treats 600 asked for differently
            // from 600 by default.
            options.framesGiven = true;
        } else if (option == "--frame-time") {
            if (!take()) return std::nullopt;
            const std::optional<float> seconds = Seconds(value, Options::MAX_FRAME_TIME);
            if (!seconds) return refuse("a number of seconds above 0 and at most 1");
            options.frameTime = *seconds;
        } else if (option == "--autoplay" || option == "--seed") {
            if (!take()) return std::nullopt;
            // The shared limit of 1000000 fits an int, which the cast below relies on. --autoplay
            // 0 is accepted but equals leaving it out, so --autoplay 0 --seed 5 is refused further
            // down.
            const std::optional<long> number = WholeNumber(value, 0, Options::MAX_COUNT);
            if (!number) return refuse("a whole number from 0 to 1000000");
            (option == "--seed" ? options.seed : options.autoplay) = static_cast<int>(*number);
            // Stays set when an --autoplay follows the --seed.
            seedGiven = seedGiven || option == "--seed";
        } else if (option == "--bot") {
            if (!take()) return std::nullopt;
            if (value != "aggressive" && value != "passive") return refuse("aggressive or passive");
            options.passiveBot = value == "passive";
            botGiven = true;
        } else if (option == "--sound-card") {
            options.soundCard = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--window") {
            if (!take()) return std::nullopt;
            const auto size = WindowSize(value, Options::MIN_WINDOW_SIDE, Options::MAX_WINDOW_SIDE);
            if (!size) return refuse("a size WxH, each side a whole number from 64 to 8192");
            std::tie(options.windowWidth, options.windowHeight) = *size;
            options.windowGiven = true;
        } else if (option == "--data-dir" || option == "--remote-config" || option == "--sdk-script" ||
                   option == "--sdk-log" || option == "--audio-out" || option == "--input-script" ||
                   option == "--screenshot" || option == "--screenshot-layout") {
            if (!take()) return std::nullopt;
            // Picks the string this option fills. The last arm stands for --input-script without
            // testing for it, so a name added to the condition above needs its own arm here, or
            // its value would land in inputScript.
            std::string& target = option == "--data-dir"            ? options.dataDir
                                  : option == "--remote-config"     ? options.sdk.remoteConfig
                                  : option == "--sdk-script"        ? options.sdk.script
                                  : option == "--sdk-log"           ? options.sdk.callLog
                                  : option == "--audio-out"         ? options.audioOut
                                  : option == "--screenshot"        ? options.screenshot
                                  : option == "--screenshot-layout" ? options.screenshotLayout
                                                                    : options.inputScript;
            // Copied, so the options don't depend on the argument views after the call.
            target = std::string(value);
        } else {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
    }
    // A headless run has no frame to show or take.
    if (options.headless && (options.windowGiven || !options.screenshot.empty())) {
        // Names --window when both were given.
        error = std::string(options.windowGiven ? "--window" : "--screenshot") +
                " needs a window, not --headless";
        return std::nullopt;
    }
    // The layout describes the picture taken.
    if (!options.screenshotLayout.empty() && options.screenshot.empty()) {
        error = "--screenshot-layout needs --screenshot";
        return std::nullopt;
    }
    // Without a bot there is nothing for these to choose.
    if (options.autoplay == 0 && (botGiven || seedGiven)) {
        error = std::string(botGiven ? "--bot" : "--seed") + " needs --autoplay";
        return std::nullopt;
    }
    // The bot plays through the same input; two players would fight over it.
    if (options.autoplay > 0 && !options.inputScript.empty()) {
        error = "--input-script can't be given with --autoplay";
        return std::nullopt;
    }
    // Paths are kept as typed and none is opened here, so a missing file shows up only when it is
    // used.
    return options;
}
