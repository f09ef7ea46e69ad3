/*
 * Checks the values and small decisions that the game's data records offer: damage and health with
 * remote values applied, defaults, skin choice and the choice of available pawns. Some tests build
 * records directly, and others write them as content and load them, which also covers reading and
 * references. Where a choice is random, the test seeds the engine's generator and repeats the
 * call, so each run sees the same picks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/records/health_data.hpp"
#include "game/core/records/melee_action_data.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

class Records : public testing_support::ContentTest {};

TEST_F(Records, WeaponKindsAndHeadshotChance) {
    WeaponData plain;
    MeleeWeaponData melee;
    RangedWeaponData ranged;
    EXPECT_EQ(plain.GetType(), CombatType::None);
    EXPECT_EQ(melee.GetType(), CombatType::Melee);
    EXPECT_EQ(ranged.GetType(), CombatType::Ranged);

    // The chance stays 0 for a low and for a full authored value, so the authored number has no
    // effect on this result.
    for (float authored : {0.1f, 1.0f}) {
        plain.stats.headshotChance = authored;
        EXPECT_EQ(plain.stats.HeadshotChance(), 0.0f);
    }
}

TEST_F(Records, PlayerAndEnemyValuesTakeTheirRemoteMultipliers) {
    ProjectileData projectile;
    projectile.playerValues.damage = {8.0f, 10.0f};
    projectile.enemyValues.damage = {8.0f, 10.0f};
    projectile.enemyValues.travelSpeed = 40.0f;
    MeleeWeaponData melee;
    melee.playerValues.baseDamage = 10.0f;
    melee.enemyValues.baseDamage = 4.0f;

    // Comparing addresses shows that GetValues() hands out the record's own member and not a copy,
    // so a change made through it reaches the record.
    EXPECT_EQ(&projectile.GetValues(PawnType::Player), &projectile.playerValues);
    EXPECT_EQ(&projectile.GetValues(PawnType::Enemy), &projectile.enemyValues);
    EXPECT_EQ(&melee.GetValues(PawnType::Player), &melee.playerValues);
    EXPECT_EQ(&melee.GetValues(PawnType::Enemy), &melee.enemyValues);

    // Player and enemy, ranged and melee each have their own multiplier, and all four differ, so a
    // mix-up shows. Player range damage 8 to 10 times 2 gives 16 to 20, enemy range damage times
    // 0.5 gives 4 to 5, player melee 10 times 3 gives 30 and enemy melee 4 times 0.25 gives 1.
    SetRemoteValues(json{{"playerRangeDamageMultiplier", 2.0},
                         {"enemyRangeDamageMultiplier", 0.5},
                         {"playerMeleeDamageMultiplier", 3.0},
                         {"enemyMeleeDamageMultiplier", 0.25}});
    EXPECT_EQ(projectile.playerValues.GetDamage(PawnType::Player).ToArray(),
              (std::array<float, 2>{16.0f, 20.0f}));
    EXPECT_EQ(projectile.enemyValues.GetDamage(PawnType::Enemy).ToArray(),
              (std::array<float, 2>{4.0f, 5.0f}));
    EXPECT_FLOAT_EQ(melee.GetValues(PawnType::Player).GetBaseDamage(), 30.0f);
    EXPECT_FLOAT_EQ(melee.GetValues(PawnType::Enemy).GetBaseDamage(), 1.0f);
    // A single draw could land in range by luck, so the bounds are tried repeatedly. Both ends, 16
    // and 20, are allowed results.
    for (int i = 0; i < 20; ++i) {
        float damage = projectile.playerValues.GetRandomDamage(PawnType::Player);
        EXPECT_GE(damage, 16.0f);
        EXPECT_LE(damage, 20.0f);
    }

    // Read at each call: new remote values apply to the same records at once.
    SetRemoteValues(json{{"playerRangeDamageMultiplier", 1.0}, {"enemyMeleeDamageMultiplier", 2.0}});
    EXPECT_EQ(projectile.playerValues.GetDamage(PawnType::Player).ToArray(),
              (std::array<float, 2>{8.0f, 10.0f}));
    EXPECT_FLOAT_EQ(melee.GetValues(PawnType::Enemy).GetBaseDamage(), 8.0f);
}

TEST_F(Records, RobotBossHealthComesFromTheRemoteValue) {
    SetRemoteValues(json{{"enemyRobotBossHealth", 2500.0}});
    HealthData health;
    // The remote boss value is already set here, but a record without the override must still give
    // its plain 100.
    EXPECT_EQ(health.GetHealth(), 100.0f);
    health.healthOverride = HealthData::HealthOverride::RobotBoss;
    EXPECT_EQ(health.GetHealth(), 2500.0f);
}

TEST_F(Records, FreshMeleeMoveLocksMovementAndCombatOnly) {
    MeleeActionData move;
    EXPECT_EQ(move.locks.pawn, 0.0f);
    EXPECT_EQ(move.locks.movement, 0.5f);
    EXPECT_EQ(move.locks.combat, 0.3f);
    EXPECT_EQ(move.locks.rotator, 0.0f);
}

TEST_F(Records, CoinKeepsItsFixedItemProperties) {
    CoinData coin;
    coin.amount = 50;
    // The setters are called on purpose with values unlike the fixed ones; the getters must ignore
    // them. Only the amount is free to vary, and it shows up in the text form.
    coin.SetTitleText("Jackpot");
    coin.SetBackgroundColor(engine::Color::red());
    coin.SetShopScreenOrientation(Orientation({1, 2, 3}, engine::Vector3(0.0f), engine::Vector3(2.0f)));
    EXPECT_EQ(coin.TitleText(), "");
    EXPECT_EQ(coin.PickupText(), "");
    EXPECT_EQ(coin.BackgroundColor(), engine::Color::white());
    EXPECT_EQ(coin.ShopScreenOrientation(), Orientation());
    EXPECT_EQ(coin.ToString(), "CoinData (50)");
}

// A record file reads its nested values, optional values and references.
TEST_F(Records, ReadFromContent) {
    // Only part of the bullet is written, so the checks below can tell values that were read from
    // defaults that were kept: playerValues.damage becomes 20 to 30, while enemyValues.damage,
    // which isn't named, stays at 8 to 10.
    AddRecord(
        "Bullet", "ProjectileData",
        {{"playerValues",
          {{"damage", {{"min", 20}, {"max", 30}}}, {"ragdollPushBack", {{"enabled", true}, {"value", 5}}}}},
         {"canDecapitate", false}});
    // The rifle refers to its projectile by record name, and loading the rifle must make that
    // reference resolve to the bullet added above.
    AddRecord("Rifle", "RangedWeaponData",
              {{"key", "Rifle"},
               {"handedness", 1},
               {"projectileData", "Bullet"},
               {"crosshair", {{"onlyAimAtChest", true}}},
               {"stats", {{"headshotChance", 0.5}}}});
    auto rifle = Load<RangedWeaponData>("Rifle");
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->name(), "Rifle");
    EXPECT_EQ(rifle->handedness, HandednessType::Righty);
    EXPECT_TRUE(rifle->crosshair.onlyAimAtChest);
    // The crosshair object in the file names only onlyAimAtChest, so this neighbour must keep its
    // default of true.
    EXPECT_TRUE(rifle->crosshair.allowAimAtHead);
    ProjectileData& bullet = Must(rifle->projectileData.get());
    EXPECT_EQ(bullet.playerValues.damage.ToArray(), (std::array<float, 2>{20.0f, 30.0f}));
    EXPECT_TRUE(bullet.playerValues.ragdollPushBack.enabled);
    EXPECT_EQ(bullet.playerValues.ragdollPushBack.value, 5.0f);
    EXPECT_EQ(bullet.enemyValues.damage.ToArray(), (std::array<float, 2>{8.0f, 10.0f}));
    EXPECT_FALSE(bullet.canDecapitate);

    // Working values in the record file are read too, until the save's entry replaces them.
    AddRecord("MissionCoins", "MissionData",
              {{"key", "coins"}, {"progress", 2}, {"totalProgress", 5}, {"reset", true}});
    auto mission = Load<MissionData>("MissionCoins");
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->key, "coins");
    EXPECT_EQ(mission->progress, 2);
    EXPECT_EQ(mission->totalProgress, 5);
    EXPECT_TRUE(mission->reset);
}

// One skin list, the gang asked for, and the names that may come back. More than one name in
// possible means that the choice among them is random.
struct SkinCase {
    const char* name;
    std::vector<std::pair<std::string, PawnGang>> skins;
    PawnGang environmentGang;
    std::vector<std::string> possible;
};

// Test and parameter support come from two separate bases here, because ContentTest itself carries
// no parameter; TEST_P needs both.
class PawnSkins : public testing_support::ContentTest, public ::testing::WithParamInterface<SkinCase> {};

// The choice goes in three steps: skins of the gang asked for, then skins of the Default gang,
// then the first skin in the list. For example, asking for Gopnik with A as Black and B as Default
// gives B, and with A as Black and C as Mexican it gives A.
TEST_P(PawnSkins, FollowTheGangWithFallbacks) {
    json skins = json::array();
    for (const auto& [name, gang] : GetParam().skins) {
        // The gang is stored as its number, so the enum's numeric values are part of the record
        // format.
        AddRecord(name, "HumanoidSkinData", {{"key", name}, {"skinGang", static_cast<int>(gang)}});
        skins.push_back(name);
    }
    AddRecord("Grunt", "PawnData", {{"skins", skins}});
    auto grunt = Load<PawnData>("Grunt");
    ASSERT_TRUE(grunt);
    // Each seed must give an allowed skin. This doesn't demand that each allowed skin turns up, so
    // it would not notice a choice that favours one of them.
    for (int seed = 0; seed < 16; ++seed) {
        engine::Random::InitState(seed);
        PawnSkinData& skin = Must(grunt->GetPawnSkin(GetParam().environmentGang));
        EXPECT_THAT(GetParam().possible, ::testing::Contains(skin.name()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gangs, PawnSkins,
    ::testing::Values(
        SkinCase{"OwnGang", {{"A", PawnGang::Black}, {"B", PawnGang::Default}}, PawnGang::Black, {"A"}},
        SkinCase{"DefaultWhenNoneOfTheGang",
                 {{"A", PawnGang::Black}, {"B", PawnGang::Default}},
                 PawnGang::Gopnik,
                 {"B"}},
        SkinCase{"FirstWhenNoDefault",
                 {{"A", PawnGang::Black}, {"C", PawnGang::Mexican}},
                 PawnGang::Gopnik,
                 {"A"}},
        SkinCase{"AnyOfTheGang",
                 {{"A", PawnGang::Mexican}, {"B", PawnGang::Default}, {"C", PawnGang::Mexican}},
                 PawnGang::Mexican,
                 {"A", "C"}}),
    [](const auto& param) { return std::string(param.param.name); });

// An empty skin list is reported with the record's name and gives null, so callers of
// GetPawnSkin() must be ready for a null result.
TEST_F(Records, PawnWithoutSkinsLogsAndGivesNone) {
    AddRecord("Ghost", "PawnData");
    auto ghost = Load<PawnData>("Ghost");
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->GetPawnSkin(PawnGang::Default), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Pawn data has no skins assigned Ghost"));
}

struct NamesCase {
    const char* names;
    const char* record;
    bool named;
};

class RecordNames : public ::testing::TestWithParam<NamesCase> {};

// A record counts as named only when its whole name stands in the list. Soldier is not found
// inside ShieldSoldier or Soldiers, nor in Soldier_2, so an underscore and digits belong to the
// name. Both a semicolon and a comma with a space separate names.
TEST_P(RecordNames, MatchWholeNamesOnly) {
    EXPECT_EQ(NamesRecord(GetParam().names, GetParam().record), GetParam().named)
        << GetParam().names << " / " << GetParam().record;
}

INSTANTIATE_TEST_SUITE_P(Texts, RecordNames,
                         ::testing::Values(NamesCase{"Soldier;Thrower", "Soldier", true},
                                           NamesCase{"Soldier;Thrower", "Thrower", true},
                                           NamesCase{"Soldier;Thrower", "Turret", false},
                                           NamesCase{"ShieldSoldier", "Soldier", false},
                                           NamesCase{"Soldiers", "Soldier", false},
                                           NamesCase{"ShieldSoldier;Soldier", "Soldier", true},
                                           NamesCase{"Soldier, Thrower", "Thrower", true},
                                           NamesCase{"Soldier_2", "Soldier", false},
                                           NamesCase{"Soldier", "", false}));

TEST_F(Records, CollectionPicksOnlyAvailableRecords) {
    for (const char* name : {"Soldier", "ShieldSoldier", "Thrower", "Turret"}) AddRecord(name, "PawnData");
    AddRecord("Enemies", "PawnDataCollection",
              {{"datas", {"Soldier", "ShieldSoldier", "Thrower", "Turret"}}});
    auto enemies = Load<PawnDataCollection>("Enemies");
    ASSERT_TRUE(enemies);

    // Gathers the distinct names picked over 64 fixed seeds, with "none" for a null pick. The sets
    // are compared for equality, so an unavailable record that slips in fails the test, and so
    // does an available one that never comes up.
    auto picks = [&](std::string_view available) {
        std::set<std::string> seen;
        for (int seed = 0; seed < 64; ++seed) {
            engine::Random::InitState(seed);
            PawnData* data = enemies->GetRandomAvailablePawnData(available);
            seen.insert(data ? data->name() : "none");
        }
        return seen;
    };
    EXPECT_EQ(picks("Soldier;Thrower"), (std::set<std::string>{"Soldier", "Thrower"}));
    EXPECT_EQ(picks("ShieldSoldier"), (std::set<std::string>{"ShieldSoldier"}));
    EXPECT_EQ(picks("Helicopter"), (std::set<std::string>{"none"}));
    EXPECT_EQ(picks(""), (std::set<std::string>{"Soldier", "ShieldSoldier", "Thrower", "Turret"}));
    // The same list that gave no pawn just above now gives all four, because the flag makes the
    // collection disregard availability.
    enemies->ignoreAnyAvailability = true;
    EXPECT_EQ(picks("Helicopter"), (std::set<std::string>{"Soldier", "ShieldSoldier", "Thrower", "Turret"}));
}

}  // namespace
}  // namespace game
