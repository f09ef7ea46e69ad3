// The game executable's command line.
#include "options.hpp"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string_view>;

// Compares the full message, so a limit or wording changed in the parser has to be changed here as
// well.
TEST(GameOptions, EachValueErrorNamesItsOptionAndItsValue) {
    struct Case {
        Args args;
        std::string error;
    };
    // Several numbers sit one step outside their range, such as 1000001 or 63; others, like 3x and
    // 0.1s, start as numbers but don't end as one. Twenty nines go past 64 bits, so an overflow
    // has to be refused, not wrapped into range. Comparisons with nan are false, so a test for
    // values too low or too high wouldn't catch it. An option lacking its value stands last, where
    // no argument follows to be taken for it.
    const std::vector<Case> cases = {
        {{"--autoplay", "-1"}, "--autoplay: -1 needs to be a whole number from 0 to 1000000"},
        {{"--autoplay", "3x"}, "--autoplay: 3x needs to be a whole number from 0 to 1000000"},
        {{"--autoplay", "1", "--seed", "1000001"},
         "--seed: 1000001 needs to be a whole number from 0 to 1000000"},
        {{"--frames", "ten"}, "--frames: ten needs to be a whole number from 0 to 1000000"},
        {{"--frames", "-5"}, "--frames: -5 needs to be a whole number from 0 to 1000000"},
        {{"--frames", "1000001"}, "--frames: 1000001 needs to be a whole number from 0 to 1000000"},
        {{"--frames", "99999999999999999999"},
         "--frames: 99999999999999999999 needs to be a whole number from 0 to 1000000"},
        {{"--frame-time", "0"}, "--frame-time: 0 needs to be a number of seconds above 0 and at most 1"},
        {{"--frame-time", "-0.1"},
         "--frame-time: -0.1 needs to be a number of seconds above 0 and at most 1"},
        {{"--frame-time", "nan"}, "--frame-time: nan needs to be a number of seconds above 0 and at most 1"},
        {{"--frame-time", "2"}, "--frame-time: 2 needs to be a number of seconds above 0 and at most 1"},
        {{"--frame-time", "0.1s"},
         "--frame-time: 0.1s needs to be a number of seconds above 0 and at most 1"},
        {{"--autoplay", "1", "--bot", "calm"}, "--bot: calm needs to be aggressive or passive"},
        {{"--frames"}, "--frames needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--autoplay", "1", "--audio-out"}, "--audio-out needs a value"},
        {{"--input-script"}, "--input-script needs a value"},
        {{"--window", "800"},
         "--window: 800 needs to be a size WxH, each side a whole number from 64 to 8192"},
        {{"--window", "63x100"},
         "--window: 63x100 needs to be a size WxH, each side a whole number from 64 to 8192"},
        {{"--window", "100x8193"},
         "--window: 100x8193 needs to be a size WxH, each side a whole number from 64 to 8192"},
        {{"--window", "100x"},
         "--window: 100x needs to be a size WxH, each side a whole number from 64 to 8192"},
        {{"--window"}, "--window needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const Case& c : cases) {
        // New for each case, so a message can't be left over from the one before.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Covers options that depend on or exclude one another; each is well formed by itself, so the
// error comes from the combination.
TEST(GameOptions, TheBotAndTheSeedNeedAutoplay) {
    struct Case {
        Args args;
        std::string error;  // empty: accepted
    };
    // Order doesn't matter: --seed 2 before --autoplay 1 is accepted, so the check has to wait
    // until the whole line is read. --autoplay 0 counts as no autoplay, which makes a --seed after
    // it an error.
    const std::vector<Case> cases = {
        {{"--seed", "2"}, "--seed needs --autoplay"},
        {{"--bot", "passive"}, "--bot needs --autoplay"},
        {{"--autoplay", "0", "--seed", "2"}, "--seed needs --autoplay"},
        {{"--seed", "2", "--autoplay", "1"}, ""},
        {{"--autoplay", "2", "--bot", "passive", "--seed", "9"}, ""},
        {{"--autoplay", "1", "--input-script", "keys.txt"}, "--input-script can't be given with --autoplay"},
        {{"--input-script", "keys.txt", "--frames", "10"}, ""},
        {{"--headless", "--window", "640x480"}, "--window needs a window, not --headless"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window, not --headless"},
        {{"--screenshot-layout", "a.json"}, "--screenshot-layout needs --screenshot"},
        {{"--screenshot-layout", "a.json", "--screenshot", "a.png"}, ""},
        {{"--headless", "--autoplay", "1"}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Options> options = ParseOptions(c.args, error);
        // Both halves of the result have to agree: a value with an empty message, or no value with
        // the expected one.
        EXPECT_EQ(options.has_value(), c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Frames, frame time and autoplay sit at their upper limits and the seed at its lower one.
// --sound-card takes no value, so it can stand last.
TEST(GameOptions, ValuesAtTheirLimitsAreTaken) {
    std::string error;
    const std::optional<Options> options =
        ParseOptions({"--frames",        "1000000", "--frame-time", "1",      "--autoplay", "1000000",
                      "--bot",           "passive", "--seed",       "0",      "--data-dir", "d",
                      "--remote-config", "rc.json", "--sdk-script", "s.json", "--sdk-log",  "l.json",
                      "--audio-out",     "run.wav", "--sound-card"},
                     error);
    // Ends the test on a refusal, since the lines below read through the optional.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->frames, 1000000);
    EXPECT_EQ(options->frameTime, 1.0f);
    EXPECT_EQ(options->autoplay, 1000000);
    EXPECT_TRUE(options->passiveBot);
    EXPECT_EQ(options->seed, 0);
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->sdk.remoteConfig, "rc.json");
    EXPECT_EQ(options->sdk.script, "s.json");
    EXPECT_EQ(options->sdk.callLog, "l.json");
    EXPECT_EQ(options->audioOut, "run.wav");
    EXPECT_TRUE(options->soundCard);
    // The lower ends: zero frames are allowed, while a frame time has to be above 0, so 0.0001 is
    // tried.
    EXPECT_TRUE(ParseOptions({"--frames", "0", "--frame-time", "0.0001"}, error)) << error;
    EXPECT_EQ(ParseOptions({"--input-script", "i.txt"}, error).value().inputScript, "i.txt");
    // 8192x64 puts one side at each limit, and the unequal sides show that the width comes first.
    const std::optional<Options> window = ParseOptions({"--window", "8192x64", "--screenshot", "shot.png",
                                                        "--screenshot-layout", "shot.json", "--frames", "3"},
                                                       error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->windowGiven);
    EXPECT_EQ(window->windowWidth, 8192);
    EXPECT_EQ(window->windowHeight, 64);
    EXPECT_EQ(window->screenshot, "shot.png");
    EXPECT_EQ(window->screenshotLayout, "shot.json");
    // Tells a count that was asked for from the default, so it's set here but not for the empty
    // command line below.
    EXPECT_TRUE(window->framesGiven);
    EXPECT_FALSE(ParseOptions({}, error).value().framesGiven);
}

}  // namespace
