#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "engine/render/camera.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/hit_params.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/audio/sound_manager.hpp"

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

// A surface decides whether a shot stops on it and whether it ricochets (the ricochet sound,
// at most once per the hub's cool-down, marks it).
TEST_F(ProjectileTest, ASurfaceStopsOrPassesShotsAndRicochetsThemNearTheCamera) {
    Create("Camera")->AddComponent<engine::Camera>();
    auto* hub = Create("Sounds")->AddComponent<game::SoundManager>();
    ASSERT_EQ(game::SoundManager::I, hub);
    struct Case {
        bool destroyProjectiles;
        bool doRicochets;
    };
    MakeShooter();
    float x = 0.0f;
    for (const Case c : {Case{true, true}, Case{false, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "stops " << c.destroyProjectiles << ", ricochets " << c.doRicochets);
        x += 3.0f;
        auto* surface = Wall({x, 1, 5})->gameObject()->AddComponent<game::Surface>();
        surface->destroyProjectiles = c.destroyProjectiles;
        surface->doRicochets = c.doRicochets;
        Frames(15);  // past the ricochet cool-down
        const float before = hub->ricochetCooldown.referenceTime;
        gun_->transform()->SetPosition({x, 0, 0});
        gun_->Shoot({x, 1, 20}, nullptr, false);
        game::Projectile* bullet = FirstProjectile();
        ASSERT_NE(bullet, nullptr);
        Steps(6);
        EXPECT_EQ(bullet->killed, c.destroyProjectiles);
        EXPECT_EQ(hub->ricochetCooldown.referenceTime > before, c.doRicochets);
        if (!bullet->killed) bullet->Kill();
    }
}

// The victim's health reads the shot's record from the hit, never the projectile.
TEST_F(ProjectileTest, AShotsHitCarriesItsProjectilesRecordToTheVictimsHealth) {
    MakeShooter();
    Target target = MakeTarget("Target", {0, 0, 6});
    const game::ProjectileData* carried = nullptr;
    game::EventManager::Fight().OnPawnDamaged.Add(
        [&carried](const game::PawnDamagedFact& fact) { carried = fact.hit.projectileData.get(); });
    gun_->Shoot({0, 1, 6}, nullptr, false);
    Steps(10);
    EXPECT_FLOAT_EQ(target.health->health, 90.0f);
    EXPECT_EQ(carried, projectileData_.get());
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
