#include "game/presentation/audio/sound_manager.hpp"

#include "audio_fixture.hpp"
#include "engine/core/log.hpp"
#include "game/core/save/save.hpp"
#include "game/presentation/audio/sound.hpp"

namespace {

using game::SoundManager;
using Record = game::SoundManager::Record;

class SoundManagerTest : public testing_support::AudioTest {};

TEST_F(SoundManagerTest, ButtonsPlayTheirTypesClipWhenTheRecordHasOne) {
    auto three = MakeSound("Buttons3", 3);
    auto four = MakeSound("Buttons4", 4);
    EXPECT_EQ(SoundManager::SelectButtonSound(SoundManager::ButtonType::Select, three.get()), 0);
    EXPECT_EQ(SoundManager::SelectButtonSound(SoundManager::ButtonType::Select, four.get()), 3);
    EXPECT_EQ(SoundManager::SelectButtonSound(SoundManager::ButtonType::Back, three.get()), 2);

    manager_->sounds.buttons = Record(four);
    manager_->ButtonClick(SoundManager::ButtonType::Select);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundManagerTest, HeadshotOffAndTheUnnamedValuePlayNothing) {
    manager_->itemSource = MakeSource("Item");
    manager_->sounds.headShotClassic = Record(MakeSound("Classic", 1));
    manager_->HeadShot(SoundManager::HeadShotSelect::Off);
    manager_->HeadShot(static_cast<SoundManager::HeadShotSelect>(2));
    EXPECT_FALSE(manager_->itemSource->isPlaying());
    manager_->HeadShot(SoundManager::HeadShotSelect::HeadShot1);
    EXPECT_TRUE(manager_->itemSource->isPlaying());
}

TEST_F(SoundManagerTest, AnEventSoundCutsTheLastOneOffOnTheEventSource) {
    engine::AudioSource* events = MakeSource("Events");
    manager_->worldSounds.eventSource = events;
    auto sound = MakeSound("Door", 2, 5.0f);
    engine::SceneObject* target = Create("Door");
    target->transform()->SetPosition(engine::Vector3(3, 0, 0));
    manager_->EventSound(sound.get(), target, 0);
    EXPECT_EQ(events->clip, sound->clips[0]);
    manager_->EventSound(sound.get(), target, 1);
    EXPECT_EQ(events->clip, sound->clips[1]);
    EXPECT_NEAR(events->time(), 0.0f, 1e-6f);
    EXPECT_EQ(events->transform()->position(), engine::Vector3(3, 0, 0));

    manager_->EventSound(nullptr, target, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info,
                                      "_ _ SoundManager Says: _ _ AnimatedMovement in has no SoundData"));
}

TEST_F(SoundManagerTest, TheZiplineLoopStartsWithTheAttachClipAndStopsWithTheRelease) {
    engine::AudioSource* loop = MakeSource("Zipline");
    loop->clip = MakeSound("Loop", 1)->clips[0];
    loop->loop = true;
    manager_->sounds.ziplineLoop = loop;
    manager_->sounds.zipConnect = Record(MakeSound("Connect", 2));
    manager_->ZipLineSound(true);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(Busy(), 1);
    manager_->ZipLineSound(false);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(Busy(), 2);
}

TEST_F(SoundManagerTest, TheDoorSoundWantsAnActiveObjectAndSoundOn) {
    manager_->worldSounds.doorOpen = Record(MakeSound("Door", 1, 5.0f));
    engine::SceneObject* door = Create("Door");
    door->SetActive(false);
    manager_->WoodenDoorLevelEvent(door);
    game::Save::settingsData().soundMuted = true;
    door->SetActive(true);
    manager_->WoodenDoorLevelEvent(door);
    EXPECT_EQ(Busy(), 0);
    game::Save::settingsData().soundMuted = false;
    manager_->WoodenDoorLevelEvent(door);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundManagerTest, SavedVolumesReachTheMixerInDecibels) {
    auto mixer = engine::AudioMixer::Create("Master");
    auto music = mixer->AddGroup("Music", *mixer->master());
    auto effects = mixer->AddGroup("Effects", *mixer->master());
    auto ui = mixer->AddGroup("UI", *mixer->master());
    mixer->ExposeParameter("musicVolume", *music, engine::AudioMixerValue::Volume);
    mixer->ExposeParameter("soundVolume", *effects, engine::AudioMixerValue::Volume);
    mixer->ExposeParameter("uiVolume", *ui, engine::AudioMixerValue::Volume);
    game::SoundManagerSettings& settings = manager_->settings;
    settings.masterMix = mixer;
    settings.music = "musicVolume";
    settings.sounds = "soundVolume";
    settings.ui = "uiVolume";
    settings.volumeCurve = engine::AnimationCurve({{0, -80, 0, 0}, {1, 0, 0, 0}});

    game::Save::SettingsSaveData& saved = game::Save::settingsData();
    saved.musicVolume = 1.0f;
    saved.musicMuted = true;
    saved.soundVolume = 0.0f;
    saved.soundMuted = false;
    settings.ApplySavedVolumes(saved);
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("musicVolume", value));
    EXPECT_FLOAT_EQ(value, -80.0f);
    mixer->GetFloat("soundVolume", value);
    EXPECT_FLOAT_EQ(value, -80.0f);

    saved.musicMuted = false;
    saved.soundVolume = 1.0f;
    settings.ApplySavedVolumes(saved);
    mixer->GetFloat("musicVolume", value);
    EXPECT_FLOAT_EQ(value, 0.0f);
    mixer->GetFloat("uiVolume", value);
    EXPECT_FLOAT_EQ(value, 0.0f);
    settings.ToggleSoundVolume(false);
    mixer->GetFloat("soundVolume", value);
    EXPECT_FLOAT_EQ(value, -80.0f);
}

TEST_F(SoundManagerTest, ASecondHubRemovesItsOwnObject) {
    engine::Ref<engine::SceneObject> second = Create("SecondHub");
    second->AddComponent<SoundManager>();
    Frames(1);
    EXPECT_EQ(SoundManager::I, manager_);
    EXPECT_FALSE(second);
}

}  // namespace
