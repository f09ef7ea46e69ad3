#include "game/presentation/audio/music_system.hpp"

#include "audio_fixture.hpp"
#include "engine/core/time.hpp"
#include "game/presentation/audio/music_handler.hpp"

namespace {

using game::GameScreenType;
using game::MusicHandler;
using game::MusicSystem;
using Mood = game::MusicHandler::ModSelect;
using Record = game::SoundManager::Record;

// A loop player at 600 beats per minute: a bar lasts 0.4 s, 24 frames.
class MusicTest : public testing_support::AudioTest {
  protected:
    static constexpr int BAR_FRAMES = 24;

    void SetUp() override {
        AudioTest::SetUp();
        engine::SceneObject* loops = Create("Loops");
        base_ = Out(loops, "Base");
        motion_ = Out(loops, "Motion");
        combat_ = Out(loops, "Combat");
        handler_ = loops->AddComponent<MusicHandler>();
        handler_->bpm = 600.0;
        handler_->outs = {base_, motion_, combat_};
        for (auto* layer : {&handler_->baseLoops, &handler_->motionLoops, &handler_->combatLoops}) {
            layer->idleLoops = Record(idle_);
            layer->actionLoops = Record(action_);
            layer->intesityLoops = Record(intensity_);
        }
        handler_->SetMod(Mood::Mod1);
        engine::SceneObject* director = Create("Music");
        events_ = MakeSource("Events");
        manager_->worldSounds.eventSource = events_;
        music_ = director->AddComponent<MusicSystem>();
        music_->musicHandler = handler_;
        mixer_ = engine::AudioMixer::Create("Master");
        mixer_->ExposeParameter("combat", *mixer_->master(), engine::AudioMixerValue::Volume);
        manager_->settings.masterMix = mixer_;
        music_->settings.combatMix = "combat";
        Frames(1);
    }

    engine::AudioSource* Out(engine::SceneObject* parent, const char* name) {
        auto* source = Create(name, parent->transform())->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    // Which layers started a loop during the frames, as base, motion, combat.
    std::array<bool, 3> Bar(int frames = BAR_FRAMES) {
        for (auto* out : {base_, motion_, combat_}) out->Stop();
        Frames(frames);
        return {base_->isPlaying(), motion_->isPlaying(), combat_->isPlaying()};
    }

    float Combat() {
        float value = 0.0f;
        mixer_->GetFloat("combat", value);
        return value;
    }

    std::shared_ptr<game::SoundData> idle_ = MakeSound("Idle", 1, 10.0f);
    std::shared_ptr<game::SoundData> action_ = MakeSound("Action", 1, 10.0f);
    std::shared_ptr<game::SoundData> intensity_ = MakeSound("Intensity", 1, 10.0f);
    engine::AudioSource *base_ = nullptr, *motion_ = nullptr, *combat_ = nullptr, *events_ = nullptr;
    MusicHandler* handler_ = nullptr;
    MusicSystem* music_ = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer_;
};

TEST_F(MusicTest, AttacksRaiseTheTensionTheFirstByThreeUpToTheCap) {
    music_->ShotsFired(1.0f);
    EXPECT_FLOAT_EQ(handler_->tension, 3.0f);
    music_->ShotsFired(1.0f);
    music_->ShotsFired(0.4f);
    EXPECT_FLOAT_EQ(handler_->tension, 4.4f);
    handler_->tension = 8.5f;
    music_->ShotsFired(1.0f);
    handler_->BumpTension(0.6f);
    EXPECT_FLOAT_EQ(handler_->tension, 9.5f);

    music_->MusicSystemUpdate(GameScreenType::MainMenu);
    handler_->tension = 0.0f;
    music_->ShotsFired(1.0f);
    EXPECT_FLOAT_EQ(handler_->tension, 3.0f) << "the main menu counts the next shot as the first again";
}

TEST_F(MusicTest, TheMoodFollowsTheTensionInThirdsHalvesToEven) {
    const std::pair<float, Mood> cases[] = {{0.0f, Mood::Mod1},  {1.5f, Mood::Mod1}, {1.51f, Mood::Mod2},
                                            {4.49f, Mood::Mod2}, {4.5f, Mood::Mod3}, {9.5f, Mood::Mod3}};
    for (auto [tension, mood] : cases) {
        handler_->tension = tension;
        EXPECT_EQ(static_cast<Mood>(static_cast<int>(handler_->TensionMaths())), mood) << tension;
    }
}

TEST_F(MusicTest, LayersStartOnTheBarGridAndFollowTheTensionAtTheNextBar) {
    handler_->StartMusic();
    EXPECT_EQ(Bar(1), (std::array<bool, 3>{true, true, true}));  // the first bar starts everything
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, true, true}));

    handler_->resolveTension = false;
    handler_->BumpTension(5.0f);
    Frames(1);
    EXPECT_EQ(handler_->currentMood, Mood::Mod3);
    EXPECT_EQ(handler_->nextBase, intensity_.get());
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(MusicTest, EveryBarLowersTheTensionExceptWhilePaused) {
    music_->MusicSystemUpdate(GameScreenType::Gameplay);
    handler_->StartMusic();
    handler_->tension = 5.0f;
    Frames(1);  // the first bar
    EXPECT_FLOAT_EQ(handler_->tension, 3.6f);
    for (float expected : {2.2f, 0.8f, 0.0f}) {
        Frames(BAR_FRAMES);
        EXPECT_NEAR(handler_->tension, expected, 1e-4f);
    }

    handler_->tension = 4.0f;
    music_->MusicSystemUpdate(GameScreenType::Pause);
    Bar();
    EXPECT_TRUE(base_->isPlaying()) << "bars still start while paused";
    EXPECT_FLOAT_EQ(handler_->tension, 4.0f);
    music_->MusicSystemUpdate(GameScreenType::Gameplay);
    Frames(BAR_FRAMES);
    EXPECT_FLOAT_EQ(handler_->tension, 2.6f);
}

TEST_F(MusicTest, AfterAStallOnlyTheCurrentBarPlaysButEveryMissedBarCounts) {
    handler_->StartMusic();
    Frames(1);  // bar 0: every layer
    handler_->resolveTension = true;
    handler_->tension = 9.0f;
    for (auto* out : {base_, motion_, combat_}) out->Stop();
    engine::Time::SetMaximumDeltaTime(10.0f);
    double tickBefore = handler_->nextTick;
    Frames(1, 5 * 0.4f + 0.01f);  // bars 1 to 5 pass in one frame
    EXPECT_EQ(base_->voiceCount(), 1);
    EXPECT_EQ(motion_->voiceCount(), 0) << "bar 5 is odd: no motion loop";
    EXPECT_EQ(combat_->voiceCount(), 0);
    EXPECT_NEAR(handler_->tension, 9.0f - 5 * 1.4f, 1e-4f);
    EXPECT_NEAR(handler_->nextTick - tickBefore, 5 * handler_->BarLength(), 1.0);
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, true, false}));  // bar 6 keeps the grid
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Bar(), (std::array<bool, 3>{true, true, true}));  // bar 8
}

TEST_F(MusicTest, ScreensSetTheFlagsTheCombatMixAndTheEventSource) {
    EXPECT_EQ(music_->currentAudioState, game::SoundManager::AudioStates::MainMenu);
    EXPECT_FALSE(music_->canHit);
    music_->MusicSystemUpdate(GameScreenType::Gameplay);
    EXPECT_TRUE(music_->canHit);
    EXPECT_FLOAT_EQ(Combat(), 0.0f);

    events_->clip = idle_->clips[0];
    events_->Play();
    music_->MusicSystemUpdate(GameScreenType::Pause);
    EXPECT_FALSE(music_->canHit);
    EXPECT_FLOAT_EQ(Combat(), -80.0f);
    EXPECT_FALSE(events_->isPlaying());
    music_->MusicSystemUpdate(GameScreenType::RateUs);  // a second pause request
    EXPECT_FALSE(events_->isPlaying()) << "a paused source stays paused";
    music_->MusicSystemUpdate(GameScreenType::Reward);
    EXPECT_EQ(music_->currentAudioState, game::SoundManager::AudioStates::Pause);
    music_->MusicSystemUpdate(GameScreenType::Gameplay);
    EXPECT_TRUE(events_->isPlaying());
}

TEST_F(MusicTest, TheVictoryStingerPlaysOnceBetweenMainMenus) {
    music_->ceremonies.levelComplete = Record(MakeSound("Victory", 1, 5.0f));
    handler_->StartMusic();
    Frames(1);
    music_->VictorySound();
    EXPECT_FALSE(handler_->musicPlaying);
    EXPECT_EQ(Busy(), 1);
    music_->VictorySound();
    EXPECT_EQ(Busy(), 1);
    music_->MusicSystemUpdate(GameScreenType::MainMenu);
    music_->VictorySound();
    EXPECT_EQ(Busy(), 2);
}

}  // namespace
