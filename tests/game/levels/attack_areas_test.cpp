// Pattern attack areas and the forcefield toggler.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/string_hash.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/patterns/forcefield_toggler.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using testing_support::Must;
using testing_support::Near;

// Areas are built by hand from two end points, with no pattern or pawn around them, so these
// checks concern the segment geometry alone.
class AttackAreas : public testing_support::EngineTest {
  protected:
    // Both ends are children of the area object and are placed by SetPosition after parenting. The
    // area only points at their transforms, so moving an end later moves the segment.
    PatternAttackArea& MakeArea(const engine::Vector3& start, const engine::Vector3& end) {
        engine::SceneObject& object = Must(Create("Area"));
        PatternAttackArea& area = Must(object.AddComponent<PatternAttackArea>());
        engine::Transform& a = Must(Must(Create("Start", object.transform())).transform());
        engine::Transform& b = Must(Must(Create("End", object.transform())).transform());
        a.SetPosition(start);
        b.SetPosition(end);
        area.startPoint = &a;
        area.endPoint = &b;
        return area;
    }
};

TEST_F(AttackAreas, PointsOnTheSegment) {
    PatternAttackArea& area = MakeArea({0, 0, 0}, {0, 0, 10});
    // Values outside 0 to 1 are clamped to the segment: 1.5 gives the end at z 10, not z 15, and
    // -1 gives the start.
    EXPECT_TRUE(Near(area.GetPositionOnValue(1.5f), {0, 0, 10}));
    EXPECT_TRUE(Near(area.GetPositionOnValue(-1.0f), {0, 0, 0}));
    EXPECT_TRUE(Near(area.CenterPosition(), {0, 0, 5}));
    // The point is projected onto the segment, so its x and y drop out and z 4 remains. A
    // projection past the end, such as z 30, stops at z 10.
    EXPECT_TRUE(Near(area.ClosestPoint({3, 1, 4}), {0, 0, 4}));
    EXPECT_TRUE(Near(area.ClosestPoint({0, 0, 30}), {0, 0, 10}));
    // The result varies, so only its range is checked. Both ends have x 0, hence the exact
    // comparison.
    engine::Vector3 random = area.GetRandomPosition();
    EXPECT_TRUE(random.z >= 0.0f && random.z <= 10.0f && random.x == 0.0f);

    // A segment only 0.01 long must still answer with a point at the area, however far away the
    // query is.
    PatternAttackArea& point = MakeArea({2, 0, 2}, {2, 0, 2.01f});
    EXPECT_TRUE(Near(point.ClosestPoint({50, 0, 50}), {2, 0, 2}));
}

class Forcefields : public testing_support::EngineTest {
  protected:
    // List order decides the pairs: barriers 0 and 2 form one group, 1 and 3 the other. The
    // closing frame lets the new components start before a test calls the toggler.
    void SetUp() override {
        EngineTest::SetUp();
        auto controller = std::make_shared<engine::AnimatorController>("Barrier");
        controller->parameters.push_back({"Blinking", engine::AnimatorControllerParameterType::Bool});
        engine::SceneObject& root = Must(Create("Row"));
        toggler = root.AddComponent<ForcefieldToggler>();
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& barrier = Must(Create("Barrier" + std::to_string(i), root.transform()));
            auto* animator = barrier.AddComponent<engine::Animator>();
            animator->SetController(controller);
            toggler->forceFieldAnimators.emplace_back(animator);
        }
        Frames(1);
    }
    // Up: active and at full height.
    std::vector<bool> Up() const {
        // A barrier still rising or sinking is active but below full height, so it counts as down.
        std::vector<bool> up;
        for (const auto& animator : toggler->forceFieldAnimators) {
            engine::Transform& barrier = Must(Must(animator.get()).transform());
            up.push_back(Must(barrier.gameObject()).activeSelf() && barrier.localScale().y > 0.99f);
        }
        return up;
    }
    bool Blinking(int index) const {
        return Must(toggler->forceFieldAnimators[static_cast<std::size_t>(index)].get())
            .GetBool(engine::StringToHash("Blinking"));
    }
    // Adding a half rounds to the nearest whole frame, so 0.6 s becomes 36 frames even if the
    // float product falls just short.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    ForcefieldToggler* toggler = nullptr;
};

TEST_F(Forcefields, TheGroupsAlternate) {
    EXPECT_EQ(Up(), (std::vector<bool>{false, false, false, false}));
    toggler->Activate();
    Seconds(0.6f);
    EXPECT_EQ(Up(), (std::vector<bool>{true, false, true, false}));
    // Now 10.6 s after activation the change has begun, and only the standing pair, 0 and 2,
    // blinks.
    Seconds(10.0f);
    EXPECT_TRUE(toggler->isToggling);
    EXPECT_TRUE(Blinking(0));
    EXPECT_FALSE(Blinking(1));
    EXPECT_TRUE(Blinking(2));
    // Three more seconds carry the change through to the other pair.
    Seconds(2.0f + 0.4f + 0.6f);
    EXPECT_EQ(Up(), (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(toggler->isToggling);
    EXPECT_FALSE(Blinking(0));
    // The flag is false while barriers 1 and 3 are the ones standing.
    EXPECT_FALSE(toggler->pairedFieldsEnabled);

    toggler->Deactivate();
    Seconds(0.6f);
    EXPECT_EQ(Up(), (std::vector<bool>{false, false, false, false}));
    // This wait runs past the 10.6 s at which a change was seen under way above.
    Seconds(12.0f);
    EXPECT_FALSE(toggler->isToggling);  // the timer no longer runs
}

}  // namespace
}  // namespace game
