// The shipped player over the shipped traversal patterns' solid walls and ledge block, on the
// shipped game scene: each move's clip carries it over its obstacle, never into it, and it
// runs on past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "support/game/shipped_level_fixture.hpp"
#include "support/must.hpp"

namespace {

using engine::Vector3;
using testing_support::Must;

constexpr float RUN_SPEED = 5.0f;
constexpr float RUN_UP = 3.0f;         // from this far before the obstacle
constexpr int MOVE_FRAME_LIMIT = 300;  // to reach the obstacle, and again to leave it behind

// How deep the capsule reaches into the box: its radius less the distance from the capsule's
// axis to the box, sampled along the axis (0 while they are apart).
float Penetration(const engine::CapsuleCollider& capsule, const engine::BoxCollider& box) {
    constexpr int SAMPLES = 40;
    const float reach = std::max(0.0f, capsule.height() / 2.0f - capsule.radius());
    const Vector3 half = box.size() / 2.0f;
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= SAMPLES; ++i) {
        const float along = -reach + 2.0f * reach * static_cast<float>(i) / SAMPLES;
        const Vector3 world = capsule.transform()->TransformPoint(capsule.center() + Vector3(0, along, 0));
        const Vector3 p = box.transform()->InverseTransformPoint(world) - box.center();
        const Vector3 outside(std::max(0.0f, std::abs(p.x) - half.x), std::max(0.0f, std::abs(p.y) - half.y),
                              std::max(0.0f, std::abs(p.z) - half.z));
        nearest = std::min(nearest, engine::math::Magnitude(outside));
    }
    return std::max(0.0f, capsule.radius() - nearest);
}

struct Course {
    const char* name;
    int level;             // the saved index of the shipped level whose second pattern holds it
    const char* obstacle;  // under the pattern's content
    bool ledge;            // a ledge to grab and climb, else a climb or vault volume
    float standsAt;        // the feet's height above the floor once the move lets go
};

void PrintTo(const Course& course, std::ostream* out) {
    *out << course.name;
}

class ShippedTraversalTest : public testing_support::ShippedLevelTest,
                             public testing::WithParamInterface<Course> {
  protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        StartShippedGame(GetParam().level);
        const game::Level& level = Must(Must(game::LevelManager::I).currentLevel.get());
        pattern_ = Must(Must(level.data.get()).patterns.at(1).get()).transform();
        wall_ = &Must(Must(Must(pattern_).Find(std::string("Content/") + GetParam().obstacle))
                          .gameObject()
                          ->GetComponent<engine::BoxCollider>());
        capsule_ = Must(Must(player().transform()->Find("Colliders")).gameObject())
                       .GetComponent<engine::CapsuleCollider>();
        body_ = player().GetComponent<engine::Rigidbody>();
        traversal_ = player().GetComponent<game::PlayerTraversalSystem>();
    }
    // On the floor, RUN_UP before the obstacle's near face, facing along the pattern.
    void PlaceBefore() {
        const engine::Transform& box = *wall_->transform();
        const float nearFace = pattern_->InverseTransformPoint(box.position()).z - wall_->size().z / 2.0f;
        const Vector3 at = pattern_->TransformPoint(Vector3(0, 0, nearFace - RUN_UP));
        Must(body_).SetPosition(at);
        player().transform()->SetPositionAndRotation(at, pattern_->rotation());
        Must(player().rotator.get()).SnapDirection(pattern_->eulerAngles().y);
        Frames(2);
    }
    bool Moving() const {
        return traversal_->climbing || (GetParam().ledge && traversal_->ledgeSystem->grabbing);
    }
    // The part of the move that its clip carries: a climb's or vault's whole time, the ledge's
    // climb-up from the hanging place.
    bool Carried() const {
        return GetParam().ledge ? traversal_->ledgeSystem->transitioning : traversal_->climbing;
    }
    // Runs along the pattern whenever no move holds the body.
    void Run() {
        if (!Moving() && !body_->isKinematic()) {
            body_->SetVelocity(pattern_->forward() * RUN_SPEED + Vector3(0, body_->velocity().y, 0));
        }
        Frames(1);
    }
    // How far along the pattern the capsule's back is past the obstacle's far face.
    float PastFarFace() {
        const float farFace =
            pattern_->InverseTransformPoint(wall_->transform()->position()).z + wall_->size().z / 2.0f;
        return pattern_->InverseTransformPoint(player().transform()->position()).z - capsule_->radius() -
               farFace;
    }

    engine::Transform* pattern_ = nullptr;
    engine::BoxCollider* wall_ = nullptr;
    engine::CapsuleCollider* capsule_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    game::PlayerTraversalSystem* traversal_ = nullptr;
};

TEST_P(ShippedTraversalTest, TheMoveCarriesThePlayerOverTheSolidObstacleAndItRunsOnPastIt) {
    ASSERT_NE(capsule_, nullptr);
    ASSERT_NE(traversal_, nullptr);
    PlaceBefore();
    const float floor = player().transform()->position().y;
    for (int frame = 0; frame < MOVE_FRAME_LIMIT && !Carried(); ++frame) Run();
    ASSERT_TRUE(Carried()) << "the move never started";
    // Nothing but the clip moves the player while it carries it: once it has started it
    // reaches no deeper into the obstacle than where it stood (the hanging place, 0.2 before
    // the ledge's edge, holds the body 0.2 into the block).
    const float atStart = Penetration(*capsule_, *wall_);
    float deepest = atStart;
    for (int frame = 0; frame < MOVE_FRAME_LIMIT && Carried(); ++frame) {
        Run();
        deepest = std::max(deepest, Penetration(*capsule_, *wall_));
    }
    EXPECT_LE(deepest, atStart + 0.01f) << "it went into the obstacle, from " << atStart;
    for (int frame = 0; frame < 10 && Moving(); ++frame) Run();
    EXPECT_FALSE(Moving());
    EXPECT_LE(Penetration(*capsule_, *wall_), 0.01f);
    EXPECT_NEAR(player().transform()->position().y - floor, GetParam().standsAt, 0.05f);
    for (int frame = 0; frame < MOVE_FRAME_LIMIT && PastFarFace() < 0.0f; ++frame) Run();
    EXPECT_GE(PastFarFace(), 0.0f) << "it never got past the obstacle";
    EXPECT_EQ(traversal_->type, game::TraversalType::Normal);
}

INSTANTIATE_TEST_SUITE_P(EachMove, ShippedTraversalTest,
                         testing::Values(Course{"Vault", 7, "Obstacles/Vault/Wall", false, 0.0f},
                                         Course{"LowWall", 9, "Obstacles/LowWall/Wall", false, 1.0f},
                                         Course{"HighWall", 9, "Obstacles/HighWall/Wall", false, 2.0f},
                                         Course{"Ledge", 5, "Obstacles/LedgeRun/Block", true, 1.5f}),
                         [](const testing::TestParamInfo<Course>& course) {
                             return std::string(course.param.name);
                         });

}  // namespace
