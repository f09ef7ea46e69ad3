/*
 * Runs a RayPointPlacer through real frames and reads back where it leaves its target: on the
 * first surface that its layer mask lets the ray hit, or at the ray's end when it hits nothing.
 * Each step changes the mask, length or rotation, then needs a frame before the target's position
 * is read.
 */
#include "game/core/utilities/ray_point_placer.hpp"

#include <gtest/gtest.h>

#include "engine/physics/colliders.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Vector3;

constexpr int WALLS = 8;

// A placer at the origin looking along z, a wall 4 units ahead on its own layer.
class RayPointPlacerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* wall = Create("wall");
        // The box is 1 deep, so a centre at 4.5 puts its near face at 4.5 - 0.5 = 4.
        wall->transform()->SetPosition({0, 0, 4.5f});
        wall->SetLayer(WALLS);
        wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
        placer = Create("placer")->AddComponent<game::RayPointPlacer>();
        target = Create("target")->transform();
        placer->targetObject = target;
    }
    game::RayPointPlacer* placer = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(RayPointPlacerTest, TargetSitsOnTheFirstSurfaceOrAtTheRaysEnd) {
    placer->layerMask = engine::LayerMask(1 << WALLS);
    Frames(2);
    EXPECT_NEAR(target->position().z, 4.0f, 1e-3f);

    placer->layerMask = engine::LayerMask(1);  // the wall's layer is left out
    Frames(1);
    EXPECT_NEAR(target->position().z, 10.0f, 1e-4f);

    placer->layerMask = engine::LayerMask(1 << WALLS);
    placer->rayDistance = 3.0f;
    // A yaw of 90 degrees turns forward from +z to +x, away from the wall, so the shortened ray
    // ends at (3, 0, 0).
    placer->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    Frames(1);
    EXPECT_NEAR(target->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(target->position().z, 0.0f, 1e-4f);
}

}  // namespace
