/*
 * Converts between PNG files and 8-bit RGBA pixels through libpng's simplified API, with the whole
 * encoded file held in memory both ways. Reading goes from header to size check to pixels and
 * fills the caller's image only at the end, so a failure on the way leaves it as it was. Writing
 * validates the image, measures, encodes and then hands the bytes to the atomic file write. Each
 * png_image is zeroed and given its version before libpng sees it, as the API requires.
 */
#include "engine/render/png_file.hpp"

#include <png.h>

#include <cstring>
#include <optional>

#include "engine/platform/files.hpp"

namespace engine {

namespace {

// Larger sides are refused before any allocation: a damaged header must not ask for gigabytes.
constexpr png_uint_32 MAX_SIDE = 16384;

std::string Reason(const std::filesystem::path& path, const std::string& why) {
    return path.string() + ": " + why;
}

}  // namespace

bool ReadPng(const std::filesystem::path& path, PngImage& image, std::string& error) {
    // The files' errors name the path already.
    std::optional<std::string> bytes = platform::ReadAllText(path, &error);
    if (!bytes) return false;
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes->data(), bytes->size())) {
        error = Reason(path, std::string("not a readable PNG file (") + png.message + ")");
        png_image_free(&png);
        return false;
    }
    // Only the header has been parsed here, so nothing is allocated for the pixels yet. The
    // largest image let through, 16384 by 16384, takes 1 GiB.
    if (png.width == 0 || png.height == 0 || png.width > MAX_SIDE || png.height > MAX_SIDE) {
        error = Reason(path, "image size " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                                 " is out of range");
        png_image_free(&png);
        return false;
    }
    // The format comes before PNG_IMAGE_SIZE, which computes from it: 100x50 in RGBA gives 20000
    // bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // libpng still reads from `bytes`, which must outlive this call. A stride of 0 means tightly
    // packed rows.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = Reason(path, std::string("damaged PNG data (") + png.message + ")");
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba = std::move(pixels);
    return true;
}

bool WritePng(const std::filesystem::path& path, const PngImage& image, std::string& error) {
    // libpng gets a bare pixel pointer, so the byte count must match exactly: 2x3 needs 24.
    if (image.width <= 0 || image.height <= 0 || image.width > static_cast<int>(MAX_SIDE) ||
        image.height > static_cast<int>(MAX_SIDE) ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = Reason(path, "image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 " with " + std::to_string(image.rgba.size()) + " bytes of pixels");
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second encodes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = Reason(path, std::string("can't encode (") + png.message + ")");
        png_image_free(&png);
        return false;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = Reason(path, std::string("can't encode (") + png.message + ")");
        png_image_free(&png);
        return false;
    }
    bytes.resize(size);
    return platform::WriteAllTextAtomic(path, bytes, &error);
}

}  // namespace engine
