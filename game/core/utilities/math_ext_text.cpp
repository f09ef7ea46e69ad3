// MathExt's number and time texts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/core/utilities/number_text.hpp"

namespace game::MathExt {

namespace {
// A floored value as a whole number for the texts; not-a-number counts as 0.
long long Whole(float value) {
    // Half the largest long long leaves room for float rounding, so the cast below stays in range.
    // Converting a float outside that range is undefined.
    constexpr auto LIMIT = static_cast<float>(std::numeric_limits<long long>::max() / 2);
    if (std::isnan(value)) return 0;
    return static_cast<long long>(std::clamp(value, -LIMIT, LIMIT));
}

// Maps a power of a thousand to its letters. A double ends near 1.8e308, so the group is at most
// 102. Groups 101 and 102 need their own cases, since (group - 1) / 10 would be 10, one past the
// end of BIG_SUFFIX.
std::string Suffix(int group) {
    switch (group) {
        case 0:
            return "";
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        case 100:
            return "C";
        case 101:
            return "uC";
        case 102:
            return "dC";
        default:
            break;
    }
    if (group <= 10) return std::string(SMALL_SUFFIX[static_cast<std::size_t>(group - 1)]);
    // For group 12 the indexes are 1 and 1, which gives "u" and "D", so "uD". Group 11 has an
    // empty first part and gives "D".
    return std::string(SMALL_SUFFIX[static_cast<std::size_t>((group - 1) % 10)]) +
           std::string(BIG_SUFFIX[static_cast<std::size_t>((group - 1) / 10)]);
}

// ASCII only, whatever the locale.
std::string ToCase(std::string text, bool lower) {
    for (char& c : text) {
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!lower && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}
}  // namespace

std::string FloatToTime(float timer) {
    float minutes = std::floor(timer / 60.0f);
    // 125.7 seconds give 2 minutes and 5 seconds, so "02 : 05". Minutes run on past 59, as there
    // is no hour part.
    float seconds = std::floor(timer - minutes * 60.0f);
    return NumberText::ZeroPadded(Whole(minutes), 2) + " : " + NumberText::ZeroPadded(Whole(seconds), 2);
}

std::string GetLastIntegerSuffix(int num) {
    std::string text = std::to_string(num);
    // A tens digit of 1 takes "th" whatever follows: 11, 12 and 113, but not 21. In "-1" that
    // place holds the sign, so the last digit decides.
    if (text.size() >= 2 && text[text.size() - 2] == '1') return "th";
    switch (text.back()) {
        case '1':
            return "st";
        case '2':
            return "nd";
        case '3':
            return "rd";
        default:
            return "th";
    }
}

std::string GetNumberWithSuffix(double num, int maxPrecision, bool useSpace, float suffixSize,
                                bool smallSuffix, RoundingType rounding) {
    int group = 0;
    if (num > 0.0 && std::isfinite(num)) {
        // Three powers of ten make one group: 1234567 has a floored logarithm of 6, so group 2.
        // Numbers below 1 have a negative logarithm and are held at group 0.
        float g = static_cast<float>(std::floor(std::log10(num))) / 3.0f;
        group = static_cast<int>(std::max(0.0f, g));
    }

    std::string suffix = Suffix(group);
    if (!suffix.empty()) {
        // The case is changed before the size tag is added, so the tag itself keeps its lower-case
        // letters.
        suffix = ToCase(suffix, smallSuffix);
        if (suffixSize != -1.0f)
            suffix = "<size=" + NumberText::Shortest(suffixSize) + ">" + suffix + "</size>";
        if (useSpace) suffix = " " + suffix;
    }

    // Scales the number to its group: 1234 in group 1 becomes 1.234.
    double value = num / std::pow(10.0, 3 * group);
    value = engine::math::RoundToEven(value * 1000.0) / 1000.0;
    if (!std::isfinite(value)) value = 0.0;
    value = std::max(0.0, value);

    // Finite numbers below 1000 end up as whole numbers. Above that, the decimals shrink as the
    // value grows: maxPrecision below 10, one below 100, none from 100 on.
    if (num > 100.0) {
        if (value < 10.0) {
            if (rounding != RoundingType::Default) {
                // Single precision, as the counters have always shown it.
                float scale = std::pow(10.0f, static_cast<float>(maxPrecision));
                auto v = static_cast<float>(value) * scale;
                // With one decimal, 1.234 is scaled to 12.34, so Up gives 1.3 and Down gives 1.2.
                value = (rounding == RoundingType::Up ? std::ceil(v) : std::floor(v)) / scale;
            }
            return NumberText::Fixed(value, maxPrecision) + suffix;
        }
        if (value < 100.0) {
            if (rounding == RoundingType::Up) value = std::ceil(value * 10.0) / 10.0;
            if (rounding == RoundingType::Down) value = std::floor(value * 10.0) / 10.0;
            return NumberText::Fixed(value, 1) + suffix;
        }
    }
    if (rounding == RoundingType::Up) value = std::ceil(value);
    if (rounding == RoundingType::Down) value = std::floor(value);
    return NumberText::Fixed(value, 0) + suffix;
}

std::string GetMetricNumber(float num, int numbersAfterComa, int spacesAfterNumber) {
    // A negative count is raised to 0 first, since as an unsigned size it would be huge.
    std::string spaces(static_cast<std::size_t>(std::max(0, spacesAfterNumber)), ' ');
    if (num >= 1000.0f) return NumberText::Fixed(num / 1000.0f, numbersAfterComa) + spaces + "km";
    return NumberText::Fixed(num, 0) + spaces + "m";
}

}  // namespace game::MathExt
