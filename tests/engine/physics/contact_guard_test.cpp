// Contact callbacks that throw or take their own collider out of the physics: the throw is
// logged, the other components still hear the contact, and later contacts are sent as usual.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Collider;
using engine::Collision;
using engine::Vector3;

namespace physics_test {
namespace {

struct Heard {
    int enters = 0;
    int exits = 0;
};

// Counts the trigger and collision enters and exits with one collider (any, when none is
// given); `onEnter` runs inside the enter.
class Counter final : public engine::Component {
  public:
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    const Collider* with = nullptr;
    std::function<void()> onEnter;

    void OnTriggerEnter(Collider& other) override { Enter(other); }
    void OnTriggerExit(Collider& other) override { Exit(other); }
    void OnCollisionEnter(const Collision& collision) override { Enter(*collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Exit(*collision.collider); }

  private:
    void Enter(const Collider& other) {
        if (with && &other != with) return;
        ++heard->enters;
        if (onEnter) onEnter();
    }
    void Exit(const Collider& other) {
        if (!with || &other == with) ++heard->exits;
    }
};

std::shared_ptr<Heard> CountWith(Collider* self, const Collider* with) {
    auto* counter = self->gameObject()->AddComponent<Counter>();
    counter->with = with;
    return counter->heard;
}

class Thrower final : public engine::Component {
  public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("trigger enter failed"); }
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("collision enter failed"); }
};

struct ThrowCase {
    const char* name;
    bool trigger;
    const char* logged;
};

class ThrowingContactTest : public PhysicsTest, public ::testing::WithParamInterface<ThrowCase> {};

// A ball dropped into a pad; the pad's first component throws from its enter. The pad's
// counter after it hears the enter, and a second ball, whose pad's counter disables that
// pad from inside its enter, still gets its exits: the dispatcher was left as it was.
TEST_P(ThrowingContactTest, AThrowingEnterIsLoggedAndTheOthersStillHear) {
    const ThrowCase& c = GetParam();
    Floor();
    auto* pad = Box("Pad", Vector3(0, 0.25f, 0), Vector3(2, 0.5f, 2));
    pad->SetTrigger(c.trigger);
    pad->gameObject()->AddComponent<Thrower>();
    auto padHeard = pad->gameObject()->AddComponent<Counter>()->heard;
    auto* ball = Sphere("Ball", Vector3(0, 1.5f, 0));
    Body(ball);
    auto ballHeard = CountWith(ball, pad);

    Seconds(1.5f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.logged));
    EXPECT_EQ(padHeard->enters, 1);
    EXPECT_EQ(ballHeard->enters, 1);

    auto* other = Box("OtherPad", Vector3(10, 0.25f, 0), Vector3(2, 0.5f, 2));
    other->SetTrigger(c.trigger);
    auto* otherCounter = other->gameObject()->AddComponent<Counter>();
    otherCounter->onEnter = [other] { other->SetEnabled(false); };
    auto* second = Sphere("SecondBall", Vector3(10, 1.5f, 0));
    Body(second);
    auto secondHeard = CountWith(second, other);
    Seconds(1.5f);
    EXPECT_EQ(otherCounter->heard->enters, 1);
    EXPECT_EQ(otherCounter->heard->exits, 1);
    // The ball hears the exit only if its side was told of the enter before the pair ended.
    EXPECT_LE(secondHeard->enters, 1);
    EXPECT_EQ(secondHeard->exits, secondHeard->enters);
    EXPECT_EQ(padHeard->exits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ThrowingContactTest,
    ::testing::Values(ThrowCase{"TriggerEnter", true, "OnTriggerEnter ended by an exception"},
                      ThrowCase{"CollisionEnter", false, "OnCollisionEnter ended by an exception"}),
    CaseName());

using ContactRemovalTest = PhysicsTest;

// A ball that disables its own collider when it lands: its pair with the floor ends at once,
// with exits to the sides that heard the enter, and it lands again once the collider is back.
TEST_F(ContactRemovalTest, AColliderRemovedInItsOwnCallbackEndsItsPairs) {
    auto* floor = Floor();
    auto floorHeard = floor->gameObject()->AddComponent<Counter>()->heard;
    auto* ball = Sphere("Ball", Vector3(0, 1, 0));
    engine::Rigidbody* body = Body(ball);
    auto* counter = ball->gameObject()->AddComponent<Counter>();
    counter->onEnter = [ball] { ball->SetEnabled(false); };
    Seconds(1.0f);
    EXPECT_EQ(counter->heard->enters, 1);
    EXPECT_EQ(counter->heard->exits, 1);
    EXPECT_EQ(floorHeard->exits, floorHeard->enters);
    EXPECT_LE(floorHeard->enters, 1);

    counter->onEnter = nullptr;
    body->SetPosition(Vector3(0, 1, 0));
    body->SetVelocity(Vector3(0.0f));
    ball->SetEnabled(true);
    Seconds(1.0f);
    EXPECT_EQ(counter->heard->enters, 2);
    EXPECT_EQ(counter->heard->exits, 1);
}

}  // namespace
}  // namespace physics_test
