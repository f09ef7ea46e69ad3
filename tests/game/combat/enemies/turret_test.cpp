// Turrets from the shipped record: the level gate, the wake-up, the aiming cone, the fire rule,
// clips and reloads, death, and the head held still outside play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/turrets/turret.hpp"
#include "game/combat/turrets/turret_body.hpp"
#include "game/combat/turrets/turret_graphics.hpp"
#include "game/combat/turrets/turret_skin.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/sound_source_pooler.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

// The player stands at the origin with a targeting detector and a traversal part; a camera
// there listens to a sound hub whose turret sounds each have their own volume.
class TurretTest : public EnemyTest {
  protected:
    static constexpr int VOICES = 8;

    void SetUp() override {
        EnemyTest::SetUp();
        Create("Trash")->AddComponent<game::Trash>();
        Create("Camera")->AddComponent<engine::Camera>();
        detector_ = player_->gameObject()->AddComponent<game::PlayerDetector>();
        player_->detector = detector_;
        traversal_ = player_->gameObject()->AddComponent<game::PawnTraversalSystem>();
        player_->traversal = traversal_;
        auto* hub = Create("SoundManager")->AddComponent<game::SoundManager>();
        engine::SceneObject* pool = Create("Pool", hub->transform());
        for (int i = 0; i < VOICES; ++i) {
            engine::SceneObject* voice = Create("Voice" + std::to_string(i), pool->transform());
            auto* source = voice->AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            voice->AddComponent<game::MovingAudioSource>();
            voices_.push_back(source);
        }
        pool->AddComponent<game::SoundSourcePooler>();
        game::SoundManager::TurretSounds& sounds = hub->turretSounds;
        SetSound(sounds.turretActivate, ACTIVATE);
        SetSound(sounds.turretReloading, RELOADING);
        SetSound(sounds.turretReloadingFinish, FINISH);
        SetSound(sounds.turretDeath, DEATH);
    }

    game::Turret& SpawnTurret(engine::Vector3 position, float yaw = FACING_PLAYER) {
        auto* turret = dynamic_cast<game::Turret*>(&Spawn("Turret", position, nullptr, yaw));
        return Must(turret);
    }
    static game::TurretBody& Body(game::Turret& turret) { return Must(turret.body.get()); }
    static engine::Transform& Head(game::Turret& turret) {
        return Must(Must(Must(turret.graphics.get()).skin.get()).head.get());
    }
    // The angle between the head's forward and the line from the head to the player.
    static float AimError(game::Turret& turret) {
        engine::Transform& head = Head(turret);
        return engine::math::Angle(head.forward(), -head.position());
    }
    static bool InState(game::Turret& turret, const char* state) {
        engine::Animator& anim = Must(Must(Must(turret.graphics.get()).skin.get()).anim.get());
        return anim.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Awake and tracking, not yet fired at; from now on the player targets it.
    game::Turret& TrackingTurret(engine::Vector3 position) {
        game::Turret& turret = SpawnTurret(position);
        Seconds(1.0f);
        EXPECT_TRUE(Body(turret).activated);
        EXPECT_EQ(Body(turret).roundsShot, 0);
        detector_->targetPawn = &turret;
        return turret;
    }
    // The sounds of the record's volume playing now.
    int Playing(float volume) const {
        int playing = 0;
        for (const auto* voice : voices_) playing += voice->isPlaying() && voice->volume == volume ? 1 : 0;
        return playing;
    }

    static constexpr float ACTIVATE = 0.11f;
    static constexpr float RELOADING = 0.12f;
    static constexpr float FINISH = 0.13f;
    static constexpr float DEATH = 0.14f;

    game::PlayerDetector* detector_ = nullptr;
    game::PawnTraversalSystem* traversal_ = nullptr;
    std::vector<engine::AudioSource*> voices_;

  private:
    void SetSound(game::SoundManager::Record& record, float volume) {
        auto sound = std::make_shared<game::SoundData>();
        sound->sourceData.volume = volume;
        sound->clips.push_back(engine::AudioClip::Create("Clip", 30000, 1, 1000));
        records_.push_back(sound);
        record = engine::AssetRef<game::SoundData>(sound);
    }
};

struct GateCase {
    int from;
    int to;
    int levelNumber;
    bool removed;
};

class TurretGate : public TurretTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TurretGate, ParksTurretsOnTheLevelsTheRemoteLimitsSwitchOff) {
    const GateCase& c = GetParam();
    SetRemoteValues({{"progressionDisableTurretsFrom", c.from}, {"progressionDisableTurretsTo", c.to}});
    game::Save::gameData().currentLevel = c.levelNumber - 1;
    auto record = Load<game::PawnData>("Turret");
    records_.push_back(record);
    engine::SceneObject& turret =
        Must(engine::Instantiate(record->prefab.get(), engine::Vector3(0, 0, 10), engine::math::Identity));
    EXPECT_EQ(!turret.activeSelf(), c.removed);
    EXPECT_EQ(turret.transform()->parent() == game::Trash::I->transform(), c.removed);
    EXPECT_EQ(game::PawnSpawner::WithinSpawnLimits(*record, c.levelNumber), !c.removed)
        << "a spawner refuses what the turret's own creation would park";
}

INSTANTIATE_TEST_SUITE_P(Levels, TurretGate,
                         ::testing::Values(GateCase{0, 0, 1, false}, GateCase{0, 0, 4, false},
                                           GateCase{3, 5, 2, false}, GateCase{3, 5, 3, true},
                                           GateCase{3, 5, 5, true}, GateCase{3, 5, 6, false}));

TEST_F(TurretTest, ADormantTurretWakesAtTheSightOfThePlayerAndAimsOnlyOnceActive) {
    game::Turret& turret = SpawnTurret({3, 0, 10});
    const engine::Quaternion rest = Head(turret).rotation();
    Steps(15);
    EXPECT_TRUE(Body(turret).activating);
    EXPECT_FALSE(Body(turret).activated);
    EXPECT_EQ(Playing(ACTIVATE), 1);
    EXPECT_FLOAT_EQ(engine::math::Angle(Head(turret).forward(), rest * engine::Vector3(0, 0, 1)), 0.0f)
        << "no aim before the Active state";
    Seconds(1.0f);
    EXPECT_TRUE(InState(turret, "Active"));
    EXPECT_TRUE(Body(turret).activated);
    EXPECT_FALSE(Body(turret).activating);
    EXPECT_LT(AimError(turret), 2.0f);
}

TEST_F(TurretTest, AHitWakesATurretThatDoesNotSeeThePlayer) {
    game::Turret& turret = SpawnTurret({0, 0, 10}, 0.0f);  // turned away
    Seconds(0.5f);
    EXPECT_FALSE(Body(turret).activating);
    game::HitParams hit;
    hit.damage = 5.0f;
    Must(turret.health.get()).TakeDamage(hit, game::DamageLocationType::Body);
    EXPECT_TRUE(Body(turret).activating);
}

TEST_F(TurretTest, APlayerOutsideTheConeStopsTheHeadAtItsEdgeWithoutAShot) {
    game::Turret& turret = SpawnTurret({-1, 0, 6}, 90.0f);  // facing +x, the player 80 degrees aside
    detector_->targetPawn = &turret;
    Seconds(4.0f);
    ASSERT_TRUE(Body(turret).active);
    const engine::Vector3 base = Must(turret.graphics->skin.get()).transform()->forward();
    EXPECT_NEAR(engine::math::Angle(Head(turret).forward(), base), Body(turret).aimAngleMax, 0.5f);
    EXPECT_EQ(Body(turret).roundsShot, 0);
}

TEST_F(TurretTest, ATurretFiresOnlyWhileThePlayerTargetsItOrRidesAZipline) {
    struct Case {
        const char* what;
        bool targetsTurret;
        bool targetsOther;
        bool zipline;
        bool fires;
    };
    const Case cases[] = {
        {"targeted", true, false, false, true},
        {"another pawn targeted", false, true, false, false},
        {"nothing targeted", false, false, false, false},
        {"on a zipline", false, true, true, true},
    };
    game::Turret& other = SpawnTurret({6, 0, 10}, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Turret& turret = SpawnTurret({0, 0, 10});
        Seconds(1.0f);
        detector_->targetPawn =
            c.targetsTurret ? static_cast<game::Pawn*>(&turret) : (c.targetsOther ? &other : nullptr);
        traversal_->type = c.zipline ? game::TraversalType::Zipline : game::TraversalType::Normal;
        Seconds(1.0f);
        EXPECT_EQ(Body(turret).roundsShot > 0, c.fires);
        engine::Destroy(turret.gameObject());
        Steps(1);
    }
}

TEST_F(TurretTest, AClipOfThreeShotsMoreThanTwiceTheFireRateApartThenAReloadOfTheStatesLength) {
    game::Turret& turret = TrackingTurret({0, 0, 10});
    game::TurretBody& body = Body(turret);
    std::vector<float> shots;
    int seen = 0;
    for (int i = 0; i < 200 && shots.size() < 3; ++i) {
        Steps(1);
        if (body.roundsShot > seen) shots.push_back(engine::Time::time());
        seen = body.roundsShot;
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_GT(shots[1] - shots[0], 2 * body.fireRate);
    EXPECT_GT(shots[2] - shots[1], 2 * body.fireRate);
    EXPECT_TRUE(body.reloading);
    float reloadEnd = 0.0f;
    float reloadLength = 0.0f;
    for (int i = 0; i < 400 && body.reloading; ++i) {
        Steps(1);
        if (InState(turret, "Reload")) {
            reloadLength = Must(turret.graphics->skin->anim.get()).GetCurrentAnimatorStateInfo(0).length;
        }
        reloadEnd = engine::Time::time();
    }
    EXPECT_FALSE(body.reloading);
    EXPECT_EQ(body.roundsShot, 0);
    EXPECT_EQ(Playing(FINISH), 1);
    ASSERT_GT(reloadLength, 0.0f);
    EXPECT_NEAR(reloadEnd - shots[2], reloadLength, 0.2f);
}

TEST_F(TurretTest, DeathPlaysADeathAnimationAndSwitchesTheTurretOffWithNoReloadFinishSound) {
    game::Turret& turret = TrackingTurret({0, 0, 10});
    for (int i = 0; i < 200 && !InState(turret, "Reload"); ++i) Steps(1);
    ASSERT_TRUE(Body(turret).reloading);
    Must(turret.health.get()).InstaKill();
    EXPECT_EQ(Playing(DEATH), 1);
    Seconds(0.2f);
    EXPECT_TRUE(InState(turret, "Death1") || InState(turret, "Death2"));
    Seconds(3.5f);
    EXPECT_FALSE(Body(turret).reloading) << "the reload ran out";
    EXPECT_EQ(Playing(FINISH), 0);
    EXPECT_FALSE(turret.gameObject()->activeSelf());
}

TEST_F(TurretTest, OutsidePlayTheHeadStaysWhereItIs) {
    game::Turret& turret = TrackingTurret({2, 0, 10});
    game_->gameState = game::GameState::MainMenu;
    player_->transform()->SetPosition({-6, 0, 0});
    const engine::Quaternion held = Head(turret).rotation();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(engine::math::Angle(Head(turret).forward(), held * engine::Vector3(0, 0, 1)), 0.0f);
}

}  // namespace
}  // namespace enemies_test
