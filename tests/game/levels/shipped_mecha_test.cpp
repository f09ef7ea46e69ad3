// The shipped mecha arena on the shipped game scene, in the level that ends with it: the
// encounter's wiring from its spawn volume to the level's end.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/mecha/boss_mecha_vehicle.hpp"
#include "game/combat/mecha/mecha_arm.hpp"
#include "game/combat/mecha/mecha_combat_behaviour.hpp"
#include "game/combat/vehicles/i_onboard_spawner.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/levels/triggers/generic_trigger.hpp"
#include "game/levels/triggers/level_end_trigger.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "support/game/shipped_level_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

constexpr int MECHA_LEVEL = 9;  // the saved index of the shipped level that ends with the mecha

// Both pointers are plain, non-owning views into the running level, filled in by SetUp and valid
// only while that level stands.
class ShippedMechaTest : public testing_support::ShippedLevelTest {
  protected:
    // The order matters: the base fixture comes first, then the level is started, and only then is
    // there a current level to read. The arena is taken as the last entry in the level's pattern
    // list, so a pattern added after it would be picked instead. The mecha may come back null
    // here; the test asserts on it before use.
    void SetUp() override {
        ShippedLevelTest::SetUp();
        StartShippedGame(MECHA_LEVEL);
        const game::Level& level = Must(Must(game::LevelManager::I).currentLevel.get());
        arena_ = Must(Must(level.data.get()).patterns.back().get()).gameObject();
        mecha_ = arena_->GetComponentInChildren<game::BossMechaVehicle>(true);
    }
    // Puts the player on the path just before the object, facing along the arena.
    void PlaceBefore(const engine::Component& object) {
        const engine::Transform& arena = Must(arena_->transform());
        const engine::Vector3 at = object.transform()->position() - arena.forward() * 1.5f;
        // Body and transform get the same position, so neither still holds the old one when the
        // next frames run.
        Must(player().GetComponent<engine::Rigidbody>()).SetPosition(at);
        player().transform()->SetPositionAndRotation(at, arena.rotation());
        Frames(5);
    }
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down. With a frame
    // of 0.02 s, 0.05 s is 2.5 frames, plus 0.5 gives 3. This holds for non-negative times only.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    game::DestructibleObject& Core(game::MechaArm& arm) {
        return Must(Must(arm.core.get()).GetComponent<game::DestructibleObject>());
    }

    engine::SceneObject* arena_ = nullptr;
    game::BossMechaVehicle* mecha_ = nullptr;
};

TEST_F(ShippedMechaTest, TheArenaWakesTheMechaWhoseCoresDeathAndDestructionReachWhatTheyMust) {
    ASSERT_NE(mecha_, nullptr);
    game::MechaCombatBehaviour& combat = Must(mecha_->GetComponent<game::MechaCombatBehaviour>());
    EXPECT_NE(combat.patternAttackArea.get(), nullptr);
    auto& start = Must(arena_->GetComponentInChildren<game::GenericTrigger>(true));
    PlaceBefore(start);
    start.Enter(&player());
    // The two phases run one after the other, so their times add up; the extra 0.2 s keeps the
    // check off the exact boundary frame.
    Seconds(game::BossMechaVehicle::ACTIVATION_DELAY + game::BossMechaVehicle::WALK_SECONDS + 0.2f);
    ASSERT_TRUE(mecha_->activated);
    const auto& seated = Must(mecha_->pawnSpawners.front().get()).SpawnedPawns();
    ASSERT_FALSE(seated.empty()) << "the driver sits in the cabin";
    // Held as a Ref rather than a reference into the list, because it is tested again after the
    // mecha's death, when the driver may be gone.
    const engine::Ref<game::Pawn> driver = seated.front();
    EXPECT_EQ(Must(player().playerDetector.get()).targetPawn.get(), driver.get())
        << "the driver is the target";
    Seconds(mecha_->delayAfterAction + 0.1f);
    // Either attack passes, as the test does not fix which one comes first.
    EXPECT_TRUE(combat.sequentialAttackRoutine.IsRunning() || combat.bulletRainRoutine.IsRunning())
        << "the first action is an attack";

    game::MechaArm& right = Must(mecha_->RightArm());
    Core(right).DestroyInstantly();
    EXPECT_TRUE(right.Destroyed) << "the shot core's arm";
    // Compared as a share of full health, so the tolerance does not depend on the mecha's maximum.
    EXPECT_NEAR(mecha_->Health() / mecha_->MaxHealth, game::BossMechaVehicle::FIRST_CORE_HEALTH, 1e-4f);

    engine::SceneObject& blocker = Must(arena_->FindDeep("Blocker"));
    mecha_->KillInstantly();
    // No frame runs between the kill and these checks, so the attacks must stop within the call
    // itself, while the blocker must still stand until the delay has passed.
    EXPECT_FALSE(combat.sequentialAttackRoutine.IsRunning() || combat.bulletRainRoutine.IsRunning())
        << "its death stops its attacks";
    EXPECT_TRUE(blocker.activeSelf());
    Seconds(mecha_->deathDestructDelay + 0.2f);
    EXPECT_FALSE(blocker.activeSelf()) << "the way on opens once the wreck breaks";
    // A driver already destroyed counts as dead; testing the Ref first keeps Must from reading
    // through an empty one.
    EXPECT_TRUE(!driver || !Must(driver->health.get()).isAlive) << "the driver dies with the mecha";

    Must(arena_->GetComponentInChildren<game::LevelEndTrigger>(true)).Enter(&player());
    Seconds(1.0f);
    EXPECT_EQ(Must(game::GameManager::I).gameState, game::GameState::LevelComplete);
}

}  // namespace
