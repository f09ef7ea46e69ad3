// Checks a frame the game wrote (game_app --screenshot) against what it must show, so that a
// renderer that draws nothing or the wrong thing fails. Usage:
//   screenshot_check FILE [--layout LAYOUT] CHECK...
// LAYOUT is where the frame drew the interface (game_app --screenshot-layout); the checks of a
// widget find it there by the end of its object path (NAME: "Bar/Fill" matches
// "Root/Screen/Bar/Fill"), which must name one graphic drawn.
// Checks:
//   varied         not one flat colour: some pixels stand out from the commonest colour
//   top=R,G,B      the top of the view is that colour (0-255, give or take 16), the sky's
//   red-at-centre  the enemies' red near the crosshair, in the middle of the view
//   fill=NAME      an opaque image: its colour covers most of the box it drew
//   text=NAME      a text: its colour inside the box of its glyphs, as letters are, neither
//                  missing nor a solid block
// Exits 1, naming the file and each check that failed, 2 on a bad command line or layout.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/platform/files.hpp"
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

// A graphic of the layout: its kind, box in the picture's pixels and colour (0-255).
struct Drawn {
    std::string path;
    std::string kind;
    float left = 0, top = 0, width = 0, height = 0;
    Rgb colour{};
    float alpha = 0;
};

std::optional<std::vector<Drawn>> ReadLayout(const std::string& file, std::string& error) {
    const std::optional<std::string> text = engine::platform::ReadAllText(file, &error);
    nlohmann::json layout;
    if (!text || !engine::ParseJsonText(*text, layout, error)) return std::nullopt;
    std::vector<Drawn> out;
    try {
        for (const nlohmann::json& g : layout.at("graphics")) {
            Drawn d;
            d.path = g.at("path").get<std::string>();
            d.kind = g.at("kind").get<std::string>();
            const nlohmann::json& box = g.at("box");
            d.left = box.at(0).get<float>();
            d.top = box.at(1).get<float>();
            d.width = box.at(2).get<float>();
            d.height = box.at(3).get<float>();
            const nlohmann::json& colour = g.at("colour");
            for (std::size_t k = 0; k < 3; ++k)
                d.colour[k] =
                    static_cast<int>(std::lround(std::clamp(colour.at(k).get<float>(), 0.0f, 1.0f) * 255));
            d.alpha = colour.at(3).get<float>();
            out.push_back(std::move(d));
        }
    } catch (const nlohmann::json::exception& e) {
        error = file + ": not a layout: " + e.what();
        return std::nullopt;
    }
    return out;
}

// The one graphic of the kind whose path ends in `name` at a '/', or what is wrong.
std::variant<const Drawn*, std::string> Find(const std::vector<Drawn>& layout, std::string_view kind,
                                             std::string_view name) {
    std::vector<const Drawn*> found;
    for (const Drawn& d : layout) {
        const bool ends = d.path == name || (d.path.size() > name.size() && d.path.ends_with(name) &&
                                             d.path[d.path.size() - name.size() - 1] == '/');
        if (ends && d.kind == kind) found.push_back(&d);
    }
    if (found.size() == 1) return found[0];
    return std::string("the layout has ") + std::to_string(found.size()) + " " + std::string(kind) +
           "s drawn at " + std::string(name) + ", not one";
}

// The share of the pixels inside the box, a pixel in from its edges (they blend with what is
// around), within `within` of the colour; nothing when the box holds no pixel.
std::optional<double> ShareOfColour(const Picture& p, const Drawn& d, int within) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(d.left + 1)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(d.top + 1)));
    const int x1 = std::min(p.image.width, static_cast<int>(std::floor(d.left + d.width - 1)));
    const int y1 = std::min(p.image.height, static_cast<int>(std::floor(d.top + d.height - 1)));
    long inside = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ++total;
            inside += Distance(p.At(x, y), d.colour) <= within ? 1 : 0;
        }
    }
    if (total == 0) return std::nullopt;
    return static_cast<double>(inside) / static_cast<double>(total);
}

std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// An opaque image's colour covers at least three quarters of its box.
std::optional<std::string> Fill(const Picture& p, const Drawn& d) {
    const std::optional<double> share = ShareOfColour(p, d, 32);
    if (!share) return d.path + " drew a box too small to check";
    if (*share >= 0.75) return std::nullopt;
    return d.path + " covers " + Percent(*share) + " of its box with its colour, not three quarters";
}

// Letters cover part of their box: some of it, never all.
std::optional<std::string> TextPixels(const Picture& p, const Drawn& d) {
    const std::optional<double> share = ShareOfColour(p, d, 48);
    if (!share) return d.path + " drew a box too small to check";
    if (*share >= 0.05 && *share <= 0.8) return std::nullopt;
    return d.path + " shows its colour in " + Percent(*share) +
           " of its glyphs' box, not as letters do (5% to 80%)";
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
    const bool layoutGiven = argc >= 4 && std::string_view(argv[2]) == "--layout";
    const int firstCheck = layoutGiven ? 4 : 2;
    if (argc <= firstCheck) {
        std::fputs(
            "usage: screenshot_check FILE [--layout LAYOUT] CHECK... (varied, top=R,G,B, "
            "red-at-centre, fill=NAME, text=NAME)\n",
            stderr);
        return 2;
    }
    const std::string file = argv[1];
    engine::PngImage image;
    std::string error;
    if (!engine::ReadPng(file, image, error)) {
        std::fprintf(stderr, "screenshot check: %s\n", error.c_str());
        return 1;
    }
    std::vector<Drawn> layout;
    if (layoutGiven) {
        std::optional<std::vector<Drawn>> read = ReadLayout(argv[3], error);
        if (!read) {
            std::fprintf(stderr, "screenshot check: %s\n", error.c_str());
            return 2;
        }
        layout = std::move(*read);
    }
    const Picture picture{image};
    int failed = 0;
    for (int i = firstCheck; i < argc; ++i) {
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
        } else if (check.starts_with("fill=") || check.starts_with("text=")) {
            if (!layoutGiven) {
                std::fprintf(stderr, "screenshot check: %s needs --layout\n", argv[i]);
                return 2;
            }
            const bool fill = check.starts_with("fill=");
            std::variant<const Drawn*, std::string> found =
                Find(layout, fill ? "image" : "text", check.substr(5));
            if (const std::string* missing = std::get_if<std::string>(&found)) {
                problem = *missing;
            } else {
                const Drawn& d = *std::get<const Drawn*>(found);
                // What shows through a see-through graphic is not known here.
                if (d.alpha < 0.99f) {
                    problem = d.path + " is drawn see-through, alpha " + std::to_string(d.alpha) +
                              ": its colour can't be checked";
                } else {
                    problem = fill ? Fill(picture, d) : TextPixels(picture, d);
                }
            }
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
