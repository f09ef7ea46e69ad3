#include <gtest/gtest.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/sprite.hpp"
#include "support/engine_fixture.hpp"

namespace {

class SpriteAssetTest : public testing_support::EngineTest {
  protected:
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
        const std::string address = "Icon" + std::to_string(n++);
        engine::AssetHandle handle = LoadNow(address, c.text);
        const auto* sprite = handle.Result<engine::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name(), address);
        EXPECT_EQ(sprite->rect(), c.rect);
        EXPECT_EQ(sprite->pivot(), c.pivot);
        EXPECT_EQ(sprite->texture(), nullptr);
    }
}

TEST_F(SpriteAssetTest, ARectangleOfNegativeSizeIsAProblem) {
    engine::AssetHandle handle = LoadNow("Icon", R"({"rect": [0, 0, -1, 10]})");
    EXPECT_FALSE(handle.succeeded());
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "rect: the width and height must be 0 or more"));
}

}  // namespace
