/*
 * Tests reading and writing PNG files through real files in a temporary folder. Reading must turn
 * various colour types into eight-bit RGBA, and a written image must come back unchanged. Failures
 * must return false with a message that helps to find the file, and a failed read must leave the
 * caller's image alone. The PngFile fixture makes a folder for each test and removes it
 * afterwards.
 */
#include "engine/render/png_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Small files of each colour type, written byte for byte (libpng writes only what we ask of it).
struct ColourTypeCase {
    const char* name;
    // The bytes contain zeros, so the table uses sv literals, which keep the full length where a
    // plain C string would end at the first zero.
    std::string_view bytes;
    int width;
    int height;
    // Four bytes per pixel, row by row, so the length is width * height * 4.
    std::vector<std::uint8_t> rgba;
};

// The expected pixels show the conversions: a gray value is repeated in red, green and blue,
// missing alpha becomes 255, one-bit gray spreads to 0 and 255, and a fully transparent palette
// entry keeps its colour with alpha 0.
const ColourTypeCase COLOUR_TYPES[] = {
    {"gray",
     "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x38\x01\x00\x00\xcb\x00\xc9\x69\xc8\xc3\x6c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
     2,
     1,
     {0, 0, 0, 255, 200, 200, 200, 255}},
    {"grayAlpha",
     "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x04\x00\x00\x00\x5e\x2b\xb7\x01\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xe0\xfa\x1f\xd5\x00\x00\x04\x5e\x01\xe4\x3d\x85\x16\x6a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
     2,
     1,
     {10, 10, 10, 255, 90, 90, 90, 128}},
    {"paletteWithTransparency",
     "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x03\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\xff\x00\x00\x00\x00\xff\x6c\xa1\xfd\x8e\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x00\xe5\xb7\x30\x4a\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x04\x00\x00\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
     2,
     1,
     {255, 0, 0, 255, 0, 0, 255, 0}},
    {"rgb16",
     "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x10\x02\x00\x00\x00\x46\x73\xfd\x33\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\xf8\xff\x9f\x01\x02\x40\x0c\x00\x1f\xee\x03\xfd\xc6\x9c\xce\xa9\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
     1,
     2,
     {255, 0, 0, 255, 0, 255, 0, 255}},
    {"gray1bit",
     "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x01\x00\x00\x00\x00\xdc\x59\x42\x27\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63\x70\x00\x00\x00\x42\x00\x41\x29\x37\xf4\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
     2,
     1,
     {0, 0, 0, 255, 255, 255, 255, 255}},
};

class PngFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests in one run don't find or delete
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("png_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        std::filesystem::path path = dir_ / name;
        // Binary mode stops newline bytes from being translated on platforms that do so. The
        // stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(PngFile, EveryColourTypeReadsAsEightBitRgba) {
    for (const ColourTypeCase& c : COLOUR_TYPES) {
        SCOPED_TRACE(c.name);
        engine::PngImage image;
        std::string error;
        ASSERT_TRUE(engine::ReadPng(Write(std::string(c.name) + ".png", c.bytes), image, error)) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.rgba, c.rgba);
    }
}

TEST_F(PngFile, WrittenImageReadsBackTheSame) {
    engine::PngImage written{3, 2, {}};
    // Gives 24 different bytes, 0 to 230, so swapped channels, rows or pixels would show. Alpha
    // varies as well, starting with 30 and 70.
    for (int i = 0; i < 3 * 2 * 4; ++i) written.rgba.push_back(static_cast<std::uint8_t>(i * 10));
    std::string error;
    // The folder sub doesn't exist yet, so WritePng has to create it.
    std::filesystem::path path = dir_ / "sub" / "shot.png";
    ASSERT_TRUE(engine::WritePng(path, written, error)) << error;
    engine::PngImage read;
    ASSERT_TRUE(engine::ReadPng(path, read, error)) << error;
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, written.rgba);
}

TEST_F(PngFile, BadFilesAreReportedByFileAndReasonAndLeaveTheImage) {
    const std::string_view good =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x38\x01\x00\x00\xcb\x00\xc9\x69\xc8\xc3\x6c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;
    std::string corrupt(good);
    // Flipping bits keeps the length as it was, so this case is about wrong content, while the
    // truncated one is about missing content.
    corrupt[corrupt.size() - 20] ^= 0x55;  // inside the compressed pixels, which end at byte 52
    // The two reasons separate files whose header can't be read from files that fail later.
    // Cutting at 20 bytes ends inside the header chunk; cutting at 47 leaves the header whole and
    // ends inside the pixel data.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty.png", "", "not a readable PNG"},
        {"text.png", "just some text, not an image", "not a readable PNG"},
        {"header.png", std::string(good.substr(0, 20)), "not a readable PNG"},
        {"truncated.png", std::string(good.substr(0, 47)), "damaged"},
        {"corrupt.png", corrupt, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with values that no case would produce, so a failed read that touched the size or
        // the pixels is noticed.
        engine::PngImage image{7, 9, {1, 2, 3}};
        std::string error;
        std::filesystem::path path = Write(c.name, c.bytes);
        EXPECT_FALSE(engine::ReadPng(path, image, error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(image.width, 7);
        EXPECT_EQ(image.rgba.size(), 3u);
    }
    engine::PngImage image;
    std::string error;
    EXPECT_FALSE(engine::ReadPng(dir_ / "missing.png", image, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

TEST_F(PngFile, WritingRefusesPixelsThatDisagreeWithTheSizeOrAnUnwritablePlace) {
    std::string error;
    // A 2 x 2 image needs 16 bytes and this one has 15. The refusal must also leave no file
    // behind.
    EXPECT_FALSE(
        engine::WritePng(dir_ / "short.png", engine::PngImage{2, 2, std::vector<std::uint8_t>(15)}, error));
    EXPECT_NE(error.find("short.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "short.png"));
    // An image of zero width and height is refused as well, though its empty pixel list agrees
    // with that size.
    EXPECT_FALSE(engine::WritePng(dir_ / "empty.png", engine::PngImage{}, error));
    // An ordinary file now stands where the next write needs a folder, so the path below it can't
    // be created.
    Write("file", "x");
    // Drops the message of the earlier refusals, so the text checked next comes from this write.
    error.clear();
    EXPECT_FALSE(engine::WritePng(dir_ / "file" / "below.png", engine::PngImage{1, 1, {1, 2, 3, 4}}, error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

}  // namespace
