#include "support/allocation_count.hpp"
#include "audio_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/presentation/audio/sound.hpp"

namespace {

using engine::Vector3;
using game::Sound;
using game::SoundManager;

class SoundPoolTest : public testing_support::AudioTest {};

TEST_F(SoundPoolTest, ThePoolIsNumberedInHierarchyOrderAndReusedFirstSourceFirst) {
    ASSERT_EQ(pooler_->SourcePool().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pooler_->SourcePool()[static_cast<std::size_t>(i)]->movingAudioSourceId, i + 1);

    auto shortSound = MakeSound("Tick", 1, 0.1f);
    Sound::PlaySound(shortSound.get(), Vector3(1, 2, 3), false);
    Sound::PlaySound(shortSound.get(), Vector3(4, 5, 6), false);
    EXPECT_TRUE(sources_[0]->isPlaying());
    EXPECT_TRUE(sources_[1]->isPlaying());
    EXPECT_FALSE(sources_[2]->isPlaying());
    EXPECT_EQ(sources_[1]->transform()->position(), Vector3(4, 5, 6));

    Frames(10);  // both have ended
    Sound::PlaySound(shortSound.get(), Vector3(0.0f), false);
    EXPECT_TRUE(sources_[0]->isPlaying());
    EXPECT_FALSE(sources_[1]->isPlaying());
}

TEST_F(SoundPoolTest, APooledPlayAllocatesNothing) {
    auto sound = MakeSound("Shot", 3);
    Sound::PlaySound(sound.get(), hub_, false);  // warm the clip picks and the first source
    Frames(70);
    EXPECT_EQ(testing_support::CountAllocations([&] {
                  Sound::PlaySound(sound.get(), hub_, true);
                  Sound::PlaySound(sound.get(), Vector3(1, 0, 0), true);
                  Sound::PlaySound(sound.get(), hub_, 2, true);
              }),
              0);
    EXPECT_EQ(Busy(), 3);
    EXPECT_EQ(pooler_->SourcePool().size(), 3u);
}

TEST_F(SoundPoolTest, AFullPoolLosesTheCallUntilASourceIsFree) {
    auto sound = MakeSound("Boom", 1, 0.5f);
    for (int i = 0; i < 3; ++i) Sound::PlaySound(sound.get(), hub_, false);
    engine::Log::Clear();
    Sound::PlaySound(sound.get(), hub_, false);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "No free audio source found"));
    Frames(40);
    Sound::PlaySound(sound.get(), hub_, false);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundPoolTest, APlayAtTimeScaleZeroHoldsNoSourceAndAStandingVoiceIsGivenBack) {
    auto sound = MakeSound("Click", 1, 0.5f);
    engine::Time::SetTimeScale(0.0f);
    Sound::PlaySound(sound.get(), hub_, true);
    EXPECT_EQ(Busy(), 0);
    Sound::PlaySound(sound.get(), hub_, false);  // not time-scaled: plays
    EXPECT_EQ(Busy(), 1);
    engine::Time::SetTimeScale(1.0f);

    sources_[0]->pitch = 0.0f;  // its voice now stands still
    Frames(20);
    Sound::PlaySound(sound.get(), hub_, false);
    EXPECT_TRUE(sources_[1]->isPlaying()) << "held until its clip's length has passed";
    Frames(20);  // past half a second of real time
    Sound::PlaySound(sound.get(), hub_, false);
    EXPECT_TRUE(sources_[0]->isPlaying());
    EXPECT_GT(sources_[0]->pitch, 0.0f);
}

TEST_F(SoundPoolTest, TimeScaledPitchFollowsTheScaleAtTheStart) {
    auto sound = MakeSound("Slow", 1);
    engine::Time::SetTimeScale(0.2f);
    Sound::PlaySound(sound.get(), hub_, true);
    EXPECT_FLOAT_EQ(sources_[0]->pitch, 0.2f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundPoolTest, ClipChoiceAndBadIndicesAndMissingRecords) {
    auto three = MakeSound("Three", 3, 0.01f);
    Sound::PlaySound(three.get(), hub_, 3, false);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);  // silent without the debug switch
    Sound::PlaySound(nullptr, hub_, false);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

    manager_->settings.debugSoundSystem = true;
    Sound::PlaySound(three.get(), hub_, 3, false);
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "Three tried to play a clip with an invalid index"));
    Sound::PlaySound(nullptr, hub_, false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "SoundManager has no SoundData assigned"));
    Sound::PlaySound(nullptr, Vector3(0.0f), false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "has no SoundData assigned"));
    Sound::PlaySound(static_cast<engine::AudioSource*>(nullptr), three.get());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "No free audio source found"));
}

class CooldownTest : public testing_support::AudioTest {};

TEST_F(CooldownTest, ChestCoinFlyIsThinnedByTheCoinCooldown) {
    auto coin = MakeSound("Coin", 1, 0.01f);
    manager_->sounds.chestCoinFly = game::SoundManager::Record(coin);
    manager_->itemSource = MakeSource("Item");
    Frames(30);  // half a second in
    int plays = 0;
    auto fly = [&] {
        manager_->ChestCoinFly();
        if (manager_->itemSource->isPlaying()) ++plays;
        manager_->itemSource->Stop();
    };
    fly();
    Frames(6);  // 0.1 s
    fly();
    EXPECT_EQ(plays, 1);
    Frames(9);  // 0.25 s after the first
    fly();
    EXPECT_EQ(plays, 2);
}

TEST_F(CooldownTest, EarshotIsMeasuredFromTheGameCamera) {
    engine::SceneObject* near = Create("Near");
    near->transform()->SetPosition(Vector3(0, 0, 19.9f));
    engine::SceneObject* far = Create("Far");
    far->transform()->SetPosition(Vector3(0, 0, 20.0f));
    EXPECT_TRUE(SoundManager::WithinEarshot(near, 20.0f));
    EXPECT_FALSE(SoundManager::WithinEarshot(far, 20.0f));
    EXPECT_FALSE(SoundManager::WithinEarshot(Vector3(25, 0, 0), 25.0f));
    EXPECT_TRUE(SoundManager::WithinEarshot(Vector3(24, 0, 0), 25.0f));
}

}  // namespace
