/*
 * Checks that a line keeps the points set by index and measures its bounds from them, and that a
 * trail gathers points from its object's movement and drops them with age. The trail test depends
 * on fixed steps of 0.1 s, so its counts follow from the number of frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using testing_support::Near;

using LineAndTrailTest = testing_support::EngineTest;

TEST_F(LineAndTrailTest, LinePointsAreSetByIndexWithinTheCount) {
    auto* line = Create("Rope")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(1, {1, 4, 0});
    line->SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Line position 2 is outside its 2 points"));
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 0, 0}, {1, 4, 0}}));

    // Zero width leaves the box to the points alone; in local space the object's z of 5 moves the
    // centre from {1, 2, 0} to {1, 2, 5}.
    line->startWidth = line->endWidth = 0.0f;
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 0, 5});
    EXPECT_TRUE(Near(line->bounds().center, {1, 2, 5}));
    EXPECT_TRUE(Near(line->bounds().size(), {0, 4, 0}));
}

TEST_F(LineAndTrailTest, TrailRecordsMovementAfterTheFrameAndAgesItOut) {
    engine::SceneObject* blade = Create("Blade");
    auto* trail = blade->AddComponent<engine::TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.1f;
    Frames(1, 0.1f);
    Frames(3, 0.1f);  // standing still adds nothing
    EXPECT_EQ(trail->positionCount(), 1);
    for (int i = 1; i <= 3; ++i) {
        blade->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frames(1, 0.1f);
    }
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_TRUE(Near(trail->GetPosition(3), {3, 0, 0}));

    trail->emitting = false;
    Frames(5, 0.1f);  // the first point, 1.1 s old, is gone
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_TRUE(Near(trail->GetPosition(0), {1, 0, 0}));
    // Ageing goes on while emitting is off. The newest point is now 5 + 6 = 11 frames old, 1.1 s
    // against a lifetime of 1 s, so none is left.
    Frames(6, 0.1f);
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
