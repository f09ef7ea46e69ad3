/*
 * Checks which contact callbacks arrive, on which side, how often and with what data. A Listener
 * placed on an object counts its callbacks into a shared Heard record, and the tests run the scene
 * for a while and then compare the records of both sides. Listeners are added before the contact
 * they are to witness. The rule running through the tests is that enters and exits pair up: a side
 * gets an exit only for an enter it heard, however the contact ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Collider;
using engine::Collision;
using engine::Rigidbody;
using engine::Vector3;

namespace physics_test {
namespace {

// What one object heard; kept outside the object so that it can be read after it is gone.
struct Heard {
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    // The other colliders in the order their enters arrived. The pointers do not keep anything
    // alive, so after a destroy they are good only for comparing addresses.
    std::vector<Collider*> triggerOthers;
    std::vector<Collider*> triggerExitOthers;
    // A copy of the first collision enter; later ones raise the count but do not replace it.
    Collision firstEnter;
};

// Turns callbacks into entries in the record. `onEnter` lets a test act from inside an enter, for
// instance by switching a collider off while the contact is still being reported.
class Listener final : public engine::Component {
  public:
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::function<void()> onEnter;

    void OnTriggerEnter(Collider& other) override {
        ++heard->triggerEnters;
        heard->triggerOthers.push_back(&other);
        // Runs after the enter has been recorded, so an exit it sets off at once is still counted
        // after its enter.
        if (onEnter) onEnter();
    }
    void OnTriggerStay(Collider&) override { ++heard->triggerStays; }
    void OnTriggerExit(Collider& other) override {
        ++heard->triggerExits;
        heard->triggerExitOthers.push_back(&other);
    }
    void OnCollisionEnter(const Collision& collision) override {
        // The post-increment compares the old count, so only the very first enter is stored.
        if (heard->collisionEnters++ == 0) heard->firstEnter = collision;
        if (onEnter) onEnter();
    }
    void OnCollisionStay(const Collision&) override { ++heard->collisionStays; }
    void OnCollisionExit(const Collision&) override { ++heard->collisionExits; }
};

// Hands back the record rather than the component: the shared pointer stays valid when the object,
// and the Listener with it, is destroyed.
std::shared_ptr<Heard> Listen(Collider* collider) {
    return collider->gameObject()->AddComponent<Listener>()->heard;
}

using ContactTest = PhysicsTest;

TEST_F(ContactTest, FallingThroughATriggerEntersOnceAndExitsOnce) {
    Floor();
    // The gate spans 4.5 to 5.5, so a ball of radius 0.5 overlaps it while its centre falls from 6
    // to 4, long enough for stays between the enter and the exit.
    auto* gate = Box("Gate", Vector3(0, 5, 0), Vector3(4, 1, 4));
    gate->SetTrigger(true);
    auto* ball = Sphere("Ball", Vector3(0, 8, 0));
    Body(ball);
    auto gateHeard = Listen(gate);
    auto ballHeard = Listen(ball);
    Seconds(2.0f);
    for (const auto& heard : {gateHeard, ballHeard}) {
        EXPECT_EQ(heard->triggerEnters, 1);
        EXPECT_EQ(heard->triggerExits, 1);
        EXPECT_GT(heard->triggerStays, 0);
    }
    EXPECT_EQ(gateHeard->triggerOthers, std::vector<Collider*>{ball});
    EXPECT_EQ(ballHeard->triggerOthers, std::vector<Collider*>{gate});
    // A trigger reports overlaps only; the ball passing through must not count as a collision.
    EXPECT_EQ(gateHeard->collisionEnters, 0);
}

TEST_F(ContactTest, RestingInsideATriggerStaysWithoutFlicker) {
    Floor();
    auto* zone = Box("Zone", Vector3(0, 1, 0), Vector3(4, 2, 4));
    zone->SetTrigger(true);
    auto zoneHeard = Listen(zone);
    Body(Box("Crate", Vector3(0, 0.5f, 0)));
    Seconds(3.0f);
    // The floor touches the underside of the zone, but neither has a body, so the crate's enter is
    // the only one.
    EXPECT_EQ(zoneHeard->triggerEnters, 1);
    EXPECT_EQ(zoneHeard->triggerExits, 0);
}

// One way for a collider to drop out of a trigger without moving, and the way back if there is
// one.
struct LeaveCase {
    const char* name;
    void (*leave)(Collider&);
    void (*comeBack)(Collider&);  // null when the collider is gone for good
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingInsideATriggerSendsExitOnce) {
    auto* zone = Box("Zone", Vector3(0, 1, 0), Vector3(4, 2, 4));
    zone->SetTrigger(true);
    auto zoneHeard = Listen(zone);
    auto* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Body(crate)->SetKinematic(true);  // it stays put while it is out
    auto crateHeard = Listen(crate);
    Seconds(0.5f);
    // Stops here if the contact never began, since the exit counts below would then mean nothing.
    ASSERT_EQ(zoneHeard->triggerEnters, 1);

    GetParam().leave(*crate);
    Seconds(0.5f);
    EXPECT_EQ(zoneHeard->triggerExits, 1);
    EXPECT_EQ(crateHeard->triggerExits, 1);  // the leaving side hears it too
    // A destroyed collider cannot return, and `crate` may no longer be used in those cases.
    if (!GetParam().comeBack) return;
    GetParam().comeBack(*crate);
    Seconds(0.5f);
    // Coming back starts a new contact with its own enter, while the exit count stays where it
    // was.
    EXPECT_EQ(zoneHeard->triggerEnters, 2);
    EXPECT_EQ(zoneHeard->triggerExits, 1);
}

// The ways act at different levels: the whole object, the collider alone, or the body that owns
// it. CollisionsOff leaves the collider enabled and only stops its body from detecting.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"ObjectDestroyed", [](Collider& c) { engine::Destroy(c.gameObject()); }, nullptr},
        LeaveCase{"ColliderDestroyed", [](Collider& c) { engine::Destroy(&c); }, nullptr},
        LeaveCase{"ColliderDisabled", [](Collider& c) { c.SetEnabled(false); },
                  [](Collider& c) { c.SetEnabled(true); }},
        LeaveCase{"ObjectDeactivated", [](Collider& c) { c.gameObject()->SetActive(false); },
                  [](Collider& c) { c.gameObject()->SetActive(true); }},
        LeaveCase{"CollisionsOff", [](Collider& c) { c.attachedRigidbody()->SetDetectCollisions(false); },
                  [](Collider& c) { c.attachedRigidbody()->SetDetectCollisions(true); }}),
    CaseName());

TEST_F(ContactTest, ATriggerLeavingEndsItsRemainingPairsInTheOrderTheyBegan) {
    auto* zone = Box("Zone", Vector3(0, 1, 0), Vector3(8, 2, 8));
    zone->SetTrigger(true);
    auto zoneHeard = Listen(zone);
    std::vector<Collider*> crates;
    for (float x : {-2.0f, 0.0f, 2.0f, 3.0f}) {
        crates.push_back(Box("Crate", Vector3(x, 0.5f, 0)));
        Body(crates.back())->SetKinematic(true);
        // Stepping after each crate makes the enters arrive one at a time, which fixes the order
        // the rest of the test relies on.
        Seconds(0.1f);
    }
    ASSERT_EQ(zoneHeard->triggerOthers, crates);
    // Out of the middle and off both ends of the zone's list of pairs.
    for (std::size_t i : {1u, 3u}) crates[i]->SetEnabled(false);
    Seconds(0.1f);
    EXPECT_EQ(zoneHeard->triggerExitOthers, (std::vector<Collider*>{crates[1], crates[3]}));
    // Its old pair has ended, so this is a new one and goes to the end: the zone now holds crates
    // 0, 2 and 3, in that order.
    crates[3]->SetEnabled(true);
    Seconds(0.1f);

    zone->SetEnabled(false);
    // No frame has run since the zone was disabled, so its exits are sent from within SetEnabled.
    // The first two entries are the earlier exits, and the other three follow the order in which
    // the pairs began.
    EXPECT_EQ(zoneHeard->triggerExitOthers,
              (std::vector<Collider*>{crates[1], crates[3], crates[0], crates[2], crates[3]}));
    zone->SetEnabled(true);
    Seconds(0.1f);
    // Four at the start, one for crate 3 coming back, and three now for crates 0, 2 and 3; crate 1
    // is still off.
    EXPECT_EQ(zoneHeard->triggerEnters, 8);
}

TEST_F(ContactTest, ALeaveDuringTheEnterReachesOnlyThoseWhoHeardTheEnter) {
    auto* zone = Box("Zone", Vector3(0, 1, 0), Vector3(4, 2, 4));
    zone->SetTrigger(true);
    auto* crate = Box("Crate", Vector3(0, 3, 0));
    Body(crate);
    auto* zoneListener = zone->gameObject()->AddComponent<Listener>();
    auto* crateListener = crate->gameObject()->AddComponent<Listener>();
    // Whichever side hears first switches the crate off.
    zoneListener->onEnter = crateListener->onEnter = [crate] { crate->SetEnabled(false); };
    Seconds(1.0f);
    // Which side is told first is left open, so only the sum is fixed: the first one ends the pair
    // before the other can hear of it.
    int enters = zoneListener->heard->triggerEnters + crateListener->heard->triggerEnters;
    EXPECT_EQ(enters, 1);
    // One side ends with one enter and one exit, the other with none of either.
    EXPECT_EQ(zoneListener->heard->triggerExits, zoneListener->heard->triggerEnters);
    EXPECT_EQ(crateListener->heard->triggerExits, crateListener->heard->triggerEnters);
}

TEST_F(ContactTest, CallbacksReachTheBodysObjectForChildColliders) {
    Floor();
    auto* zone = Box("Zone", Vector3(0, 1, 0), Vector3(4, 2, 4));
    zone->SetTrigger(true);
    // A trigger of a kinematic body, as a ledge marks its grab volume.
    engine::SceneObject* ledge = Create("Ledge");
    ledge->transform()->SetPosition(Vector3(0, 1, 0));
    ledge->AddComponent<Rigidbody>()->SetKinematic(true);
    // Grab lies inside the zone, spanning 0.5 to 1.5 against 0 to 2, so a pawn falling from above
    // reaches the zone first. The order expected below depends on that.
    auto* grab = Box("Grab", Vector3(0, 1, 0), Vector3(1), ledge->transform());
    grab->SetTrigger(true);
    auto ledgeHeard = ledge->AddComponent<Listener>()->heard;

    engine::SceneObject* pawn = Create("Pawn");
    pawn->transform()->SetPosition(Vector3(0, 3, 0));
    pawn->AddComponent<Rigidbody>();
    auto pawnHeard = pawn->AddComponent<Listener>()->heard;
    // The capsule sits on a child, while the body and the Listener are on the pawn above it. The
    // callbacks have to climb to the body's object.
    auto* capsule = Create("Capsule", pawn->transform())->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    Seconds(2.0f);
    EXPECT_EQ(pawnHeard->triggerOthers, (std::vector<Collider*>{zone, grab}));
    // The zone overlaps Grab the whole time but is not listed: two triggers do not report each
    // other.
    EXPECT_EQ(ledgeHeard->triggerOthers, std::vector<Collider*>{capsule});
    EXPECT_EQ(pawnHeard->collisionEnters, 1);
    EXPECT_EQ(pawnHeard->firstEnter.collider->name(), "Floor");
}

TEST_F(ContactTest, CollisionReportsContactsNormalsAndImpulse) {
    Collider* floor = Floor();
    auto* ball = Sphere("Ball", Vector3(1, 3, 0));
    Rigidbody* body = Body(ball);
    body->SetMass(2.0f);
    auto ballHeard = Listen(ball);
    auto floorHeard = Listen(floor);
    Seconds(1.5f);

    ASSERT_EQ(ballHeard->collisionEnters, 1);
    const Collision& hit = ballHeard->firstEnter;
    EXPECT_EQ(hit.collider, floor);
    // The floor has a collider but no body, so the ball is given a null rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].point.x, 1.0f, 0.05f);
    // Each side gets the normal that points towards itself: up for the ball, and down for the
    // floor further below. The impulse changes sign in the same way.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ball);
    // Falling 2.5 m: about 7 m/s, so about 14 N s to stop it.
    EXPECT_GT(hit.impulse.y, 10.0f);
    EXPECT_LT(hit.impulse.y, 16.0f);

    ASSERT_EQ(floorHeard->collisionEnters, 1);
    EXPECT_EQ(floorHeard->firstEnter.rigidbody, body);
    EXPECT_NEAR(floorHeard->firstEnter.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(floorHeard->firstEnter.impulse.y, -hit.impulse.y, 1e-3f);

    // Stays keep coming while the ball rests, without an exit in between.
    EXPECT_GT(ballHeard->collisionStays, 10);
    EXPECT_EQ(ballHeard->collisionExits, 0);
    // Moving the body away by hand must end the contact like any other parting, with one exit for
    // each side.
    body->SetPosition(Vector3(1, 5, 0));
    Frames(3);
    EXPECT_EQ(ballHeard->collisionExits, 1);
    EXPECT_EQ(floorHeard->collisionExits, 1);
}

}  // namespace
}  // namespace physics_test
