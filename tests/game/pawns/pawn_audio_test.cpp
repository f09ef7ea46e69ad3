// The pawn's movement sounds: which record a step plays by the ground under the pawn, and the
// pace of the player's running steps.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/pawn_audio.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/sound_source_pooler.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using engine::Vector3;
using game::SoundManager;

// A record of one long clip whose source volume tells the records apart where they play.
std::shared_ptr<game::SoundData> Sound(const std::string& name, float volume) {
    auto sound = std::make_shared<game::SoundData>();
    sound->SetName(name);
    sound->sourceData.volume = volume;
    sound->clips.push_back(engine::AudioClip::Create(name, 10'000, 1, 1000));
    return sound;
}

constexpr float OWN_STEP = 0.5f;
constexpr float SURFACE_STEP = 0.25f;

class PawnAudioTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        profile_->grounded.damping = 0.0f;
        engine::SceneObject* pool = Create("Pool");
        for (const char* name : {"Voice0", "Voice1"}) {
            engine::SceneObject* voice = Create(name, pool->transform());
            engine::AudioSource* source = voice->AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            voice->AddComponent<game::MovingAudioSource>();
            voices_.push_back(source);
        }
        pool->AddComponent<game::SoundSourcePooler>();
        music_ = Create("Music")->AddComponent<game::MusicSystem>();
        Frames(1);  // its start opens the main menu's mix
        music_->currentAudioState = SoundManager::AudioStates::Gameplay;
        ownStep_ = Sound("OwnStep", OWN_STEP);
        surfaceStep_ = Sound("SurfaceStep", SURFACE_STEP);
    }

    // The floor, with a surface of a material that has (or lacks) its own step sound.
    void Ground(bool surface, bool withStepSound) {
        engine::BoxCollider* floor = Floor();
        if (!surface) return;
        material_ = std::make_shared<game::SurfaceData>();
        if (withStepSound) SetAsset(material_->footstepSound, surfaceStep_.get());
        SetAsset(floor->gameObject()->AddComponent<game::Surface>()->material, material_.get());
    }

    // A humanoid with the audio parts, its own steps the OwnStep record on a feet source.
    Humanoid Walker(bool asPlayer) {
        Humanoid h = MakeHumanoid(asPlayer ? "Player" : "Walker", {0, 0, 0}, false, asPlayer);
        engine::SceneObject* root = h.pawn->gameObject();
        audio_ = root->AddComponent<game::PawnAudioSystem>();
        auto* sounds = root->AddComponent<game::PawnAudio>();
        SetAsset(sounds->sounds.footstepsBody, ownStep_.get());
        SetAsset(sounds->sounds.footstepsLite, ownStep_.get());
        feet_ = Create("Feet", root->transform())->AddComponent<engine::AudioSource>();
        feet_->playOnAwake = false;
        sounds->feet = feet_;
        root->SetActive(true);
        h.health->SetupData(&healthData_);
        Frames(15);  // past the first movement cooldown of game time
        return h;
    }

    std::vector<engine::AudioSource*> voices_;
    game::MusicSystem* music_ = nullptr;
    std::shared_ptr<game::SoundData> ownStep_, surfaceStep_;
    std::shared_ptr<game::SurfaceData> material_;
    game::PawnAudioSystem* audio_ = nullptr;
    engine::AudioSource* feet_ = nullptr;
};

struct GroundCase {
    const char* name;
    bool surface;
    bool withStepSound;
    float heard;  // the volume of the record that plays
};

class StepGroundTest : public PawnAudioTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(StepGroundTest, AStepSoundsAsTheSurfaceUnderThePawnOrAsThePawnsOwn) {
    const GroundCase& c = GetParam();
    Ground(c.surface, c.withStepSound);
    Walker(false);
    ASSERT_TRUE(audio_->FootstepLite());
    ASSERT_TRUE(voices_[0]->isPlaying());
    EXPECT_FLOAT_EQ(voices_[0]->volume, c.heard);

    Humanoid player = Walker(true);
    player.rigidbody->SetVelocity(Vector3(profile_->grounded.maxSpeed, 0, 0));
    for (int i = 0; i < 60 && feet_->voiceCount() == 0; ++i) Frames(1);
    ASSERT_EQ(feet_->voiceCount(), 1);
    EXPECT_FLOAT_EQ(feet_->volume, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Grounds, StepGroundTest,
                         ::testing::Values(GroundCase{"SurfaceWithASound", true, true, SURFACE_STEP},
                                           GroundCase{"SurfaceWithoutOne", true, false, OWN_STEP},
                                           GroundCase{"NoSurface", false, false, OWN_STEP}),
                         [](const ::testing::TestParamInfo<GroundCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PawnAudioTest, TheRunningStepsKeepTheirPaceAtAnyFrameRateAndOnlyInGameplay) {
    Ground(true, true);
    Humanoid player = Walker(true);
    const float speed = profile_->grounded.maxSpeed;
    // A second of full-speed running: one step per step time, however it is cut into frames.
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
        feet_->Stop();
        audio_->footstepCooldown = 0.0f;
        for (int i = 0; i < static_cast<int>(1.0f / dt + 0.5f); ++i) {
            player.rigidbody->SetVelocity(Vector3(speed, 0, 0));
            Frames(1, dt);
        }
        const int steps = static_cast<int>(1.0f / audio_->stepTime);
        EXPECT_NEAR(feet_->voiceCount(), steps, 1) << "frame time " << dt;
    }
    feet_->Stop();
    music_->currentAudioState = SoundManager::AudioStates::Pause;
    const float accumulated = audio_->footstepCooldown;
    for (int i = 0; i < 60; ++i) {
        player.rigidbody->SetVelocity(Vector3(speed, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(feet_->voiceCount(), 0);
    EXPECT_EQ(audio_->footstepCooldown, accumulated) << "nothing accumulates outside gameplay";
}

TEST_F(PawnAudioTest, LightStepsWithinTheMovementCooldownPlayOnceAndAPawnWithoutSoundsIsSilent) {
    Ground(true, true);
    Walker(false);
    ASSERT_TRUE(audio_->FootstepLite());
    Frames(6);  // 0.1 s
    EXPECT_FALSE(audio_->FootstepLite());
    Frames(9);  // 0.25 s after the first
    EXPECT_TRUE(audio_->FootstepLite());

    Humanoid quiet = MakeHumanoid("Quiet", {2, 0, 0}, false);
    auto* silent = quiet.pawn->gameObject()->AddComponent<game::PawnAudioSystem>();
    quiet.pawn->gameObject()->SetActive(true);
    EXPECT_FALSE(silent->FootstepLite());
    EXPECT_FALSE(silent->Jump());
    silent->Dodge();
    silent->LandHeavy();
}

TEST_F(PawnAudioTest, ALandingInGameplayStepsAndABossLandingAlsoSoundsTheBossEntry) {
    constexpr float BOSS_LAND = 0.75f;
    auto* hub = Create("Hub")->AddComponent<SoundManager>();
    hub->turretSounds.humanoidBossLand = SoundManager::Record(Sound("BossLand", BOSS_LAND));
    auto* game = Create("Game")->AddComponent<game::GameManager>();
    Ground(true, true);
    Humanoid boss = Walker(false);
    audio_->isBoss = true;

    game->gameState = game::GameState::MainMenu;
    boss.graphics->Land(Vector3(0.0f));
    EXPECT_FALSE(voices_[0]->isPlaying()) << "only in gameplay";

    game->gameState = game::GameState::Gameplay;
    boss.graphics->Land(Vector3(0.0f));
    ASSERT_TRUE(voices_[0]->isPlaying() && voices_[1]->isPlaying());
    EXPECT_FLOAT_EQ(voices_[0]->volume, SURFACE_STEP);
    EXPECT_FLOAT_EQ(voices_[1]->volume, BOSS_LAND);
}

}  // namespace
}  // namespace pawns_test
