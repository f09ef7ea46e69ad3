#include <gtest/gtest.h>

#include "game/pawns/props/explosive_object.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using game::DamageType;

class ExplosiveObjectTest : public PawnTest {
  protected:
    game::ExplosiveObject* MakeBarrel() {
        engine::SceneObject* barrel = Create("Barrel");
        fuse_ = Create("Fuse", barrel->transform());
        auto* explosive = barrel->AddComponent<game::ExplosiveObject>();
        explosive->health = 10.0f;
        explosive->destructionDelay = {0.5f, 0.5f};
        explosive->preDestructionContent = fuse_;
        explosive->destroyedEvent.Add([this] { ++breaks_; });
        Frames(1);
        return explosive;
    }
    static game::HitParams MakeHit(float damage, DamageType type) {
        game::HitParams hit;
        hit.damage = damage;
        hit.type = type;
        return hit;
    }

    engine::SceneObject* fuse_ = nullptr;
    int breaks_ = 0;
};

TEST_F(ExplosiveObjectTest, AShotThatEmptiesItBreaksItAtOnce) {
    game::ExplosiveObject* barrel = MakeBarrel();
    EXPECT_FALSE(fuse_->activeSelf());
    barrel->Hit(MakeHit(20.0f, DamageType::Projectile));
    EXPECT_TRUE(barrel->destroyed);
    barrel->Destruct();
    EXPECT_EQ(breaks_, 1);
}

TEST_F(ExplosiveObjectTest, AnExplosionLightsTheFuseAndAShotDuringTheDelayBreaksItAtOnce) {
    game::ExplosiveObject* barrel = MakeBarrel();
    barrel->Hit(MakeHit(20.0f, DamageType::Explosion));
    EXPECT_FALSE(barrel->destroyed);
    EXPECT_TRUE(barrel->delayedDestroyed);
    EXPECT_TRUE(fuse_->activeSelf());

    barrel->Hit(MakeHit(1.0f, DamageType::Projectile));
    EXPECT_TRUE(barrel->destroyed);
    Frames(60);
    EXPECT_EQ(breaks_, 1);
}

TEST_F(ExplosiveObjectTest, AMeleeEmptyingWaitsItsDelay) {
    game::ExplosiveObject* barrel = MakeBarrel();
    barrel->Hit(MakeHit(20.0f, DamageType::Melee));
    Frames(10);
    EXPECT_FALSE(barrel->destroyed);
    Frames(40);
    EXPECT_TRUE(barrel->destroyed);
    EXPECT_EQ(breaks_, 1);
}

}  // namespace
}  // namespace pawns_test
