#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/device_info.hpp"
#include "game/presentation/effects/effects.hpp"
#include "game/presentation/effects/line_trail.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using game::LineTrail;
using testing_support::Near;

// A blade with its base at the weapon's origin and its tip one unit above, and the effect
// service's trail holder. Frames are 1/16 s, exact in binary.
class LineTrailTest : public testing_support::EngineTest {
  protected:
    static constexpr float STEP = 0.0625f;

    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* effects = Create("Effects");
        holder_ = Create("Trails", effects->transform())->transform();
        effects->AddComponent<game::Effects>()->trailHolder = holder_;
    }
    LineTrail* MakeTrail() {
        weapon_ = Create("Bat");
        auto* base = Create("Base", weapon_->transform());
        tip_ = Create("Tip", weapon_->transform())->transform();
        tip_->SetLocalPosition(Vector3(0, 1, 0));
        trail_ = weapon_->AddComponent<LineTrail>();
        trail_->pointA = base->transform();
        trail_->pointB = tip_;
        Step();  // its start
        return trail_;
    }
    void Step() { Frames(1, STEP); }
    void MoveTo(Vector3 position) {
        weapon_->transform()->SetPosition(position);
        Step();
    }
    const engine::Mesh& Mesh() const { return *trail_->trailMesh; }

    engine::Transform* holder_ = nullptr;
    engine::SceneObject* weapon_ = nullptr;
    engine::Transform* tip_ = nullptr;
    LineTrail* trail_ = nullptr;
};

TEST_F(LineTrailTest, AnEmissionStopsInTheFrameItsTimeRunsOutAndItsPointsLiveOnForTheirLifetime) {
    MakeTrail();
    trail_->Emit(0.3f);
    std::vector<bool> emitting;
    for (int frame = 1; frame <= 6; ++frame) {
        MoveTo(Vector3(0.5f * static_cast<float>(frame), 0, 0));
        emitting.push_back(trail_->emitting);
    }
    // 0.3 s lasts four frames of 1/16 s and drops below 0 in the fifth.
    EXPECT_EQ(emitting, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(trail_->emitTime, 0.0f);
    ASSERT_EQ(trail_->points.size(), 3u);
    EXPECT_TRUE(trail_->points.back().lineBreak);

    // Each point lives exactly its second, then goes.
    while (!trail_->points.empty()) {
        const float now = engine::Time::time();
        EXPECT_LE(now - trail_->points.front().timeCreated, 1.0f);
        Step();
        for (const LineTrail::Point& point : trail_->points)
            EXPECT_LE(engine::Time::time() - point.timeCreated, 1.0f);
        ASSERT_LT(engine::Time::time(), 2.0f);
    }
    EXPECT_GT(engine::Time::time(), 1.0f);
    EXPECT_TRUE(trail_->smoothedPoints.empty());
    EXPECT_EQ(Mesh().vertexCount(), 0);
}

TEST_F(LineTrailTest, AWeaponAtRestMakesNoPointsAndItsNewestPointFollowsTheBlade) {
    MakeTrail();
    trail_->Emit(10.0f);
    Step();
    EXPECT_TRUE(trail_->points.empty());  // it never moved
    MoveTo(Vector3(1, 0, 0));
    ASSERT_EQ(trail_->points.size(), 1u);

    tip_->SetLocalPosition(Vector3(0, 0, 1));  // the blade turns in place
    Step();
    ASSERT_EQ(trail_->points.size(), 1u);
    EXPECT_TRUE(Near(trail_->points.back().tipPosition, Vector3(1, 0, 1)));
    EXPECT_TRUE(Near(trail_->smoothedPoints.back().tipPosition, Vector3(1, 0, 1)));

    // A straight path past three points makes no more until it has gone the longest distance.
    MoveTo(Vector3(2, 0, 0));
    MoveTo(Vector3(3, 0, 0));
    for (float x = 4.0f; x <= 13.0f; x += 1.0f) MoveTo(Vector3(x, 0, 0));
    EXPECT_EQ(trail_->points.size(), 3u);
    MoveTo(Vector3(13.5f, 0, 0));
    EXPECT_EQ(trail_->points.size(), 4u);
}

TEST_F(LineTrailTest, TheFourthRawPointSmoothsTheNewestSixteenEntries) {
    MakeTrail();
    trail_->Emit(10.0f);
    const Vector3 path[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}};
    for (const Vector3& p : path) MoveTo(p);
    // Three raw points: the first once, the others once per spline sample, not yet smoothed.
    ASSERT_EQ(trail_->points.size(), 3u);
    ASSERT_EQ(trail_->smoothedPoints.size(), 11u);
    EXPECT_EQ(trail_->smoothedPoints[3].tipPosition, trail_->points[1].tipPosition);

    MoveTo(Vector3(4, 2, 0));  // a bend of 45 degrees
    ASSERT_EQ(trail_->points.size(), 4u);
    const std::vector<LineTrail::Point>& smoothed = trail_->smoothedPoints;
    ASSERT_EQ(smoothed.size(), 16u);
    // Each segment ends on its raw point; the samples between lie on the curve.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(smoothed[static_cast<std::size_t>(5 * k)].tipPosition,
                         trail_->points[static_cast<std::size_t>(k)].tipPosition));
    EXPECT_TRUE(Near(smoothed[13].basePosition, Vector3(3.672f, 1.672f, 0.0f)));
    EXPECT_FALSE(Near(smoothed[13].basePosition, Vector3(3, 1, 0)));
    const float first = trail_->points[0].timeCreated;
    const float last = trail_->points[3].timeCreated;
    EXPECT_FLOAT_EQ(smoothed[8].timeCreated, first + (last - first) * 8.0f / 16.0f);
}

TEST_F(LineTrailTest, TheRibbonIsBuiltFromTwoSmoothedPointsOnward) {
    struct Case {
        int moves;
        int vertices;
        std::vector<int> triangles;
    };
    const Case cases[] = {{1, 0, {}}, {2, 4, {0, 1, 2, 3, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        MakeTrail();
        trail_->subdivisions = 0;
        trail_->trailSize = engine::AnimationCurve({{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
        trail_->trailColor.colorKeys = {{engine::Color::white(), 0.0f}, {engine::Color::red(), 1.0f}};
        trail_->Emit(10.0f);
        for (int i = 1; i <= c.moves; ++i) MoveTo(Vector3(static_cast<float>(i), 0, 0));
        ASSERT_EQ(Mesh().vertexCount(), c.vertices);
        EXPECT_EQ(Mesh().triangles(), c.triangles);
        if (c.vertices == 4) {
            // The older point has aged one frame: narrower, redder, and first along the ribbon.
            const float age = STEP / trail_->lifeTime;
            EXPECT_TRUE(Near(Mesh().vertices()[0], Vector3(1, 0.5f * age, 0)));
            EXPECT_TRUE(Near(Mesh().vertices()[1], Vector3(1, 1 - 0.5f * age, 0)));
            EXPECT_TRUE(Near(Mesh().vertices()[3], Vector3(2, 1, 0)));
            EXPECT_FLOAT_EQ(Mesh().colors()[1].g, 1.0f - age);
            EXPECT_EQ(Mesh().colors()[2], engine::Color::white());
            EXPECT_EQ(Mesh().uv()[1], engine::Vector2(1, 1));
            EXPECT_EQ(Mesh().uv()[2], engine::Vector2(0.5f, 0));
        }
        engine::Destroy(weapon_);
        Step();
    }
}

TEST_F(LineTrailTest, TheRibbonLivesUnderTheTrailHolderWhileTheTrailIsOnAndNotAtAllOnLowDevices) {
    MakeTrail();
    ASSERT_NE(trail_->trailObject.get(), nullptr);
    EXPECT_EQ(trail_->trailObject->transform()->parent(), holder_);
    EXPECT_EQ(trail_->trailObject->GetComponent<engine::MeshFilter>()->sharedMesh, trail_->trailMesh);
    EXPECT_EQ(trail_->trailMesh->name(), "BatTrailMesh");
    trail_->SetEnabled(false);
    Step();
    EXPECT_EQ(holder_->childCount(), 0);
    engine::Destroy(weapon_);
    Step();

    engine::platform::DeviceFacts phone;
    phone.apiLevel = 25;
    engine::platform::SetDevice(phone);
    game::DeviceInfo::ResetStatics();
    MakeTrail();
    EXPECT_FALSE(trail_->enabled());
    EXPECT_EQ(trail_->trailObject.get(), nullptr);
    EXPECT_EQ(holder_->childCount(), 0);
}

}  // namespace
