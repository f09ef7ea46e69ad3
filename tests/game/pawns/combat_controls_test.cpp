#include <gtest/gtest.h>

#include <memory>

#include "controls_fixture.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/spline/spline_path.hpp"
#include "game/combat/gear/equipped_melee_weapon.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/gear/equipped_shield.hpp"
#include "game/combat/turrets/turret.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"
#include "game/core/records/projectile_fire_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/controls/aim_combat_controls.hpp"
#include "game/pawns/controls/missile_chest_combat_controls.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/pawns/traversal/zipline.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/effects/line_trail.hpp"

namespace controls_test {
namespace {

using pawns_test::SetAsset;

std::shared_ptr<game::MeleeActionData> Move(float combatLock, float damageFactor = 1.0f) {
    auto move = std::make_shared<game::MeleeActionData>();
    move->locks.combat = combatLock;
    move->locks.movement = 0.0f;
    move->damageMultiplier = game::RangeF(damageFactor);
    move->reach = 2.0f;
    move->fieldOfHit = 180.0f;
    move->hits.push_back({0.0f});
    return move;
}

// The player before an enemy whose skin has a body and a head hitbox; the touch ray and melee
// strikes test the pawns' layer.
class CombatControlsTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        game::AssetManager::I->layers.hitables = engine::LayerMask(1 << pawns_test::PAWN_LAYER);
        player_.pawn->hitablesLayers = game::AssetManager::I->layers.hitables;
        Floor();
        enemy_ = MakeHumanoid("Enemy", {0, 0, 5});
        // Only the skin's hitboxes on the touch ray's layer, as in the shipped layers.
        enemy_.colliders->mainColliderHolder->SetLayer(pawns_test::PAWN_LAYER + 1);
        skin_ = SkinRecord(MakeSkinTemplate("EnemySkin"));
        enemy_.graphics->SetSkin(skin_.get());
        game::PawnHitboxGroup* group = enemy_.health->hitboxGroup.get();
        ASSERT_NE(group, nullptr);
        ASSERT_FALSE(group->defaultHitboxes.empty());
        group->meleeHitbox = group->defaultHitboxes[0];
        Steps(1);

        melee_ = std::make_shared<game::MeleeWeaponData>();
        melee_->playerValues.baseDamage = 50.0f;
        collection_ = std::make_shared<game::MeleeCombatCollectionData>();
        for (float lock : {0.11f, 0.12f, 0.13f}) {
            moves_.push_back(Move(lock));
            collection_->standingStill.emplace_back();
            SetAsset(collection_->standingStill.back(), moves_.back().get());
        }
        finisher_ = Move(0.5f, 2.0f);
        SetAsset(melee_->combatCollection, collection_.get());
        melee_->finisherMove.enabled = true;
        SetAsset(melee_->finisherMove.value, finisher_.get());

        pattern_ = std::make_shared<game::ProjectileFirePatternData>();
        pattern_->pattern.push_back({game::ProjectileFirePatternData::FPPType::Pause, {}, 0.5f, 1});
        gun_ = std::make_shared<game::RangedWeaponData>();
        SetAsset(gun_->shotPattern, pattern_.get());
    }

    // Puts a weapon of the record into the player's right hand.
    template <class T>
    T* Hold(game::WeaponData* record) {
        engine::SceneObject* object = Create("Weapon", player_.pawn->transform());
        T* weapon = object->AddComponent<T>();
        weapon->Setup(player_.pawn, record);
        game::PawnInventory::EquippedGearData& hand = player_.inventory->rightHandGear;
        hand.isEquipped = true;
        hand.equippedInstance = weapon;
        hand.data = record;
        return weapon;
    }

    game::TouchData TouchAt(engine::Vector2 pixels) {
        engine::Touch touch;
        touch.position = pixels;
        return game::TouchData(touch, pixels / SCREEN_WIDTH, 0.0f);
    }

    pawns_test::Humanoid enemy_;
    std::shared_ptr<game::HumanoidSkinData> skin_;
    std::shared_ptr<game::MeleeWeaponData> melee_;
    std::shared_ptr<game::MeleeCombatCollectionData> collection_;
    std::vector<std::shared_ptr<game::MeleeActionData>> moves_;
    std::shared_ptr<game::MeleeActionData> finisher_;
    std::shared_ptr<game::ProjectileFirePatternData> pattern_;
    std::shared_ptr<game::RangedWeaponData> gun_;
};

TEST_F(CombatControlsTest, TheTouchRayFindsThePawnUnderTheFingerOrEndsAtItsReach) {
    game::CombatControls& controls = *controls_->controlScheme->combatControls;
    const game::CombatControls::AttackData onEnemy = controls.GetAttackDataUnderTouch(TouchAt({500, 1000}));
    EXPECT_TRUE(onEnemy.pawnHit);
    EXPECT_EQ(onEnemy.pawn, enemy_.pawn);
    EXPECT_NEAR(onEnemy.point.z, 4.85f, 1e-3f);
    const game::CombatControls::AttackData onSky = controls.GetAttackDataUnderTouch(TouchAt({500, 1900}));
    EXPECT_FALSE(onSky.pawnHit);
    EXPECT_EQ(onSky.hitTarget, nullptr);
    const engine::Ray ray = camera_->ScreenPointToRay({500, 1900, 0});
    EXPECT_NEAR(engine::math::Distance(onSky.point, ray.origin), 15.0f, 1e-3f);
}

// A shield on its own body in front of its bearer: the touch names the bearer and the shield.
TEST_F(CombatControlsTest, TheTouchRayOnAShieldsBodyFindsTheShieldAndItsBearer) {
    engine::SceneObject* shieldObject = Create("Shield", enemy_.pawn->transform());
    shieldObject->SetLayer(pawns_test::PAWN_LAYER);
    shieldObject->transform()->SetLocalPosition({0, 1.2f, -0.6f});
    shieldObject->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* shield = shieldObject->AddComponent<game::EquippedShield>();
    engine::SceneObject* plate = Create("Plate", shieldObject->transform());
    plate->SetLayer(pawns_test::PAWN_LAYER);
    plate->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 3.0f, 0.1f});
    auto shieldData = std::make_shared<game::ShieldData>();
    shield->Setup(enemy_.pawn, shieldData.get());
    Steps(1);

    game::CombatControls& controls = *controls_->controlScheme->combatControls;
    const game::CombatControls::AttackData onShield = controls.GetAttackDataUnderTouch(TouchAt({500, 1000}));
    EXPECT_TRUE(onShield.pawnHit);
    EXPECT_EQ(onShield.pawn, enemy_.pawn);
    EXPECT_EQ(onShield.hitTarget, static_cast<game::IHitable*>(shield));
    EXPECT_NEAR(onShield.point.z, 4.35f, 1e-3f);
}

TEST_F(CombatControlsTest, ATapShootsWithAGunSwingsAMeleeWeaponAndDoesNothingEmptyHanded) {
    const float neverAttacked = combat_->timeWhenLastAttacked;
    feed_->Press(0, {500, 1000}).Wait(1).Release(0);
    Frames(4);
    EXPECT_EQ(combat_->timeWhenLastAttacked, neverAttacked);

    auto* gun = Hold<game::EquippedRangedWeapon>(gun_.get());
    feed_->Press(0, {500, 1000}).Wait(1).Release(0);
    Frames(4);
    EXPECT_GT(combat_->timeWhenLastAttacked, 0.0f);
    EXPECT_TRUE(gun->patternRoutine.IsRunning());
    EXPECT_FALSE(combat_->attacking);

    engine::Destroy(gun->gameObject());
    Hold<game::EquippedMeleeWeapon>(melee_.get());
    feed_->Press(0, {500, 1000}).Wait(1).Release(0).Wait(1).Press(0, {500, 1000}).Wait(1).Release(0);
    Frames(2);
    EXPECT_TRUE(combat_->attacking);
    EXPECT_FALSE(combat_->bufferingMeleeAttack);
    Frames(2);  // a second tap within the move's combat lock waits for it
    EXPECT_TRUE(combat_->bufferingMeleeAttack);
}

TEST_F(CombatControlsTest, TheChestSchemeFiresOnlyAtAClosedChestWhileItsGameLetsChestsOpen) {
    Hold<game::EquippedRangedWeapon>(gun_.get());
    auto* levels = Create("Levels")->AddComponent<game::LevelManager>();
    auto* game = Create("ChestGame")->AddComponent<game::MissileChest>();
    // One chest holds the enemy, a second stands off to the side, beyond the default reach.
    auto* withEnemy = Create("ChestWithEnemy")->AddComponent<game::MissileChestItem>();
    enemy_.pawn->transform()->SetParent(withEnemy->transform(), true);
    engine::SceneObject* far = Create("FarChest");
    far->SetLayer(pawns_test::PAWN_LAYER);
    far->transform()->SetPosition({4, 1.2f, 20});
    far->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    auto* farChest = far->AddComponent<game::MissileChestItem>();
    Steps(1);
    const engine::Vector3 farPoint = camera_->WorldToScreenPoint({4, 1.2f, 19.5f});
    const engine::Vector2 onFar{farPoint.x, farPoint.y};
    const engine::Vector2 onEnemy{500, 1000};
    const engine::Vector2 onSky{500, 1900};
    controls_->SetControlType(game::PlayerControls::ControlType::MissileChest);
    ASSERT_NE(dynamic_cast<game::MissileChestCombatControls*>(controls_->controlScheme->combatControls.get()),
              nullptr);

    struct Case {
        const char* what;
        engine::Vector2 at;
        bool active = true;
        int ammo = 1;
        bool canOpen = true;
        bool farOpen = false;
        bool swipe = false;
        bool fires = true;
    };
    const Case cases[] = {
        {"the enemy in a closed chest", onEnemy},
        {"a closed chest past the usual reach", onFar},
        {"empty sky", onSky, true, 1, true, false, false, false},
        {"an open chest", onFar, true, 1, true, true, false, false},
        {"no rockets left", onFar, true, 0, true, false, false, false},
        {"while a prize is on show", onFar, true, 1, false, false, false, false},
        {"no chest game running", onFar, false, 1, true, false, false, false},
        {"a swipe across a closed chest", onFar, true, 1, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels->ActiveMissileChest = c.active ? game : nullptr;
        game->AmmoRemaining = c.ammo;
        game->CanOpen = c.canOpen;
        farChest->IsOpen = c.farOpen;
        combat_->timeWhenLastAttacked = -1.0f;
        feed_->Press(0, c.at).Wait(1);
        if (c.swipe) feed_->MoveTo(0, c.at + engine::Vector2(300, 0)).Wait(1);
        feed_->Release(0);
        Frames(4);
        EXPECT_EQ(combat_->timeWhenLastAttacked >= 0.0f, c.fires);
    }
}

// A mounted gun leaves the hands empty; a tap still fires it.
TEST_F(CombatControlsTest, ATapFiresAMountedGunWhileTheHandsAreEmpty) {
    auto* mounted = Hold<game::EquippedRangedWeapon>(gun_.get());
    mounted->type = game::CombatType::External;
    player_.inventory->currentlyEquippedWeapon = mounted;
    player_.inventory->rightHandGear.Clear(false);
    feed_->Press(0, {500, 1000}).Wait(1).Release(0);
    Frames(4);
    EXPECT_TRUE(mounted->patternRoutine.IsRunning());
}

TEST_F(CombatControlsTest, ANearbyTargetSwitchesToMeleeAndItsLeavingBackToRangedASecondLater) {
    player_.inventory->storedMeleeWeapon = melee_.get();
    player_.inventory->storedRangedWeapon = gun_.get();
    combat_->mode = game::CombatType::Ranged;
    player_.detector->targetPawn = enemy_.pawn;
    struct Step {
        float enemyZ;
        float seconds;
        game::CombatType mode;
    };
    // In ranged mode the reach is 3 plus the target's radius (0.5) from the camera, 1.2 above
    // the target's feet; in melee mode 5 plus the radius.
    const Step steps[] = {
        {3.4f, 0.2f, game::CombatType::Ranged}, {2.0f, 0.1f, game::CombatType::Melee},
        {5.2f, 1.5f, game::CombatType::Melee},  {7.0f, 0.9f, game::CombatType::Melee},
        {7.0f, 0.2f, game::CombatType::Ranged},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.enemyZ);
        enemy_.pawn->transform()->SetPosition({0, 0, step.enemyZ});
        Frames(static_cast<int>(step.seconds / FRAME + 0.5f));
        EXPECT_EQ(combat_->mode, step.mode);
    }
}

TEST_F(CombatControlsTest, ACloseTurretKeepsTheRangedMode) {
    player_.inventory->storedMeleeWeapon = melee_.get();
    player_.inventory->storedRangedWeapon = gun_.get();
    combat_->mode = game::CombatType::Ranged;
    engine::SceneObject* gun = Create("Turret");
    gun->transform()->SetPosition({0, 0, 2});
    gun->AddComponent<game::PawnHealth>();
    player_.detector->targetPawn = gun->AddComponent<game::Turret>();
    Frames(static_cast<int>(0.5f / FRAME));
    EXPECT_EQ(combat_->mode, game::CombatType::Ranged);
}

TEST_F(CombatControlsTest, CombosWalkTheMovesAndAFinisherEndsATargetItWouldKill) {
    Hold<game::EquippedMeleeWeapon>(melee_.get());
    auto played = [&](game::MeleeCombatCollectionData* forced = nullptr) {
        combat_->MeleeAttack(forced);
        const float lock = combat_->locker.time();
        combat_->locker.Unlock();
        return lock;
    };
    // Three moves, then the fourth attack within the timeout starts again at the first.
    EXPECT_FLOAT_EQ(played(), 0.11f);
    EXPECT_FLOAT_EQ(played(), 0.12f);
    EXPECT_FLOAT_EQ(played(), 0.13f);
    EXPECT_FLOAT_EQ(played(), 0.11f);

    player_.detector->targetPawn = enemy_.pawn;
    struct Case {
        float targetHealth;
        bool weaponInHand;
        float lock;
    };
    // The finisher deals twice the base 50; a forced collection without a weapon has no
    // weapon record to test it by, so it plays its own moves.
    const Case cases[] = {{101.0f, true, 0.11f}, {100.0f, true, 0.5f}, {1.0f, false, 0.11f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetHealth);
        if (!c.weaponInHand) player_.inventory->rightHandGear.Clear();
        enemy_.health->health = c.targetHealth;
        combat_->actionId = 0;
        EXPECT_FLOAT_EQ(played(c.weaponInHand ? nullptr : collection_.get()), c.lock);
    }
}

// The trail shows from the move's trail start for its trail duration; an interrupt ends it.
TEST_F(CombatControlsTest, AMoveDrawsTheWeaponTrailForItsTrailDurationUnlessInterrupted) {
    auto* weapon = Hold<game::EquippedMeleeWeapon>(melee_.get());
    weapon->trail = weapon->gameObject()->AddComponent<game::LineTrail>();
    moves_[0]->trailStart = 0.125f;
    moves_[0]->trailDuration = 0.25f;
    for (bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted);
        combat_->actionId = 0;
        combat_->MeleeAttack();
        combat_->locker.Unlock();
        std::vector<bool> shown;
        for (int step = 0; step < 9; ++step) {
            Frames(1, 0.0625f);
            if (interrupted && step == 3) combat_->InterruptMeleeAttack();
            shown.push_back(weapon->trail->emitting);
        }
        // The routine takes its first step in the frame after the attack.
        const std::vector<bool> expected =
            interrupted ? std::vector<bool>{false, false, true, false, false, false, false, false, false}
                        : std::vector<bool>{false, false, true, true, true, true, false, false, false};
        EXPECT_EQ(shown, expected);
    }
}

// A collection with an empty slot (broken content) must not leave the pawn attacking forever.
TEST_F(CombatControlsTest, AnEmptyMoveSlotEndsTheAttackAtOnce) {
    Hold<game::EquippedMeleeWeapon>(melee_.get());
    collection_->standingStill.emplace_back();
    combat_->actionId = static_cast<int>(collection_->standingStill.size()) - 1;
    combat_->MeleeAttack(collection_.get());
    EXPECT_FALSE(combat_->attacking);
    EXPECT_FALSE(combat_->locker.locked());
}

TEST_F(CombatControlsTest, AMeleeStrikeHitsTheVictimInFrontThroughItsMeleeHitbox) {
    Hold<game::EquippedMeleeWeapon>(melee_.get());
    const engine::Transform* self = player_.pawn->transform();
    enemy_.pawn->transform()->SetPosition(self->position() + self->forward() * 1.2f);
    Steps(1);
    const float before = enemy_.health->health;
    const game::PawnCombatSystem::MeleeHitResult result = combat_->ExecuteMeleeHit(*moves_[0]);
    EXPECT_TRUE(result.hitSomething);
    EXPECT_TRUE(result.hitPawn);
    EXPECT_LT(enemy_.health->health, before);

    // Behind: outside a 180 degree field.
    enemy_.pawn->transform()->SetPosition(self->position() - self->forward() * 1.2f);
    Steps(1);
    EXPECT_FALSE(combat_->ExecuteMeleeHit(*moves_[0]).hitPawn);
}

// A shield in reach takes the strike for its bearer, whose hitboxes are spared; once it is
// gone the bearer is struck, and a pawn struck shakes the player's view by the move's shake.
TEST_F(CombatControlsTest, AShieldTakesTheStrikeForItsBearerAndAStruckPawnShakesTheView) {
    engine::SceneObject* cameras = Create("Cameras");
    auto* director = cameras->AddComponent<game::CameraSystem>();
    auto* shaker = cameras->AddComponent<game::CameraShaker>();
    director->shaker = shaker;
    auto shake = std::make_shared<game::CameraShakeImpactData>();
    moves_[0]->playerData.shake.enabled = true;
    SetAsset(moves_[0]->playerData.shake.value, shake.get());
    Hold<game::EquippedMeleeWeapon>(melee_.get());
    const engine::Transform* self = player_.pawn->transform();
    enemy_.pawn->transform()->SetPosition(self->position() + self->forward() * 1.2f);
    engine::SceneObject* shieldObject = Create("Shield", enemy_.pawn->transform());
    shieldObject->SetLayer(pawns_test::PAWN_LAYER);
    shieldObject->transform()->SetLocalPosition({0, 1.2f, -0.4f});
    shieldObject->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.8f, 0.1f});
    auto* shield = shieldObject->AddComponent<game::EquippedShield>();
    auto shieldData = std::make_shared<game::ShieldData>();
    shieldData->health = 500.0f;
    shield->Setup(enemy_.pawn, shieldData.get());
    Steps(1);

    const float before = enemy_.health->health;
    const game::PawnCombatSystem::MeleeHitResult shielded = combat_->ExecuteMeleeHit(*moves_[0]);
    EXPECT_TRUE(shielded.hitSomething);
    EXPECT_FALSE(shielded.hitPawn);
    EXPECT_LT(shield->health, 500.0f);
    EXPECT_EQ(enemy_.health->health, before);
    EXPECT_TRUE(shaker->shakes().empty()) << "only a struck pawn shakes the view";

    shieldObject->SetActive(false);
    Steps(1);
    const game::PawnCombatSystem::MeleeHitResult struck = combat_->ExecuteMeleeHit(*moves_[0]);
    EXPECT_TRUE(struck.hitPawn);
    EXPECT_LT(enemy_.health->health, before);
    EXPECT_EQ(shaker->shakes().size(), 1u);
}

// The aim controls with the first-person view on a 1000 x 2000 screen: the crosshair's box
// is 500 pixels either side of the centre on both axes.
TEST_F(CombatControlsTest, DraggingTheCrosshairPastItsBoxTurnsTheViewAndKeepsItOnTheEdge) {
    engine::SceneObject* director = Create("Cameras");
    auto* system = director->AddComponent<game::CameraSystem>();
    auto* view = Create("FirstPerson", director->transform())->AddComponent<game::FirstPersonCamera>();
    system->cameras.firstPerson = view;
    controls_->controlScheme->SetCombatControls(game::CombatControlsType::Aim);
    auto* aim = dynamic_cast<game::AimCombatControls*>(controls_->controlScheme->combatControls.get());
    ASSERT_NE(aim, nullptr);

    feed_->Press(0, {500, 1000}).Wait(12);  // held past the tap window
    struct Step {
        engine::Vector2 finger;
        engine::Vector3 offset;
        float yawOffset;
        float pitchOffset;
    };
    // Sensitivity 2 times the aspect 0.5 moves the crosshair a pixel per pixel; the camera
    // turns by 100 degrees a pixel beyond the edge, clamped to 45.
    const Step steps[] = {
        {{900, 1000}, {400, 0, 0}, 0.0f, 0.0f},    {{1050, 1000}, {500, 0, 0}, 45.0f, 0.0f},
        {{950, 1000}, {400, 0, 0}, 45.0f, 0.0f},   {{950, 1600}, {400, 500, 0}, 45.0f, -45.0f},
        {{550, 1500}, {0, 400, 0}, 45.0f, -45.0f}, {{-50, 1500}, {-500, 400, 0}, -45.0f, -45.0f},
    };
    Frames(13);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.finger.x);
        feed_->MoveTo(0, step.finger);
        Frames(2);
        EXPECT_EQ(aim->offset, step.offset);
        EXPECT_FLOAT_EQ(view->yawOffset, step.yawOffset);
        EXPECT_FLOAT_EQ(view->pitchOffset, step.pitchOffset);
        EXPECT_EQ(screen_->crosshairPoint, aim->TargetPosition());
    }
    view->OnLateUpdate();
    EXPECT_NEAR(engine::math::EulerAngles(view->transform()->rotation()).y, 315.0f, 1e-3f);
}

// A finger swept past the tap distance before its first hold drags from where it was pressed,
// not from the screen's corner.
TEST_F(CombatControlsTest, ADragThatLeavesTheTapAtOnceStartsFromThePressPoint) {
    engine::SceneObject* director = Create("Cameras");
    auto* system = director->AddComponent<game::CameraSystem>();
    auto* view = Create("FirstPerson", director->transform())->AddComponent<game::FirstPersonCamera>();
    system->cameras.firstPerson = view;
    controls_->controlScheme->SetCombatControls(game::CombatControlsType::Aim);
    auto* aim = dynamic_cast<game::AimCombatControls*>(controls_->controlScheme->combatControls.get());
    ASSERT_NE(aim, nullptr);

    feed_->Press(0, {500, 1000}).Wait(1).MoveTo(0, {700, 900});
    Frames(3);
    EXPECT_EQ(aim->offset, engine::Vector3(200, -100, 0));
    EXPECT_FLOAT_EQ(view->yawOffset, 0.0f);
    EXPECT_FLOAT_EQ(view->pitchOffset, 0.0f);
}

// The same with the player's traversal, its ledges and ziplines.
class TraversingCombatControlsTest : public CombatControlsTest {
  protected:
    void AddPlayerParts(engine::SceneObject* root) override {
        traversal_ = root->AddComponent<game::PlayerTraversalSystem>();
    }

    game::PlayerTraversalSystem* traversal_ = nullptr;
};

TEST_F(TraversingCombatControlsTest, AMeleeAttackIsRefusedWhileHangingOnALedge) {
    Hold<game::EquippedMeleeWeapon>(melee_.get());
    game::CombatControls& controls = *controls_->controlScheme->combatControls;
    game::PlayerLedgeSystem& ledges = *traversal_->ledgeSystem;
    struct Case {
        bool hanging;
        bool locked;
        bool attacks;
        bool buffers;
    };
    const Case cases[] = {
        {true, false, false, false},
        {true, true, false, false},
        {false, true, false, true},
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hanging " << c.hanging << ", locked " << c.locked);
        ledges.grabbing = c.hanging;
        if (c.locked) combat_->locker.Lock();
        controls.MeleeAttack();
        EXPECT_EQ(combat_->attacking, c.attacks);
        EXPECT_EQ(combat_->bufferingMeleeAttack, c.buffers);
        combat_->locker.Unlock();
        combat_->bufferingMeleeAttack = false;
    }
}

// Recording combat controls, so that no nearby-victim check asks for a mode meanwhile.
TEST_F(TraversingCombatControlsTest, GrabbingAZiplineAsksForTheGunOnlyWhenNotRidingYet) {
    RecordCombat();
    player_.inventory->storedMeleeWeapon = melee_.get();
    player_.inventory->storedRangedWeapon = gun_.get();
    combat_->mode = game::CombatType::Melee;
    engine::SceneObject* object = Create("Rope");
    auto* path = object->AddComponent<engine::spline::SplinePath>();
    path->bezierPath = engine::spline::BezierPath({{0, 3, 0}, {0, 3, 30}});
    auto* rope = object->AddComponent<game::Zipline>();
    rope->Reset();

    traversal_->GrabZipline(rope);
    EXPECT_EQ(combat_->mode, game::CombatType::Ranged);
    Frames(40);  // past the mode switch's cooldown, still riding
    ASSERT_EQ(traversal_->type, game::TraversalType::Zipline);
    combat_->mode = game::CombatType::Melee;
    traversal_->GrabZipline(rope);
    EXPECT_EQ(combat_->mode, game::CombatType::Melee);
}

}  // namespace
}  // namespace controls_test
