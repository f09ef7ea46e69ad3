// The second shipped level's scripted props and lights at work (the first opens on its intro): the fan turns, the door
// moves, one crate arrangement stands, and the lamps and the muzzle glow reach the shaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/render/shader.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/props/animated_movement.hpp"
#include "game/levels/props/animated_rotation.hpp"
#include "game/levels/props/object_randomizer.hpp"
#include "game/presentation/effects/light_manager.hpp"
#include "support/game/shipped_level_fixture.hpp"

namespace game {
namespace {

using testing_support::Must;

class ShippedScriptedProps : public testing_support::ShippedLevelTest {};

TEST_F(ShippedScriptedProps, TheSecondLevelsPropsMoveAndItsLightsAreUploaded) {
    StartShippedGame(1);
    const auto fans = engine_->FindObjectsOfType<AnimatedRotation>();
    const auto doors = engine_->FindObjectsOfType<AnimatedMovement>();
    ASSERT_FALSE(fans.empty());
    ASSERT_FALSE(doors.empty());
    AnimatedRotation* fan = fans.front();
    AnimatedMovement* door = doors.front();
    EXPECT_TRUE(fan->IsPlaying());
    EXPECT_TRUE(door->IsPlaying());
    const engine::Quaternion turned = fan->transform()->localRotation();
    const engine::Vector3 at = door->transform()->position();
    Frames(120);  // longer than the door's pause at either end
    EXPECT_NE(fan->transform()->localRotation(), turned);
    EXPECT_NE(door->transform()->position(), at);

    for (const ObjectRandomizer* crates : engine_->FindObjectsOfType<ObjectRandomizer>()) {
        int on = 0;
        for (const auto& arrangement : crates->objects) on += arrangement->activeSelf() ? 1 : 0;
        EXPECT_EQ(on, 1);
    }

    const LightManager& lights = Must(LightManager::I);
    EXPECT_GE(lights.pointLights.size(), 3u);  // lamps of the patterns in view and the gun's glow
    EXPECT_EQ(engine::Shader::GetGlobalInt("_PointLightLength"),
              static_cast<int>(std::min<std::size_t>(lights.pointLights.size(), LightManager::MAX_LIGHTS)));
}

}  // namespace
}  // namespace game
