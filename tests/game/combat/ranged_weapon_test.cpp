#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat_fixture.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/engine.hpp"

namespace combat_test {
namespace {

using FPPType = game::ProjectileFirePatternData::FPPType;
using SpreadType = game::ProjectileFireData::FireDataValues::SpreadType;

game::ProjectileFirePatternData::PatternPiece Piece(FPPType type, float duration, int repeat = 1) {
    game::ProjectileFirePatternData::PatternPiece piece;
    piece.type = type;
    piece.duration = duration;
    piece.repeat = repeat;
    return piece;
}

// The yaw of each live projectile's flight, in degrees, first to last.
std::vector<float> Yaws() {
    std::vector<float> yaws;
    for (const engine::Ref<game::Projectile>& p : game::ProjectileManager::I->projectiles) {
        const engine::Vector3 forward = p->transform()->forward();
        yaws.push_back(std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f);
    }
    return yaws;
}

class RangedWeaponTest : public CombatTest {};

TEST_F(RangedWeaponTest, PatternPlaysItsPiecesInOrderWithTheirLocks) {
    pattern_->pattern = {Piece(FPPType::Fire, 0.0f, 3), Piece(FPPType::Reload, 0.0f),
                         Piece(FPPType::Pause, 0.5f),   Piece(FPPType::Fire, 0.0f, 0),
                         Piece(FPPType::Reload, 1.0f),  Piece(FPPType::Fire, 0.2f)};
    SetAsset(weaponData_->shotPattern, pattern_.get());
    bullet_->maxTravelDistance = 1000.0f;  // every shot stays live for the count
    MakeShooter();
    engine::SequenceHandle handle = gun_->Shoot({0, 1, 40}, nullptr, false);
    ASSERT_TRUE(handle);
    Frames(1);
    EXPECT_EQ(LiveProjectiles(), 3u) << "three volleys in one frame, the empty reload takes no time";
    EXPECT_FALSE(CombatLocked());
    Frames(33);  // 0.55 s: the pause is over, the reload runs
    EXPECT_TRUE(CombatLocked());
    EXPECT_EQ(LiveProjectiles(), 3u) << "the piece that repeats 0 times fires nothing";
    Frames(60);  // past the reload: the last fire piece fired and locks for its length
    EXPECT_EQ(LiveProjectiles(), 4u);
    EXPECT_TRUE(CombatLocked());
    Frames(15);
    EXPECT_FALSE(CombatLocked());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RangedWeaponTest, ANewShotStopsTheRunningPattern) {
    pattern_->pattern = {Piece(FPPType::Pause, 1.0f), Piece(FPPType::Fire, 0.0f)};
    SetAsset(weaponData_->shotPattern, pattern_.get());
    MakeShooter();
    engine::SequenceHandle first = gun_->Shoot({0, 1, 40}, nullptr, false);
    Frames(2);
    gun_->Shoot({0, 1, 40}, nullptr, false);
    Frames(90);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(LiveProjectiles(), 1u);
}

TEST_F(RangedWeaponTest, AnEvenVolleyFansFromMinusSpreadUpToPlusSpread) {
    shotData_->enemyValues.yawSpreadType = SpreadType::EvenlyDistributed;
    shotData_->enemyValues.spreadYaw = 10.0f;
    shotData_->enemyValues.spreadPitch = 0.0f;
    shotData_->enemyValues.count = game::RangeI(4, 4);
    MakeShooter();
    EXPECT_FALSE(gun_->Shoot({0, 1, 40}, nullptr, false)) << "no pattern: the volley goes at once";
    const std::vector<float> yaws = Yaws();
    ASSERT_EQ(yaws.size(), 4u);
    const float expected[] = {-10.0f, -5.0f, 0.0f, 5.0f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(yaws[i], expected[i], 0.01f) << i;
}

TEST_F(RangedWeaponTest, ARandomVolleyStaysInsideItsCone) {
    engine::Random::InitState(7);
    shotData_->enemyValues.yawSpreadType = SpreadType::Random;
    shotData_->enemyValues.spreadYaw = 6.0f;
    shotData_->enemyValues.count = game::RangeI(20, 20);
    MakeShooter();
    gun_->Shoot({0, 1, 40}, nullptr, false);
    const std::vector<float> yaws = Yaws();
    ASSERT_EQ(yaws.size(), 20u);
    bool spread = false;
    for (float yaw : yaws) {
        EXPECT_LE(std::abs(yaw), 6.0f + 1e-3f);
        spread = spread || std::abs(yaw) > 0.5f;
    }
    EXPECT_TRUE(spread);
}

TEST_F(RangedWeaponTest, ASafeShotHitsForNoDamage) {
    MakeShooter();
    Target target = MakeTarget("Target", {0, 0, 5});
    gun_->Shoot({0, 1, 5}, nullptr, true);
    Steps(10);
    EXPECT_EQ(LiveProjectiles(), 0u);
    EXPECT_FLOAT_EQ(target.health->health, 100.0f);
}

// A flagged weapon's shoot animation speed: a fire piece of no length, or no pattern, plays
// at speed 1 instead of dividing by zero.
TEST_F(RangedWeaponTest, ShootAnimationSpeedFollowsTheFirstFirePiece) {
    struct Case {
        std::vector<game::ProjectileFirePatternData::PatternPiece> pieces;
        bool hasPattern;
        float speed;
    };
    const Case cases[] = {
        {{Piece(FPPType::Pause, 1.0f), Piece(FPPType::Fire, 0.25f)}, true, 4.0f},
        {{Piece(FPPType::Fire, 0.0f)}, true, 1.0f},
        {{Piece(FPPType::Fire, -1.0f)}, true, 1.0f},
        {{Piece(FPPType::Reload, 1.0f)}, true, 1.0f},
        {{}, false, 1.0f},
    };
    MakeShooter();
    for (const Case& c : cases) {
        pattern_->pattern = c.pieces;
        if (c.hasPattern)
            SetAsset(weaponData_->shotPattern, pattern_.get());
        else
            weaponData_->shotPattern = {};
        EXPECT_FLOAT_EQ(gun_->ShootAnimationSpeed(), c.speed);
    }
}

TEST_F(RangedWeaponTest, AnAnimatedReloadWithoutAnAnimatorStillReleasesTheLock) {
    MakeShooter();
    LockCombat();
    gun_->AnimatorReload(0.25f);
    Frames(6);
    EXPECT_TRUE(CombatLocked()) << "the reload takes its time";
    Frames(12);
    EXPECT_FALSE(CombatLocked());
}

}  // namespace
}  // namespace combat_test
