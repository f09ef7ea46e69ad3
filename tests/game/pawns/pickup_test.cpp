#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/physics/colliders.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/pickups/gear_pickup.hpp"
#include "game/pawns/pickups/health_pickup.hpp"
#include "game/pawns/pickups/money_pickup.hpp"
#include "game/pawns/player/player.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

// The player with a skin whose rig has a chest and a right-hand socket, a level service and
// a level.
class PickupTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        levels_ = Create("LevelManager")->AddComponent<game::LevelManager>();
        level_ = Create("Level")->AddComponent<game::Level>();
        levels_->currentLevel = level_;

        engine::SceneObject* root = Create("Player");
        root->SetActive(false);
        health_ = root->AddComponent<game::PawnHealth>();
        inventory_ = root->AddComponent<game::PawnInventory>();
        graphics_ = root->AddComponent<game::HumanoidGraphics>();
        player_ = root->AddComponent<game::Player>();
        root->SetActive(true);
        health_->SetupData(&healthData_);
        engine::SceneObject* skinTemplate = MakeSkinTemplate("PlayerSkin");
        auto* rig = skinTemplate->GetComponent<game::PawnRig>();
        engine::SceneObject* chest = Create("Chest", skinTemplate->transform());
        chest->transform()->SetLocalPosition({0, 1.3f, 0});
        rig->bones.chest = chest->transform();
        engine::SceneObject* hand = Create("RightHand", skinTemplate->transform());
        hand->transform()->SetLocalPosition({0.4f, 1.1f, 0.3f});
        rig->bones.rightHandSocket = hand->transform();
        skinRecord_ = SkinRecord(skinTemplate);
        graphics_->SetSkin(skinRecord_.get());
    }

    // A pickup of the kind at the position, with a trigger collider, made whole before it wakes.
    template <class T>
    T* MakePickup(engine::Vector3 position) {
        engine::SceneObject* object = Create("Pickup");
        object->SetActive(false);
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<engine::SphereCollider>();
        collider->SetTrigger(true);
        auto* pickup = object->AddComponent<T>();
        pickup->colls.emplace_back(collider);
        collider_ = collider;
        holder_ = Create("Holder", object->transform())->transform();
        if constexpr (std::is_same_v<T, game::GearPickup>) pickup->modelHolder = holder_;
        object->SetActive(true);
        return pickup;
    }

    // Where the chest of the player's live skin is (the template's chest moves with nothing).
    engine::Vector3 ChestPosition() const {
        const game::HumanoidSkin* skin = graphics_->skin.get();
        const game::PawnRig* rig = skin ? skin->rig.get() : nullptr;
        const engine::Transform* chest = rig ? rig->bones.chest.get() : nullptr;
        return chest ? chest->position() : engine::Vector3(1e9f);
    }

    game::LevelManager* levels_ = nullptr;
    game::Level* level_ = nullptr;
    game::Player* player_ = nullptr;
    game::PawnHealth* health_ = nullptr;
    game::PawnInventory* inventory_ = nullptr;
    game::HumanoidGraphics* graphics_ = nullptr;
    std::shared_ptr<game::HumanoidSkinData> skinRecord_;
    engine::Transform* holder_ = nullptr;
    engine::SphereCollider* collider_ = nullptr;
};

TEST_F(PickupTest, AMoneyPickupCreditsTheLevelOnceAfterItsFlightIntoTheChest) {
    auto* coin = MakePickup<game::MoneyPickup>({0, 0.5f, 4});
    coin->amount = 3;
    coin->Enter(player_);
    Frames(10);
    coin->Enter(player_);  // again during the delay
    EXPECT_EQ(levels_->moneyCollected, 0);
    Frames(50);  // past the longest delay and the flight
    EXPECT_EQ(levels_->moneyCollected, 3);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(engine::math::Distance(coin->transform()->position(), ChestPosition()), 0.0f, 1e-3f);
    coin->Enter(player_);
    Frames(60);
    EXPECT_EQ(levels_->moneyCollected, 3);
}

TEST_F(PickupTest, TheFlightEndsOnTheMovingTarget) {
    auto* coin = MakePickup<game::MoneyPickup>({0, 0.5f, 4});
    coin->minCollectDelay = coin->maxCollectDelay = 0.1f;
    coin->Enter(player_);
    Frames(9);
    player_->transform()->SetPosition({3, 0, 2});
    Frames(15);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(engine::math::Distance(coin->transform()->position(), ChestPosition()), 0.0f, 1e-3f);
    EXPECT_FALSE(collider_->enabled());
}

TEST_F(PickupTest, AHealthPickupHeals) {
    health_->SetHealth(50.0f);
    auto* pack = MakePickup<game::HealthPickup>({0, 0.5f, 2});
    pack->Enter(player_);
    Frames(60);
    EXPECT_FLOAT_EQ(health_->health, 75.0f);
}

TEST_F(PickupTest, AGearPickupWithoutAnyRecordIsUnavailableShowsNothingAndIgnoresTheEntry) {
    auto* pickup = MakePickup<game::GearPickup>({0, 0.5f, 2});
    EXPECT_FALSE(pickup->IsAvailable());
    EXPECT_EQ(holder_->childCount(), 0);
    pickup->Enter(player_);
    Frames(60);
    EXPECT_FALSE(pickup->collected);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_TRUE(player_->gearFound.empty());
}

TEST_F(PickupTest, ALootBoxWeaponIsFoundShownAndStoredIntoTheHand) {
    engine::SceneObject* gun = Template("GunModel");
    gun->AddComponent<game::EquippedGear>();
    auto record = std::make_shared<game::RangedWeaponData>();
    record->handedness = game::HandednessType::Righty;
    SetAsset(record->equippedPrefab, gun);
    level_->currentLevelLootBoxGearData = record.get();

    auto* pickup = MakePickup<game::GearPickup>({0, 0.5f, 2});
    EXPECT_TRUE(pickup->IsAvailable());
    EXPECT_EQ(pickup->gearData.get(), record.get());
    EXPECT_FALSE(pickup->isCustomGearData);
    EXPECT_EQ(player_->gearFound, record->name());
    EXPECT_EQ(holder_->childCount(), 1);
    pickup->Enter(player_);
    Frames(60);
    EXPECT_EQ(inventory_->storedRangedWeapon.get(), record.get());
    // Nothing is in the player's hands, so the weapon waits there unequipped.
    EXPECT_FALSE(inventory_->rightHandGear.isEquipped);
}

}  // namespace
}  // namespace pawns_test
