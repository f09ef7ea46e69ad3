// The object thrower: it picks up the object beside it and throws it; a hit while it holds the
// object before the attack, or during the wind-up, drops the object and cancels the throw, a
// hit after the release leaves the throw whole.
#include <gtest/gtest.h>

#include "enemy_fixture.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/ai/object_thrower_ai.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/props/pickable_body.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

struct HitCase {
    const char* what;
    bool afterRelease;   // else during the wind-up
    bool thrown;         // the object flies and takes part in collisions again
    float nextSearchIn;  // seconds from the hit until the thrower looks for the next object
};

class ObjectThrower : public EnemyTest, public ::testing::WithParamInterface<HitCase> {
  protected:
    game::PickableBody& MakeCrate(engine::Vector3 position) {
        engine::SceneObject* crate = Create("Crate");
        crate->SetLayer(THROWABLE_LAYER);
        crate->transform()->SetPosition(position);
        crate->AddComponent<engine::Rigidbody>();
        crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* pickable = crate->AddComponent<game::PickableBody>();
        pickable->ForceSetup();
        return *pickable;
    }

    void Hit(game::Enemy& enemy) {
        game::HitParams hit;
        hit.damage = 1.0f;
        Must(enemy.health.get()).TakeDamage(hit, game::DamageLocationType::Body);
    }

    // Frames until the condition holds, at most the time; whether it came.
    template <class Condition>
    bool Until(Condition condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
};

TEST_P(ObjectThrower, AHitCancelsOnlyTheWindUp) {
    const HitCase& c = GetParam();
    game::PickableBody& crate = MakeCrate({0.8f, 0.25f, 10});
    game::Enemy& enemy = Spawn("ObjectThrower", {0, 0, 10});
    auto& thrower = Must(dynamic_cast<game::ObjectThrowerAI*>(enemy.ai.get()));
    thrower.Alert(0.0f);
    ASSERT_TRUE(Until([&] { return thrower.pickedObject.get() == &crate; }, 2.0f));
    ASSERT_TRUE(Until([&] { return thrower.aiBehaviour == "Attacking"; }, 3.0f));
    if (c.afterRelease) {
        ASSERT_TRUE(Until([&] { return !crate.isInteractive; }, 1.0f));
    } else {
        Seconds(0.3f);  // the start delay and part of the wind-up
        ASSERT_TRUE(crate.isInteractive);
    }
    Hit(enemy);
    Seconds(0.3f);
    EXPECT_EQ(crate.isThrown, c.thrown) << c.what;
    EXPECT_EQ(Must(crate.rigidbody.get()).detectCollisions(), true) << c.what;
    EXPECT_FALSE(Must(crate.rigidbody.get()).isKinematic()) << c.what;
    EXPECT_FALSE(thrower.pickedObject) << c.what;
    Seconds(c.nextSearchIn - 0.4f);
    EXPECT_EQ(thrower.aiBehaviour, "Attacking") << c.what;
    Seconds(0.2f);
    EXPECT_EQ(thrower.aiBehaviour, "Finding Object...") << c.what;
}

TEST_F(ObjectThrower, WalksToACrateAwayAndThrowsItAtThePlayer) {
    game::PickableBody& crate = MakeCrate({6, 0.25f, 10});
    game::Enemy& enemy = Spawn("ObjectThrower", {0, 0, 10});
    auto& thrower = Must(dynamic_cast<game::ObjectThrowerAI*>(enemy.ai.get()));
    ASSERT_TRUE(Must(enemy.GetComponent<engine::Rigidbody>()).isKinematic());
    thrower.Alert(0.0f);
    ASSERT_TRUE(Until([&] { return thrower.pickedObject.get() == &crate; }, 6.0f));
    const engine::Vector3 at = enemy.transform()->position();
    EXPECT_LT(engine::math::Distance(engine::Vector3(at.x, 0, at.z), engine::Vector3(6, 0, 10)), 1.5f);
    EXPECT_NEAR(at.y, 0.0f, 0.01f);  // it walked on the floor
    ASSERT_TRUE(Until([&] { return !crate.isInteractive; }, 4.0f));
    Seconds(0.1f);
    const engine::Vector3 flight = Must(crate.rigidbody.get()).velocity();
    const engine::Vector3 toPlayer = player_->transform()->position() - crate.transform()->position();
    EXPECT_GT(engine::math::Dot(engine::math::Normalize(engine::Vector3(flight.x, 0, flight.z)),
                                engine::math::Normalize(engine::Vector3(toPlayer.x, 0, toPlayer.z))),
              0.95f);
}

// Still in the search's hold, before the attack takes over: the hit ends the hold, so no attack
// comes with empty hands; the search starts over once its lock is done.
TEST_F(ObjectThrower, AHitDuringTheHoldGivesTheObjectUpBeforeAnyAttack) {
    game::PickableBody& crate = MakeCrate({0.8f, 0.25f, 10});
    game::Enemy& enemy = Spawn("ObjectThrower", {0, 0, 10});
    auto& thrower = Must(dynamic_cast<game::ObjectThrowerAI*>(enemy.ai.get()));
    thrower.Alert(0.0f);
    ASSERT_TRUE(Until([&] { return thrower.pickedObject.get() == &crate; }, 2.0f));
    ASSERT_EQ(thrower.aiBehaviour, "Finding Object...");
    Hit(enemy);
    EXPECT_FALSE(thrower.pickedObject);
    EXPECT_FALSE(Until([&] { return thrower.aiBehaviour == "Attacking"; }, 2.0f));
}

// Two throwers may take up one object; the first to throw it sends it at the player, and the
// other lets it go instead of pulling it back into its hands, then looks for another.
TEST_F(ObjectThrower, AnObjectTwoHoldFliesWithTheFirstThrow) {
    game::PickableBody& crate = MakeCrate({0.8f, 0.25f, 10});
    game::Enemy& one = Spawn("ObjectThrower", {0, 0, 10});
    game::Enemy& other = Spawn("ObjectThrower", {3.5f, 0, 10});
    auto& oneBrain = Must(dynamic_cast<game::ObjectThrowerAI*>(one.ai.get()));
    auto& otherBrain = Must(dynamic_cast<game::ObjectThrowerAI*>(other.ai.get()));
    oneBrain.Alert(0.0f);
    otherBrain.Alert(0.0f);
    ASSERT_TRUE(Until(
        [&] { return oneBrain.pickedObject.get() == &crate && otherBrain.pickedObject.get() == &crate; },
        3.0f))
        << "both hold it";
    ASSERT_TRUE(Until([&] { return !crate.isInteractive; }, 3.0f));
    Seconds(0.3f);
    EXPECT_FALSE(oneBrain.pickedObject);
    EXPECT_FALSE(otherBrain.pickedObject);
    EXPECT_FALSE(Must(crate.rigidbody.get()).isKinematic());
    EXPECT_LT(crate.transform()->position().z, 8.0f) << "on its way to the player";
    EXPECT_TRUE(Until(
        [&] {
            return oneBrain.aiBehaviour == "Finding Object..." &&
                   otherBrain.aiBehaviour == "Finding Object...";
        },
        2.0f));
}

// After the release the throw runs out its 2 s from the throw's start (0.5 s of wind-up
// before the release).
INSTANTIATE_TEST_SUITE_P(Moments, ObjectThrower,
                         ::testing::Values(HitCase{"during the wind-up", false, false, 1.0f},
                                           HitCase{"just after the release", true, true, 1.5f}));

}  // namespace
}  // namespace enemies_test
