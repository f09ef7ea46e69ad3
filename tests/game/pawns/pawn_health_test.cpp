/*
 * Checks how damage reaches a pawn's health and what a killing hit records. A test builds
 * humanoids through the shared pawn fixture, makes a hit with MakeHit and sends it in by one of
 * three ways: straight to the health, through an armour piece or through a hitbox. It then reads
 * the public state left behind, such as the health, the death type and the event counts. Health
 * starts at 100 and damage carries over from one hit to the next, so the order of the hits is part
 * of the expected numbers.
 */
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/combat/projectiles/projectile.hpp"
#include "game/core/records/armor_data.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/armor_piece.hpp"
#include "game/presentation/effects/hit_flasher.hpp"
#include "pawn_fixture.hpp"
#include "support/must.hpp"

namespace pawns_test {
namespace {

using engine::Vector3;
using game::DamageLocationType;
using game::DamageType;
using game::DeathType;

class PawnHealthTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        Floor();
    }
    // Only the damage, the type and the hitter vary. Tests that need a force or a projectile write
    // those fields into the returned value.
    static game::HitParams MakeHit(float damage, DamageType type, game::Pawn* hitter = nullptr) {
        return game::HitParams(Vector3(0.0f), Vector3(0, 1, 0), Vector3(0.0f), Vector3(0.0f),
                               engine::math::Identity, damage, hitter, nullptr, nullptr, type);
    }
};

// A collider on a child part; the component looked for (a renderer) on the part, on its
// parent, or on both, and the parent a rigid body or not.
TEST_F(PawnHealthTest, AColliderComponentIsItsOwnElseItsBodys) {
    enum class Found { Own, Parent, None };
    struct Case {
        const char* name;
        bool onPart;
        bool onParent;
        bool parentIsBody;
        Found expected;
    };
    // The fourth row is the telling one: the parent has a renderer but no rigid body, and the
    // answer must be null. The lookup goes from the collider to its body, not simply up the
    // hierarchy.
    const Case cases[] = {
        {"own, no body", true, false, false, Found::Own},
        {"own before the body's", true, true, true, Found::Own},
        {"the body's", false, true, true, Found::Parent},
        {"a parent that is no body", false, true, false, Found::None},
        {"neither", false, false, true, Found::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* parent = Create("Holder");
        engine::SceneObject* part = Create("Part", parent->transform());
        if (c.parentIsBody) parent->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        auto* collider = part->AddComponent<engine::BoxCollider>();
        auto* own = c.onPart ? part->AddComponent<engine::MeshRenderer>() : nullptr;
        auto* parents = c.onParent ? parent->AddComponent<engine::MeshRenderer>() : nullptr;
        const engine::MeshRenderer* expected =
            c.expected == Found::Own ? own : (c.expected == Found::Parent ? parents : nullptr);
        EXPECT_EQ(game::ComponentOfCollider<engine::MeshRenderer>(*collider), expected);
    }
}

// A row describes at most two hits, and both land on the same location. Only the killing one
// carries the row's damage type and hitter.
struct DeathCase {
    const char* name;
    float earlierDamage;  // 0: the killing hit is the first
    DamageType type;
    DamageLocationType location;
    bool withHitter;
    float hitterDistance;
    DeathType expected;
};

class DeathTypeTest : public PawnHealthTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTypeTest, DecidedOnceByTheKillingHit) {
    const DeathCase& c = GetParam();
    // The built-in sniper distance is 0: a one-hit kill with a hitter is a sniper kill.
    Humanoid victim = MakeHumanoid("Victim", {0, 0, 0});
    Humanoid hitter = MakeHumanoid("Hitter", {c.hitterDistance, 0, 0});
    // A first hit of 10 leaves the victim alive but already damaged, so the next hit no longer
    // counts as a one-hit kill.
    if (c.earlierDamage > 0.0f)
        victim.health->TakeDamage(MakeHit(c.earlierDamage, DamageType::Projectile), c.location);
    victim.health->TakeDamage(MakeHit(500.0f, c.type, c.withHitter ? hitter.pawn : nullptr), c.location);
    EXPECT_FALSE(victim.health->isAlive);
    EXPECT_EQ(victim.health->deathType, c.expected);
}

// The rows show an order of precedence. An explosion wins over the head, the hitter and the
// one-hit kill. A one-hit projectile kill with a hitter is Sniper even on the head; without a
// hitter the location decides. After an earlier hit a head hit gives only Regular, while a leg hit
// still gives Legshot.
INSTANTIATE_TEST_SUITE_P(Table, DeathTypeTest,
                         ::testing::Values(DeathCase{"ExplosionEvenOnTheHead", 0, DamageType::Explosion,
                                                     DamageLocationType::Head, true, 3, DeathType::Explosive},
                                           DeathCase{"Melee", 10, DamageType::Melee, DamageLocationType::Body,
                                                     true, 1, DeathType::Melee},
                                           DeathCase{"OneHitWithHitterIsSniper", 0, DamageType::Projectile,
                                                     DamageLocationType::Head, true, 30, DeathType::Sniper},
                                           DeathCase{"OneHitHeadshotWithoutHitter", 0, DamageType::Projectile,
                                                     DamageLocationType::Head, false, 0, DeathType::Headshot},
                                           DeathCase{"OneHitLegshotWithoutHitter", 0, DamageType::Projectile,
                                                     DamageLocationType::Legs, false, 0, DeathType::Legshot},
                                           DeathCase{"OneHitBodyWithoutHitter", 0, DamageType::Projectile,
                                                     DamageLocationType::Body, false, 0, DeathType::Regular},
                                           DeathCase{"LaterHeadshotIsRegular", 10, DamageType::Projectile,
                                                     DamageLocationType::Head, true, 30, DeathType::Regular},
                                           DeathCase{"LaterLegshot", 10, DamageType::Projectile,
                                                     DamageLocationType::Legs, true, 30, DeathType::Legshot}),
                         [](const ::testing::TestParamInfo<DeathCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique, so the rows are named without spaces.
                             return std::string(param.param.name);
                         });

// Two kinds of hit are turned away before anything is recorded: one without damage, and one whose
// hitter is the victim's own pawn.
TEST_F(PawnHealthTest, InvalidHitsChangeNothingAndRaiseNothing) {
    Humanoid h = MakeHumanoid("Victim", {0, 0, 0});
    int damaged = 0;
    h.health->onTakeDamageEvent.Add([&] { ++damaged; });
    h.health->TakeDamage(MakeHit(0.0f, DamageType::Projectile), DamageLocationType::Body);
    h.health->TakeDamage(MakeHit(10.0f, DamageType::Projectile, h.pawn), DamageLocationType::Body);
    EXPECT_EQ(damaged, 0);
    EXPECT_FLOAT_EQ(h.health->health, 100.0f);
    EXPECT_FALSE(h.health->hasTakenDamage);
}

TEST_F(PawnHealthTest, TwoKillingHitsDieOnce) {
    Humanoid h = MakeHumanoid("Victim", {0, 0, 0});
    int deaths = 0;
    h.health->onDeathEvent.Add([&] { ++deaths; });
    h.health->TakeDamage(MakeHit(150.0f, DamageType::Projectile), DamageLocationType::Body);
    // An explosion would give Explosive if it could still decide, so the Regular checked below
    // shows that the first hit's verdict stays.
    h.health->TakeDamage(MakeHit(150.0f, DamageType::Explosion), DamageLocationType::Head);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(h.pawn->enabled());
    EXPECT_EQ(h.colliders->collisionMode, game::PawnColliderGroup::CollisionMode::Disabled);
    EXPECT_EQ(h.health->deathType, DeathType::Regular);
    // Death is called directly here, not through TakeDamage; on a dead pawn it reports false.
    EXPECT_FALSE(h.health->Death(MakeHit(1.0f, DamageType::Melee)));
}

// God mode stops ordinary damage, here 5000 against 100 health, but InstaKill goes through it. It
// takes no hit to classify the death by, and the type comes out as Regular.
TEST_F(PawnHealthTest, InstaKillEndsGodMode) {
    Humanoid h = MakeHumanoid("Chest", {0, 0, 0});
    h.health->ToggleGodMode(true);
    h.health->TakeDamage(MakeHit(5000.0f, DamageType::Projectile), DamageLocationType::Body);
    EXPECT_TRUE(h.health->isAlive);
    EXPECT_FLOAT_EQ(h.health->healthPercentage, 1.0f);
    int deaths = 0;
    h.health->onDeathEvent.Add([&] { ++deaths; });
    h.health->InstaKill();
    EXPECT_FALSE(h.health->isAlive);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(h.health->health, 0.0f);
    EXPECT_EQ(h.health->deathType, DeathType::Regular);
    h.health->InstaKill();
    EXPECT_EQ(deaths, 1);
}

// A push has two parts: a velocity from the hit's force, and a lock on the body's speed limiter,
// which could otherwise cut that velocity back at the next step.
TEST_F(PawnHealthTest, HitsPushAndSuspendTheSpeedLimit) {
    Humanoid h = MakeHumanoid("Pushed", {0, 0, 0});
    h.pawn->type = game::PawnType::Player;  // the player's push is the hit's force unchanged
    healthData_.pushBackMultiplier = 2.0f;
    h.health->SetupData(&healthData_);
    game::HitParams hit = MakeHit(10.0f, DamageType::Projectile);
    hit.force = Vector3(3, 0, 0);
    h.health->TakeDamage(hit, DamageLocationType::Body);
    // Force 3 times multiplier 2 gives 6. The 10 damage takes 100 to 90, the 0.9 checked below.
    EXPECT_FLOAT_EQ(h.rigidbody->velocity().x, 6.0f);
    EXPECT_TRUE(h.body->velocityLimiterLock.locked());
    EXPECT_FLOAT_EQ(h.health->healthPercentage, 0.9f);
}

// Only the player's projectile on the enemy that the player targets holds off the next
// target switch.
TEST_F(PawnHealthTest, ThePlayersShotOnItsTargetHoldsOffTheNextTargetSwitch) {
    playerParts_ = true;
    Humanoid player = MakeHumanoid("Player", {0, 0, -5}, true, true);
    Humanoid target = MakeHumanoid("Target", {0, 0, 0});
    Humanoid other = MakeHumanoid("Other", {3, 0, 0});
    auto& detector = testing_support::Must(dynamic_cast<game::PlayerDetector*>(player.detector));
    auto* shot = Create("Shot")->AddComponent<game::Projectile>();
    // Each later row differs from the first in one respect: the kind of hit, the hitter or the
    // victim.
    const struct {
        const char* name;
        game::HumanoidHealth* victim;
        game::Pawn* hitter;
        DamageType type;
        bool holdsOff;
    } cases[] = {
        {"the player's shot on its target", target.health, player.pawn, DamageType::Projectile, true},
        {"the player's melee hit on its target", target.health, player.pawn, DamageType::Melee, false},
        {"another pawn's shot on the target", target.health, other.pawn, DamageType::Projectile, false},
        {"the player's shot on another enemy", other.health, player.pawn, DamageType::Projectile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, because the first row moves the switch time forward and would leave
        // that value behind for the rows that expect 0.
        detector.targetPawn = target.pawn;
        detector.allowTargetSwitchTime = 0.0f;
        game::HitParams hit = MakeHit(10.0f, c.type, c.hitter);
        if (c.type == DamageType::Projectile) hit.projectile = shot;
        c.victim->TakeDamage(hit, DamageLocationType::Body);
        // No frame runs between the hit and this check, so the clock still shows the time of the
        // hit.
        EXPECT_FLOAT_EQ(
            detector.allowTargetSwitchTime,
            c.holdsOff ? engine::Time::time() + game::PlayerDetector::TARGET_SWITCH_COOLDOWN : 0.0f);
    }
}

// At full health Heal changes nothing and returns false. From 50, adding 80 would make 130, which
// is cut to the maximum of 100.
TEST_F(PawnHealthTest, HealsUpToTheMaximumOnly) {
    Humanoid h = MakeHumanoid("Healed", {0, 0, 0});
    EXPECT_FALSE(h.health->Heal(10.0f));
    h.health->SetHealth(50.0f);
    EXPECT_TRUE(h.health->Heal(80.0f));
    EXPECT_FLOAT_EQ(h.health->health, 100.0f);
    EXPECT_FLOAT_EQ(h.health->healthPercentage, 1.0f);
}

// Hits can go two ways here: through the piece, which uses up its own 10 health, or straight to
// the wearer's health, where the absorption share applies.
class ArmorTest : public PawnHealthTest {
  protected:
    // A soldier wearing a 10-health chest piece that absorbs with the given share.
    Humanoid Armoured(float absorption) {
        healthData_.armorDamageAbsorption = absorption;
        Humanoid h = MakeHumanoid("Armoured", {0, 0, 0});
        engine::SceneObject* skin = MakeSkinTemplate("Skin");
        skinRecord_ = SkinRecord(skin);
        h.graphics->SetSkin(skinRecord_.get());
        engine::SceneObject* pieceTemplate = Template("ChestPlate");
        pieceTemplate->AddComponent<game::ArmorPiece>();
        armor_.health = 10.0f;
        armor_.boneType = game::BoneType::Chest;
        SetAsset(armor_.prefab, pieceTemplate);
        h.inventory->ClearArmor();
        h.inventory->SetArmor(&armor_);
        // Comes after the piece is put on: the maximum is then the chest piece's 10, and
        // armorHealth, a share of that maximum, stands at 1.
        h.health->SetMaxArmorHealth();
        return h;
    }
    game::ArmorPiece& Piece(const Humanoid& h) {
        game::ArmorPiece* piece = h.inventory->armorPieces.at(0).get();
        if (!piece) throw std::runtime_error("no armour piece");
        return *piece;
    }

    // The skin record and the armour data are members because SetSkin and SetArmor receive plain
    // pointers to them, and the wearer is used after Armoured has returned.
    std::shared_ptr<game::HumanoidSkinData> skinRecord_;
    game::ArmorData armor_;
};

TEST_F(ArmorTest, SoaksHitsUntilItBreaks) {
    Humanoid h = Armoured(0.0f);
    ASSERT_EQ(h.inventory->armorPieces.size(), 1u);
    EXPECT_FLOAT_EQ(h.health->maxArmorHealth, 10.0f);
    EXPECT_FLOAT_EQ(h.health->armorHealth, 1.0f);
    // This takes 9 of the piece's 10 health, which leaves a share of 0.1, and nothing reaches the
    // wearer.
    Piece(h).Hit(MakeHit(9.0f, DamageType::Projectile));
    EXPECT_FLOAT_EQ(h.health->health, 100.0f);
    EXPECT_NEAR(h.health->armorHealth, 0.1f, 1e-5f);
    // Only 1 health is left in the piece, yet the wearer does not take the other 29: 30 / 4 = 7.5,
    // so 100 falls to 92.5.
    Piece(h).Hit(MakeHit(30.0f, DamageType::Projectile));
    EXPECT_TRUE(Piece(h).destroyed);
    EXPECT_FLOAT_EQ(h.health->health, 92.5f);  // a quarter of the breaking hit
    EXPECT_FLOAT_EQ(h.health->armorHealth, 0.0f);
    // A broken piece passes every further hit whole.
    Piece(h).Hit(MakeHit(20.0f, DamageType::Projectile));
    EXPECT_FLOAT_EQ(h.health->health, 72.5f);
}

// Every hit the piece soaks flashes it; the breaking hit and the hits that pass a broken
// piece do not.
TEST_F(ArmorTest, FlashesAtTheHitsItSoaksOnly) {
    auto flash = std::make_shared<engine::Material>("Flash", nullptr);
    game::AssetManager::I->materials.hitFlash = engine::AssetRef<engine::Material>(flash);
    Humanoid h = Armoured(0.0f);
    game::ArmorPiece& piece = Piece(h);
    const std::vector<std::shared_ptr<engine::Material>> own{
        std::make_shared<engine::Material>("Steel", nullptr)};
    auto* renderer = piece.gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(own);
    auto* flasher = piece.gameObject()->AddComponent<game::HitFlasher>();
    flasher->FindRenderers();
    piece.flasher = flasher;
    Frames(1);  // the piece's start sets its flasher up
    // The rows are one sequence, not independent cases. 4 leaves the piece 6 health, 30 breaks it
    // and passes on 7.5, and 5 then passes whole: 92.5 - 5 = 87.5.
    const struct {
        float damage;
        bool flashed;
        float wearerHealth;
    } hits[] = {{4.0f, true, 100.0f}, {30.0f, false, 92.5f}, {5.0f, false, 87.5f}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.damage);
        piece.Hit(MakeHit(hit.damage, DamageType::Projectile));
        EXPECT_EQ(renderer->sharedMaterials().front() == flash, hit.flashed);
        EXPECT_FLOAT_EQ(h.health->health, hit.wearerHealth);
        // Two frames are enough for a flash to end and the piece's own materials to return.
        Frames(2);
        EXPECT_EQ(renderer->sharedMaterials(), own);
    }
}

// The hit goes to the health directly, not to the piece. With a share of 1 and unbroken armour all
// 40 damage is taken away, but unlike an invalid hit it still raises the event and sets
// hasTakenDamage.
TEST_F(ArmorTest, FullArmourWithFullAbsorptionTakesNothingButStillCounts) {
    Humanoid h = Armoured(1.0f);
    int damaged = 0;
    h.health->onTakeDamageEvent.Add([&] { ++damaged; });
    h.health->TakeDamage(MakeHit(40.0f, DamageType::Projectile), DamageLocationType::Body);
    EXPECT_FLOAT_EQ(h.health->health, 100.0f);
    EXPECT_EQ(damaged, 1);
    EXPECT_TRUE(h.health->hasTakenDamage);
}

TEST_F(ArmorTest, AnArmourSetIsChosenByTheGangOfTheLevelsEnvironmentElseTheDefaultOne) {
    Humanoid h = Armoured(0.0f);
    // A copy with the same prefab and values, so the two records differ only by address, which is
    // what worn returns.
    game::ArmorData mexicanPiece = armor_;
    game::ArmorDataSet mexican;
    mexican.skinGang = game::PawnGang::Mexican;
    SetAsset(mexican.datas.emplace_back(), &mexicanPiece);
    game::ArmorDataSet standard;
    SetAsset(standard.datas.emplace_back(), &armor_);
    // Dresses the wearer anew from both sets and returns the record of the piece worn. Null means
    // there is not exactly one piece, so wearing both sets fails the checks too. The default set
    // stands second, so it cannot be picked just for being first.
    auto worn = [&] {
        h.inventory->ClearArmor();
        h.inventory->SetArmor(std::vector<game::ArmorDataBase*>{&mexican, &standard});
        return h.inventory->armorPieces.size() == 1 ? h.inventory->armorPieces[0]->data.get() : nullptr;
    };
    auto* levels = Create("Levels")->AddComponent<game::LevelManager>();
    auto* environments = Create("Environments")->AddComponent<game::EnvironmentManager>();
    game::EnvironmentData environment;
    struct Case {
        const char* name;
        game::EnvironmentData* environment;
        game::PawnGang gang;
        const game::ArmorData* worn;
    };
    // The last row keeps the Mexican gang in the record but gives the manager no environment, so
    // the default set is expected.
    for (const Case& c : {Case{"TheEnvironmentsGang", &environment, game::PawnGang::Mexican, &mexicanPiece},
                          Case{"AGangWithoutASet", &environment, game::PawnGang::Black, &armor_},
                          Case{"NoEnvironment", nullptr, game::PawnGang::Mexican, &armor_}}) {
        environment.gang = c.gang;
        environments->levelCurrentEnvironmentData = c.environment;
        EXPECT_EQ(worn(), c.worn) << c.name;
    }
    // Back to the setup of the first row, which chose the gang's set, so that the missing level
    // manager alone changes the answer.
    environment.gang = game::PawnGang::Mexican;
    environments->levelCurrentEnvironmentData = &environment;
    engine::DestroyImmediate(levels->gameObject());
    EXPECT_EQ(worn(), &armor_) << "without a running level";
    // Static state would outlive this test, and the environment manager was given a pointer to a
    // local record.
    game::LevelManager::ResetStatics();
    game::EnvironmentManager::ResetStatics();
}

// The second skin's rig has a custom hitbox group besides its base group. The custom one must be
// tied to the health and the base one switched off, so that only one set can be struck.
TEST_F(PawnHealthTest, EachSkinSetTakesTheNewSkinsHitboxes) {
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0});
    auto first = SkinRecord(MakeSkinTemplate("First"));
    auto second = SkinRecord(MakeSkinTemplate("Second", true));
    h.graphics->SetSkin(first.get());
    game::PawnHitboxGroup* firstGroup = h.health->hitboxGroup.get();
    ASSERT_TRUE(firstGroup);
    // The second skin in the same frame: the first one is still in the scene until the end
    // of the frame, but it no longer counts.
    h.graphics->SetSkin(second.get());
    auto* skin = dynamic_cast<game::HumanoidSkin*>(h.graphics->skinInstance.get());
    ASSERT_NE(skin, nullptr);
    game::PawnRig* rig = skin->rig.get();
    ASSERT_NE(rig, nullptr);
    game::PawnHitboxGroup* custom = rig->customHitboxGroup.value.get();
    game::PawnHitboxGroup* base = rig->baseHitboxGroup.get();
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(h.health->hitboxGroup.get(), custom);
    EXPECT_EQ(custom->pawnHealth.get(), h.health);
    game::PawnHitbox* switchedOff = base->hitboxes.at(0).get();
    ASSERT_NE(switchedOff, nullptr);
    EXPECT_FALSE(switchedOff->gameObject()->activeSelf());
    game::PawnHitbox* struck = custom->hitboxes.at(0).get();
    ASSERT_NE(struck, nullptr);
    // Goes through the hitbox instead of calling the health, which shows that the tie works: 100 -
    // 30 = 70.
    struck->Hit(MakeHit(30.0f, DamageType::Projectile));
    EXPECT_FLOAT_EQ(h.health->health, 70.0f);
    Frames(1);
    EXPECT_EQ(h.graphics->transform()->childCount(), 3);  // colliders, centre and one skin
}

// Damage and hit counting are separate. The player's projectile counts even when a multiplier of 0
// removes its damage, while the melee hit takes 30 x 2 = 60 health without being counted.
TEST_F(PawnHealthTest, HitboxMultipliesAndCountsThePlayersShots) {
    Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 0});
    engine::SceneObject* playerObject = Create("Player");
    auto* player = playerObject->AddComponent<game::Player>();
    auto record = SkinRecord(MakeSkinTemplate("Skin"));
    enemy.graphics->SetSkin(record.get());
    game::PawnHitboxGroup* group = enemy.health->hitboxGroup.get();
    ASSERT_NE(group, nullptr);
    game::PawnHitbox* head = group->hitboxes.at(1).get();
    ASSERT_NE(head, nullptr);
    head->damageMultiplier = 0.0f;
    head->Hit(MakeHit(30.0f, DamageType::Projectile, player));
    EXPECT_FLOAT_EQ(enemy.health->health, 100.0f);
    EXPECT_EQ(player->shotsHit, 1);
    head->damageMultiplier = 2.0f;
    head->Hit(MakeHit(30.0f, DamageType::Melee, player));
    EXPECT_FLOAT_EQ(enemy.health->health, 40.0f);
    EXPECT_EQ(player->shotsHit, 1);
}

}  // namespace
}  // namespace pawns_test
