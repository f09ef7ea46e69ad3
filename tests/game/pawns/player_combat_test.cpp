/*
 * Checks what a combat mode switch and the end of a level do to the player's controls. The fixture
 * arms the player by filling the inventory's right-hand slot directly. Each case then starts from
 * Freeform, switches to Melee and looks at the control type twice: after 3 frames, when it must be
 * Disabled, and after 40 more, when it depends on what happened in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls_fixture.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/player/player.hpp"

namespace controls_test {
namespace {

using ControlType = game::PlayerControls::ControlType;

// During play, with a gun drawn, so that a switch may dissolve it.
class PlayerCombatModeTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Create("Game")->AddComponent<game::GameManager>()->gameState = game::GameState::Gameplay;
        engine::SceneObject* object = Create("Gun", player_.pawn->transform());
        auto* gun = object->AddComponent<game::EquippedRangedWeapon>();
        gun->Setup(player_.pawn, record_.get());
        // A reference, so the writes below land in the inventory itself. Slot and current weapon
        // must name the same gun before UpdateGear runs.
        game::PawnInventory::EquippedGearData& hand = player_.inventory->rightHandGear;
        hand.isEquipped = true;
        hand.equippedInstance = gun;
        hand.data = record_.get();
        player_.inventory->currentlyEquippedWeapon = gun;
        player_.inventory->UpdateGear();
    }

    std::shared_ptr<game::RangedWeaponData> record_ = std::make_shared<game::RangedWeaponData>();
};

// The dissolve turns the controls off and gives the remembered type back, unless the player
// died meanwhile or another scheme was set (which then stays).
TEST_F(PlayerCombatModeTest, TheDissolveRestoresTheControlTypeOnlyForALivePlayerOnItsOwnScheme) {
    struct Case {
        std::string meanwhile;
        ControlType after;
    };
    // Death comes last because the cases share one player and nothing in the loop revives it.
    const Case cases[] = {
        {"nothing", ControlType::Freeform},
        {"another scheme", ControlType::Autorun},
        {"death", ControlType::Disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        controls_->SetControlType(ControlType::Freeform);
        combat_->SetCombatMode(game::CombatType::Melee, true, false, {}, true);
        Frames(3);
        EXPECT_EQ(controls_->currentControlType, ControlType::Disabled);
        if (c.meanwhile == "another scheme") controls_->SetControlType(ControlType::Autorun);
        if (c.meanwhile == "death") player_.health->InstaKill();
        Frames(40);
        EXPECT_EQ(controls_->currentControlType, c.after);
    }
}

TEST_F(PlayerCombatModeTest, TheLevelsEndSwitchesTheControlsOff) {
    // Without this check the test would also pass on controls that were off from the start.
    ASSERT_TRUE(controls_->enabled());
    game::Player::I->LevelComplete();
    EXPECT_FALSE(controls_->enabled());
}

}  // namespace
}  // namespace controls_test
