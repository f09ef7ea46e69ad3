// Checks a frame the game wrote (game_app --screenshot) against what it must show, so that a
// renderer that draws nothing or the wrong thing fails. Usage:
//   screenshot_check FILE CHECK...
// Checks:
//   varied         not one flat colour: some pixels stand out from the commonest colour
//   top=R,G,B      the top of the view is that colour (0-255, give or take 16), the sky's
//   red-at-centre  the enemies' red near the crosshair, in the middle of the view
// Exits 1, naming the file and each check that failed, 2 on a bad command line.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/png_file.hpp"

namespace {

using Rgb = std::array<int, 3>;

struct Picture {
    const engine::PngImage& image;
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
};

int Distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// At least 2% of the pixels differ by more than 24 from the commonest colour.
std::optional<std::string> Varied(const Picture& p) {
    std::map<Rgb, int> counts;
    for (int y = 0; y < p.image.height; ++y) {
        for (int x = 0; x < p.image.width; ++x) {
            Rgb c = p.At(x, y);
            for (int& channel : c) channel /= 8;
            ++counts[c];
        }
    }
    Rgb common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                     return a.second < b.second;
                 })->first;
    for (int& channel : common) channel = channel * 8 + 4;
    long standing = 0;
    for (int y = 0; y < p.image.height; ++y) {
        for (int x = 0; x < p.image.width; ++x) standing += Distance(p.At(x, y), common) > 24 ? 1 : 0;
    }
    const long total = static_cast<long>(p.image.width) * p.image.height;
    if (standing * 50 >= total) return std::nullopt;
    return "one flat colour: only " + std::to_string(standing) + " of " + std::to_string(total) +
           " pixels stand out";
}

// The median colour of the top tenth of the view, whatever small things stand in it.
std::optional<std::string> Top(const Picture& p, const Rgb& sky) {
    std::array<std::vector<int>, 3> channels;
    for (int y = 0; y < std::max(1, p.image.height / 10); ++y) {
        for (int x = 0; x < p.image.width; ++x) {
            const Rgb c = p.At(x, y);
            for (int k = 0; k < 3; ++k)
                channels[static_cast<std::size_t>(k)].push_back(c[static_cast<std::size_t>(k)]);
        }
    }
    Rgb median{};
    for (std::size_t k = 0; k < 3; ++k) {
        std::nth_element(channels[k].begin(), channels[k].begin() + static_cast<long>(channels[k].size() / 2),
                         channels[k].end());
        median[k] = channels[k][channels[k].size() / 2];
    }
    if (Distance(median, sky) <= 16) return std::nullopt;
    return "the top of the view is " + std::to_string(median[0]) + "," + std::to_string(median[1]) + "," +
           std::to_string(median[2]) + ", not the sky's " + std::to_string(sky[0]) + "," +
           std::to_string(sky[1]) + "," + std::to_string(sky[2]);
}

// Red, however lit: red well above green and blue, in the middle half across and the middle
// two-fifths up, around the crosshair.
std::optional<std::string> RedAtCentre(const Picture& p) {
    int red = 0;
    for (int y = p.image.height * 3 / 10; y < p.image.height * 7 / 10; ++y) {
        for (int x = p.image.width / 4; x < p.image.width * 3 / 4; ++x) {
            const Rgb c = p.At(x, y);
            red += c[0] >= c[1] + 60 && c[0] >= c[2] + 60 ? 1 : 0;
        }
    }
    if (red >= 20) return std::nullopt;
    return "no enemy near the crosshair: " + std::to_string(red) + " red pixels in the middle of the view";
}

std::optional<Rgb> ParseRgb(std::string_view text) {
    Rgb out{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const auto [end, problem] = std::from_chars(part.data(), part.data() + part.size(), out[k]);
        if (problem != std::errc() || end != part.data() + part.size() || out[k] < 0 || out[k] > 255)
            return std::nullopt;
        if ((comma == std::string_view::npos) != (k == 2)) return std::nullopt;
        if (comma != std::string_view::npos) text = text.substr(comma + 1);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: screenshot_check FILE CHECK... (varied, top=R,G,B, red-at-centre)\n", stderr);
        return 2;
    }
    const std::string file = argv[1];
    engine::PngImage image;
    std::string error;
    if (!engine::ReadPng(file, image, error)) {
        std::fprintf(stderr, "screenshot check: %s\n", error.c_str());
        return 1;
    }
    const Picture picture{image};
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string_view check = argv[i];
        std::optional<std::string> problem;
        if (check == "varied") {
            problem = Varied(picture);
        } else if (check.starts_with("top=")) {
            const std::optional<Rgb> sky = ParseRgb(check.substr(4));
            if (!sky) {
                std::fprintf(stderr, "screenshot check: %s needs three numbers 0-255\n", argv[i]);
                return 2;
            }
            problem = Top(picture, *sky);
        } else if (check == "red-at-centre") {
            problem = RedAtCentre(picture);
        } else {
            std::fprintf(stderr, "screenshot check: unknown check %s\n", argv[i]);
            return 2;
        }
        if (problem) {
            std::fprintf(stderr, "screenshot check: %s: %s\n", file.c_str(), problem->c_str());
            ++failed;
        }
    }
    if (failed == 0) std::printf("screenshot check: %s shows what it must\n", file.c_str());
    return failed == 0 ? 0 : 1;
}
