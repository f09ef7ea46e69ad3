/*
 * Loads sprites and textures from their source form and checks both the results and the messages
 * for bad input. SpriteAssetTest puts JSON into the running engine's catalogue and loads it
 * through AssetLoader, which needs a frame to finish. TexturedSpriteTest needs no engine: it
 * writes real files to a temporary folder and loads them at once through a catalogue and store of
 * its own, which gather their complaints in problems_. Its files must be written before the first
 * Load, because that is when the folder is listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/core/log.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"
#include "support/engine_fixture.hpp"

namespace {

class SpriteAssetTest : public testing_support::EngineTest {
  protected:
    // Registers the text under the address, starts the load and runs the one frame it needs. Done
    // doesn't mean loaded: a sprite with bad data is done as well, so callers must check the
    // result themselves.
    engine::AssetHandle LoadNow(const std::string& address, const std::string& text) {
        auto& loader = engine_->GetSystem<engine::AssetLoader>();
        loader.catalogue().AddMemory(address, "Sprite", text);
        engine::AssetHandle handle = loader.Load(address);
        Frames(1);
        EXPECT_TRUE(handle.isDone());
        return handle;
    }
};

TEST_F(SpriteAssetTest, ASpriteLoadsByAddressWithItsRectangleAndPivot) {
    // The second case gives no fields at all and pins the defaults: an empty rectangle and a pivot
    // in the centre.
    struct Case {
        const char* text;
        engine::Rect rect;
        engine::Vector2 pivot;
    } cases[] = {
        {R"({"rect": [4, 8, 64, 32], "pivot": [0.5, 0]})", {4, 8, 64, 32}, {0.5f, 0.0f}},
        {R"({})", {}, {0.5f, 0.5f}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new address for each case, so none can be answered with the sprite of the case before.
        const std::string address = "Icon" + std::to_string(n++);
        engine::AssetHandle handle = LoadNow(address, c.text);
        const auto* sprite = handle.Result<engine::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name(), address);
        EXPECT_EQ(sprite->rect(), c.rect);
        EXPECT_EQ(sprite->pivot(), c.pivot);
        // Neither text names a texture, and the sprite loads all the same.
        EXPECT_EQ(sprite->texture(), nullptr);
    }
}

// The width of -1 makes the load finish as failed, with the reason in the engine's log; the handle
// itself carries no text that is checked here.
TEST_F(SpriteAssetTest, ARectangleOfNegativeSizeIsAProblem) {
    engine::AssetHandle handle = LoadNow("Icon", R"({"rect": [0, 0, -1, 10]})");
    EXPECT_FALSE(handle.succeeded());
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "rect: the width and height must be 0 or more"));
}

// Content in a folder of its own: a 4 x 2 texture whose top row is red and bottom row blue,
// and whatever sprites a test writes beside it.
class TexturedSpriteTest : public ::testing::Test {
  protected:
    // Writes the pixels top row first, four bytes each, 32 in all. The bottom row is half
    // transparent so that a test can see alpha survive. If the write fails, the ASSERT keeps the
    // test body from running.
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        engine::PngImage image{4, 2, {}};
        for (int i = 0; i < 4; ++i) image.rgba.insert(image.rgba.end(), {255, 0, 0, 255});
        for (int i = 0; i < 4; ++i) image.rgba.insert(image.rgba.end(), {0, 0, 255, 128});
        std::string error;
        ASSERT_TRUE(engine::WritePng(dir_ / "Sheet.png", image, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded right after.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

    // Returns null both for an unknown address and for a file that fails to load, but only the
    // first fails the test here. EXPECT is used because ASSERT can't leave a function that returns
    // a value.
    std::shared_ptr<engine::Object> Load(const std::string& address) {
        auto location = catalogue_.Locate(address);
        EXPECT_NE(location, nullptr) << address;
        return location ? store_.Load(*location, problems_) : nullptr;
    }

    std::string Problems() const {
        std::string all;
        for (const engine::ContentProblem& p : problems_.all()) all += p.Text() + "\n";
        return all;
    }

    // The catalogue lists the folder at its first look-up, after the test has written its files.
    // Named at random: the same test in another process would otherwise share the folder
    // (a fixture's address repeats across processes).
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() /
        ("sprites-" + std::to_string(std::random_device{}()) + "-" + std::to_string(std::random_device{}()));
    // Members are built in the order they are declared, and each of these needs the one above it:
    // the catalogue takes the folder, the store takes the catalogue. SetUp creates the folder only
    // after both exist.
    engine::ContentCatalogue catalogue_{dir_};
    engine::AssetStore store_{catalogue_};
    engine::ContentProblems problems_;
};

TEST_F(TexturedSpriteTest, APngIsATextureWithItsBottomRowFirst) {
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(Load("Sheet"));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(problems_.empty());
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    // Row 0 is the bottom one here, so the file's first, red row is found at y = 1 and the blue
    // one at y = 0.
    EXPECT_EQ(texture->GetPixel(0, 1), engine::Color(1, 0, 0, 1));
    engine::Color bottom = texture->GetPixel(3, 0);
    EXPECT_EQ(bottom.b, 1.0f);
    EXPECT_NEAR(bottom.a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(TexturedSpriteTest, ASpriteCutsItsTextureOrTakesItWhole) {
    Write("Whole.sprite.json", R"({"texture": "Sheet"})");
    // The rectangle is the right half of the sheet. Its side borders, 1 + 1, fill the width of 2
    // exactly, which is still allowed.
    Write("Corner.sprite.json", R"({"texture": "Sheet", "rect": [2, 0, 2, 2], "border": [1, 0, 1, 0]})");
    auto whole = std::dynamic_pointer_cast<engine::Sprite>(Load("Whole"));
    auto corner = std::dynamic_pointer_cast<engine::Sprite>(Load("Corner"));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(problems_.empty());
    EXPECT_EQ(whole->rect(), (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(corner->rect(), (engine::Rect{2, 0, 2, 2}));
    EXPECT_EQ(corner->border(), engine::Vector4(1, 0, 1, 0));
    // One texture, loaded once for both.
    EXPECT_EQ(whole->texture(), corner->texture());
    EXPECT_EQ(whole->texture()->name(), "Sheet");
}

// The sheet is 4 x 2, so a rectangle from x = 2 with width 4 ends at 6, outside it, and side
// borders of 3 + 2 = 5 don't fit its width. The negative border has no texture, which shows that
// the check doesn't depend on one.
TEST_F(TexturedSpriteTest, BadFilesAreReportedByFileAndReasonAndLeaveTheAssetMissing) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    } cases[] = {
        {"Broken.png", "not a png at all", "not a readable PNG file"},
        {"Empty.png", "", "not a readable PNG file"},
        {"SignatureOnly.png", "\x89PNG\r\n\x1a\n", "not a readable PNG file"},
        {"Outside.sprite.json", R"({"texture": "Sheet", "rect": [2, 0, 4, 2]})",
         "rect: lies outside the texture's 4 x 2 pixels"},
        {"WideBorder.sprite.json", R"({"texture": "Sheet", "border": [3, 0, 2, 0]})",
         "border: must be 0 or more and fit inside the rectangle"},
        {"NegativeBorder.sprite.json", R"({"rect": [0, 0, 8, 8], "border": [-1, 0, 0, 0]})",
         "border: must be 0 or more"},
    };
    // All files go out before the first load; one written later would be missed by the catalogue's
    // listing.
    for (const Case& c : cases) Write(c.file, c.text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts each case with an empty list, so a message from an earlier file can't satisfy the
        // checks.
        problems_ = engine::ContentProblems();
        std::string file = c.file;
        // The address is the file name up to its first dot: "Outside.sprite.json" is loaded as
        // "Outside".
        EXPECT_EQ(Load(file.substr(0, file.find('.'))), nullptr);
        EXPECT_NE(Problems().find(file + ": "), std::string::npos) << Problems();
        EXPECT_NE(Problems().find(c.problem), std::string::npos) << Problems();
    }
}

// Unlike a bad rectangle or border, a bad texture doesn't cost the sprite itself. Two problems are
// reported, one for the PNG and one for the sprite that names it.
TEST_F(TexturedSpriteTest, ASpriteOnABrokenTextureLoadsWithoutOneAndSaysWhy) {
    Write("Broken.png", "not a png at all");
    Write("OnBroken.sprite.json", R"({"texture": "Broken", "rect": [0, 0, 16, 16]})");
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(Load("OnBroken"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_NE(Problems().find("Broken.png: "), std::string::npos) << Problems();
    EXPECT_NE(Problems().find("OnBroken.sprite.json: texture: 'Broken' couldn't be loaded"),
              std::string::npos)
        << Problems();
}

}  // namespace
