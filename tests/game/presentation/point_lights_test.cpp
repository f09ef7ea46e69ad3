#include <vector>

#include <gtest/gtest.h>

#include "support/allocation_count.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/presentation/effects/light_manager.hpp"
#include "game/presentation/effects/point_light.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Shader;
using engine::Vector3;
using engine::Vector4;
using game::LightManager;
using game::PointLight;

class PointLightsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager_ = Create("Lights")->AddComponent<LightManager>();
    }
    // Light i stands at (i, 0, 0) with radius i + 1 and intensity i + 2.
    PointLight* AddLight(int i) {
        engine::SceneObject* object = Create("Light" + std::to_string(i));
        object->transform()->SetPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        auto* light = object->AddComponent<PointLight>();
        light->radius = static_cast<float>(i + 1);
        light->intesity = static_cast<float>(i + 2);
        light->col = engine::Color(0.1f * static_cast<float>(i), 0.5f, 1.0f, 0.25f);
        return light;
    }
    void Step() { Frames(1, 0.05f); }
    static int Count() { return Shader::GetGlobalInt("_PointLightLength"); }
    static std::vector<Vector4> Positions() { return Shader::GetGlobalVectorArray("_PointLights"); }
    static std::vector<Vector4> Colors() { return Shader::GetGlobalVectorArray("_PointLightColors"); }

    LightManager* manager_ = nullptr;
};

TEST_F(PointLightsTest, RegisteredLightsFillTheFirstSlotsWithTheirIntensityInPlaceOfAlpha) {
    for (int i = 0; i < 3; ++i) AddLight(i);
    Step();
    EXPECT_EQ(Count(), 3);
    const std::vector<Vector4> positions = Positions();
    const std::vector<Vector4> colors = Colors();
    ASSERT_EQ(positions.size(), 10u);
    ASSERT_EQ(colors.size(), 10u);
    for (int i = 0; i < 3; ++i) {
        const auto f = static_cast<float>(i);
        EXPECT_EQ(positions[static_cast<std::size_t>(i)], Vector4(f, 0.0f, 0.0f, f + 1.0f));
        EXPECT_EQ(colors[static_cast<std::size_t>(i)], Vector4(0.1f * f, 0.5f, 1.0f, f + 2.0f));
    }
    for (std::size_t i = 3; i < 10; ++i) {
        EXPECT_EQ(positions[i], Vector4(0.0f));
        EXPECT_EQ(colors[i], Vector4(0.0f));
    }
}

TEST_F(PointLightsTest, ALightThatLeavesShiftsTheLaterOnesDown) {
    struct Case {
        const char* name;
        void (*leave)(PointLight&);
    };
    const Case cases[] = {
        {"disabled", [](PointLight& light) { light.SetEnabled(false); }},
        {"switched off", [](PointLight& light) { light.gameObject()->SetActive(false); }},
        {"destroyed", [](PointLight& light) { engine::Destroy(light.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager_->pointLights.clear();
        std::vector<engine::Ref<PointLight>> lights;
        for (int i = 0; i < 3; ++i) lights.emplace_back(AddLight(i));
        Step();
        c.leave(*lights[0].get());
        Step();  // a destroyed one goes at the end of this frame
        Step();
        EXPECT_EQ(Count(), 2);
        EXPECT_EQ(Positions()[0], Vector4(1, 0, 0, 2));
        EXPECT_EQ(Positions()[1], Vector4(2, 0, 0, 3));
        for (const engine::Ref<PointLight>& light : lights) {
            if (PointLight* left = light.get()) engine::Destroy(left->gameObject());
        }
        Step();
    }
}

TEST_F(PointLightsTest, MoreThanTenLightsUploadTheFirstTen) {
    for (int i = 0; i < 12; ++i) AddLight(i);
    Step();
    EXPECT_EQ(Count(), 10);
    ASSERT_EQ(Positions().size(), 10u);
    EXPECT_EQ(Positions()[9], Vector4(9, 0, 0, 10));
}

TEST_F(PointLightsTest, ALightEnabledWithoutAManagerIsNotRegistered) {
    engine::Destroy(manager_->gameObject());
    Step();
    ASSERT_EQ(LightManager::I, nullptr);
    AddLight(0);
    auto* later = Create("Later")->AddComponent<LightManager>();
    EXPECT_EQ(LightManager::I, later);
    Step();
    EXPECT_EQ(Count(), 0);
}

TEST_F(PointLightsTest, TheUploadAllocatesNothing) {
    for (int i = 0; i < 3; ++i) AddLight(i);
    Step();
    EXPECT_EQ(testing_support::CountAllocations([this] { manager_->FixedUpdate(); }), 0);
}

}  // namespace
