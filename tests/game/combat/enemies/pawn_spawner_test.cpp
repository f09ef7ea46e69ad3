// Pawn spawners: the waves in turn, the wait for the dead before the next one, the end of
// spawning, the remote level limits by the gear a record carries, the available-enemy
// list, and what a spawned pawn is given.
#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.hpp"
#include "engine/core/log.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

class Spawners : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        game_->gameState = game::GameState::MainMenu;
    }

    void KillAll(game::PawnSpawner& spawner) {
        for (const auto& pawn : std::vector<engine::Ref<game::Pawn>>(spawner.spawnedPawns)) {
            if (pawn) Must(pawn->health.get()).InstaKill();
        }
    }
};

TEST_F(Spawners, WaitsForTheDeadBeforeEachNextWaveAndFinishesOnce) {
    game::PawnSpawner& spawner = MakeSpawner("MeleeSoldier", {0, 0, 10});
    spawner.waveData = {3, 1.0f, true};
    spawner.Spawn();
    Steps(2);
    EXPECT_EQ(spawner.currentWave, 1);
    Seconds(2.0f);
    EXPECT_EQ(spawner.currentWave, 1) << "the first is still alive";
    EXPECT_EQ(spawner.spawnedPawns.size(), 1u);
    for (int wave = 2; wave <= 3; ++wave) {
        KillAll(spawner);
        Steps(2);
        EXPECT_EQ(spawner.currentWave, wave);
        EXPECT_EQ(spawner.spawnedPawns.size(), 1u);
        EXPECT_FALSE(spawner.finishedSpawning());
        Seconds(1.2f);
    }
    KillAll(spawner);
    Seconds(1.2f);
    EXPECT_TRUE(spawner.finishedSpawning());
    EXPECT_TRUE(spawner.spawnedPawns.empty());

    spawner.Spawn();  // past its waves: nothing more
    Seconds(1.0f);
    EXPECT_TRUE(spawner.spawnedPawns.empty());
}

TEST_F(Spawners, WithoutTheWaitEachWaveComesOnTime) {
    game::PawnSpawner& spawner = MakeSpawner("MeleeSoldier", {0, 0, 10});
    spawner.waveData = {3, 1.0f, false};
    spawner.spawnModifiers.spawnRadius = 2.0f;
    spawner.Spawn();
    Seconds(0.5f);
    EXPECT_EQ(spawner.spawnedPawns.size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(spawner.spawnedPawns.size(), 2u);
    Seconds(1.0f);
    EXPECT_EQ(spawner.spawnedPawns.size(), 3u);
    for (const auto& pawn : spawner.spawnedPawns) {
        const engine::Vector3 offset = Must(pawn.get()).transform()->position() - engine::Vector3(0, 0, 10);
        EXPECT_LE(engine::math::Magnitude(engine::Vector3(offset.x, 0, offset.z)), 2.01f);
    }
}

TEST_F(Spawners, ASpawnedPawnIsEquippedActivatedAndFocusedByTheModifier) {
    game::PawnSpawner& spawner = MakeSpawner("ShieldSoldier", {0, 0, 10});
    spawner.pawnModifiers.focusDistance = {15.0f, true};
    game::Pawn& pawn = Must(spawner.SpawnPawn());
    EXPECT_TRUE(Must(pawn.graphics.get()).skinInstance);
    game::PawnInventory& inventory = Must(pawn.inventory.get());
    EXPECT_TRUE(inventory.equippedMeleeWeapon);
    EXPECT_TRUE(inventory.equippedShield);
    EXPECT_GT(Must(pawn.health.get()).maxArmorHealth, 0.0f);
    EXPECT_EQ(pawn.focusDistance, 15.0f);
    EXPECT_EQ(Brain(Must(dynamic_cast<game::Enemy*>(&pawn))).aiBehaviour, "Patrol");
}

struct LimitCase {
    const char* what;
    const char* record;
    const char* fromKey;
    const char* toKey;
    int from;
    int to;
    int levelNumber;
    bool spawns;
};

class SpawnLimits : public Spawners, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SpawnLimits, RefuseTheKindsSwitchedOffForTheLevel) {
    const LimitCase& c = GetParam();
    SetRemoteValues({{c.fromKey, c.from}, {c.toKey, c.to}});
    game::Save::gameData().currentLevel = c.levelNumber - 1;
    game::PawnSpawner& spawner = MakeSpawner(c.record, {0, 0, 10});
    engine::Log::Clear();
    EXPECT_EQ(spawner.SpawnPawn() != nullptr, c.spawns) << c.what;
    EXPECT_EQ(engine::Log::Contains("because of spawn level limits"), !c.spawns) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnLimits,
    ::testing::Values(
        LimitCase{"the defaults", "MeleeSoldier", "progressionDisableMeleeEnemiesFrom",
                  "progressionDisableMeleeEnemiesTo", 0, 0, 1, true},
        LimitCase{"melee off from 3 to 5, at 3", "MeleeSoldier", "progressionDisableMeleeEnemiesFrom",
                  "progressionDisableMeleeEnemiesTo", 3, 5, 3, false},
        LimitCase{"melee off from 3 to 5, at 5", "MeleeSoldier", "progressionDisableMeleeEnemiesFrom",
                  "progressionDisableMeleeEnemiesTo", 3, 5, 5, false},
        LimitCase{"melee off from 3 to 5, at 6", "MeleeSoldier", "progressionDisableMeleeEnemiesFrom",
                  "progressionDisableMeleeEnemiesTo", 3, 5, 6, true},
        LimitCase{"ranged off, a melee soldier", "MeleeSoldier", "progressionDisableRangedEnemiesFrom",
                  "progressionDisableRangedEnemiesTo", 1, 9, 2, true},
        LimitCase{"ranged off, a gunman", "RangedSoldier", "progressionDisableRangedEnemiesFrom",
                  "progressionDisableRangedEnemiesTo", 1, 9, 2, false},
        LimitCase{"shields off, a shield soldier", "ShieldSoldier", "progressionDisableShieldEnemiesFrom",
                  "progressionDisableShieldEnemiesTo", 2, 2, 2, false}));

struct ChoiceCase {
    const char* what;
    const char* record;
    const char* available;
    const char* chosen;  // empty: none
};

class SpawnChoice : public Spawners, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SpawnChoice, TakesOnlyWhatTheLevelLists) {
    const ChoiceCase& c = GetParam();
    game::PawnSpawner& spawner = MakeSpawner(c.record, {0, 0, 10});
    const game::PawnData* chosen = spawner.ChooseRecord(c.available);
    EXPECT_EQ(chosen ? chosen->name() : std::string(), c.chosen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SpawnChoice,
    ::testing::Values(
        ChoiceCase{"an empty list takes any record", "MeleeSoldier", "", "MeleeSoldier"},
        ChoiceCase{"a listed record", "MeleeSoldier", "RangedSoldier;MeleeSoldier", "MeleeSoldier"},
        ChoiceCase{"an unlisted record", "MeleeSoldier", "RangedSoldier", ""},
        ChoiceCase{"a pool's only listed member", "ForwardEnemies", "Boss;ObjectThrower", "ObjectThrower"},
        ChoiceCase{"a pool with none listed", "ForwardEnemies", "Boss", ""}));

}  // namespace
}  // namespace enemies_test
