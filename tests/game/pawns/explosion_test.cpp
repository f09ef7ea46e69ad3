#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/pawns/props/explosion.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using engine::Vector3;

// A loose box that keeps every hit it takes.
class HitRecorder final : public engine::Component, public game::IHitable {
  public:
    void Hit(game::HitParams hitParams) override { hits.push_back(hitParams); }
    std::vector<game::HitParams> hits;
};

struct Target {
    HitRecorder* recorder = nullptr;
    engine::Rigidbody* body = nullptr;
};

class ExplosionTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        data_ = std::make_shared<game::ExplosionData>();
        data_->damageRadius = {2.0f, 6.0f};
        data_->damage = {10.0f, 50.0f};
        data_->pushRadius = {2.0f, 6.0f};
        data_->pushPower = {5.0f, 10.0f};
        data_->upwardsPush = {1.0f, 2.0f};
    }

    Target MakeTarget(const char* name, Vector3 position) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        Target target;
        target.body = object->AddComponent<engine::Rigidbody>();
        target.body->SetUseGravity(false);
        target.recorder = object->AddComponent<HitRecorder>();
        return target;
    }

    game::Explosion* MakeExplosion(Vector3 position,
                                   game::ExecuteOnType explodeOn = game::ExecuteOnType::Manual) {
        engine::SceneObject* object = Create("Blast");
        object->SetActive(false);
        object->transform()->SetPosition(position);
        auto* explosion = object->AddComponent<game::Explosion>();
        explosion->explodeOn = explodeOn;
        explosion->data = engine::AssetRef<game::ExplosionData>(data_);
        explosion->onExplodeEvent.Add([this] { ++firings_; });
        return explosion;
    }

    std::shared_ptr<game::ExplosionData> data_;
    int firings_ = 0;
};

TEST_F(ExplosionTest, ReachesWhatNoWallCoversAndSparesWhatAWallCovers) {
    Target open = MakeTarget("Open", {3, 1, 0});
    Target covered = MakeTarget("Covered", {-3, 1, 0});
    Box("Wall", {-1.5f, 1, 0}, {0.2f, 3, 3});
    Target unblockable = MakeTarget("Unblockable", {0, 1, -3});
    Box("WallBehindUnblockable", {0, 1, -1.5f}, {3, 3, 0.2f});
    auto* destructible = unblockable.recorder->gameObject()->AddComponent<game::DestructibleObject>();
    destructible->health = 1000.0f;
    destructible->blockExplosionsBehindWalls = false;
    game::Explosion* explosion = MakeExplosion({0, 1, 0});
    explosion->gameObject()->SetActive(true);

    engine::Physics::ResetQueryCounts();
    explosion->Explode();
    const engine::PhysicsQueryCounts counts = engine::Physics::queryCounts();
    Steps(1);

    ASSERT_EQ(open.recorder->hits.size(), 1u);
    const game::HitParams& hit = open.recorder->hits.front();
    EXPECT_EQ(hit.type, game::DamageType::Explosion);
    EXPECT_NEAR(hit.damage, 50.0f - 40.0f * 0.25f, 1e-3f);  // a quarter of the way from inner to outer
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_TRUE(hit.ragdollInstantly);
    EXPECT_FALSE(hit.useDecal);
    EXPECT_FALSE(hit.hitterPawn);
    EXPECT_GT(open.body->velocity().x, 0.1f);
    EXPECT_GT(open.body->velocity().y, 0.1f);

    EXPECT_TRUE(covered.recorder->hits.empty());
    EXPECT_NEAR(engine::math::Magnitude(covered.body->velocity()), 0.0f, 1e-5f);

    EXPECT_LT(destructible->health, 1000.0f);
    EXPECT_LT(unblockable.body->velocity().z, -0.1f);

    // Two overlaps, and a wall test for each collider in each pass except the destructible
    // that walls never block (five colliders, four tested, twice).
    EXPECT_EQ(counts.overlaps, 2);
    EXPECT_EQ(counts.rays, 8);
    EXPECT_EQ(counts.sphereCasts, 0);
}

struct StrengthCase {
    const char* name;
    float inner;
    float outer;
    float distance;
    float expectedDamage;  // 0: no hit at all
};

TEST_F(ExplosionTest, DamageFollowsTheDistanceBetweenTheRadii) {
    const StrengthCase cases[] = {
        {"inside the inner radius", 2.0f, 6.0f, 1.0f, 50.0f},
        {"half way", 2.0f, 6.0f, 4.0f, 30.0f},
        {"at the outer radius", 2.0f, 6.0f, 6.0f, 0.0f},
        {"equal radii, inside", 4.0f, 4.0f, 3.0f, 50.0f},
        {"equal radii, at the edge", 4.0f, 4.0f, 4.0f, 0.0f},
    };
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        data_->damageRadius = {c.inner, c.outer};
        data_->pushRadius = {c.inner, c.outer};
        // Reach is the outer radius; a target just beyond it must still be examined.
        data_->pushRadius.max = c.outer + 1.0f;
        Target target = MakeTarget("Target", {c.distance, 0, 0});
        game::Explosion* explosion = MakeExplosion({0, 0, 0});
        explosion->gameObject()->SetActive(true);
        explosion->Explode();
        if (c.expectedDamage == 0.0f) {
            EXPECT_TRUE(target.recorder->hits.empty());
        } else {
            ASSERT_EQ(target.recorder->hits.size(), 1u);
            EXPECT_NEAR(target.recorder->hits.front().damage, c.expectedDamage, 1e-3f);
        }
        engine::Destroy(target.recorder->gameObject());
        engine::Destroy(explosion->gameObject());
        Frames(1);
    }
}

TEST_F(ExplosionTest, AReceiverAtTheCentreIsStruckAndThrownStraightUp) {
    Target target = MakeTarget("Centre", {0, 0, 0});
    game::Explosion* explosion = MakeExplosion({0, 0, 0});
    explosion->gameObject()->SetActive(true);
    explosion->Explode();
    Steps(1);

    ASSERT_EQ(target.recorder->hits.size(), 1u);
    EXPECT_EQ(target.recorder->hits.front().normal, Vector3(0, 1, 0));
    const Vector3 velocity = target.body->velocity();
    EXPECT_GT(velocity.y, 0.1f);
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
}

TEST_F(ExplosionTest, FiresOncePerSetUpThoughTheTrashRetiresIt) {
    Create("Trash")->AddComponent<game::Trash>();
    engine::SceneObject* parent = Create("Prop");
    for (game::ExecuteOnType moment : {game::ExecuteOnType::OnDisable, game::ExecuteOnType::OnEnable}) {
        SCOPED_TRACE(static_cast<int>(moment));
        firings_ = 0;
        game::Explosion* explosion = MakeExplosion({0, 0, 0}, moment);
        explosion->unparent = true;
        explosion->trashAfter = 0.1f;
        explosion->transform()->SetParent(parent->transform(), true);
        explosion->gameObject()->SetActive(true);
        if (moment == game::ExecuteOnType::OnDisable) explosion->gameObject()->SetActive(false);
        Frames(20);
        EXPECT_EQ(firings_, 1);
        EXPECT_FALSE(explosion->gameObject()->activeSelf());

        // Enabled again from outside: a new appearance, so it may fire again.
        explosion->gameObject()->SetActive(true);
        if (moment == game::ExecuteOnType::OnDisable) explosion->gameObject()->SetActive(false);
        EXPECT_EQ(firings_, 2);
    }
}

}  // namespace
}  // namespace pawns_test
