// RendererExt, UIExt, MathExt's frustum test and RailGenerator, over the headless renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/json_fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/spline/spline_path.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/core/utilities/rail_generator.hpp"
#include "game/core/utilities/renderer_ext.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::Must;
using namespace game;

class RenderHelpersTest : public testing_support::EngineTest {
  protected:
    // Each call builds a separate material, so comparing pointers is enough to tell two of them
    // apart.
    std::shared_ptr<Material> NewMaterial(const char* name) {
        return std::make_shared<Material>(
            name, std::make_shared<engine::Shader>("Lit", std::vector<engine::Shader::Property>{}));
    }
    // A null material leaves the renderer without one, which is how the test below gets a renderer
    // that has nothing to copy.
    MeshRenderer* RendererWith(const char* name, std::shared_ptr<Material> material,
                               engine::Transform* parent) {
        auto* renderer = Create(name, parent)->AddComponent<MeshRenderer>();
        if (material) renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(RenderHelpersTest, RenderersSharingAMaterialShareOneNewCopy) {
    SceneObject* root = Create("model");
    auto metal = NewMaterial("Metal");
    auto glass = NewMaterial("Glass");
    MeshRenderer* a = RendererWith("a", metal, root->transform());
    MeshRenderer* b = RendererWith("b", glass, root->transform());
    MeshRenderer* c = RendererWith("c", metal, root->transform());
    MeshRenderer* none = RendererWith("none", nullptr, root->transform());
    SceneObject* hidden = Create("hidden", root->transform());
    MeshRenderer* d = RendererWith("d", metal, hidden->transform());
    // Switching off the parent makes d inactive in the hierarchy, so whether d is reached depends
    // on the second argument of the calls below.
    hidden->SetActive(false);

    auto copies = RendererExt::ReplaceSharedMaterialsWithSharedInstanceMaterials(root, true, true);
    // Copies are listed in the order their sources are first met: Metal on a, then Glass on b. The
    // later Metal renderers, c and the inactive d, reuse the first copy.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], metal);
    EXPECT_EQ(copies[0]->name(), "Metal (Instance)");
    EXPECT_EQ(copies[1]->name(), "Glass (Instance)");
    EXPECT_EQ(a->sharedMaterial(), copies[0]);
    EXPECT_EQ(c->sharedMaterial(), copies[0]);
    EXPECT_EQ(d->sharedMaterial(), copies[0]);
    EXPECT_EQ(b->sharedMaterial(), copies[1]);
    EXPECT_EQ(none->sharedMaterial(), nullptr);
    // The renderer count takes in the one without a material and the inactive one: a, b, c, none
    // and d make 5.
    EXPECT_TRUE(engine::Log::Contains(
        "[ReplaceSharedMaterials] Renderers: 5. Shared materials: 2. Created material instances: 2"));

    // This pass skips inactive objects, so d keeps the Metal copy from the first pass while the
    // two materials now on a, b and c are copied again.
    auto activeOnly = RendererExt::ReplaceSharedMaterialsWithSharedInstanceMaterials(root, false);
    EXPECT_EQ(activeOnly.size(), 2u);
    EXPECT_EQ(d->sharedMaterial(), copies[0]);
}

class CameraScene : public RenderHelpersTest {
  protected:
    void SetUp() override {
        RenderHelpersTest::SetUp();
        camera = Create("camera")->AddComponent<engine::Camera>();
        SceneObject* ui = Create("ui");
        canvas = ui->AddComponent<engine::Canvas>();
        element = Create("marker", ui->transform())->AddComponent<engine::RectTransform>();
        // The width of 100 matters for the clamp test below, where half of it, 50, is the margin
        // kept at the canvas edge.
        element->SetSizeDelta({100, 50});
    }
    engine::RectTransform& canvasRect() { return Must(canvas->rectTransform()); }
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* element = nullptr;
};

TEST_F(CameraScene, WorldToCanvas) {
    Vector2 size = canvasRect().rect().size();
    // A point straight ahead of the camera maps to (0, 0), so canvas positions are measured from
    // the centre of the canvas.
    Vector2 ahead = UIExt::WorldToCanvas(Vector3(0, 0, 10), *camera, canvasRect(), element);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
    for (bool clamp : {false, true}) {
        // A point behind the camera has no useful projection. It gets a fixed spot 100 canvas
        // sizes away on the negative side, and clamping does not pull that back to the edge.
        EXPECT_EQ(UIExt::WorldToCanvas(Vector3(0, 0, -5), *camera, canvasRect(), element, clamp),
                  size * -100.0f);
    }
    Vector2 farRight = UIExt::WorldToCanvas(Vector3(1000, 0, 1), *camera, canvasRect(), element, true);
    // The clamp keeps the whole element on the canvas, not just its centre: the right edge lies at
    // half the canvas width, and the centre stops 50 short of it.
    EXPECT_FLOAT_EQ(farRight.x, size.x / 2.0f - 50.0f);
    EXPECT_GT(UIExt::WorldToCanvas(Vector3(1000, 0, 1), *camera, canvasRect(), element).x, size.x / 2.0f);
}

TEST_F(CameraScene, ParentCanvasAndFrustum) {
    EXPECT_EQ(UIExt::GetParentCanvas(element->transform()), canvas);
    EXPECT_EQ(UIExt::GetParentCanvas(camera->transform()), nullptr);

    EXPECT_TRUE(MathExt::IsInsideFrustum(Vector3(0, 0, 10), Vector3(1), *camera));
    EXPECT_FALSE(MathExt::IsInsideFrustum(Vector3(0, 0, -10), Vector3(1), *camera));
    // The box's centre is behind the camera here, so a test of the centre alone would wrongly
    // reject it.
    EXPECT_TRUE(
        MathExt::IsInsideFrustum(Vector3(0, 0, -0.5f), Vector3(2), *camera));  // reaches past the near plane
    // The second overload takes planes worked out beforehand, so one set can serve many boxes.
    // This box is in front of the camera but far off to the side.
    auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    EXPECT_FALSE(MathExt::IsInsideFrustum(Vector3(500, 0, 10), Vector3(1), planes));
}

class RailTest : public RenderHelpersTest {
  protected:
    // Builds a straight path along z from 0 to pathLength. The generator is handed no path and
    // finds the SplinePath on its own object, so the spline is added first.
    RailGenerator* Rail(float pathLength) {
        SceneObject* holder = Create("zipline");
        auto* spline = holder->AddComponent<engine::spline::SplinePath>();
        spline->bezierPath = engine::spline::BezierPath({Vector3(0, 0, 0), Vector3(0, 0, pathLength)});
        return holder->AddComponent<RailGenerator>();
    }
    // Returns a reference to the rope's own mesh, not a copy, so it must not be used after that
    // rail has been replaced or cleared.
    static const engine::Mesh& MeshOf(SceneObject* rope) {
        return *Must(Must(rope).GetComponent<engine::MeshFilter>()).sharedMesh;
    }
};

TEST_F(RailTest, TenUnitPathWithTheDefaults) {
    RailGenerator* rail = Rail(10);
    SceneObject* rope = rail->GenerateRail();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->name(), "ProceduralRope");
    EXPECT_EQ(rope->transform()->parent(), rail->transform());
    EXPECT_EQ(rail->railObject.get(), rope);
    const engine::Mesh& mesh = MeshOf(rope);
    EXPECT_EQ(mesh.name(), "ProceduralRail");
    // Rings sit 0.1 apart, so 10 units give 100 steps and 101 rings, each of 12 vertices.
    ASSERT_EQ(mesh.vertexCount(), 101 * 12);
    // Each of the 100 gaps between rings has 12 sides of two triangles, which makes 24 triangles
    // of three indices. Nothing is left over for end caps.
    EXPECT_EQ(mesh.triangles().size(), 100u * 24u * 3u);
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    for (int ring : {0, 50, 100}) {
        for (int k = 0; k < 12; ++k) {
            Vector3 v = mesh.vertices()[static_cast<std::size_t>(ring * 12 + k)];
            EXPECT_NEAR(std::hypot(v.x, v.y), 0.5f, 1e-4f) << ring << "/" << k;
            // Rings run from the far end of the path back to its start: ring 0 is at z = 10, ring
            // 50 at 5 and ring 100 at 0.
            EXPECT_NEAR(v.z, 10.0f - static_cast<float>(ring) * 0.1f, 1e-4f) << ring;
        }
    }
}

TEST_F(RailTest, AuthoredMaterialDressesTheRope) {
    // Takes the place of real asset loading: a single address yields the prepared material, and
    // any other address, or a slot that refuses the material, is answered with an error text.
    struct OneMaterial final : engine::AssetResolver {
        std::shared_ptr<Material> material;
        std::string Resolve(engine::AssetSlot& slot) override {
            return slot.address() == "Materials/Rope" && slot.Assign(material) ? "" : "unknown asset";
        }
    } assets;
    assets.material = NewMaterial("Rope");
    engine::ContentProblems problems;
    engine::FieldReadContext context;
    context.problems = &problems;
    context.assets = &assets;
    RailGenerator* rail = Rail(1);
    // Reading the field goes through the resolver and sets the generator's material. It has to
    // happen before GenerateRail, which puts that material on the rope's renderer.
    engine::ReadFields(nlohmann::json{{"material", "Materials/Rope"}}, *rail, context);
    EXPECT_TRUE(problems.empty());
    SceneObject* rope = rail->GenerateRail();
    EXPECT_EQ(Must(Must(rope).GetComponent<MeshRenderer>()).sharedMaterial(), assets.material);
}

TEST_F(RailTest, EveryRingHasExactlySmoothnessVertices) {
    // A float angle step overshoots to an extra vertex for some counts; each ring must close.
    for (int smoothness : {7, 11, 19, 3}) {
        RailGenerator* rail = Rail(2);
        rail->smoothness = smoothness;
        const engine::Mesh& mesh = MeshOf(rail->GenerateRail());
        // A path of 2 units at 0.1 per step has 20 steps and so 21 rings.
        ASSERT_EQ(mesh.vertexCount(), 21 * smoothness) << smoothness;
        for (int k = 0; k < smoothness; ++k) {
            Vector3 v = mesh.vertices()[static_cast<std::size_t>(k)];
            float angle = std::atan2(v.y, v.x);
            // Vertex k lies in the direction (-sin, cos) of its angle, so vertex 0 points along +y
            // and the ring turns toward -x. With 3 vertices, vertex 1 at 120 degrees points to
            // about (-0.87, -0.5).
            float expected = std::atan2(std::cos(engine::math::Deg2Rad * 360.0f * k / smoothness),
                                        -std::sin(engine::math::Deg2Rad * 360.0f * k / smoothness));
            // atan2 jumps between pi and -pi, so two nearly equal angles can differ by almost a
            // full turn. The remainder folds such a difference back to about 0.
            EXPECT_NEAR(std::remainder(angle - expected, 2.0f * engine::math::PI), 0.0f, 1e-4f)
                << smoothness << "/" << k;
        }
    }
}

TEST_F(RailTest, PartialStepStillEndsAtTheStart) {
    RailGenerator* rail = Rail(1.05f);
    const engine::Mesh& mesh = MeshOf(rail->GenerateRail());
    // The first 12 counts rings, eleven at the regular steps and one closing ring at the start;
    // the second is the number of vertices in a ring.
    ASSERT_EQ(mesh.vertexCount(), 12 * 12);  // 1.05, 0.95, ..., 0.05, then the start
    EXPECT_NEAR(mesh.vertices().back().z, 0.0f, 1e-4f);
}

TEST_F(RailTest, VerticesAreInTheGeneratorsSpace) {
    RailGenerator* rail = Rail(4);
    // The transform is moved and turned to tell the two spaces apart: in world space the path's
    // far end would be at (9, 0, 0), with z near 0 instead of 4.
    rail->transform()->SetPosition({5, 0, 0});
    rail->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    const engine::Mesh& mesh = MeshOf(rail->GenerateRail());
    // The path is authored in the generator's space, so its rings come back there.
    EXPECT_NEAR(mesh.vertices().front().z, 4.0f, 1e-3f);
    EXPECT_NEAR(mesh.vertices().back().z, 0.0f, 1e-3f);
}

TEST_F(RailTest, RegeneratingReplacesTheRailAndAMissingPathKeepsIt) {
    RailGenerator* rail = Rail(1);
    // A Ref reads as empty once its object is destroyed, which a plain pointer could not show, so
    // the first rail is held through one.
    engine::Ref<SceneObject> first = rail->GenerateRail();
    SceneObject* second = rail->GenerateRail();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(rail->transform()->childCount(), 1);

    auto* lonely = Create("lonely")->AddComponent<RailGenerator>();
    EXPECT_EQ(lonely->GenerateRail(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Rail Path Creator not found"));
    // Both the stored path and the component must go, because the generator would otherwise find
    // the spline on its own object again.
    rail->path.Reset();
    engine::Destroy(rail->GetComponent<engine::spline::SplinePath>());
    Frames(1);
    EXPECT_EQ(rail->GenerateRail(), nullptr);
    // A failed generation returns null without removing the earlier rail, so railObject still
    // points to it until ClearRail is called.
    EXPECT_EQ(rail->railObject.get(), second);
    rail->ClearRail();
    Frames(1);
    EXPECT_EQ(rail->transform()->childCount(), 0);
}

}  // namespace
