#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collision.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/combat/gear/equipped_melee_weapon.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/player_health.hpp"
#include "game/pawns/player/player.hpp"
#include "pawn_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"
#include "support/wired_calls.hpp"

namespace pawns_test {
namespace {

using game::DeathType;
using testing_support::Must;

constexpr float PATTERN_LENGTH = 10.0f;

// The player with its own parts on a floor, and enemies to fight.
class PlayerTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        game::Save::ResetStatics();
        game::LevelManager::ResetStatics();
        playerParts_ = true;
        Floor();
        player_ = MakeHumanoid("Player", {0, 0, 0}, true, true);
    }
    void TearDown() override {
        game::LevelManager::ResetStatics();
        game::Save::ResetStatics();
        PawnTest::TearDown();
    }

    game::Player& player() { return *game::Player::I; }
    game::PlayerDetector& detector() {
        return testing_support::Must(dynamic_cast<game::PlayerDetector*>(player_.detector));
    }

    void SetRemoteValues(const nlohmann::json& values) {
        engine::QuorvKit& sdk = engine_->GetSystem<engine::QuorvKit>();
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        sdk.SetScript(script);
        engine::RemoteConfig config;
        ASSERT_TRUE(config.LoadText(values.dump()));
        sdk.SetRemoteConfig(std::move(config));
        Frames(1);
    }

    // A level of straight patterns along +z, each PATTERN_LENGTH long, the first at the origin.
    void MakeLevel(int patterns) {
        auto* manager = Create("LevelManager")->AddComponent<game::LevelManager>();
        auto* level = Create("Level")->AddComponent<game::Level>();
        auto data = std::make_shared<game::LevelData>();
        data->patternCount = patterns;
        level->data = data;
        manager->currentLevel = level;
        game::Pattern* previous = nullptr;
        for (int i = 0; i < patterns; ++i) {
            engine::SceneObject* root = Create("Pattern", level->transform());
            root->transform()->SetPosition({0, 0, i * PATTERN_LENGTH});
            engine::SceneObject* end = Create("EndPoint", root->transform());
            end->transform()->SetLocalPosition({0, 0, PATTERN_LENGTH});
            auto* pattern = root->AddComponent<game::Pattern>();
            pattern->endPoint = end->transform();
            pattern->Setup(*level, i, previous);
            data->patterns.emplace_back(pattern);
            patterns_.push_back(pattern);
            previous = pattern;
        }
    }

    void Place(engine::Vector3 position) {
        player_.rigidbody->SetPosition(position);
        player().transform()->SetPosition(position);
    }

    Humanoid player_;
    std::vector<game::Pattern*> patterns_;
};

// Kills credited by death type: the counts and each type's streak.
TEST_F(PlayerTest, KillsCountByDeathTypeAndEachTypeKeepsItsStreak) {
    struct Case {
        std::vector<DeathType> deaths;
        int headshots;
        int melee;
        int headshotStreak;  // 0: no record
        int meleeStreak;
    };
    const Case cases[] = {
        {{DeathType::Headshot, DeathType::Headshot, DeathType::Headshot}, 3, 0, 3, 0},
        {{DeathType::Melee, DeathType::Headshot, DeathType::Melee}, 1, 2, 1, 2},
        {{DeathType::Regular, DeathType::Regular, DeathType::Melee}, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        player().kills = player().headshotKills = player().meleeKills = 0;
        player().killstreaks.clear();
        for (DeathType death : c.deaths) {
            Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 5});
            enemy.health->deathType = death;
            player().AddKill(enemy.pawn);
        }
        EXPECT_EQ(player().kills, 3);
        EXPECT_EQ(player().headshotKills, c.headshots);
        EXPECT_EQ(player().meleeKills, c.melee);
        auto streak = [&](DeathType type) {
            auto found = player().killstreaks.find(type);
            return found == player().killstreaks.end() ? 0 : found->second.amount;
        };
        EXPECT_EQ(streak(DeathType::Headshot), c.headshotStreak);
        EXPECT_EQ(streak(DeathType::Melee), c.meleeStreak);
        EXPECT_EQ(player().killstreaks.count(DeathType::Regular), 0u);
    }
    EXPECT_EQ(player().killstreaks.at(DeathType::Melee).title, "Brutal");
}

TEST_F(PlayerTest, TwoKillingHitsCreditOneKillOfTheDecidedType) {
    Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 5});
    // As an enemy wires its kill credit: on its own death, whoever dealt the hit.
    enemy.health->onDeathEvent.Add([&] { player().AddKill(enemy.pawn); });
    game::HitParams hit;  // without a hitter: no sniper distance, a headshot
    hit.damage = 500.0f;
    enemy.health->TakeDamage(hit, game::DamageLocationType::Head);
    enemy.health->TakeDamage(hit, game::DamageLocationType::Head);
    EXPECT_EQ(player().kills, 1);
    EXPECT_EQ(player().headshotKills, 1);
}

TEST_F(PlayerTest, FallingMoreThanTenUnitsBelowThePathPointKills) {
    struct Case {
        float height;
        bool alive;
    };
    const Case cases[] = {{-9.0f, true}, {-10.0f, true}, {-10.01f, false}};
    for (const Case& c : cases) {
        player_.health->isAlive = true;
        player_.pawn->SetEnabled(true);
        int deaths = 0;
        player_.health->onDeathEvent.Add([&] { ++deaths; });
        player().currentVoidPoint = 0.0f;
        Place({0, c.height, 0});
        player().FixedUpdate();
        player().FixedUpdate();
        EXPECT_EQ(player_.health->isAlive, c.alive) << c.height;
        EXPECT_EQ(deaths, c.alive ? 0 : 1) << "a dead player is never killed again";
        player_.health->onDeathEvent = {};
    }
}

TEST_F(PlayerTest, AutoRunAdvancesThePathPointAcrossAPatternBoundary) {
    SetRemoteValues({{"controlsAutoMovement", 1}});
    MakeLevel(2);
    // A little off the path, so that no distance lands exactly on a threshold.
    Place({0.3f, 0, 9.6f});
    player().UpdatePatternData(true);  // snaps onto the path
    EXPECT_NEAR(player().currentLevelTime, 9.6f, 1e-4f);
    player().UpdatePatternData();
    // 0.5 steps until the point is a unit ahead: the second step lands in the next pattern.
    EXPECT_NEAR(player().currentLevelTime, 10.6f, 1e-4f);
    EXPECT_NEAR(player().currentLevelPoint.z, 10.6f, 1e-4f);
    EXPECT_NEAR(player().currentPatternTime, 0.06f, 1e-4f);

    Place({0.3f, 0, 12.0f});  // past the first pattern's end plane, 1.4 from the point: left as it is
    player().UpdatePatternData();
    EXPECT_EQ(game::LevelManager::I->currentPattern.get(), patterns_[1]);
    EXPECT_NEAR(player().currentLevelTime, 10.6f, 1e-4f);
    Place({0.3f, 0, 15.0f});  // beyond 2 units: snapped again
    player().UpdatePatternData();
    EXPECT_NEAR(player().currentLevelTime, 15.0f, 1e-4f);
}

TEST_F(PlayerTest, WithoutAutoRunThePointSnapsAndPastTheLastPatternTheVoidStays) {
    MakeLevel(1);
    Place({0.5f, 2.0f, 4.0f});
    player().UpdatePatternData();
    EXPECT_NEAR(player().currentLevelTime, 4.0f, 1e-4f);
    EXPECT_NEAR(player().currentVoidPoint, 0.0f, 1e-4f);

    SetRemoteValues({{"controlsAutoMovement", 1}});
    Place({0, 0, 9.9f});
    player().UpdatePatternData(true);
    player().currentVoidPoint = 5.0f;
    player().UpdatePatternData();  // the advance runs off the last pattern's end
    EXPECT_EQ(player().currentVoidPoint, 5.0f);
}

TEST_F(PlayerTest, APlayerWakingInALevelStartsAtTheSavedCheckpointFacingAwayAndTellsIt) {
    engine::DestroyImmediate(player_.pawn->gameObject());
    MakeLevel(2);
    game::Pattern& second = *patterns_[1];
    engine::SceneObject* spawn = Create("SpawnPoint", second.transform());
    spawn->transform()->SetLocalPosition({1, 0, 2});
    spawn->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    second.spawnPoint = spawn->transform();
    auto* checkpoint = Create("Checkpoint", second.transform())->AddComponent<game::Checkpoint>();
    checkpoint->pattern = &second;
    second.checkpoint = checkpoint;
    Must(game::LevelManager::I->currentLevel.get()).checkpoints.emplace_back(checkpoint);
    engine::SceneObject* told = Create("Told");
    told->SetActive(false);
    checkpoint->onSpawn.calls.push_back(testing_support::SwitchOnCall(told));
    game::Save::gameData().currentCheckpoint = 1;

    player_ = MakeHumanoid("Player", {0, 0, 0}, true, true);
    EXPECT_TRUE(testing_support::Near(player().transform()->position(), {1, 0, PATTERN_LENGTH + 2}));
    EXPECT_NEAR(player_.rotator->direction, 270.0f, 1e-3f);
    EXPECT_TRUE(told->activeSelf());
}

TEST_F(PlayerTest, ThePushOffAPawnStraightBelowGoesAlongThePlayersForward) {
    Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 0});
    struct Case {
        engine::Vector3 player;
        engine::Vector3 expected;  // the player's velocity
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, -15}},   // straight above: away along its own forward
        {{3, 1, 0}, {15, 0, 0}},    // offset: away from the other pawn
        {{3, 0.2f, 0}, {0, 0, 0}},  // side by side: no push
    };
    for (const Case& c : cases) {
        player_.rigidbody->SetVelocity(engine::Vector3(0.0f));
        Place(c.player);
        engine::Collision contact;
        contact.collider = enemy.colliders->mainColliders[0].get();
        contact.rigidbody = enemy.rigidbody;
        player().OnCollisionStay(contact);
        const engine::Vector3 v = player_.rigidbody->velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
        EXPECT_NEAR(engine::math::Distance(v, c.expected), 0.0f, 1e-3f) << c.player.x << "," << c.player.y;
    }
}

TEST_F(PlayerTest, ADroppedTargetsLaterDeathNoLongerBlocksSwitching) {
    Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 5});
    Humanoid other = MakeHumanoid("Other", {2, 0, 5});
    game::PlayerDetector& targeting = detector();
    targeting.radius = 0.0f;  // no scan result: the test alone picks targets
    Frames(1);
    targeting.SwitchTargetPawn(enemy.pawn);
    targeting.StopTargetSwitchCooldown();
    ASSERT_TRUE(targeting.ClearTarget());
    enemy.health->InstaKill();
    EXPECT_EQ(targeting.allowTargetSwitchTime, 0.0f) << "the dropped target's death was still heard";
    EXPECT_TRUE(targeting.CanChangeTargets());

    // Dropped and taken again: still one listener on its death.
    const std::size_t before = other.health->onDeathEvent.Count();
    targeting.SwitchTargetPawn(other.pawn);
    targeting.StopTargetSwitchCooldown();
    ASSERT_TRUE(targeting.ClearTarget());
    EXPECT_EQ(other.health->onDeathEvent.Count(), before);
    targeting.SwitchTargetPawn(other.pawn);
    EXPECT_EQ(other.health->onDeathEvent.Count(), before + 1);
    targeting.StopTargetSwitchCooldown();
    other.health->InstaKill();
    EXPECT_NEAR(
        targeting.allowTargetSwitchTime,
        engine::Time::time() + game::PlayerDetector::TARGET_DIED_COOLDOWN + targeting.focusAfterDeathTime,
        1e-5f);
}

TEST_F(PlayerTest, TheFocusPointStaysWhileTheLevelsChestGameRuns) {
    auto* levels = Create("LevelManager")->AddComponent<game::LevelManager>();
    auto* chest = Create("Chest")->AddComponent<game::MissileChest>();
    engine::Transform* point = Create("FocusPoint")->transform();
    struct Case {
        bool activeChest;
        bool activated;
        bool kept;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.activeChest << c.activated);
        levels->ActiveMissileChest = c.activeChest ? chest : nullptr;
        chest->IsActivated = c.activated;
        engine::Log::Clear();
        player().SetFocusPoint(point);
        player().ClearFocusPoint();
        EXPECT_EQ(player().focusPoint.get(), c.kept ? point : nullptr);
        EXPECT_EQ(engine::Log::Contains(
                      "Hasn't cleared the focus point, because the missile chest game was active"),
                  c.kept);
    }
}

TEST_F(PlayerTest, ThePlayersMaximumHealthCarriesTheSavedHealthUpgrades) {
    SetRemoteValues({{"upgradesHealthAmountInitial", 20}, {"upgradesHealthAmountIncrement", 10}});
    game::Save::gameData().IncreaseHealthMultiplier();
    player().ApplyData(nullptr);
    EXPECT_EQ(player_.health->maxHealth, game::GameConfig().playerHealth * 1.2f);
    EXPECT_EQ(player_.health->health, player_.health->maxHealth);
}

// The player with a skin whose hands hold gear, and a pistol and a bat to store.
class PlayerInventoryTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::SceneObject* skinTemplate = MakeSkinTemplate("PlayerSkin");
        auto* rig = skinTemplate->GetComponent<game::PawnRig>();
        engine::SceneObject* hand = Create("Hand", skinTemplate->transform());
        rig->bones.rightHandSocket = rig->bones.leftHandSocket = hand->transform();
        skinRecord_ = SkinRecord(skinTemplate);
        player_.graphics->SetSkin(skinRecord_.get());
        pistol_ = Weapon<game::RangedWeaponData, game::EquippedRangedWeapon>("Pistol");
        bat_ = Weapon<game::MeleeWeaponData, game::EquippedMeleeWeapon>("Bat");
        Frames(1);  // the player's start applies the catalogue's (empty) choice first
    }

    template <class Record, class Equipped>
    std::shared_ptr<Record> Weapon(const std::string& name) {
        engine::SceneObject* model = Template(name + "Model");
        model->AddComponent<Equipped>();
        auto record = std::make_shared<Record>();
        record->SetName(name);
        SetAsset(record->equippedPrefab, model);
        return record;
    }

    game::PawnInventory& inventory() { return *player_.inventory; }

    std::shared_ptr<game::HumanoidSkinData> skinRecord_;
    std::shared_ptr<game::RangedWeaponData> pistol_;
    std::shared_ptr<game::MeleeWeaponData> bat_;
};

TEST_F(PlayerInventoryTest, StoredWeaponsAreDrawnSavedAndReadBack) {
    inventory().StoreWeapon(pistol_.get(), true, true);
    inventory().StoreWeapon(bat_.get(), false, true);
    EXPECT_EQ(inventory().HeldWeapon(), pistol_.get());
    EXPECT_EQ(Must(inventory().currentlyEquippedWeapon.get()).WeaponType(), game::CombatType::Ranged);
    EXPECT_EQ(player().playerCombat->mode, game::CombatType::Ranged);

    game::Save::itemData().currentPlayerRangedWeapon.clear();
    game::Save::itemData().currentPlayerMeleeWeapon.clear();
    game::Save::itemData().Load();
    EXPECT_EQ(game::Save::itemData().currentPlayerRangedWeapon, "Pistol");
    EXPECT_EQ(game::Save::itemData().currentPlayerMeleeWeapon, "Bat");

    inventory().ClearWeapon(game::CombatType::Melee);
    EXPECT_EQ(inventory().storedMeleeWeapon.get(), nullptr);
    EXPECT_EQ(inventory().storedRangedWeapon.get(), pistol_.get());
}

// A saved weapon the catalogue lacks (its record failed to load) stays saved while the
// default stands in for it; storing a weapon of the other kind doesn't write the stand-in.
TEST_F(PlayerInventoryTest, AWeaponSavedButMissingFromTheCatalogueStaysSaved) {
    bat_->key = "Bat";
    pistol_->key = "Pistol";
    auto& assets = Must(Create("Assets")->AddComponent<game::AssetManager>());
    assets.allGearData = {engine::AssetRef<game::GearData>(bat_), engine::AssetRef<game::GearData>(pistol_)};
    assets.Initialize();
    game::Save::itemData().currentPlayerMeleeWeapon = "Sword";

    inventory().StoreWeapon(bat_.get(), false);  // the stand-in, not saved
    inventory().StoreWeapon(pistol_.get(), true, true);
    EXPECT_EQ(game::Save::itemData().currentPlayerMeleeWeapon, "Sword");
    EXPECT_EQ(game::Save::itemData().currentPlayerRangedWeapon, "Pistol");

    inventory().StoreWeapon(bat_.get(), false, true);  // chosen
    EXPECT_EQ(game::Save::itemData().currentPlayerMeleeWeapon, "Bat");
}

TEST_F(PlayerInventoryTest, DuringPlayAnotherWeaponIsDrawnThroughTheModeSwitch) {
    Create("Game")->AddComponent<game::GameManager>()->gameState = game::GameState::Gameplay;
    inventory().StoreWeapon(pistol_.get(), true);
    ASSERT_EQ(inventory().HeldWeapon(), pistol_.get());
    inventory().StoreWeapon(bat_.get(), true);
    EXPECT_EQ(player().playerCombat->mode, game::CombatType::Melee);
    EXPECT_EQ(inventory().HeldWeapon(), pistol_.get()) << "holstered first";
    Frames(30);
    EXPECT_EQ(inventory().HeldWeapon(), bat_.get());
}

TEST_F(PlayerInventoryTest, TheMountedGunFlagFollowsTheLiveCurrentWeapon) {
    inventory().StoreWeapon(pistol_.get(), true);
    Must(dynamic_cast<game::EquippedWeapon*>(inventory().currentlyEquippedWeapon.get())).type =
        game::CombatType::External;
    inventory().UpdateGear();
    EXPECT_TRUE(inventory().hasEquippedExternalWeapon);
    inventory().StoreWeapon(bat_.get(), true);  // off the mounted gun
    EXPECT_FALSE(inventory().hasEquippedExternalWeapon);
}

}  // namespace
}  // namespace pawns_test
