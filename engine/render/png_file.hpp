#pragma once
// PNG files as 8-bit RGBA pixels: textures and sprites are read from them, screenshots are
// written to them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0;
    int height = 0;
    // Four bytes a pixel (red, green, blue, alpha), rows from the top, as the file stores them.
    std::vector<std::uint8_t> rgba;
};

// Any colour type and bit depth comes out as 8-bit RGBA. False when the file can't be read
// or is not a whole PNG: `error` then names the file and the reason, and `image` is untouched.
bool ReadPng(const std::filesystem::path& path, PngImage& image, std::string& error);
// Written atomically; false, with `error` naming the file and the reason, when the image's
// size and pixels disagree or the file can't be written.
bool WritePng(const std::filesystem::path& path, const PngImage& image, std::string& error);

}  // namespace engine
