/*
 * Parses a text script into steps with absolute frames and replays them as calls on a
 * ScriptedInput. ReadInputScript splits the text into lines and words, ReadLine appends the steps
 * of each line, and the sorted list then drives the feed, with Wait bridging the gaps between
 * frames. The whole text is parsed before the feed is touched, so a bad line leaves the feed as it
 * was.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The largest frame a script may name: a run takes no more.
constexpr long MAX_FRAME = 1000000;

// Names match exactly, upper and lower case included: Space is a key, space is not.
struct NamedKey {
    std::string_view name;
    Key key;
};

// clang-format off
constexpr NamedKey KEY_NAMES[] = {
    {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E}, {"F", Key::F},
    {"G", Key::G}, {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L},
    {"M", Key::M}, {"N", Key::N}, {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R},
    {"S", Key::S}, {"T", Key::T}, {"U", Key::U}, {"V", Key::V}, {"W", Key::W}, {"X", Key::X},
    {"Y", Key::Y}, {"Z", Key::Z},
    {"0", Key::Alpha0}, {"1", Key::Alpha1}, {"2", Key::Alpha2}, {"3", Key::Alpha3}, {"4", Key::Alpha4},
    {"5", Key::Alpha5}, {"6", Key::Alpha6}, {"7", Key::Alpha7}, {"8", Key::Alpha8}, {"9", Key::Alpha9},
    {"Space", Key::Space}, {"Return", Key::Return}, {"Escape", Key::Escape},
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
    {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift},
    {"LeftControl", Key::LeftControl}, {"RightControl", Key::RightControl},
    {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt},
    {"UpArrow", Key::UpArrow}, {"DownArrow", Key::DownArrow},
    {"LeftArrow", Key::LeftArrow}, {"RightArrow", Key::RightArrow},
};
// clang-format on

enum class Verb { KeyDown, KeyUp, Press, Move, Release };

// One event at a frame counted from the script's start. Key verbs use only key; the others use
// finger, and pixels except for Release.
struct Step {
    long frame;
    Verb verb;
    int finger = 0;
    Vector2 pixels{0.0f};
    Key key = Key::None;
};

// The whole word has to be the number: 12x and 1.5 fail because parsing stops early, and a value
// too large for long fails as well. Both bounds are allowed values.
std::optional<long> WholeNumber(std::string_view word, long low, long high) {
    long number = 0;
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (problem != std::errc() || end != word.data() + word.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

std::optional<float> Pixel(std::string_view word) {
    float number = 0.0f;
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars also accepts inf and nan, which are no place on a screen, hence the finite check.
    // Negative and fractional pixels pass.
    if (problem != std::errc() || end != word.data() + word.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The words are views into the line, so they hold only as long as the script's text does. Counting
// \r as a blank lets files with Windows line ends read the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        std::size_t end = line.find_first_of(" \t\r", at);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// The steps of one line, appended; else the problem.
std::optional<std::string> ReadLine(const std::vector<std::string_view>& words, std::vector<Step>& steps) {
    // Needs at least one word; the caller skips empty lines.
    const std::optional<long> frame = WholeNumber(words[0], 0, MAX_FRAME);
    if (!frame) return "the frame " + std::string(words[0]) + " needs to be a whole number from 0 to 1000000";
    if (words.size() < 2) return std::string("a step needs a verb after its frame");
    const std::string_view verb = words[1];
    // The count leaves out the frame and the verb, and has to match exactly, so a stray extra word
    // is an error too.
    auto arguments = [&](std::size_t count) { return words.size() == count + 2; };
    if (verb == "press" || verb == "down" || verb == "up") {
        if (!arguments(1)) return std::string(verb) + " needs a key";
        const std::optional<Key> key = KeyNamed(words[2]);
        if (!key) return "unknown key " + std::string(words[2]);
        // A press takes both branches: 120 press T gives a KeyDown at frame 120 and a KeyUp at
        // 121. The verbs down and up take one each.
        if (verb != "up") steps.push_back({*frame, Verb::KeyDown, 0, Vector2(0.0f), *key});
        if (verb != "down")
            steps.push_back({*frame + (verb == "press" ? 1 : 0), Verb::KeyUp, 0, Vector2(0.0f), *key});
        return std::nullopt;
    }
    if (verb == "tap") {
        if (!arguments(2)) return std::string("tap needs X Y");
        const std::optional<float> x = Pixel(words[2]), y = Pixel(words[3]);
        if (!x || !y) return std::string("tap needs X Y as numbers");
        // A finger of its own, so a tap never lifts a finger the script holds down.
        steps.push_back({*frame, Verb::Press, -1, Vector2(*x, *y), Key::None});
        // Scripts can only name fingers from 0 up, so -1 never collides with one of theirs. Taps
        // do share it among themselves.
        steps.push_back({*frame + 1, Verb::Release, -1, Vector2(*x, *y), Key::None});
        return std::nullopt;
    }
    if (verb == "touch" || verb == "move" || verb == "lift") {
        const bool lift = verb == "lift";
        if (!arguments(lift ? 1 : 3))
            return std::string(verb) + (lift ? " needs FINGER" : " needs FINGER X Y");
        // The upper bound also keeps the cast to int below from overflowing.
        const std::optional<long> finger = WholeNumber(words[2], 0, MAX_FRAME);
        if (!finger)
            return "the finger " + std::string(words[2]) + " needs to be a whole number from 0 to 1000000";
        Step step{*frame,
                  lift              ? Verb::Release
                  : verb == "touch" ? Verb::Press
                                    : Verb::Move,
                  static_cast<int>(*finger), Vector2(0.0f), Key::None};
        // A lift has no pixels of its own; the feed releases the finger where it last was.
        if (!lift) {
            const std::optional<float> x = Pixel(words[3]), y = Pixel(words[4]);
            if (!x || !y) return std::string(verb) + " needs X Y as numbers";
            step.pixels = Vector2(*x, *y);
        }
        steps.push_back(step);
        return std::nullopt;
    }
    return "unknown verb " + std::string(verb);
}

}  // namespace

// A plain search through the table; Key::None and Key::Count have no entry, so a script can't name
// them.
std::optional<Key> KeyNamed(std::string_view word) {
    for (const NamedKey& named : KEY_NAMES) {
        if (named.name == word) return named.key;
    }
    return std::nullopt;
}

bool ReadInputScript(std::string_view text, ScriptedInput& feed, std::string* error) {
    std::vector<Step> steps;
    int lineNumber = 0;
    // With <= the text after the last line break is read too, even when empty: it then has no
    // words and is skipped. The loop ends because start moves one past the end of the text.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Without a # find returns npos, and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        if (std::optional<std::string> problem = ReadLine(words, steps)) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + *problem;
            return false;
        }
    }
    // Steps of one frame keep the order they were written in.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    // Wait takes gaps, not absolute frames: steps at 120, 121 and 130 become waits of 120, 1 and
    // 9. Frame 0 is wherever the feed's own schedule stands, so a script read into a feed that
    // already has steps follows on from them.
    long at = 0;
    for (const Step& step : steps) {
        // Steps of the same frame wait 0 and so fall on the same poll.
        feed.Wait(static_cast<int>(step.frame - at));
        at = step.frame;
        switch (step.verb) {
            case Verb::KeyDown:
                feed.KeyDown(step.key);
                break;
            case Verb::KeyUp:
                feed.KeyUp(step.key);
                break;
            case Verb::Press:
                feed.Press(step.finger, step.pixels);
                break;
            case Verb::Move:
                feed.MoveTo(step.finger, step.pixels);
                break;
            case Verb::Release:
                feed.Release(step.finger);
                break;
        }
    }
    return true;
}

bool LoadInputScript(const std::filesystem::path& path, ScriptedInput& feed, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // Tests the file, not the text stream: an empty file makes the copy fail on the text's side
    // only, and counts as a script without steps.
    if (!file) {
        if (error) *error = path.string() + " can't be read";
        return false;
    }
    if (!ReadInputScript(text.str(), feed, error)) {
        // The message already holds the line, so the result reads path, line number, problem.
        if (error) *error = path.string() + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace engine
