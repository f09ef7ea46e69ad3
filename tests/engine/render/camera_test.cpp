/*
 * Checks how a camera turns world points into viewport and screen points and back, which boxes its
 * frustum keeps, which camera counts as the main one, and how often and where cameras draw. The
 * tests share a fixture whose camera stands at the origin looking along +z until a test moves it,
 * with a field of view and screen size that give round numbers. Projection results are compared
 * with values worked out by hand, while the listing and drawing tests run frames or render
 * directly, then look at the camera list, the draw count or the pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/math.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Camera;
using engine::Vector3;
using testing_support::Near;

// A 90 degree camera on a 1000 x 500 screen: at depth d the view spans 2d vertically and
// 4d horizontally.
class CameraTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1000, 500, true);
        camera = Create("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
    }
    // A plain pointer that does not own the component: it ends with its scene, so a test that
    // unloads the scene must not use it afterwards.
    Camera* camera = nullptr;
};

// In viewport, x and y run from 0 at the left and bottom edges to 1 at the right and top; z is the
// depth along the view direction, not the straight distance.
struct ViewportCase {
    const char* what;
    Vector3 world;
    Vector3 viewport;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewportCase; without it a failure would print raw bytes.
void PrintTo(const ViewportCase& c, std::ostream* os) {
    *os << c.what;
}

// Adding the parameter interface here, not to CameraTest, lets the plain TEST_F tests go on using
// that fixture.
class CameraViewport : public CameraTest, public testing::WithParamInterface<ViewportCase> {};

TEST_P(CameraViewport, WorldToViewportPointGivesPositionAndDepth) {
    EXPECT_TRUE(Near(camera->WorldToViewportPoint(GetParam().world), GetParam().viewport));
}

// At depth d, x is 0.5 + worldX / 4d and y is 0.5 + worldY / 2d: {-10, -5, 10} gives 0.5 - 10/40
// and 0.5 - 5/20, both 0.25. A negative depth flips the sign, so {20, 0, -10} gives 0.5 - 20/40 =
// 0.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraViewport,
    testing::Values(ViewportCase{"ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
                    ViewportCase{"right edge", {20, 0, 10}, {1.0f, 0.5f, 10}},
                    ViewportCase{"top edge", {0, 10, 10}, {0.5f, 1.0f, 10}},
                    ViewportCase{"bottom left quarter", {-10, -5, 10}, {0.25f, 0.25f, 10}},
                    ViewportCase{"beside, out of view", {60, 0, 10}, {2.0f, 0.5f, 10}},
                    ViewportCase{"behind", {0, 0, -5}, {0.5f, 0.5f, -5}},
                    ViewportCase{"behind and right mirrors left", {20, 0, -10}, {0.0f, 0.5f, -10}}));

// At depth 0 a plain perspective divide would give infinity or NaN. The result must stay finite
// and beyond the edge on the point's own side, and the camera's own position must map to the
// centre.
TEST_F(CameraTest, PointsLevelWithTheCameraProjectFinitelyOnTheirSide) {
    Vector3 right = camera->WorldToViewportPoint({3, 0, 0});
    EXPECT_TRUE(std::isfinite(right.x));
    EXPECT_GT(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.z, 0.0f);
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 0}));
}

TEST_F(CameraTest, PoseAndScreenSizeEnterTheProjection) {
    camera->transform()->SetPositionAndRotation({1, 2, 3}, engine::math::Euler(0, 90, 0));  // looks along +x
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}));
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({11, 2, -17}), {1.0f, 0.5f, 10}));  // its right is -z
    // 5 up at depth 10 is 0.5 + 5/20 = 0.75 of the height, so 375 of 500 pixels.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({11, 7, 3}), {500, 375, 10}, 1e-2f));

    // The square screen narrows the view to 2d across, so the right edge at depth 10 is now 10
    // from the axis, at z = 3 - 10 = -7, not 20.
    engine::Screen::SetResolution(500, 500, true);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({11, 2, -7}), {1.0f, 0.5f, 10}));
}

TEST_F(CameraTest, ViewportToWorldPointInvertsTheProjection) {
    camera->transform()->SetPositionAndRotation({4, -1, 2}, engine::math::Euler(20, -35, 10));
    // The last point lies outside the 0 to 1 range, as the inverse must hold off screen too.
    for (Vector3 viewport : {Vector3(0.5f, 0.5f, 3), Vector3(0.1f, 0.9f, 25), Vector3(1.3f, -0.2f, 0.5f)}) {
        Vector3 world = camera->ViewportToWorldPoint(viewport);
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(world), viewport));
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePoint) {
    camera->nearClipPlane = 0.5f;
    camera->transform()->SetPositionAndRotation({0, 1, 0}, engine::math::Euler(0, 180, 0));  // looks along -z
    engine::Ray centre = camera->ScreenPointToRay({500, 250, 0});
    EXPECT_TRUE(Near(centre.origin, {0, 1, -0.5f}));
    EXPECT_TRUE(Near(centre.direction, {0, 0, -1}));

    // The top right pixel corner must stay at viewport (1, 1) however far along the ray, here 7
    // units, and the ray must run away from the camera's position at (0, 1, 0).
    engine::Ray corner = camera->ScreenPointToRay({1000, 500, 0});
    Vector3 seen = camera->WorldToViewportPoint(corner.GetPoint(7.0f));
    EXPECT_NEAR(seen.x, 1.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 1.0f, 1e-4f);
    EXPECT_TRUE(Near(corner.direction,
                     engine::math::Normalize(camera->ViewportToWorldPoint({1, 1, 10}) - Vector3(0, 1, 0))));
}

// With the camera at z = -10, the planes at 1 and 50 keep z from -9 to 40. At z = 0 the half width
// is 20, so a box centred on x = 30 is out at width 1 but in at width 22, where it starts at 19.
// Touching the view is enough to count as inside.
TEST_F(CameraTest, FrustumPlanesKeepWhatTheCameraSees) {
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 50.0f;
    camera->transform()->SetPosition({0, 0, -10});
    auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 size;
        bool inside;
    } cases[] = {
        {"ahead", {0, 0, 0}, {1, 1, 1}, true},
        {"behind", {0, 0, -15}, {1, 1, 1}, false},
        {"closer than the near plane", {0, 0, -9.6f}, {0.2f, 0.2f, 0.2f}, false},
        {"straddling the near plane", {0, 0, -9}, {0.2f, 0.2f, 2.5f}, true},
        {"beyond the far plane", {0, 0, 45}, {1, 1, 1}, false},
        {"beside, out of view", {30, 0, 0}, {1, 1, 1}, false},
        {"beside, reaching into view", {30, 0, 0}, {22, 1, 1}, true},
        {"above, out of view", {0, 12, 0}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::GeometryUtility::TestPlanesAABB(planes, engine::Bounds(c.centre, c.size)), c.inside)
            << c.what;
    }
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
    EXPECT_EQ(Camera::main(), camera);
    Camera* tagged = Create("Tagged")->AddComponent<Camera>();
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // Disabling the tagged camera hands the role back to the untagged one, so the tag is a
    // preference and not a condition.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ACameraFreedWithAnUnloadedSceneLeavesTheList) {
    struct LateCamera : engine::Component {
        void Update() override {
            // The old scene is fetched before LoadScene and used after it, so it has to outlive
            // that call within the same Update.
            engine::Scene* old = gameObject()->scene();
            engine::Engine::Current().LoadScene("Next");
            old->CreateObject("late")->AddComponent<Camera>();  // logged; goes with the old scene
        }
    };
    Create("loader")->AddComponent<LateCamera>();
    Frames(3);
    // The fixture's camera was in the unloaded scene as well, so the list must lose both.
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, EveryActiveCameraDrawsOncePerFrame) {
    auto& backend = dynamic_cast<engine::NullRenderBackend&>(engine::RenderSystem::Get().backend());
    Create("Second")->AddComponent<Camera>();
    Frames(3);
    // The count goes up per camera, not per frame: 2 cameras x 3 frames = 6, then 1 x 2 more makes
    // 8.
    EXPECT_EQ(backend.framesDrawn(), 6);
    camera->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(backend.framesDrawn(), 8);
}

TEST_F(CameraTest, RenderingIntoATextureGivesAReadableFrameOfItsSize) {
    auto target = std::make_shared<engine::RenderTexture>(64, 32, 24);
    camera->targetTexture = target;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->Render();

    // The far corner pixel is read to show that the clear reached the whole 64 x 32 target. 0.2 x
    // 255 = 51, 0.4 x 255 = 102 and 0.6 x 255 = 153, so the colours survive eight-bit storage
    // exactly.
    engine::Texture2D frame(64, 32, engine::TextureFormat::RGB24, false);
    frame.ReadPixels(*target);
    engine::Color pixel = frame.GetPixel(63, 31);
    EXPECT_NEAR(pixel.r, 51.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(pixel.g, 102.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(pixel.b, 153.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pixel.a, 1.0f);  // no alpha channel
}

}  // namespace
