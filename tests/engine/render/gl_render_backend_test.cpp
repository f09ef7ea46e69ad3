// The desktop backend's shader family against the colours it must give, drawn into a render
// texture in a hidden window. Skipped without a display: scripts/screenshot-check runs these
// under Xvfb with Mesa's software renderer.
#include "engine/render/gl/gl_render_backend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/platform/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_primitives.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::Material;
using engine::Vector3;

constexpr int SIZE = 16;

// A camera at the origin looking along +z over a blue background, at a 4 m quad 3 m ahead
// that fills the middle of its view.
class GlRenderBackendTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        std::string error;
        window_ = engine::platform::Window::Open("test", SIZE, SIZE, true, error);
        ASSERT_TRUE(window_) << error;
        backend_ = std::make_unique<engine::GlRenderBackend>(*window_);
        camera_ = Create("Camera")->AddComponent<engine::Camera>();
        camera_->clearFlags = engine::CameraClearFlags::SolidColor;
        camera_->backgroundColor = Color(0, 0, 1, 1);
        target_ = std::make_shared<engine::RenderTexture>(SIZE, SIZE);
        quad_ = std::make_shared<engine::Mesh>("Quad");
        engine::BuildPrimitive(*quad_, {engine::PrimitiveType::Quad, {4, 4, 0}});
        shader_ = std::make_shared<engine::Shader>(
            "Surface", std::vector<engine::Shader::Property>{
                           {"_Color", engine::ShaderPropertyType::Color, {1, 1, 1, 1}},
                           {"_Saturation", engine::ShaderPropertyType::Float, {1, 0, 0, 0}}});
    }
    void TearDown() override {
        backend_.reset();
        window_.reset();
        EngineTest::TearDown();
    }
    Material& Quad(const Vector3& at, const Color& color) {
        engine::SceneObject* object = Create("Quad");
        object->transform()->SetPosition(at);
        object->AddComponent<engine::MeshFilter>()->sharedMesh = quad_;
        auto material = std::make_shared<Material>("Look", shader_);
        material->SetColor("_Color", color);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return *material;
    }
    Color Centre() {
        backend_->BeginFrame(engine::RenderSystem::Get().ui());
        backend_->RenderCamera(*camera_, target_.get());
        backend_->EndFrame();
        return target_->GetPixel(SIZE / 2, SIZE / 2);
    }
    static ::testing::AssertionResult Near(const Color& actual, const Color& expected) {
        const float tolerance = 2.5f / 255.0f;
        if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
            std::abs(actual.b - expected.b) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << actual.r << "," << actual.g << "," << actual.b << " is not "
                                             << expected.r << "," << expected.g << "," << expected.b;
    }

    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::RenderTexture> target_;
    std::shared_ptr<engine::Mesh> quad_;
    std::shared_ptr<engine::Shader> shader_;
};

TEST_F(GlRenderBackendTest, KeywordsAndValuesGiveTheirColours) {
    const Color red{1, 0, 0, 1};
    const float grey = 0.299f;  // red's brightness
    const struct {
        const char* name;
        const char* keyword;
        const char* property;
        float value;
        Color expected;
    } cases[] = {
        {"plain, under the white ambient", nullptr, nullptr, 0, red},
        {"drained of colour", "SATURATION", "_Saturation", 0.0f, {grey, grey, grey, 1}},
        {"saturation unused without its keyword", nullptr, "_Saturation", 0.0f, red},
        {"dissolved away", "DISSOLVE", "_NoiseCutoff", 1.01f, {0, 0, 1, 1}},
        {"not dissolved", "DISSOLVE", "_NoiseCutoff", -0.01f, red},
        {"half faded in first person", "OPACITY", "_Opacity", 0.5f, {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Material& look = Quad({0, 0, 3}, red);
        if (c.keyword) look.EnableKeyword(c.keyword);
        if (c.property) look.SetFloat(c.property, c.value);
        EXPECT_TRUE(Near(Centre(), c.expected));
        engine::DestroyImmediate(engine::Engine::Current().Find("Quad"));
    }
}

TEST_F(GlRenderBackendTest, EmissionAddsAndFogCoversTheFar) {
    Material& look = Quad({0, 0, 3}, {1, 0, 0, 1});
    look.SetColor("_Emission", Color(0, 1, 0, 1));
    EXPECT_TRUE(Near(Centre(), {1, 1, 0, 1}));

    engine::RenderSettings& settings = engine::RenderSystem::Get().settings();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogColor = Color(0, 1, 1, 1);
    settings.fogStartDistance = 0.0f;
    settings.fogEndDistance = 2.0f;
    EXPECT_TRUE(Near(Centre(), {0, 1, 1, 1}));
}

TEST_F(GlRenderBackendTest, TransparentDrawsBlendBackToFrontOverTheOpaque) {
    Quad({0, 0, 5}, {1, 0, 0, 1});
    // Made first, the near one would be drawn first without the sort.
    Material& near = Quad({0, 0, 3}, {0, 1, 0, 0.5f});
    near.EnableKeyword("TRANSPARENCY");
    Material& far = Quad({0, 0, 4}, {0, 0, 0, 0.5f});
    far.EnableKeyword("TRANSPARENCY");
    // Red, half darkened by the far one, then half covered by the near green one.
    EXPECT_TRUE(Near(Centre(), {0.25f, 0.5f, 0, 1}));
}

// A rectangle of one colour in canvas units, appended to the list as one command.
engine::DrawCommand2D& Rectangle(engine::DrawList2D& list, float x, float y, float w, float h,
                                 const Color& c) {
    const auto first = static_cast<std::uint32_t>(list.vertices.size());
    const glm::vec4 color{c.r, c.g, c.b, c.a};
    for (const glm::vec2& corner :
         {glm::vec2(x, y), glm::vec2(x + w, y), glm::vec2(x + w, y + h), glm::vec2(x, y + h)}) {
        list.vertices.push_back({corner, glm::vec2(0.0f), color});
    }
    engine::DrawCommand2D command;
    command.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    command.indexCount = 6;
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list.commands.push_back(command);
    return list.commands.back();
}

TEST_F(GlRenderBackendTest, ScreenUiGoesOverTheCamerasInOrderInsideItsMasks) {
    engine::Screen::SetResolution(SIZE, SIZE, false);
    Quad({0, 0, 3}, {1, 0, 0, 1});
    engine::DrawList2D ui;
    const float half = SIZE / 2.0f;
    Rectangle(ui, 0, 0, SIZE, half, {0, 1, 0, 1});  // the bottom half
    // Then a white one over all, masked to the left half.
    engine::DrawCommand2D& masked = Rectangle(ui, 0, 0, SIZE, SIZE, {1, 1, 1, 1});
    masked.clipped = true;
    masked.clipRect = {0, 0, half, SIZE};
    backend_->BeginFrame(ui);
    backend_->RenderCamera(*camera_, nullptr);
    backend_->EndFrame();
    const engine::PngImage frame = backend_->LastFrame();
    ASSERT_EQ(frame.width, SIZE);
    // Rows of the picture run from the top.
    const auto at = [&](int x, int yFromBottom) {
        const std::size_t i =
            (static_cast<std::size_t>(SIZE - 1 - yFromBottom) * SIZE + static_cast<std::size_t>(x)) * 4;
        return Color(frame.rgba[i] / 255.0f, frame.rgba[i + 1] / 255.0f, frame.rgba[i + 2] / 255.0f, 1);
    };
    EXPECT_TRUE(Near(at(SIZE * 3 / 4, SIZE * 3 / 4), {1, 0, 0, 1}));  // the scene, uncovered
    EXPECT_TRUE(Near(at(SIZE * 3 / 4, SIZE / 4), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(at(SIZE / 4, SIZE * 3 / 4), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(at(SIZE / 4, SIZE / 4), {1, 1, 1, 1}));
}

TEST_F(GlRenderBackendTest, WorldUiIsDrawnInTheSceneWhereItsCanvasStands) {
    engine::DrawList2D ui;
    // A canvas of 100 units to the metre, 2 m wide, 1 m behind the quad's place.
    engine::DrawCommand2D& label = Rectangle(ui, -100, -100, 200, 200, {1, 1, 0, 1});
    label.worldSpace = true;
    label.canvasToWorld =
        glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 4)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.01f));
    backend_->BeginFrame(ui);
    backend_->RenderCamera(*camera_, target_.get());
    backend_->EndFrame();
    EXPECT_TRUE(Near(target_->GetPixel(SIZE / 2, SIZE / 2), {1, 1, 0, 1}));
    // Behind an opaque quad it is hidden.
    Quad({0, 0, 3}, {1, 0, 0, 1});
    backend_->BeginFrame(ui);
    backend_->RenderCamera(*camera_, target_.get());
    backend_->EndFrame();
    EXPECT_TRUE(Near(target_->GetPixel(SIZE / 2, SIZE / 2), {1, 0, 0, 1}));
}

TEST_F(GlRenderBackendTest, AParticleIsASoftRoundSpotFacingTheCamera) {
    engine::SceneObject* object = Create("Sparks");
    object->transform()->SetPosition({0, 0, 3});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    object->AddComponent<engine::ParticleSystemRenderer>();
    engine::ParticleSystem::EmitParams spark;
    spark.position = Vector3(0, 0, 3);
    spark.velocity = Vector3(0.0f);
    spark.startSize = 2.0f;
    spark.startColor = Color(1, 1, 1, 1);
    particles->Emit(spark, 1);
    EXPECT_TRUE(Near(Centre(), {1, 1, 1, 1}));
    // A corner of its quad, outside the spot, shows the background.
    EXPECT_TRUE(Near(target_->GetPixel(SIZE * 3 / 4, SIZE * 3 / 4), {0, 0, 1, 1}));
}

TEST_F(GlRenderBackendTest, TheSunAndThePointLightsLightTheSurface) {
    Quad({0, 0, 3}, {1, 0, 0, 1});
    engine::RenderSettings& settings = engine::RenderSystem::Get().settings();
    settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor = Color::black();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 1}));

    // Shining along +z, straight onto the quad's face.
    engine::SceneObject* sunObject = Create("Sun");
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 0.5f;
    EXPECT_TRUE(Near(Centre(), {0.5f, 0, 0, 1}));
    sunObject->SetActive(false);

    // One lamp 1 m before the quad, reaching 10 m: (1 - 1/10)^2 of its white light, a little
    // less at the pixel beside its axis; the second lamp lies beyond the count.
    const std::vector<engine::Vector4> lamps{{0, 0, 2, 10}, {0, 0, 2, 10}};
    const std::vector<engine::Vector4> colors{{1, 1, 1, 1}, {0, 1, 0, 1}};
    engine::Shader::SetGlobalVectorArray("_PointLights", lamps);
    engine::Shader::SetGlobalVectorArray("_PointLightColors", colors);
    engine::Shader::SetGlobalFloat("_PointLightLength", 1.0f);
    EXPECT_TRUE(Near(Centre(), {0.8f, 0, 0, 1}));
}

TEST_F(GlRenderBackendTest, TheSkyIsTheBackgroundUnlessTheSkyTextureIsOn) {
    camera_->clearFlags = engine::CameraClearFlags::Skybox;
    EXPECT_TRUE(Near(Centre(), {0, 0, 1, 1}));
    auto sky = std::make_shared<engine::Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) sky->SetPixel(x, y, Color(1, 0.5f, 0, 1));
    }
    engine::Shader::SetGlobalTexture("_SkyTexture", sky);
    engine::Shader::SetGlobalColor("_SkyOverlayColor", Color::white());
    EXPECT_TRUE(Near(Centre(), {0, 0, 1, 1}));
    engine::Shader::SetGlobalFloat("_UseSkybox", 1.0f);
    EXPECT_TRUE(Near(Centre(), {1, 0.5f, 0, 1}));
    // A texture drawn once and then changed goes to the card again.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) sky->SetPixel(x, y, Color(0, 1, 0, 1));
    }
    EXPECT_TRUE(Near(Centre(), {0, 1, 0, 1}));
}

TEST_F(GlRenderBackendTest, AMeshChangedAfterItWasDrawnIsDrawnAnew) {
    Quad({0, 0, 3}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Centre(), {1, 0, 0, 1}));
    // The shared quad shrinks to one side, still in view: the middle shows the background.
    engine::BuildPrimitive(*quad_, {engine::PrimitiveType::Quad, {1, 1, 0}, 0.5f, 2.0f, {1, 0, 0}});
    EXPECT_TRUE(Near(Centre(), {0, 0, 1, 1}));
}

}  // namespace
