#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat_fixture.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/gear/external_weapon.hpp"
#include "game/pawns/controls/aim_combat_controls.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/humanoid_health.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/physics/player_body.hpp"
#include "game/pawns/player/player.hpp"
#include "support/must.hpp"

namespace combat_test {
namespace {

using game::PlayerControls;
using testing_support::Must;

const engine::Vector3 STAND_POINT{0.0f, 0.0f, 9.0f};

// The player with its own gun drawn, four metres from a mounted gun at (0, 0, 10) facing +z,
// whose pivot sits 1 up.
class ExternalWeaponTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        MakePlayer({0, 0, 5});
        MakeMountedGun();
    }

    void MakePlayer(engine::Vector3 position) {
        engine::SceneObject* skinTemplate = Create("Skin", templates_->transform());
        skinTemplate->AddComponent<game::HumanoidSkin>()->rig = skinTemplate->AddComponent<game::PawnRig>();
        auto* rig = skinTemplate->GetComponent<game::PawnRig>();
        auto* ik = skinTemplate->AddComponent<game::PawnIKGroup>();
        ik->leftArm.enabled = true;
        ik->rightArm.enabled = true;
        rig->ikGroup = ik;
        engine::SceneObject* hand = Create("Hand", skinTemplate->transform());
        rig->bones.rightHandSocket = rig->bones.leftHandSocket = hand->transform();
        skin_ = std::make_shared<game::HumanoidSkinData>();
        SetAsset(skin_->skinPrefab, skinTemplate);

        engine::SceneObject* root = Create("Player");
        root->SetActive(false);
        root->transform()->SetPosition(position);
        rigidbody_ = root->AddComponent<engine::Rigidbody>();
        rigidbody_->SetUseGravity(false);
        root->AddComponent<game::HumanoidHealth>();
        body_ = root->AddComponent<game::PlayerBody>();
        body_->rigidbody = rigidbody_;
        root->AddComponent<game::PawnRotator>();
        inventory_ = root->AddComponent<game::PawnInventory>();
        combat_ = root->AddComponent<game::PlayerCombatSystem>();
        controls_ = root->AddComponent<PlayerControls>();
        graphics_ = root->AddComponent<game::HumanoidGraphics>();
        player_ = root->AddComponent<game::Player>();
        root->SetActive(true);
        graphics_->SetSkin(skin_.get());

        engine::SceneObject* model = Create("PistolModel", templates_->transform());
        model->AddComponent<game::EquippedRangedWeapon>();
        pistol_->SetName("Pistol");
        SetAsset(pistol_->equippedPrefab, model);
        inventory_->StoreWeapon(pistol_.get(), true);
        Frames(1);
    }

    void MakeMountedGun() {
        engine::SceneObject* root = Create("MountedGun");
        root->transform()->SetPosition({0, 0, 10});
        engine::SceneObject* stand = Create("Stand", root->transform());
        stand->transform()->SetPosition(STAND_POINT);
        engine::SceneObject* pivot = Create("Pivot", root->transform());
        pivot->transform()->SetLocalPosition({0, 1, 0});
        gun_ = root->AddComponent<game::ExternalWeapon>();
        gun_->playerPoint = stand->transform();
        gun_->turretPivot = pivot->transform();
        gun_->leftArmIKPoint = gun_->rightArmIKPoint = pivot->transform();
        SetAsset(gun_->externalWeaponData, weaponData_.get());
    }

    game::PawnIKGroup& IK() const { return Must(Must(Must(graphics_->skin.get()).rig.get()).ikGroup.get()); }
    game::ControlsBase& Scheme() const { return Must(controls_->controlScheme.get()); }
    // Steps until the mount has ended, at most the given physics steps.
    int MountSteps(int limit) {
        int steps = 0;
        while (gun_->Mounting() && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    float HorizontalDistanceToStand() const {
        const engine::Vector3 p = player_->transform()->position();
        return std::hypot(p.x - STAND_POINT.x, p.z - STAND_POINT.z);
    }

    std::shared_ptr<game::HumanoidSkinData> skin_;
    std::shared_ptr<game::RangedWeaponData> pistol_ = std::make_shared<game::RangedWeaponData>();
    engine::Rigidbody* rigidbody_ = nullptr;
    game::PlayerBody* body_ = nullptr;
    game::PawnInventory* inventory_ = nullptr;
    game::PlayerCombatSystem* combat_ = nullptr;
    PlayerControls* controls_ = nullptr;
    game::HumanoidGraphics* graphics_ = nullptr;
    game::Player* player_ = nullptr;
    game::ExternalWeapon* gun_ = nullptr;
};

TEST_F(ExternalWeaponTest, MountingWalksOnTakesTheGunAndAimsDismountingGivesTheOwnGunBack) {
    const auto* pistol = dynamic_cast<game::EquippedRangedWeapon*>(inventory_->currentlyEquippedWeapon.get());
    ASSERT_NE(pistol, nullptr);
    gun_->Activate();
    EXPECT_TRUE(gun_->Mounting());
    EXPECT_EQ(controls_->currentControlType, PlayerControls::ControlType::Disabled);
    EXPECT_TRUE(combat_->locker.locked()) << "no attack during the walk-in";
    EXPECT_FALSE(body_->isDynamic);
    EXPECT_TRUE(rigidbody_->isKinematic());

    // Four metres at five a second: 40 steps of 0.02 s, then the 0.2 s grip fade.
    Steps(20);
    EXPECT_TRUE(gun_->Mounting());
    EXPECT_NEAR(HorizontalDistanceToStand(), 2.0f, 0.11f);
    EXPECT_EQ(inventory_->currentlyEquippedWeapon.get(), gun_);
    EXPECT_TRUE(inventory_->hasEquippedExternalWeapon);
    EXPECT_EQ(inventory_->HeldWeapon(), nullptr) << "both hands emptied";
    EXPECT_EQ(combat_->RangedWeapon(), gun_);
    EXPECT_LT(MountSteps(40), 40);
    EXPECT_LE(HorizontalDistanceToStand(), game::ExternalWeapon::ARRIVAL_DISTANCE);
    EXPECT_TRUE(gun_->active);
    EXPECT_FALSE(combat_->locker.locked());
    EXPECT_TRUE(IK().leftArm.value.enabled);
    EXPECT_EQ(IK().leftArm.value.ik.target.get(), gun_->leftArmIKPoint.get());
    EXPECT_EQ(Scheme().combatControlsType, game::CombatControlsType::Aim);
    EXPECT_FALSE(gun_->aimCombatControls.expired());

    const std::size_t before = LiveProjectiles();
    combat_->RangedAttack({0, 1, 30}, nullptr);
    EXPECT_GT(LiveProjectiles(), before) << "the mounted gun fires like a gun in the hands";

    gun_->Deactivate();
    EXPECT_FALSE(gun_->active);
    EXPECT_TRUE(combat_->locker.locked());
    Frames(60, 0.02f);
    EXPECT_FALSE(gun_->Dismounting());
    EXPECT_EQ(controls_->currentControlType, PlayerControls::ControlType::Freeform);
    EXPECT_EQ(Scheme().combatControlsType, game::CombatControlsType::Tap);
    EXPECT_FALSE(IK().leftArm.value.enabled);
    EXPECT_FALSE(inventory_->hasEquippedExternalWeapon);
    EXPECT_EQ(inventory_->HeldWeapon(), pistol_.get());
    EXPECT_EQ(combat_->mode, game::CombatType::Ranged);
    EXPECT_FALSE(combat_->locker.locked());
    EXPECT_TRUE(body_->isDynamic);
    EXPECT_FALSE(rigidbody_->isKinematic());
}

// A hold ground whose waves are over before the player got to the gun: the dismount runs once
// the mount is done instead of leaving the player mounted with its controls off.
TEST_F(ExternalWeaponTest, ADismountAskedDuringTheWalkInRunsWhenTheMountEnds) {
    gun_->Activate();
    Steps(5);
    gun_->Deactivate();
    gun_->Activate();  // neither a second mount nor a cancel of the asked dismount
    MountSteps(60);
    EXPECT_FALSE(gun_->active);
    EXPECT_TRUE(gun_->Dismounting());
    Frames(60, 0.02f);
    EXPECT_FALSE(gun_->Dismounting());
    EXPECT_EQ(controls_->currentControlType, PlayerControls::ControlType::Freeform);
    EXPECT_TRUE(body_->isDynamic);
    EXPECT_FALSE(combat_->locker.locked());
    EXPECT_FALSE(inventory_->hasEquippedExternalWeapon);
}

// Mounted from the standing point (a height apart, which never delays the walk-in), the pivot
// turns toward the aim point: at once onto the cone's edge beyond it, damped inside it, not
// at all before the aim controls have a target.
TEST_F(ExternalWeaponTest, ThePivotFollowsTheAimPointWithinItsCone) {
    player_->transform()->SetPosition(STAND_POINT + engine::Vector3(0, 2, 0));
    gun_->Activate();
    EXPECT_LE(MountSteps(20), 11) << "only the grip fade";
    EXPECT_EQ(player_->transform()->position().y, 2.0f);
    ASSERT_TRUE(gun_->active);
    game::AimCombatControls& aim = Must(gun_->aimCombatControls.lock().get());
    engine::Transform& pivot = Must(gun_->turretPivot.get());
    const engine::Vector3 origin = pivot.position();

    struct Case {
        engine::Vector3 target;
        float angle;  // of the pivot's forward from the gun's, after one frame
    };
    const float damped = 30.0f * gun_->aimDamping * engine::Time::fixedDeltaTime();
    const Case cases[] = {
        {{0, 0, 0}, 0.0f},
        {origin + engine::Vector3(10, 0, 0), 60.0f},
        {origin + engine::Vector3(-10, 0, 0), 60.0f},
        {origin + engine::Vector3(std::sin(0.5236f), 0, std::cos(0.5236f)) * 10.0f, damped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.z);
        pivot.SetRotation(engine::math::Identity);
        aim.targetPosition = c.target;
        Frames(1, 0.02f);
        EXPECT_NEAR(engine::math::Angle(pivot.forward(), engine::Vector3(0, 0, 1)), c.angle, 0.1f);
    }
}

}  // namespace
}  // namespace combat_test
