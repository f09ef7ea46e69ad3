// The shipped missile-chest pattern on the shipped game scene, in the level that holds it:
// the run stopped at its trigger, the chests opened by taps on the screen, and the way on
// opened at the end; also after the player held the bat on the way there, whose hold offset
// pushes the arms that carry the launcher's muzzle.

#include <gtest/gtest.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/levels/triggers/missile_chest_trigger.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "support/game/shipped_level_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

constexpr int CHEST_LEVEL = 3;  // the saved index of the shipped level with a chest game
constexpr float CHEST_AIM_HEIGHT = 0.4f;
constexpr int ROCKET_INTERVAL_FRAMES = 60;  // past the launcher's lock after a shot
constexpr int BAT_HOLD_FRAMES = 120;
constexpr int SWITCH_FRAMES = 60;  // past a weapon switch

// What the player did on the way to the chests.
struct Approach {
    const char* name;
    bool heldTheBat;
};

class ShippedChestGameTest : public testing_support::ShippedLevelTest,
                             public testing::WithParamInterface<Approach> {
  protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        StartShippedGame(CHEST_LEVEL);
        feed_ = &engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
    }
    game::PlayerControls& controls() { return Must(player().GetComponent<game::PlayerControls>()); }
    game::MissileChest& chestGame() {
        const game::Level& level = Must(Must(game::LevelManager::I).currentLevel.get());
        for (const engine::Ref<game::Pattern>& pattern : Must(level.data.get()).patterns) {
            if (pattern && pattern->missileChest) return *pattern->missileChest;
        }
        ADD_FAILURE() << "the level has no chest game";
        throw std::runtime_error("no chest game");
    }
    // Puts the player on the path just before the point, facing along the pattern.
    void PlaceBefore(const engine::Transform& point, const engine::Transform& pattern) {
        const engine::Vector3 at = point.position() - pattern.forward() * 1.5f;
        Must(player().GetComponent<engine::Rigidbody>()).SetPosition(at);
        player().transform()->SetPositionAndRotation(at, pattern.rotation());
        Frames(5);
    }
    void TapOn(const game::MissileChestItem& chest) {
        const engine::Vector3 screen = Must(engine::Camera::main())
                                           .WorldToScreenPoint(chest.transform()->position() +
                                                               engine::Vector3(0.0f, CHEST_AIM_HEIGHT, 0.0f));
        ASSERT_GT(screen.z, 0.0f) << "the chest is behind the view";
        feed_->Press(0, {screen.x, screen.y}).Wait(2).Release(0);
    }

    engine::ScriptedInput* feed_ = nullptr;
};

TEST_P(ShippedChestGameTest, TheRunStopsAtTheChestsTapsOpenThemAndTheWayOnOpensAtTheEnd) {
    if (GetParam().heldTheBat) {
        game::PlayerCombatSystem& combat = Must(player().playerCombat.get());
        combat.SetCombatMode(game::CombatType::Melee, true);
        // No enemy is near, so the tap controls would take the gun back at once.
        combat.SetAllowedCombatSwitchTime(engine::Time::time() + 2.0f * BAT_HOLD_FRAMES * FRAME);
        Frames(BAT_HOLD_FRAMES);
        ASSERT_EQ(Must(player().inventory.get()).HeldWeaponType(), game::CombatType::Melee);
        combat.SetCombatMode(game::CombatType::Ranged, true);
        Frames(SWITCH_FRAMES);
    }
    game::MissileChest& game = chestGame();
    ASSERT_EQ(game.chestItems.size(), 3u);
    game::Pattern& pattern = Must(game.GetComponentInParent<game::Pattern>(true));
    auto& trigger = Must(game.gameObject()->GetComponentInChildren<game::MissileChestTrigger>(true));
    engine::SceneObject& blocker = Must(game.gameObject()->FindDeep("Blocker"));
    const game::PlayerControls::ControlType before = controls().currentControlType;
    const game::RangedWeaponData* ownGun = Must(player().inventory.get()).storedRangedWeapon.get();
    const int money = Must(game::LevelManager::I).moneyCollected;

    PlaceBefore(*trigger.transform(), *pattern.transform());
    trigger.Enter(&player());
    for (int frame = 0; frame < 600 && !game.CanOpen; ++frame) Frames(1);
    ASSERT_TRUE(game.CanOpen) << "the walk-in never ended";
    EXPECT_EQ(controls().currentControlType, game::PlayerControls::ControlType::MissileChest);
    EXPECT_EQ(player().focusPoint.get(), game.focusPoint.get());
    const game::RangedWeaponData* launcher = Must(player().inventory.get()).storedRangedWeapon.get();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->key, "RocketLauncher");
    for (const engine::Ref<game::MissileChestItem>& item : game.chestItems) {
        ASSERT_TRUE(item && item->enemy) << "every chest holds its guard";
        EXPECT_TRUE(item->enemy->gameObject()->activeInHierarchy());
    }

    Frames(ROCKET_INTERVAL_FRAMES);  // the launcher is drawn
    for (const engine::Ref<game::MissileChestItem>& item : game.chestItems) {
        game::MissileChestItem& chest = Must(item.get());
        SCOPED_TRACE(chest.gameObject()->name());
        const int ammo = game.AmmoRemaining;
        TapOn(chest);
        for (int frame = 0; frame < ROCKET_INTERVAL_FRAMES * 2 && !chest.IsOpen; ++frame) Frames(1);
        ASSERT_TRUE(chest.IsOpen) << "the rocket never opened the chest";
        EXPECT_EQ(game.AmmoRemaining, ammo - 1);
        Frames(ROCKET_INTERVAL_FRAMES);
        EXPECT_FALSE(Must(Must(chest.enemy.get()).health.get()).isAlive);
    }
    EXPECT_GT(Must(game::LevelManager::I).moneyCollected, money);

    Frames(120);  // the game ends 1.5 s after the last chest
    EXPECT_EQ(Must(game::LevelManager::I).ActiveMissileChest.get(), nullptr);
    EXPECT_FALSE(blocker.activeSelf());
    EXPECT_EQ(controls().currentControlType, before);
    EXPECT_TRUE(controls().enabled());
    EXPECT_EQ(player().focusPoint.get(), nullptr);
    EXPECT_EQ(Must(player().inventory.get()).storedRangedWeapon.get(), ownGun);
}

INSTANTIATE_TEST_SUITE_P(Approaches, ShippedChestGameTest,
                         testing::Values(Approach{"StraightFromTheRun", false},
                                         Approach{"AfterHoldingTheBat", true}),
                         [](const testing::TestParamInfo<Approach>& run) { return run.param.name; });

}  // namespace
