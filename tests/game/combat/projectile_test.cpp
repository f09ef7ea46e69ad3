#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "game/pawns/player/player.hpp"

namespace combat_test {
namespace {

class ProjectileTest : public CombatTest {};

TEST_F(ProjectileTest, AHitOnAHitboxAppliesItsBodyPartFactor) {
    MakeShooter();
    Target target = MakeTarget("Target", {0, 0, 6}, 2.0f);
    gun_->Shoot({0, 1, 6}, nullptr, false);
    ASSERT_EQ(LiveProjectiles(), 1u);
    game::Projectile* bullet = FirstProjectile();
    ASSERT_NE(bullet, nullptr);
    Steps(10);
    EXPECT_FLOAT_EQ(target.health->health, 80.0f);
    EXPECT_EQ(LiveProjectiles(), 0u);
    EXPECT_TRUE(bullet->killed);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "disabled at once, destroyed later by the trash";
}

TEST_F(ProjectileTest, APiercingShotPassesThroughPawnsAndHitsEachOnce) {
    projectileData_->penetrateThroughPawns = true;
    MakeShooter();
    Target first = MakeTarget("First", {0, 0, 4});
    Target second = MakeTarget("Second", {0, 0, 8});
    gun_->Shoot({0, 1, 20}, nullptr, false);
    Steps(20);
    EXPECT_FLOAT_EQ(first.health->health, 90.0f);
    EXPECT_FLOAT_EQ(second.health->health, 90.0f);
}

TEST_F(ProjectileTest, AColliderWithoutTargetsKillsSilentlyAndRangeEndsTheFlight) {
    MakeShooter();
    Wall({0, 1, 5});
    gun_->Shoot({0, 1, 20}, nullptr, false);
    Steps(10);
    EXPECT_EQ(LiveProjectiles(), 0u);

    bullet_->maxTravelDistance = 3.0f;
    gun_->Shoot({0, 1, -20}, nullptr, false);
    game::Projectile* bullet = FirstProjectile();
    ASSERT_NE(bullet, nullptr);
    Steps(3);  // 50 m/s: past 3 m after the fourth step
    EXPECT_FALSE(bullet->killed);
    Steps(2);
    EXPECT_TRUE(bullet->killed);
}

TEST_F(ProjectileTest, ALifetimeOfZeroEndsAtTheFirstStepAndKillRunsOnce) {
    bullet_->lifetime = 0.0f;
    MakeShooter();
    gun_->Shoot({0, 1, 20}, nullptr, false);
    game::Projectile* bullet = FirstProjectile();
    ASSERT_NE(bullet, nullptr);
    int kills = 0;
    bullet->onKillEvent.Add([&kills] { ++kills; });
    const engine::Vector3 start = bullet->transform()->position();
    Steps(1);
    bullet->Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(bullet->transform()->position(), start);
}

TEST_F(ProjectileTest, EveryProjectileOfThePlayerCountsAShot) {
    shotData_->playerValues.count = game::RangeI(5, 5);
    MakeShooter(game::PawnType::Player);
    ASSERT_EQ(game::Player::I, shooter_);
    gun_->Shoot({0, 1, 20}, nullptr, false);
    EXPECT_EQ(LiveProjectiles(), 5u);
    EXPECT_EQ(game::Player::I->shotsMade, 5);
}

}  // namespace
}  // namespace combat_test
