/*
 * Builds audio mixers from JSON descriptions and checks the group tree, the parameters and the
 * routing of sources. A mixer asset lists groups and extra parameters; the load adds a root named
 * Master and a volume parameter for each group, named after it with "Vol" added. Mistakes in a
 * description are logged by field path, while the mixer itself still loads. The last test joins
 * the parts: a template names a mixer and a group path, and the volumes set on that mixer change
 * what its source gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::AudioMixer;

// The root isn't listed, as the load supplies it. The value 1 under "controls" selects the
// low-pass cutoff, which the first test confirms by reading 800 back from the Music group.
constexpr const char* GAME_MIXER = R"({
    "groups": [{"name": "Music", "children": [{"name": "Combat"}]}, {"name": "Sounds"}],
    "parameters": [{"name": "MusicLowPass", "group": "Music", "controls": 1}]})";

class AudioMixerAssetTest : public testing_support::EngineTest {
  protected:
    engine::AssetLoader& Loader() { return engine_->GetSystem<engine::AssetLoader>(); }
    // The text must be in the catalogue before the load, and one frame is run for the load to
    // finish. The kind is a parameter because templates are loaded through here as well.
    engine::AssetHandle LoadNow(const std::string& address, const std::string& text,
                                const std::string& kind = "AudioMixer") {
        Loader().catalogue().AddMemory(address, kind, text);
        engine::AssetHandle handle = Loader().Load(address);
        Frames(1);
        EXPECT_TRUE(handle.isDone());
        return handle;
    }
};

TEST_F(AudioMixerAssetTest, AMixerLoadsItsGroupTreeWithAVolumeParameterPerGroup) {
    engine::AssetHandle handle = LoadNow("GameMixer", GAME_MIXER);
    auto mixer = handle.Shared<AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name(), "GameMixer");
    std::vector<std::string> paths;
    // Searching for the root gives the whole tree, with a group's children before its next
    // sibling: Combat comes ahead of Sounds.
    for (const auto& group : mixer->FindMatchingGroups("Master")) paths.push_back(group->path());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Master", "Master/Music", "Master/Music/Combat", "Master/Sounds"}));
    for (const char* name : {"MasterVol", "MusicVol", "CombatVol", "SoundsVol"}) {
        SCOPED_TRACE(name);
        // Starts away from 0, so that the 0 dB checked below must have been written by GetFloat.
        float value = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value));
        EXPECT_FLOAT_EQ(value, 0.0f);
    }
    // Set through the parameter and read from the group, which shows that the two share one value.
    ASSERT_TRUE(mixer->SetFloat("CombatVol", -6.0f));
    EXPECT_FLOAT_EQ(mixer->FindMatchingGroups("Music/Combat").front()->Get(engine::AudioMixerValue::Volume),
                    -6.0f);
    ASSERT_TRUE(mixer->SetFloat("MusicLowPass", 800.0f));
    EXPECT_FLOAT_EQ(mixer->FindMatchingGroups("Music").front()->Get(engine::AudioMixerValue::LowPassCutoff),
                    800.0f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// Group names must be unique in the whole mixer, not just among siblings: a second Music, even
// below Sounds, would need a second "MusicVol". For the same reason a group can't be called
// Master, nor a parameter "MasterVol".
TEST_F(AudioMixerAssetTest, NamesThatClashOrFindNothingAreReportedAndLeftOut) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"groups": [{"name": "Music"}, {"name": "Sounds", "children": [{"name": "Music"}]}]})",
         "groups[1].children[0].name"},
        {R"({"groups": [{"name": "Master"}]})", "groups[0].name"},
        {R"({"groups": [{"name": ""}]})", "groups[0].name"},
        {R"({"parameters": [{"name": "LowPass", "group": "Music", "controls": 1}]})", "parameters[0].group"},
        {R"({"parameters": [{"name": "MasterVol", "group": "Master", "controls": 1}]})",
         "parameters[0].name"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        engine::AssetHandle handle = LoadNow("Mixer" + std::to_string(n++), c.text);
        // A bad entry doesn't fail the load; only the log tells of it.
        EXPECT_TRUE(handle.succeeded());
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.problem));
    }
}

// A template routes its source to a group of the addressed mixer, and the group's volume
// parameter reaches the source's voices.
TEST_F(AudioMixerAssetTest, ASourceAuthoredOnAGroupIsHeardThroughItsVolume) {
    // Both are only catalogued; the template's fields have to load them by address.
    Loader().catalogue().AddMemory("GameMixer", "AudioMixer", GAME_MIXER);
    Loader().catalogue().AddMemory("Beep", "AudioClip", R"({"length": 5})");
    engine::AssetHandle speaker = LoadNow("Speaker", R"({"components": [{"type": "AudioSource", "fields": {
        "clip": "Beep", "outputAudioMixerGroup": {"mixer": "GameMixer", "group": "Music/Combat"}}}]})",
                                          "Template");
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    Create("Listener")->AddComponent<engine::Camera>();
    auto* source =
        engine::Instantiate(speaker.Result<engine::SceneObject>())->GetComponent<engine::AudioSource>();
    speaker.Release();
    ASSERT_NE(source->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup->path(), "Master/Music/Combat");
    EXPECT_FLOAT_EQ(source->audibleVolume(), 1.0f);
    AudioMixer& mixer = source->outputAudioMixerGroup->audioMixer();
    mixer.SetFloat("MusicVol", -20.0f);
    // The source plays into Combat, which stays at 0 dB, but its parent Music counts as well: -20
    // dB is a factor of 10^(-20 / 20) = 0.1.
    EXPECT_NEAR(source->audibleVolume(), 0.1f, 1e-5f);
    mixer.SetFloat("CombatVol", -80.0f);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);

    // The mixer exists but has no group "Voices", so the error must point at the group and not at
    // the mixer.
    engine::Log::Clear();
    LoadNow("Lost", R"({"components": [{"type": "AudioSource", "fields": {
        "outputAudioMixerGroup": {"mixer": "GameMixer", "group": "Voices"}}}]})",
            "Template");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "outputAudioMixerGroup.group"));
}

}  // namespace
