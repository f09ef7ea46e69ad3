/*
 * Checks a mixer built in code: its exposed parameters, its group search and its ownership. Each
 * test starts from the same small tree, where a parameter is a name for one value of one group, so
 * setting it by name changes the group. Groups are found by path and share in keeping their mixer
 * alive.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.hpp"

namespace {

using engine::AudioMixer;
using engine::AudioMixerValue;

class AudioMixerTest : public testing::Test {
  protected:
    // Loops sits below Music and UI below Sounds. The order of the AddGroup calls matters, since a
    // search returns groups in the order they were added.
    void SetUp() override {
        mixer = AudioMixer::Create("Master Mix");
        auto master = mixer->master();
        sounds = mixer->AddGroup("Sounds", *master);
        music = mixer->AddGroup("Music", *master);
        loops = mixer->AddGroup("Loops", *music);
        ui = mixer->AddGroup("UI", *sounds);
        mixer->ExposeParameter("musicVol", *music, AudioMixerValue::Volume);
        mixer->ExposeParameter("loPass", *master, AudioMixerValue::LowPassCutoff);
        mixer->ExposeParameter("hiPass", *master, AudioMixerValue::HighPassCutoff);
    }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> sounds, music, loops, ui;
};

TEST_F(AudioMixerTest, GetFloatTellsWhetherTheParameterExists) {
    // An odd starting value, to show that a failed lookup leaves the caller's variable alone.
    float value = 123.0f;
    EXPECT_FALSE(mixer->GetFloat("nope", value));
    EXPECT_FLOAT_EQ(value, 123.0f);
    EXPECT_FALSE(mixer->SetFloat("nope", 1.0f));
    ASSERT_TRUE(mixer->GetFloat("musicVol", value));
    EXPECT_FLOAT_EQ(value, 0.0f);
    ASSERT_TRUE(mixer->GetFloat("loPass", value));
    EXPECT_FLOAT_EQ(value, 22000.0f);
    ASSERT_TRUE(mixer->GetFloat("hiPass", value));
    EXPECT_FLOAT_EQ(value, 10.0f);
}

// Volumes are held to -80 to 20 dB and cutoffs to 10 to 22000 Hz. A value outside is no failure:
// SetFloat still returns true and stores the nearest limit, so -200 reads back as -80.
TEST_F(AudioMixerTest, SetValuesReadBackClampedToTheirRange) {
    struct Case {
        const char* name;
        float set;
        float read;
    } cases[] = {{"musicVol", -12.5f, -12.5f},  {"musicVol", -200.0f, -80.0f}, {"musicVol", 40.0f, 20.0f},
                 {"loPass", 1500.0f, 1500.0f},  {"loPass", 1.0f, 10.0f},       {"hiPass", 630.0f, 630.0f},
                 {"hiPass", 90000.0f, 22000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(mixer->SetFloat(c.name, c.set));
        float value = 0.0f;
        ASSERT_TRUE(mixer->GetFloat(c.name, value));
        EXPECT_FLOAT_EQ(value, c.read);
    }
    // The last volume set in the table was 40, so the group itself must hold the clamped 20.
    EXPECT_FLOAT_EQ(music->Get(AudioMixerValue::Volume), 20.0f);
}

// A parameter name can be used once per mixer, even for another group, and a mixer takes only its
// own groups as targets or parents.
TEST_F(AudioMixerTest, ExposingATakenNameOrAForeignGroupFails) {
    auto other = AudioMixer::Create("Other");
    EXPECT_FALSE(mixer->ExposeParameter("musicVol", *sounds, AudioMixerValue::Volume));
    EXPECT_FALSE(mixer->ExposeParameter("fresh", *other->master(), AudioMixerValue::Volume));
    EXPECT_EQ(mixer->AddGroup("Stray", *other->master()), nullptr);
}

TEST_F(AudioMixerTest, SearchByPathReturnsTheSubtree) {
    auto names = [&](std::string_view path) {
        std::vector<std::string> out;
        for (const auto& g : mixer->FindMatchingGroups(path)) out.push_back(g->path());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names("Master/Music"), (V{"Master/Music", "Master/Music/Loops"}));
    EXPECT_EQ(names("Music"), (V{"Master/Music", "Master/Music/Loops"}));
    EXPECT_EQ(names("Sounds/UI"), (V{"Master/Sounds/UI"}));
    // UI comes last although Sounds is second, because it was added after Loops.
    EXPECT_EQ(names("Master"),
              (V{"Master", "Master/Sounds", "Master/Music", "Master/Music/Loops", "Master/Sounds/UI"}));
    EXPECT_TRUE(names("Loops").empty());  // not below the root: paths start at a child of Master
    EXPECT_TRUE(names("Master/Nothing").empty());
}

TEST_F(AudioMixerTest, AGroupKeepsItsMixerAlive) {
    // Watches without owning, so the mixer's end can be seen from outside.
    std::weak_ptr<AudioMixer> watch = mixer;
    auto kept = loops;
    mixer.reset();
    sounds.reset();
    music.reset();
    loops.reset();
    ui.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(kept->audioMixer().name(), "Master Mix");
    EXPECT_EQ(kept->path(), "Master/Music/Loops");
    // The last owner goes, and the mixer with it. If mixer and groups owned each other in a ring,
    // this would leave them alive.
    kept.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
