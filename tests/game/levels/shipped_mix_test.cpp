// The shipped game scene mixes through the shipped mixer: the saved volumes and the mute
// rule reach its groups, the music's sources and the combat layer are routed to theirs,
// every shipped sound record names a group, and the audio debug panel tunes its groups.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/presentation/audio/audio_debug_panel.hpp"
#include "game/presentation/audio/audio_mixer_debug_slider.hpp"
#include "game/presentation/audio/music_handler.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "support/game/shipped_level_fixture.hpp"

namespace game {
namespace {

using testing_support::Must;

class ShippedMix : public testing_support::ShippedLevelTest {
  protected:
    static float Parameter(const engine::AudioMixer& mixer, const char* name) {
        float value = 1234.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        return value;
    }
    static std::string GroupOf(const engine::AudioSource& source) {
        return source.outputAudioMixerGroup ? source.outputAudioMixerGroup->path() : "";
    }
};

TEST_F(ShippedMix, TheSoundHubAndTheMusicPlayThroughTheShippedMixer) {
    WriteDataFile("Settings.json", R"({"musicMuted": true, "soundVolume": 1})");
    StartShippedGame(std::nullopt);
    engine::AudioMixer& mixer = Must(Must(SoundManager::I).settings.masterMix.get());
    EXPECT_EQ(mixer.name(), "GameMixer");
    EXPECT_FLOAT_EQ(Parameter(mixer, "MusicVol"), -80.0f);
    EXPECT_FLOAT_EQ(Parameter(mixer, "SoundsVol"), 0.0f);
    EXPECT_FLOAT_EQ(Parameter(mixer, "UIVol"), 0.0f);

    MusicSystem& music = Must(MusicSystem::I);
    engine::AudioSource& ambient = Must(music.musicOuts.ambient.get());
    EXPECT_EQ(GroupOf(ambient), "Master/Music");
    EXPECT_EQ(GroupOf(Must(Must(music.musicHandler.get()).outs.combatOut.get())), "Master/Music/Combat");
    EXPECT_FLOAT_EQ(ambient.audibleVolume(), 0.0f);  // muted
    // The music's filters and its combat layer are parameters of the mixer.
    Parameter(mixer, "MusicLowPass");
    Parameter(mixer, "MusicHighPass");
    Parameter(mixer, music.settings.combatMix.c_str());
}

TEST_F(ShippedMix, TheAudioDebugPanelListsTheShippedGroups) {
    StartShippedGame(std::nullopt);
    engine::SceneObject& object = Must(Must(GameUI::I).AudioDebugPanel());
    EXPECT_FALSE(object.activeSelf());
    Must(GameUI::I).debugPanel->OpenAudioDebugPanel();
    AudioDebugPanel& panel = Must(object.GetComponent<AudioDebugPanel>());
    std::vector<std::string> rows;
    for (const auto& slider : panel.debugSliders) rows.push_back(Must(slider.get()).mixerGroupName);
    EXPECT_EQ(rows, (std::vector<std::string>{"Master", "Music", "Combat", "Sounds", "UI"}));
    EXPECT_EQ(panel.mixer, Must(SoundManager::I).settings.masterMix);
}

TEST_F(ShippedMix, EveryShippedSoundRecordIsRoutedToAGroupOfTheShippedMixer) {
    int records = 0;
    for (const auto& location : loader().catalogue().All()) {
        if (location->kind != "Record") continue;
        auto sound = Load<SoundData>(location->address);
        if (!sound) continue;
        ++records;
        SCOPED_TRACE(location->address);
        ASSERT_NE(sound->sourceData.output, nullptr);
        EXPECT_EQ(sound->sourceData.output->audioMixer().name(), "GameMixer");
    }
    EXPECT_GT(records, 40);
}

}  // namespace
}  // namespace game
