// The traversal system on humanoids built in code: edge jumps, climbs, slides, the zipline
// ride and scripted jumps, the ledge grabs, what a move's end leaves to a dead pawn or to
// the behaviour that took over, and what the player's view reads of its traversal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/spline/spline_path.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/utilities/transform_edge.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/levels/triggers/jump_zone.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/pawns/traversal/ledge_group.hpp"
#include "game/pawns/traversal/ledge_point.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/pawns/traversal/zipline.hpp"
#include "game/pawns/traversal/zipline_traversal_behaviour.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/effects/speed_lines_effect.hpp"
#include "pawn_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using game::FPCameraBehaviourType;
using game::PawnColliderGroup;
using game::PawnTraversalSystem;
using game::TraversalType;
using pawns_test::Humanoid;

// Fixture for building runners, ropes, edges and ledges by hand, then advancing them with Steps. A
// step is 0.02 s, so 50 steps make one second; the step counts below are chosen against the
// durations of the moves. The base fixture's playerParts_ flag is read in MakeRunner and has to be
// set before it is called.
class TraversalTest : public pawns_test::PawnTest {
  protected:
    // Holds a pawn with the parts the tests drive. traversal points to the base class for both
    // kinds of pawn, and controls stays null unless the runner is made as the player.
    struct Runner {
        Humanoid h;
        PawnTraversalSystem* traversal = nullptr;
        game::PlayerControls* controls = nullptr;
    };

    // A humanoid with a traversal system (the player's, with its controls, when asked).
    Runner MakeRunner(const std::string& name, Vector3 position, bool asPlayer = false) {
        Runner r;
        r.h = MakeHumanoid(name, position, false, asPlayer);
        engine::SceneObject* root = r.h.pawn->gameObject();
        if (asPlayer) {
            // When playerParts_ is set, no combat system is added here. The test that attacks
            // while hanging leaves the flag off and relies on this line for its pawn->combat.
            if (!playerParts_) root->AddComponent<game::PawnCombatSystem>();
            r.controls = root->AddComponent<game::PlayerControls>();
            r.traversal = root->AddComponent<game::PlayerTraversalSystem>();
        } else {
            r.traversal = root->AddComponent<PawnTraversalSystem>();
        }
        // The root is switched on after the last component has been added, so whatever activation
        // starts meets a pawn with its traversal in place. Health receives its data after that.
        root->SetActive(true);
        r.h.health->SetupData(&healthData_);
        return r;
    }

    game::NormalTraversalBehaviour* Normal(const Runner& r) const { return r.traversal->normalBehaviour(); }

    // Gives null for a runner whose traversal isn't the player's, so callers assert the result
    // before they dereference it.
    static game::PlayerLedgeSystem* LedgesOf(const Runner& r) {
        auto* traversal = dynamic_cast<game::PlayerTraversalSystem*>(r.traversal);
        return traversal ? traversal->ledgeSystem.get() : nullptr;
    }

    // A straight rope of the given length starting above `start`, rising by `rise`.
    game::Zipline* Rope(Vector3 start, float length, float rise = 0.0f) {
        // The rope runs along +z: Rope({0, 3, 0}, 8) goes from (0, 3, 0) to (0, 3, 8). The rise is
        // the height gained over the whole length, not per unit. The path gets its points before
        // the zipline is added and Reset.
        engine::SceneObject* object = Create("Rope");
        auto* path = object->AddComponent<engine::spline::SplinePath>();
        path->bezierPath = engine::spline::BezierPath({start, start + Vector3(0, rise, length)});
        auto* rope = object->AddComponent<game::Zipline>();
        rope->Reset();
        return rope;
    }

    // Steps before it looks, so even a pawn that already stands on the ground moves on by one
    // step. False means that the limit ran out; a limit of 200 allows 4 seconds.
    bool StepUntilGrounded(const Humanoid& h, int limit) {
        for (int i = 0; i < limit; ++i) {
            Steps(1);
            if (h.body->grounded) return true;
        }
        return false;
    }

    // Steps until the climb up has ended, at most `limit` steps.
    bool StepUntilReleased(const game::PlayerLedgeSystem& ledges, int limit) {
        // The flag is read after a step, so a grab has to be under way already when this is
        // called; otherwise the first step returns true and proves nothing.
        for (int i = 0; i < limit; ++i) {
            Steps(1);
            if (!ledges.grabbing) return true;
        }
        return false;
    }

    // Steps until the pawn is back in normal traversal, at most `limit` steps.
    bool StepUntilNormal(const Runner& r, int limit) {
        // Takes at least one step, which is why tests assert the zipline or jumping type right
        // after starting a move and before waiting here.
        for (int i = 0; i < limit; ++i) {
            Steps(1);
            if (r.traversal->type == TraversalType::Normal) return true;
        }
        return false;
    }

    // Builds the two end points as children of the edge's object. Which end is left and which is
    // right matters: a scripted jump pairs the right end of the start edge with the right end of
    // the landing edge.
    game::TransformEdge* Edge(const std::string& name, Vector3 left, Vector3 right) {
        engine::SceneObject* object = Create(name);
        auto* edge = object->AddComponent<game::TransformEdge>();
        engine::SceneObject* l = Create(name + "Left", object->transform());
        l->transform()->SetPosition(left);
        engine::SceneObject* rightObject = Create(name + "Right", object->transform());
        rightObject->transform()->SetPosition(right);
        edge->leftPoint = l->transform();
        edge->rightPoint = rightObject->transform();
        return edge;
    }

    // A ledge along x at height y, z = 1, its points facing +z (away from a player at z < 1).
    game::LedgeGroup* Ledge(float y) {
        engine::SceneObject* object = Create("Ledge");
        // The group stays switched off while its points are added, so that it comes alive with all
        // three of them in its list.
        object->SetActive(false);
        auto* group = object->AddComponent<game::LedgeGroup>();
        // Three points 2 apart make a ledge 4 units long, with the middle one straight ahead of a
        // player at x = 0 and room on both sides to shimmy.
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            engine::SceneObject* pointObject = Create("Point", object->transform());
            pointObject->transform()->SetPosition({x, y, 1.0f});
            group->ledgePoints.emplace_back(pointObject->AddComponent<game::LedgePoint>());
        }
        object->SetActive(true);
        // This step runs the whole scene, including a player made earlier. The grab can't start in
        // it, because callers hand the group to the ledge system after this method has returned.
        Steps(1);
        return group;
    }
};

struct EdgeCase {
    const char* name;
    float forwardSpeed;
    bool canJumpOff;
    bool jumps;
};

class EdgeJumpTest : public TraversalTest, public ::testing::WithParamInterface<EdgeCase> {};

// Puts a runner at the very lip of a platform, gives it a forward speed and runs a single step.
// Leaving the ground in that step is what counts as the jump.
TEST_P(EdgeJumpTest, JumpsOffAnEdgeOnlyWhenMovingOnAndAllowed) {
    const EdgeCase& c = GetParam();
    // The box is centred at z = -5 and 10 long, so its top lies at y = 0 and ends at z = 0. The
    // runner at z = 0.15 has its middle past the lip but is still grounded, as asserted below.
    engine::BoxCollider* platform = Box("Platform", {0, -0.5f, -5}, {4, 1, 10});
    platform->gameObject()->AddComponent<game::Surface>()->canJumpOff = c.canJumpOff;
    Runner r = MakeRunner("Runner", {0, 0, 0.15f});
    Steps(1);
    // Without this check a runner that had simply missed the platform would pass for one that
    // jumped.
    ASSERT_TRUE(r.h.body->grounded);
    r.h.rigidbody->SetVelocity(Vector3(0, 0, c.forwardSpeed));
    Steps(1);
    EXPECT_EQ(!r.h.body->grounded, c.jumps);
    if (c.jumps) {
        // 5 up on top of 8 times the local velocity (forward after damping: 0.8 of it).
        EXPECT_NEAR(r.h.rigidbody->velocity().y, 5.0f, 1e-3f);
        // For the running case this is 8 * 0.8 * 2 = 12.8, which tells a real jump from a runner
        // that merely rolls over the edge at its own speed.
        EXPECT_NEAR(r.h.rigidbody->velocity().z, 8.0f * 0.8f * c.forwardSpeed, 1e-3f);
    }
}

// The speed needed lies somewhere between 0.3 and 2. The last case repeats the running speed and
// changes nothing but the surface's flag, so the flag alone must stop the jump.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeJumpTest,
                         ::testing::Values(EdgeCase{"TooSlow", 0.3f, true, false},
                                           EdgeCase{"Running", 2.0f, true, true},
                                           EdgeCase{"SurfaceForbidsIt", 2.0f, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A two-meter climb ends between 55 and 61 steps. The second climb is asked for after 30 steps, at
// 0.6 s; as a one-meter climb takes 0.75 s, one started then would still run at 1.35 s and fail
// the check at 1.22 s.
TEST_F(TraversalTest, ATwoMeterClimbHoldsTheBodyKinematicAndIgnoresASecondClimb) {
    Floor();
    Runner r = MakeRunner("Climber", {0, 0, 0});
    Normal(r)->ClimbWall(PawnTraversalSystem::ClimbType::TwoMeters);
    Steps(30);
    Normal(r)->ClimbWall(PawnTraversalSystem::ClimbType::OneMeter);  // ignored: still climbing
    Steps(25);                                                       // 1.1 s
    EXPECT_TRUE(r.traversal->climbing);
    EXPECT_TRUE(r.h.rigidbody->isKinematic());
    Steps(6);  // 1.22 s
    EXPECT_FALSE(r.traversal->climbing);
    EXPECT_FALSE(r.h.rigidbody->isKinematic());
    EXPECT_TRUE(r.h.body->isDynamic);
}

TEST_F(TraversalTest, ASlideGivesBackTheCollisionModeItFound) {
    Floor();
    Runner r = MakeRunner("Slider", {0, 0, 0});
    // A mode other than the usual one is set first, so that a slide which simply went back to a
    // fixed default would be caught at the end.
    r.h.colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::Disabled);
    Normal(r)->Slide(90.0f);
    Steps(1);
    EXPECT_EQ(r.h.colliders->collisionMode, PawnColliderGroup::CollisionMode::Sliding);
    Normal(r)->Slide(0.0f);  // ignored while sliding
    // The first slide turned the rotator to 90. Had the second call been taken, the target would
    // be 0 by now.
    EXPECT_FLOAT_EQ(r.h.rotator->directionTarget, 90.0f);
    // With the step above this makes 65 steps, or 1.3 s, by which time the slide must be over.
    Steps(64);
    EXPECT_FALSE(r.traversal->sliding);
    EXPECT_EQ(r.h.colliders->collisionMode, PawnColliderGroup::CollisionMode::Disabled);
    EXPECT_TRUE(r.h.body->isDynamic);
}

// Every move's end leaves a pawn that died during the move as its death left it: its body as
// it was, its colliders off, not put back into normal traversal.
struct DeathCase {
    // Labels the case and also picks the move: StartMove compares this text, so a new case needs a
    // matching branch there or no move starts at all.
    const char* name;
    int moveSteps;  // long enough for the move to have ended
};

class DeadPawnMoveTest : public TraversalTest, public ::testing::WithParamInterface<DeathCase> {
  protected:
    // Starts exactly one of the four moves, on a pawn that stands at the origin. The rope and the
    // jump zone are built here because the other two moves need nothing from the scene.
    void StartMove(const std::string& move, Runner& r) {
        if (move == "Climb") Normal(r)->ClimbWall(PawnTraversalSystem::ClimbType::OneMeter);
        if (move == "Slide") Normal(r)->Slide(0.0f);
        if (move == "Zipline") r.traversal->GrabZipline(Rope({0, 3, 0}, 8));
        if (move == "Jump") {
            auto* zone = Create("Zone")->AddComponent<game::JumpZone>();
            zone->startEdge = Edge("Start", {-1, 0, 0}, {1, 0, 0});
            zone->endEdge = Edge("End", {-1, 0, 6}, {1, 0, 6});
            // With this off the jump is under way as soon as Jump returns, so the kill three steps
            // later hits the pawn in mid-jump.
            zone->jumpWhenGrounded = false;
            r.traversal->Jump(zone);
        }
    }
};

// Kills the pawn three steps, or 0.06 s, into a move, then lets the time of the whole move pass.
// Whatever the move does at its end must not show on the body, the colliders or the traversal
// type.
TEST_P(DeadPawnMoveTest, TheMovesEndLeavesTheDeadBodyAlone) {
    const DeathCase& c = GetParam();
    Floor();
    Runner r = MakeRunner("Mover", {0, 0, 0});
    StartMove(c.name, r);
    Steps(3);
    // Taken before the kill, so neither the death nor the move's end may change the type.
    const TraversalType typeAtDeath = r.traversal->type;
    r.h.health->InstaKill();
    // Taken after the kill, because dying may itself change this state. The comparison below then
    // covers just what happens from the death onwards.
    const bool kinematicAtDeath = r.h.rigidbody->isKinematic();
    Steps(c.moveSteps);
    EXPECT_FALSE(r.traversal->climbing);
    EXPECT_FALSE(r.traversal->sliding);
    EXPECT_EQ(r.h.rigidbody->isKinematic(), kinematicAtDeath);
    EXPECT_EQ(r.h.colliders->collisionMode, PawnColliderGroup::CollisionMode::Disabled);
    EXPECT_EQ(r.traversal->type, typeAtDeath);
}

// The counts outlast the moves: 60 steps are 1.2 s against a climb of 0.75 s, and 80 are 1.6 s
// against a slide over by 1.3 s. 120 are 2.4 s, against a hop plus 8 units at 8 per second, or a
// jump of 6 units at 6 per second.
INSTANTIATE_TEST_SUITE_P(Moves, DeadPawnMoveTest,
                         ::testing::Values(DeathCase{"Climb", 60}, DeathCase{"Slide", 80},
                                           DeathCase{"Zipline", 120}, DeathCase{"Jump", 120}),
                         [](const auto& param) { return std::string(param.param.name); });

// Two moves overlap here: the climb is still running when the zipline takes over the body. Both
// hold it kinematic, and the climb normally gives that up when it ends, which would drop the rider
// off the rope.
TEST_F(TraversalTest, AClimbsEndLeavesTheZiplineItsKinematicBody) {
    Floor();
    Runner r = MakeRunner("Climber", {0, 0, 0});
    Normal(r)->ClimbWall(PawnTraversalSystem::ClimbType::OneMeter);
    Steps(5);
    // The rope is 60 long so that the ride outlasts the check: even at the top speed of 14 it
    // takes over 4 seconds, while the test looks 0.8 s after the grab.
    r.traversal->GrabZipline(Rope({0, 3, 0}, 60));
    Steps(40);  // the climb ended at 0.75 s, the ride goes on
    ASSERT_EQ(r.traversal->type, TraversalType::Zipline);
    EXPECT_FALSE(r.traversal->climbing);
    EXPECT_TRUE(r.h.rigidbody->isKinematic());
}

struct SpeedCase {
    const char* name;
    float speed;
    float slope;
    // In the cases below the three numbers fit a factor on the slope's gain, a factor on the top
    // speed and an amount of damping taken off the speed.
    std::vector<game::SpeedModifier> modifiers;
    float expected;
};

// Needs no scene or pawn, since RideSpeed is called without an object and gets all it works on as
// arguments.
class RideSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// With 1 as the last argument the slope counts in full. A slope of -0.71 is downhill and adds to
// the speed: 8 + 0.71 = 8.71.
TEST_P(RideSpeedTest, StaysBetweenEightAndTheTopSpeed) {
    const SpeedCase& c = GetParam();
    EXPECT_NEAR(game::ZiplineTraversalBehaviour::RideSpeed(c.speed, c.slope, c.modifiers, 1.0f), c.expected,
                1e-4f);
}

// The floor of 8 wins over the top speed: a factor of 0.5 brings the top of 14 down to 7, yet the
// ride keeps 8. In the raised case the gain is doubled, 13.9 + 2 * 1 = 15.9, under a top of 14 *
// 1.5 = 21. Damping of 3 turns 12 into 9.
INSTANTIATE_TEST_SUITE_P(
    Speeds, RideSpeedTest,
    ::testing::Values(SpeedCase{"Level", 8.0f, 0.0f, {}, 8.0f},
                      SpeedCase{"Downhill", 8.0f, -0.71f, {}, 8.71f},
                      SpeedCase{"UphillNeverBelowEight", 8.0f, 0.5f, {}, 8.0f},
                      SpeedCase{"CappedAtFourteen", 13.9f, -1.0f, {}, 14.0f},
                      SpeedCase{"TopRaisedByModifier", 13.9f, -1.0f, {{2, 1.5f, 0}}, 15.9f},
                      SpeedCase{"ZeroMultiplierStillMoves", 8.0f, -1.0f, {{1, 0, 0}}, 8.0f},
                      SpeedCase{"TopUnderEightStillEight", 12.0f, 0.0f, {{1, 0.5f, 0}}, 8.0f},
                      SpeedCase{"DampingSlowsDownToEight", 12.0f, 0.0f, {{1, 1, 3}}, 9.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// Repeats the ride on one rope so that anything left over by a ride adds up: scene objects,
// landing listeners or speed modifiers. The counts to compare with are taken once the rider and
// the rope exist.
TEST_F(TraversalTest, TenZiplineRidesLeaveNothingBehind) {
    Floor();
    Runner r = MakeRunner("Rider", {0, 0, 0}, true);
    game::Zipline* rope = Rope({0, 3, 0}, 8);
    engine::Scene* scene = rope->gameObject()->scene();
    const std::size_t listenersBefore = r.h.body->events.onGrounded.Count();
    const std::size_t rootsBefore = scene->GetRootObjects().size();
    for (int ride = 0; ride < 10; ++ride) {
        // Each ride ends at the far end of the rope, so the rider is put back under its start and
        // given two steps before the next grab.
        r.h.rigidbody->SetPosition({0, 0, 0});
        Steps(2);
        r.traversal->GrabZipline(rope);
        ASSERT_EQ(r.traversal->type, TraversalType::Zipline) << "ride " << ride;
        ASSERT_TRUE(StepUntilNormal(r, 200)) << "ride " << ride;
        // The ride's end doesn't free the controls. The player stays locked while falling from the
        // rope and gets its movement back on landing, so the two checks stand on either side of
        // StepUntilGrounded.
        EXPECT_TRUE(r.controls->movementLocker.locked()) << "ride " << ride;
        ASSERT_TRUE(StepUntilGrounded(r.h, 200)) << "ride " << ride;
        EXPECT_FALSE(r.controls->movementLocker.locked()) << "ride " << ride;
        // 70 steps are 1.4 s, enough for the boost to be gone before the next grab and before the
        // modifiers are checked to be empty.
        Steps(70);  // the exit boost fades over 1.25 s
    }
    EXPECT_EQ(scene->Find("RailGrabPoint"), nullptr);
    EXPECT_EQ(scene->GetRootObjects().size(), rootsBefore);
    // A ride that left its landing listener behind would raise this count by one each time, ten in
    // all.
    EXPECT_EQ(r.h.body->events.onGrounded.Count(), listenersBefore);
    EXPECT_TRUE(r.h.physics->speedModifiers.empty());
}

// The rider isn't the player, and its grabs count all the same. Progress is checked with no step
// in between, so it is the grab that counts and not the end of the ride.
TEST_F(TraversalTest, EveryZiplineGrabOfAnyPawnAdvancesTheZiplinesMissionOnce) {
    Floor();
    auto* missions = Create("Missions")->AddComponent<game::MissionManager>();
    auto mission = std::make_shared<game::MissionData>();
    mission->key = "ziplines";
    // The mission has to be registered before the first grab, as the grab finds it through the
    // manager by its key.
    missions->RegisterMission(mission);
    Runner r = MakeRunner("Rider", {0, 0, 0});
    r.traversal->GrabZipline(Rope({0, 3, 0}, 8));
    EXPECT_EQ(mission->progress, 1);
    ASSERT_TRUE(StepUntilNormal(r, 80));
    r.traversal->GrabZipline(Rope({0, 3, 0}, 8));
    EXPECT_EQ(mission->progress, 2);
}

TEST_F(TraversalTest, ARideUnderAZeroSpeedMultiplierStillEnds) {
    Floor();
    Runner r = MakeRunner("Rider", {0, 0, 0});
    // A factor of 0 on the top speed would stop the ride dead if it were taken as it is, and the
    // rider would hang on the rope for good. The floor of 8 keeps it moving.
    r.h.physics->speedModifiers.push_back({1, 0, 0});
    r.traversal->GrabZipline(Rope({0, 3, 0}, 8));
    // The hop, then 8 units at 8 per second.
    ASSERT_TRUE(StepUntilNormal(r, 80));
}

// The landing edge is three times as wide as the start edge. A runner at x = 1, the right end of
// the first, must come down at x = 3, the right end of the second; landing straight ahead or in
// the middle would fail.
TEST_F(TraversalTest, AJumpFollowsTheZonesArcToTheMatchingLandingPoint) {
    Floor();
    Runner r = MakeRunner("Jumper", {1, 0, 0});
    auto* zone = Create("Zone")->AddComponent<game::JumpZone>();
    zone->startEdge = Edge("Start", {-1, 0, 0}, {1, 0, 0});
    zone->endEdge = Edge("End", {-3, 0, 12}, {3, 0, 12});
    zone->jumpWhenGrounded = false;
    r.traversal->Jump(zone);
    ASSERT_EQ(r.traversal->type, TraversalType::Jumping);
    // From the start edge's right end to the end edge's: 12.17 at 6 per second.
    float peak = 0.0f;
    int steps = 0;
    // The bound of 300 steps, 6 seconds, turns a jump that doesn't end into a failed check instead
    // of an endless loop. The expected flight is 12.17 / 6 = 2.03 s, about 101 steps.
    while (r.traversal->type == TraversalType::Jumping && steps < 300) {
        Steps(1);
        ++steps;
        peak = std::max(peak, r.h.pawn->transform()->position().y);
    }
    EXPECT_NEAR(steps * 0.02f, std::sqrt(4.0f + 144.0f) / 6.0f, 0.1f);
    EXPECT_NEAR(peak, 3.0f, 0.1f);
    const Vector3 landed = r.h.pawn->transform()->position();
    EXPECT_NEAR(landed.x, 3.0f, 0.05f);
    EXPECT_NEAR(landed.z, 12.0f, 0.05f);
    EXPECT_FALSE(r.h.rigidbody->isKinematic());
}

// The player in front of a ledge along x at z = 1, facing it.
struct LedgeCase {
    const char* name;
    float ledgeHeight;  // above the feet
    bool hangs;         // grabs and hangs first, else is pulled straight up
    // When false, the test stops after checking that no grab began, so the value of hangs plays no
    // part.
    bool grabsAtAll;
};

class LedgeGrabTest : public TraversalTest, public ::testing::WithParamInterface<LedgeCase> {};

// One step after the ledge is made known the player must have grabbed it or not. A low ledge leads
// straight into the climb up, a high one into hanging first; both finish by themselves, without
// input.
TEST_P(LedgeGrabTest, PullsUpOrHangsByTheLedgesHeight) {
    const LedgeCase& c = GetParam();
    Floor();
    Runner r = MakeRunner("Player", {0, 0, 0}, true);
    game::LedgeGroup* ledge = Ledge(c.ledgeHeight);
    game::PlayerLedgeSystem* ledgeSystem = LedgesOf(r);
    ASSERT_NE(ledgeSystem, nullptr);
    game::PlayerLedgeSystem& ledges = *ledgeSystem;
    ledges.AddLedgeGroup(ledge);
    Steps(1);
    EXPECT_EQ(ledges.grabbing, c.grabsAtAll);
    if (!c.grabsAtAll) return;
    // 12 steps are 0.24 s and 8 are 0.16 s, each a little past its move. By then a hanging player
    // isn't climbing yet, while the other is on its way up.
    Steps(c.hangs ? 12 : 8);  // past the move onto the ledge (0.2 s, or 0.1 s)
    EXPECT_EQ(ledges.transitioning, !c.hangs);
    EXPECT_TRUE(StepUntilReleased(ledges, 40));
    EXPECT_EQ(r.traversal->type, TraversalType::Normal);
}

INSTANTIATE_TEST_SUITE_P(Heights, LedgeGrabTest,
                         ::testing::Values(LedgeCase{"LowPulledUp", 1.0f, false, true},
                                           LedgeCase{"HighHangs", 1.5f, true, true},
                                           LedgeCase{"TooLow", 0.05f, false, false},
                                           LedgeCase{"TooHigh", 1.8f, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Attacking puts off the climb up that would otherwise follow the hang. The test keeps attacking
// while it moves sideways, then stops and checks that the climb starts about a second after the
// last attack.
TEST_F(TraversalTest, AHangingPlayerShimmiesAndHangsOnWhileAttacking) {
    Floor();
    Runner r = MakeRunner("Player", {0, 0, 0}, true);
    game::LedgeGroup* ledge = Ledge(1.5f);
    game::PlayerLedgeSystem* ledgeSystem = LedgesOf(r);
    ASSERT_NE(ledgeSystem, nullptr);
    game::PlayerLedgeSystem& ledges = *ledgeSystem;
    ledges.AddLedgeGroup(ledge);
    Steps(1);
    ASSERT_TRUE(ledges.grabbing);
    const float start = ledges.ledgePosition;
    game::PawnCombatSystem* combat = r.h.pawn->combat.get();
    ASSERT_NE(combat, nullptr);
    for (int i = 0; i < 40; ++i) {
        // The attack time is renewed before each step, so for these 0.8 s the last attack is a
        // step old at most. The velocity is set anew as well, standing in for input held down.
        combat->timeWhenLastAttacked = engine::Time::time();
        r.h.rigidbody->SetVelocity(Vector3(3, 0, 0));  // sideways input
        Steps(1);
    }
    EXPECT_GT(ledges.ledgePosition, start + 0.5f);
    EXPECT_TRUE(ledges.grabbing);
    EXPECT_GT(r.h.pawn->transform()->position().x, 0.5f);
    // The last attack was marked one step before the loop ended. These 45 steps bring it to 46
    // steps, or 0.92 s; the 10 that follow make 1.12 s, past the second.
    Steps(45);  // still within a second of the last attack
    EXPECT_FALSE(ledges.transitioning);
    Steps(10);
    EXPECT_TRUE(ledges.transitioning);
    EXPECT_TRUE(StepUntilReleased(ledges, 30));
}

// The floor lies right below the hanging player, yet its body stands on nothing until the
// climb up is over.
TEST_F(TraversalTest, AHangingPlayersBodyFindsNoGround) {
    // Has to come before MakeRunner, which reads the flag when it puts the player together.
    playerParts_ = true;
    Floor();
    Runner r = MakeRunner("Player", {0, 0, 0}, true);
    game::PlayerLedgeSystem* ledgeSystem = LedgesOf(r);
    ASSERT_NE(ledgeSystem, nullptr);
    game::PlayerLedgeSystem& ledges = *ledgeSystem;
    // Shows that the floor can be found from this spot, so that finding nothing later is due to
    // the hanging and not to a badly placed floor.
    EXPECT_TRUE(r.h.body->DetectGround().has_value());
    ledges.AddLedgeGroup(Ledge(1.5f));
    Steps(1);
    ASSERT_TRUE(ledges.grabbing);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(r.h.body->DetectGround().has_value());
        Steps(1);
    }
    ASSERT_TRUE(StepUntilReleased(ledges, 60));
    EXPECT_TRUE(r.h.body->DetectGround().has_value());
}

// With the director's first-person camera (never made current, so no look runs): what its
// record holds of the traversal and which look the traversal asks for.
class TraversalViewTest : public TraversalTest {
  protected:
    // The camera is hooked up to the director before a test makes its pawns, so a traversal that
    // asks for a look finds it there.
    void SetUp() override {
        TraversalTest::SetUp();
        auto* director = Create("CameraSystem")->AddComponent<game::CameraSystem>();
        view_ = Create("FirstPerson")->AddComponent<game::FirstPersonCamera>();
        director->cameras.firstPerson = view_;
    }

    game::FirstPersonCamera* view_ = nullptr;
};

TEST_F(TraversalViewTest, APlayersRideIsTheViewsZiplineLookUntilItEnds) {
    Floor();
    Runner r = MakeRunner("Player", {0, 0, 0}, true);
    game::Zipline* rope = Rope({0, 3, 0}, 8);
    // Set before the grab, because the view's record is checked for this path right after it, with
    // no step between.
    rope->lookAtPath = Create("LookAt")->AddComponent<engine::spline::SplinePath>();
    r.traversal->GrabZipline(rope);
    ASSERT_EQ(view_->behaviourType(), FPCameraBehaviourType::Zipline);
    // Kept to compare the view's distance with the ride's own, and read just while the ride lasts,
    // since another behaviour takes its place afterwards.
    const auto* riding =
        dynamic_cast<const game::ZiplineTraversalBehaviour*>(r.traversal->traversalBehaviour.get());
    ASSERT_NE(riding, nullptr);
    {
        const game::CameraTarget& seen = game::CameraSources::WriteTarget();
        EXPECT_EQ(seen.traversal, TraversalType::Zipline);
        ASSERT_TRUE(seen.zipline.has_value());
        EXPECT_EQ(seen.zipline->rail.get(), rope->path.get());
        EXPECT_EQ(seen.zipline->lookAt.get(), rope->lookAtPath.get());
    }
    // 30 steps are 0.6 s. The 8 units alone take a second at 8 per second, so the ride can't be
    // over yet.
    Steps(30);  // past the hop, riding
    {
        const game::CameraTarget& seen = game::CameraSources::WriteTarget();
        ASSERT_TRUE(seen.zipline.has_value());
        EXPECT_GT(seen.zipline->distance, 0.0f);
        EXPECT_EQ(seen.zipline->distance, riding->railDistPosition);
    }
    ASSERT_TRUE(StepUntilNormal(r, 200));
    EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
    EXPECT_FALSE(game::CameraSources::WriteTarget().zipline.has_value());
}

TEST_F(TraversalViewTest, AnotherPawnsRideLeavesTheViewAlone) {
    Floor();
    Runner r = MakeRunner("Rider", {0, 0, 0});
    r.traversal->GrabZipline(Rope({0, 3, 0}, 8));
    // Makes sure that a ride has really begun; otherwise an unchanged view would prove nothing.
    ASSERT_EQ(r.traversal->type, TraversalType::Zipline);
    EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
}

// A level rope rides at 8, twenty lines per unit of speed.
TEST_F(TraversalViewTest, ThePlayersRideDrivesTheSpeedLinesAndAnotherPawnsLeavesThem) {
    Floor();
    engine::SceneObject* object = Create("SpeedLines");
    auto* lines = object->AddComponent<game::SpeedLinesEffect>();
    lines->particle = object->AddComponent<engine::ParticleSystem>();
    game::CameraSystem::I->speedLines = lines;
    Steps(1);
    // A marker value: 10 * 20 = 200 lines, which neither a ride at 8 (160) nor a ride's end (0)
    // would give. If it still reads 200 after the other pawn's whole ride, that ride touched
    // nothing.
    lines->SetMaxParticles(10.0f);

    Runner rider = MakeRunner("Rider", {0, 0, 0});
    rider.traversal->GrabZipline(Rope({0, 3, 0}, 4));
    ASSERT_TRUE(StepUntilNormal(rider, 200));
    EXPECT_EQ(lines->Particle()->main.maxParticles, 200);

    // Starts 5 units to the side, with its own rope, clear of the first rider.
    Runner player = MakeRunner("Player", {5, 0, 0}, true);
    player.traversal->GrabZipline(Rope({5, 3, 0}, 8));
    Steps(30);  // past the hop, riding
    ASSERT_EQ(player.traversal->type, TraversalType::Zipline);
    EXPECT_EQ(lines->Particle()->main.maxParticles, 160);
    ASSERT_TRUE(StepUntilNormal(player, 200));
    // The end of the player's ride clears the lines, instead of leaving the last speed's count
    // standing.
    EXPECT_EQ(lines->Particle()->main.maxParticles, 0);
}

TEST_F(TraversalViewTest, TheViewReadsThePlayersLedgeGrabbing) {
    Floor();
    Runner r = MakeRunner("Player", {0, 0, 0}, true);
    game::PlayerLedgeSystem* ledgeSystem = LedgesOf(r);
    ASSERT_NE(ledgeSystem, nullptr);
    EXPECT_FALSE(game::CameraSources::WriteTarget().nearestLedgePoint.has_value());  // nothing scanned yet
    ledgeSystem->AddLedgeGroup(Ledge(1.5f));
    Steps(1);
    const game::CameraTarget& grabbing = game::CameraSources::WriteTarget();
    EXPECT_TRUE(grabbing.grabbingLedge);
    ASSERT_TRUE(grabbing.nearestLedgePoint.has_value());
    // The ledge runs from x = -2 to 2, so the point nearest to a player at x = 0 is its middle.
    EXPECT_TRUE(testing_support::Near(*grabbing.nearestLedgePoint, Vector3(0, 1.5f, 1)));
    ASSERT_TRUE(StepUntilReleased(*ledgeSystem, 60));
    EXPECT_FALSE(game::CameraSources::WriteTarget().grabbingLedge);
}

struct LookCase {
    const char* name;
    bool target;      // the detector has a target pawn
    bool mountedGun;  // the player is on a mounted gun
    FPCameraBehaviourType look;
};

class NormalTraversalLookTest : public TraversalViewTest, public ::testing::WithParamInterface<LookCase> {};

// Nothing is stepped after the target is set by hand, so the detector gets no chance to choose
// another before the traversal asks for its look.
TEST_P(NormalTraversalLookTest, NormalTraversalTurnsTheViewToATargetUnlessOnAMountedGun) {
    const LookCase& c = GetParam();
    Floor();
    Runner r = MakeRunner("Player", {0, 0, 0}, true);
    Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 6});
    if (c.target) r.h.detector->targetPawn = enemy.pawn;
    r.h.inventory->hasEquippedExternalWeapon = c.mountedGun;
    // The view starts from a look that none of the cases expects, so the result must come from the
    // traversal's request.
    view_->SetBehaviour(FPCameraBehaviourType::Zipline);
    r.traversal->SetBehavior(TraversalType::Normal, true);
    EXPECT_EQ(view_->behaviourType(), c.look);
}

// The mounted gun outweighs the target: with both present the look is the normal one, and Combat
// comes up just for a target without the gun.
INSTANTIATE_TEST_SUITE_P(
    Looks, NormalTraversalLookTest,
    ::testing::Values(LookCase{"NoTarget", false, false, FPCameraBehaviourType::Normal},
                      LookCase{"Target", true, false, FPCameraBehaviourType::Combat},
                      LookCase{"TargetOnMountedGun", true, true, FPCameraBehaviourType::Normal},
                      LookCase{"NoTargetOnMountedGun", false, true, FPCameraBehaviourType::Normal}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
