/*
 * Loads audio clips and source templates from JSON held in memory and checks what comes out. The
 * text goes through the asset loader under an address, the loaded asset goes to an audio source,
 * and simulated frames then show whether the clip plays for its described length. The bad
 * descriptions go the same way, but are judged by the handle's result and by the error log, so
 * that log has to be emptied between them.
 */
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
    // Registers the text before asking for it, since the load goes by address, then runs one
    // frame, by the end of which the handle must be done. Done isn't the same as succeeded:
    // descriptions that give no clip come through here too.
    engine::AssetHandle LoadNow(const std::string& address, const std::string& text,
                                const std::string& kind = "AudioClip") {
        auto& loader = engine_->GetSystem<engine::AssetLoader>();
        loader.catalogue().AddMemory(address, kind, text);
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
    // Samples are counted per channel: 0.5 s * 22050 Hz = 11025, not doubled for the two channels.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);

    auto* source = Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = handle.Shared<engine::AudioClip>();
    source->Play();
    // 20 frames of 0.02 s make 0.4 s, inside the 0.5 s clip; the 6 after them reach 0.52 s, just
    // past its end.
    Frames(20, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    Frames(6, 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

// The source's settings and its clip, by address, reach the template's instances.
TEST_F(AudioClipAssetTest, ATemplateAuthorsASourceThatPlaysItsClipOnAwake) {
    auto& loader = engine_->GetSystem<engine::AssetLoader>();
    // The clip is only catalogued here. Loading the template has to bring it in through the "clip"
    // address.
    loader.catalogue().AddMemory("Beep", "AudioClip", R"({"length": 0.5})");
    engine::AssetHandle speaker = LoadNow("Speaker", R"({"components": [{"type": "AudioSource", "fields": {
        "clip": "Beep", "loop": false, "volume": 0.5, "pitch": 2, "spatialBlend": 1, "rolloffMode": 2,
        "minDistance": 2, "maxDistance": 40, "spread": 90, "dopplerLevel": 0,
        "customRolloffCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}}}]})",
                                          "Template");
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    engine::SceneObject& copy = *engine::Instantiate(speaker.Result<engine::SceneObject>());
    // Given up before the checks, so that the clip can't be living on through this handle.
    speaker.Release();
    auto* source = copy.GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "Beep");
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 2.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Custom);
    EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);
    EXPECT_FLOAT_EQ(source->spread, 90.0f);
    EXPECT_FLOAT_EQ(source->dopplerLevel, 0.0f);
    EXPECT_FLOAT_EQ(source->customRolloffCurve.Evaluate(1.0f), 0.5f);
    // It plays on awake, at twice the speed, with its clip kept alive by the source alone.
    EXPECT_TRUE(source->isPlaying());
    // At pitch 2 the 0.5 s clip lasts 0.25 s: 12 frames reach 0.24 s and the 13th reaches 0.26 s.
    Frames(12, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

// Values that can't make a clip give none; a value of the wrong type is a problem and
// keeps its default, as for any authored field.
TEST_F(AudioClipAssetTest, BadDescriptionsAreReportedByField) {
    struct Case {
        // The problem is matched as a part of an error message, so naming the field is enough.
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
        // Without this an earlier case's message could satisfy a later one, as several share the
        // words "length" or "channels".
        engine::Log::Clear();
        // A new address for each case, so none meets a clip loaded by the one before.
        engine::AssetHandle handle = LoadNow("Clip" + std::to_string(n++), c.text);
        EXPECT_EQ(handle.succeeded(), c.loads);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.problem));
    }
}

}  // namespace
