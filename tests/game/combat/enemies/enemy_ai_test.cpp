// Enemy brains: alerts spreading to live neighbours, the damage notice, the kill credit, a
// later wave leaving the fighters of an earlier one alone, and an alert enemy fallen out of
// its level pattern.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

// The shipped soldier's capsule: radius 0.4, its lower sphere centred 0.7 above the feet.
constexpr float CAPSULE_RADIUS = 0.4f;
constexpr float CAPSULE_LOW_CENTRE = 0.7f;

// How far apart two soldiers stand when the second's capsule is `gap` from the first's feet.
float StandingApart(float gap) {
    const float reach = gap + CAPSULE_RADIUS;
    return std::sqrt(reach * reach - CAPSULE_LOW_CENTRE * CAPSULE_LOW_CENTRE);
}

class EnemyAlerts : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        game_->gameState = game::GameState::MainMenu;  // no one spots the player
    }
};

struct SpreadCase {
    const char* what;
    bool alertFirst;  // the first enemy is alert before the notice
    bool damage;      // a damage notice, else an alert
    float gap;
    bool neighbourAlerted;
};

class AlertSpread : public EnemyAlerts, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(AlertSpread, ReachesTheNeighboursWithinItsRadius) {
    const SpreadCase& c = GetParam();
    game::Enemy& first = Spawn("MeleeSoldier", {0, 0, 10});
    game::Enemy& second = Spawn("MeleeSoldier", {StandingApart(c.gap), 0, 10});
    game::EnemyAI& brain = Brain(first);
    if (c.alertFirst) {
        brain.isAlert = true;
    }
    if (c.damage) {
        brain.DamageTaken();
    } else {
        brain.Alert(1.0f);
    }
    EXPECT_EQ(Brain(second).isAlert, c.neighbourAlerted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Radii, AlertSpread,
    ::testing::Values(SpreadCase{"a first alert within 3", false, false, 2.5f, true},
                      SpreadCase{"a first alert short of 3.5", false, false, 3.5f, false},
                      SpreadCase{"damage to a calm enemy within 5", false, true, 4.5f, true},
                      SpreadCase{"damage to a calm enemy short of 5.5", false, true, 5.5f, false},
                      SpreadCase{"damage to an alert enemy spreads nothing", true, true, 2.5f, false}));

TEST_F(EnemyAlerts, AnAlertChainsAndComesBackToNoOne) {
    game::Enemy& first = Spawn("MeleeSoldier", {0, 0, 10});
    game::Enemy& second = Spawn("MeleeSoldier", {2.5f, 0, 10});
    game::Enemy& third = Spawn("MeleeSoldier", {5.0f, 0, 10});
    Brain(first).Alert(1.0f);
    EXPECT_TRUE(Brain(second).isAlert);
    EXPECT_TRUE(Brain(third).isAlert);  // beyond the first's reach, within the second's
    EXPECT_EQ(Brain(third).aiBehaviour, "Approaching");
}

TEST_F(EnemyAlerts, ADeadNeighbourIsNotAlerted) {
    game::Enemy& first = Spawn("MeleeSoldier", {0, 0, 10});
    game::Enemy& second = Spawn("MeleeSoldier", {2.0f, 0, 10});
    Must(second.health.get()).InstaKill();
    Brain(first).Alert(1.0f);
    EXPECT_FALSE(Brain(second).isAlert);
}

TEST_F(EnemyAlerts, AHitWakesTheEnemyAndLocksItsMovement) {
    game::Enemy& enemy = Spawn("MeleeSoldier", {0, 0, 10});
    game::HitParams hit;
    hit.damage = 1.0f;
    Must(enemy.health.get()).TakeDamage(hit, game::DamageLocationType::Body);
    EXPECT_TRUE(Brain(enemy).isAlert);
    EXPECT_TRUE(Must(enemy.physics.get()).locker.locked());
}

// Every brain hears every pawn's damage fact; only its own health's wakes it.
TEST_F(EnemyAlerts, OnlyItsOwnHealthsDamageWakesABrain) {
    game::Enemy& struck = Spawn("MeleeSoldier", {0, 0, 10});
    game::Enemy& farOff = Spawn("MeleeSoldier", {20, 0, 10});
    game::HitParams hit;
    hit.damage = 1.0f;
    Must(struck.health.get()).TakeDamage(hit, game::DamageLocationType::Body);
    EXPECT_TRUE(Brain(struck).isAlert);
    EXPECT_FALSE(Brain(farOff).isAlert);
    EXPECT_FALSE(Must(farOff.physics.get()).locker.locked());
}

TEST_F(EnemyAlerts, TwoKillingHitsInOneStepCreditOneKill) {
    game::Enemy& enemy = Spawn("MeleeSoldier", {0, 0, 10});
    game::HitParams hit;
    hit.damage = 1000.0f;
    Must(enemy.health.get()).TakeDamage(hit, game::DamageLocationType::Body);
    Must(enemy.health.get()).TakeDamage(hit, game::DamageLocationType::Head);
    Steps(1);
    EXPECT_EQ(player_->kills, 1);
}

TEST_F(EnemyAlerts, ALaterWaveLeavesTheEarlierFightersAlert) {
    game::PawnSpawner& spawner = MakeSpawner("MeleeSoldier", {0, 0, 10});
    spawner.waveData.waves = 2;
    spawner.waveData.waveDuration = 1.0f;
    spawner.Spawn();
    Steps(2);
    ASSERT_EQ(spawner.spawnedPawns.size(), 1u);
    auto& fighter = Must(dynamic_cast<game::Enemy*>(spawner.spawnedPawns[0].get()));
    Brain(fighter).Alert(1.0f);
    Seconds(1.5f);
    ASSERT_EQ(spawner.spawnedPawns.size(), 2u);
    auto& newcomer = Must(dynamic_cast<game::Enemy*>(spawner.spawnedPawns[1].get()));
    EXPECT_TRUE(Brain(fighter).isAlert);
    EXPECT_NE(Brain(fighter).aiBehaviour, "Patrol");
    EXPECT_FALSE(Brain(newcomer).isAlert);
    EXPECT_EQ(Brain(newcomer).aiBehaviour, "Patrol");
}

struct FallCase {
    const char* what;
    bool inPattern;  // spawned under a level pattern whose lowest point is at 0
    bool alert;
    float height;
    bool dies;
};

class FallOut : public EnemyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallOut, KillsAnAlertEnemyFarBelowItsPatternsLowestPoint) {
    const FallCase& c = GetParam();
    game::PawnSpawner& spawner = MakeSpawner("MeleeSoldier", {0, 0, 10});
    if (c.inPattern) {
        engine::SceneObject* chunk = Create("Pattern");
        Must(chunk->AddComponent<game::Pattern>()).lowestPointY = 0.0f;
        spawner.transform()->SetParent(chunk->transform());
    }
    auto& enemy = Must(dynamic_cast<game::Enemy*>(spawner.SpawnPawn()));
    Steps(1);
    Brain(enemy).isAlert = c.alert;
    enemy.transform()->SetPosition({0, c.height, 10});
    Frames(1);
    EXPECT_EQ(Must(enemy.health.get()).health <= 0.0f, c.dies) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, FallOut,
    ::testing::Values(FallCase{"alert, 12 below", true, true, -12.0f, true},
                      FallCase{"alert, 8 below: within the depth of 10", true, true, -8.0f, false},
                      FallCase{"calm, 12 below", true, false, -12.0f, false},
                      FallCase{"alert, 12 below, in no pattern", false, true, -12.0f, false}));

}  // namespace
}  // namespace enemies_test
