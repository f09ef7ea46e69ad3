// What spawned enemies drive in a level: the hold-ground stand that ends once its spawners
// are done, the genocide volume, a spawner as a condition of a multiple-condition event, and
// the remote health factor that must follow the gear a spawned enemy is given.
#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/levels/triggers/genocide_trigger.hpp"
#include "game/levels/triggers/hold_ground_trigger.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "support/must.hpp"
#include "support/wired_calls.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

class EncounterTriggers : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        game_->gameState = game::GameState::MainMenu;  // the spawned stay calm
    }

    static void KillAll(game::PawnSpawner& spawner) {
        for (const auto& pawn : std::vector<engine::Ref<game::Pawn>>(spawner.spawnedPawns)) {
            if (pawn) Must(pawn->health.get()).InstaKill();
        }
    }

    // A gate the event opens when it fires.
    engine::SceneObject* Gate(game::MultipleConditionEvent& event) {
        engine::SceneObject* gate = Create("Gate");
        gate->SetActive(false);
        event.allConditionsExecutedEvent.calls.push_back(testing_support::SwitchOnCall(gate));
        return gate;
    }
};

TEST_F(EncounterTriggers, HoldGroundEndsOnlyOnceEverySpawnerFinishedAndItsEnemiesDied) {
    game::PawnSpawner& first = MakeSpawner("MeleeSoldier", {-2, 0, 10});
    game::PawnSpawner& second = MakeSpawner("MeleeSoldier", {2, 0, 10});
    first.waveData = {2, 0.5f, true};
    auto* stand = Create("Stand")->AddComponent<game::HoldGroundTrigger>();
    stand->spawners = {engine::Ref<game::Spawner>(&first), engine::Ref<game::Spawner>(&second)};
    engine::SceneObject* done = Create("Done");
    done->SetActive(false);
    stand->onDeactivateEvent.calls.push_back(testing_support::SwitchOnCall(done));
    Steps(1);

    stand->Enter(player_);
    Steps(2);
    EXPECT_EQ(first.spawnedPawns.size(), 1u) << "entry starts the manual spawners";
    EXPECT_EQ(second.spawnedPawns.size(), 1u);
    KillAll(second);
    Seconds(0.2f);
    EXPECT_TRUE(second.finishedSpawning());
    EXPECT_FALSE(stand->AllEnemiesDestroyed()) << "the first still has a wave to come";
    EXPECT_FALSE(done->activeSelf());
    KillAll(first);
    Seconds(0.8f);
    ASSERT_EQ(first.spawnedPawns.size(), 1u) << "the second wave";
    EXPECT_FALSE(done->activeSelf());
    KillAll(first);
    Seconds(0.2f);
    EXPECT_TRUE(stand->AllEnemiesDestroyed());
    EXPECT_TRUE(done->activeSelf()) << "the stand ends when the last spawner finishes";

    // A stand already won starts nothing on a second entry.
    done->SetActive(false);
    stand->Exit(player_);
    stand->Enter(player_);
    Seconds(1.0f);
    EXPECT_TRUE(first.spawnedPawns.empty());
    EXPECT_FALSE(done->activeSelf());
}

TEST_F(EncounterTriggers, GenocideKillsTheLastSpawnedFirstAndOnlyItsSpawnersPawns) {
    game::PawnSpawner& listed = MakeSpawner("MeleeSoldier", {-2, 0, 10});
    game::PawnSpawner& other = MakeSpawner("MeleeSoldier", {2, 0, 10});
    std::vector<game::Pawn*> order;
    for (int i = 0; i < 3; ++i) {
        game::Pawn* pawn = &Must(listed.SpawnPawn());
        Must(pawn->health.get()).onDeathEvent.Add([&order, pawn] { order.push_back(pawn); });
    }
    const std::vector<engine::Ref<game::Pawn>> spawned = listed.spawnedPawns;
    game::Pawn& spared = Must(other.SpawnPawn());
    auto* volume = Create("Genocide")->AddComponent<game::GenocideTrigger>();
    volume->pawnSpawners = {engine::Ref<game::PawnSpawner>(&listed), engine::Ref<game::PawnSpawner>()};

    volume->Enter(player_);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], spawned[2].get());
    EXPECT_EQ(order[1], spawned[1].get());
    EXPECT_EQ(order[2], spawned[0].get());
    EXPECT_TRUE(listed.spawnedPawns.empty());
    EXPECT_TRUE(Must(spared.health.get()).isAlive);
}

TEST_F(EncounterTriggers, ASpawnersDeathsAreConditionsAndTheEventFiresOnce) {
    auto* event = Create("Event")->AddComponent<game::MultipleConditionEvent>();
    engine::SceneObject* gate = Gate(*event);
    // Authored before the spawner wakes: its death event names the event twice.
    engine::SceneObject* object = Create("Spawner");
    object->SetActive(false);
    auto* spawner = object->AddComponent<game::PawnSpawner>();
    spawner->spawnOn = game::ExecuteOnType::Manual;
    auto record = Load<game::PawnDataBase>("MeleeSoldier");
    records_.push_back(record);
    spawner->pawnData = engine::AssetRef<game::PawnDataBase>(record);
    spawner->events.death.calls = {testing_support::ConditionCall(event, spawner),
                                   testing_support::ConditionCall(event, spawner)};
    object->SetActive(true);
    ASSERT_EQ(event->trackedEvents.size(), 2u);

    Must(spawner->SpawnPawn());
    Must(spawner->SpawnPawn());
    KillAll(*spawner);
    EXPECT_TRUE(event->executed);
    EXPECT_TRUE(gate->activeSelf());
    gate->SetActive(false);
    Must(spawner->SpawnPawn());
    KillAll(*spawner);
    EXPECT_FALSE(gate->activeSelf()) << "fired once for its life";
}

TEST_F(EncounterTriggers, TheRemoteHealthFactorOfTheWeaponInHandReachesASpawnedEnemy) {
    const struct {
        const char* record;
        float melee;
        float ranged;
        float factor;
    } cases[] = {
        {"MeleeSoldier", 2.0f, 3.0f, 2.0f},
        {"RangedSoldier", 2.0f, 3.0f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        SetRemoteValues({{"enemyMeleeHealthMultiplier", c.melee}, {"enemyRangedHealthMultiplier", c.ranged}});
        game::PawnSpawner& spawner = MakeSpawner(c.record, {0, 0, 10});
        game::PawnHealth& health = Must(Must(spawner.SpawnPawn()).health.get());
        EXPECT_FLOAT_EQ(health.maxHealth, health.initialMaxHealth * c.factor);
        EXPECT_FLOAT_EQ(health.health, health.maxHealth);
    }
}

}  // namespace
}  // namespace enemies_test
