#include <gtest/gtest.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

class AudioClipAssetTest : public testing_support::EngineTest {
  protected:
    engine::AssetHandle LoadNow(const std::string& address, const std::string& text) {
        auto& loader = engine_->GetSystem<engine::AssetLoader>();
        loader.catalogue().AddMemory(address, "AudioClip", text);
        engine::AssetHandle handle = loader.Load(address);
        Frames(1);
        EXPECT_TRUE(handle.isDone());
        return handle;
    }
};

TEST_F(AudioClipAssetTest, AClipLoadsByAddressAndPlaysForItsLength) {
    engine::AssetHandle handle = LoadNow("Beep", R"({"length": 0.5, "frequency": 22050, "channels": 2})");
    auto* clip = handle.Result<engine::AudioClip>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);

    auto* source = Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = clip->shared_from_this();
    source->Play();
    Frames(20, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    Frames(6, 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

// Values that can't make a clip give none; a value of the wrong type is a problem and
// keeps its default, as for any authored field.
TEST_F(AudioClipAssetTest, BadDescriptionsAreReportedByField) {
    struct Case {
        const char* text;
        const char* problem;
        bool loads;
    } cases[] = {
        {R"({"length": -1})", "length: must be 0 or more seconds", false},
        {R"({"length": 1, "frequency": 0})", "frequency: must be 1 or more", false},
        {R"({"length": 1, "channels": 0})", "channels: must be 1 or more", false},
        {R"({"length": 1e12})", "length: must be 0 or more seconds and fit in a clip", false},
        {R"({"length": )", "malformed JSON", false},
        {R"({"length": "long"})", "length", true},
        {R"({"length": 1, "volume": 2})", "volume", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        engine::AssetHandle handle = LoadNow("Clip" + std::to_string(n++), c.text);
        EXPECT_EQ(handle.succeeded(), c.loads);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.problem));
    }
}

}  // namespace
