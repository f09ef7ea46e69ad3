/*
 * Checks what applying an environment record does to the scene and to the global render state. The
 * fixture builds a camera, a point light and two directional lights and stores one record; the
 * tests load a record, call Apply() and read the results back from the render settings, the shader
 * globals, the sun and the camera. The settings and globals are reached through static calls and
 * not through the record, so a test that needs a telling start value sets it before Apply().
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/environment_data.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

class EnvironmentApply : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        camera_ = &Must(Must(Create("Camera")).AddComponent<engine::Camera>());
        // The creation order matters: the point light comes before the sun and the second
        // directional light after it, so picking the first light of whatever type, or the last
        // directional one, would fail the checks on sun_.
        AddLight("Lamp", engine::LightType::Point);
        sun_ = AddLight("Sun", engine::LightType::Directional);
        otherSun_ = AddLight("SecondSun", engine::LightType::Directional);
        dusk_ = {
            {"key", "dusk"},
            {"fog",
             {{"enabled", false},
              {"mode", 2},
              {"gradient",
               {{"colorKeys", {{{"color", {1, 0, 0}}, {"time", 0}}, {{"color", {0, 0, 1}}, {"time", 1}}}}}},
              {"startDistance", 10},
              {"endDistance", 180}}},
            {"lighting",
             {{"color", {1, 0.5, 0}},
              {"rotation", {30, 90, 0}},
              {"intensity", 0.8},
              {"shadowStrength", 0.2},
              {"ambientColor", {0.1, 0.2, 0.3}}}}};
        AddRecord("Dusk", "EnvironmentData", dusk_);
    }

    engine::Light* AddLight(const std::string& name, engine::LightType type) {
        engine::Light& light = Must(Must(Create(name)).AddComponent<engine::Light>());
        light.type = type;
        return &light;
    }

    json dusk_;
    engine::Camera* camera_ = nullptr;
    engine::Light* sun_ = nullptr;
    engine::Light* otherSun_ = nullptr;
};

TEST_F(EnvironmentApply, FogLightAndCameraFollowTheRecord) {
    auto dusk = Load<EnvironmentData>("Dusk");
    ASSERT_TRUE(dusk);
    dusk->Apply();

    const engine::Color fogColor = engine::Color::red();  // the gradient at 0
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    // Fog is off in the record, yet its mode, colour and distances are still expected in the
    // settings, so Apply() can't skip them when enabled is false.
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.fogMode, engine::FogMode::Exponential);
    EXPECT_EQ(settings.fogColor, fogColor);
    EXPECT_EQ(settings.fogStartDistance, 10.0f);
    EXPECT_EQ(settings.fogEndDistance, 180.0f);
    const engine::Color ambient(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(settings.ambientSkyColor, ambient);
    EXPECT_EQ(settings.ambientEquatorColor, ambient);
    EXPECT_EQ(settings.ambientGroundColor, ambient);

    EXPECT_EQ(sun_->color, engine::Color(1.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sun_->intensity, 0.8f);
    EXPECT_FLOAT_EQ(sun_->shadowStrength, 0.2f);
    // The angles are read back from the transform's rotation, so they are compared with a
    // tolerance and not exactly.
    engine::Vector3 euler = sun_->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_EQ(otherSun_->intensity, 1.0f);  // only the first directional light is the sun

    EXPECT_EQ(engine::Shader::GetGlobalFloat("_UseSkybox"), 0.0f);
    EXPECT_EQ(camera_->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera_->backgroundColor, fogColor);
    // The camera sees no further than the fog's endDistance of 180.
    EXPECT_EQ(camera_->farClipPlane, 180.0f);
}

TEST_F(EnvironmentApply, ASkyboxClearsTheCameraToTheSky) {
    AddRecord("Stars", "SkyboxData");
    AddRecord("StarryDusk", "EnvironmentData", {{"skybox", "Stars"}, {"fog", dusk_["fog"]}});
    auto dusk = Load<EnvironmentData>("StarryDusk");
    ASSERT_TRUE(dusk);
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    Must(dusk->skybox.get()).texture = texture;
    // Black differs from the white expected below, so that check shows that Apply() wrote the
    // colour.
    engine::Shader::SetGlobalColor("_SkyOverlayColor", engine::Color::black());

    dusk->Apply();
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_UseSkybox"), 1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_SkyTexture"), texture);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_SkyOverlayColor"), engine::Color::white());
    EXPECT_EQ(camera_->clearFlags, engine::CameraClearFlags::Skybox);
    // The background still takes the fog colour, even though the camera now clears to the skybox.
    EXPECT_EQ(camera_->backgroundColor, engine::Color::red());
}

TEST_F(EnvironmentApply, NoSunAndNoCameraAreFine) {
    // The point lamp stays, so the scene still has a light but no directional one. The fixture's
    // pointers to these objects must not be used after this.
    engine::DestroyImmediate(sun_->gameObject());
    engine::DestroyImmediate(otherSun_->gameObject());
    engine::DestroyImmediate(camera_->gameObject());
    auto dusk = Load<EnvironmentData>("Dusk");
    ASSERT_TRUE(dusk);
    dusk->Apply();
    EXPECT_EQ(engine::RenderSettings::Current().fogEndDistance, 180.0f);
}

}  // namespace
}  // namespace game
