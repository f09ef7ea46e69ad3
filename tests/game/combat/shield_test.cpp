#include <gtest/gtest.h>

#include <memory>

#include "combat_fixture.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/equipped_shield.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/player/player.hpp"

namespace combat_test {
namespace {

// An enemy 6 m ahead holding in its left hand a 1 m shield 1 m in front of it.
class ShieldTest : public CombatTest {
  protected:
    void MakeBearer() {
        engine::SceneObject* root = Create("Bearer");
        root->SetActive(false);
        root->transform()->SetPosition({0, 0, 6});
        bearerHealth_ = root->AddComponent<game::PawnHealth>();
        inventory_ = root->AddComponent<game::PawnInventory>();
        bearer_ = root->AddComponent<game::Pawn>();
        root->SetActive(true);
        game::HealthData healthData;
        healthData.health = 100.0f;
        bearerHealth_->SetupData(&healthData);
        engine::SceneObject* shieldObject = Create("Shield", root->transform());
        shieldObject->transform()->SetLocalPosition({0, 1, -1});
        shieldObject->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});
        normal_ = Create("Intact", shieldObject->transform());
        broken_ = Create("Broken", shieldObject->transform());
        broken_->SetActive(false);
        shield_ = shieldObject->AddComponent<game::EquippedShield>();
        shield_->normalContent = normal_;
        shield_->destroyedContent = broken_;
        shieldData_->health = 15.0f;
        shieldData_->handedness = game::HandednessType::Lefty;
        shield_->Setup(bearer_, shieldData_.get());
        inventory_->leftHandGear.data = shieldData_.get();
        inventory_->leftHandGear.equippedInstance = shield_;
        inventory_->leftHandGear.isEquipped = true;
    }

    std::shared_ptr<game::ShieldData> shieldData_ = std::make_shared<game::ShieldData>();
    game::Pawn* bearer_ = nullptr;
    game::PawnHealth* bearerHealth_ = nullptr;
    game::PawnInventory* inventory_ = nullptr;
    game::EquippedShield* shield_ = nullptr;
    engine::SceneObject* normal_ = nullptr;
    engine::SceneObject* broken_ = nullptr;
};

TEST_F(ShieldTest, ShotsWearTheShieldDownUntilItBreaksAndLeavesTheHand) {
    MakeBearer();
    MakeShooter();
    gun_->Shoot({0, 1, 6}, nullptr, false);
    Steps(10);
    EXPECT_FLOAT_EQ(shield_->health, 5.0f);
    EXPECT_FLOAT_EQ(bearerHealth_->health, 100.0f) << "the shield takes the hit";
    EXPECT_TRUE(normal_->activeSelf());

    gun_->Shoot({0, 1, 6}, nullptr, false);
    Steps(10);
    EXPECT_FLOAT_EQ(shield_->health, 0.0f);
    EXPECT_FLOAT_EQ(bearerHealth_->health, 100.0f);
    EXPECT_FALSE(normal_->activeSelf());
    EXPECT_TRUE(broken_->activeSelf());
    EXPECT_FALSE(inventory_->leftHandGear.isEquipped);
    EXPECT_EQ(shield_->transform()->parent(), nullptr) << "left in the world";
    Frames(65);  // a second without gibs
    EXPECT_FALSE(shield_->gameObject()->activeSelf()) << "parked in the trash";
}

TEST_F(ShieldTest, TheBearersOwnShotsAndHitsAfterItsDeathChangeNothing) {
    MakeBearer();
    game::HitParams hit;
    hit.damage = 10.0f;
    hit.hitterPawn = bearer_;
    shield_->Hit(hit);
    EXPECT_FLOAT_EQ(shield_->health, 15.0f);

    hit.hitterPawn = nullptr;
    bearerHealth_->isAlive = false;
    shield_->Hit(hit);
    EXPECT_FLOAT_EQ(shield_->health, 15.0f);
}

// The player's accuracy: only a projectile on the shield is a shot that hit; a melee strike or
// a blast on it is none, so the hits can't outnumber the shots made.
TEST_F(ShieldTest, OnlyThePlayersProjectilesOnTheShieldCountAsShotsThatHit) {
    MakeBearer();
    auto& player = dynamic_cast<game::Player&>(*MakeShooter(game::PawnType::Player));
    engine::SceneObject* other = Create("Other");
    game::Pawn* otherPawn = other->AddComponent<game::Pawn>();
    const struct {
        const char* name;
        game::DamageType type;
        game::Pawn* hitter;
        int counted;
    } cases[] = {
        {"the player's shot", game::DamageType::Projectile, &player, 1},
        {"the player's melee strike", game::DamageType::Melee, &player, 0},
        {"a blast the player set off", game::DamageType::Explosion, &player, 0},
        {"another pawn's shot", game::DamageType::Projectile, otherPawn, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.shotsHit = 0;
        game::HitParams hit;
        hit.damage = 1.0f;
        hit.type = c.type;
        hit.hitterPawn = c.hitter;
        shield_->Hit(hit);
        EXPECT_EQ(player.shotsHit, c.counted);
    }
}

}  // namespace
}  // namespace combat_test
