// A prop turning each frame: back and forth or constantly, in local or world space, with its
// pause flag and its carried body on timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/props/animated_rotation.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace game {
namespace {

using engine::Vector3;
using Mode = AnimatedRotation::RotationMode;
using testing_support::SameRotation;

// Frames of 1/16 s, sixteen to a second.
class AnimatedRotationTest : public testing_support::EngineTest {
  protected:
    static constexpr float STEP = 0.0625f;

    // An inactive prop; activate it to start it.
    AnimatedRotation* Prop(Mode mode) {
        object_ = Create("Barrier");
        object_->SetActive(false);
        prop_ = object_->AddComponent<AnimatedRotation>();
        prop_->mode = mode;
        return prop_;
    }
    void Run(int frames) { Frames(frames, STEP); }
    // Degrees between the prop's yaw and the given one.
    float Away(float yaw) const {
        return std::fabs(engine::math::DeltaAngle(
            engine::math::EulerAngles(object_->transform()->localRotation()).y, yaw));
    }
    // The yaw in -180..180 after each frame.
    std::vector<float> Yaws(int frames) {
        std::vector<float> yaws;
        for (int i = 0; i < frames; ++i) {
            Run(1);
            float yaw = engine::math::EulerAngles(object_->transform()->localRotation()).y;
            yaws.push_back(yaw > 180.0f ? yaw - 360.0f : yaw);
        }
        return yaws;
    }

    engine::SceneObject* object_ = nullptr;
    AnimatedRotation* prop_ = nullptr;
};

// From -90 to +90 the two ways round are equally short; the swing may take either.
TEST_F(AnimatedRotationTest, AToFromPropSwingsOutAndBackInAboutASecondEach) {
    Prop(Mode::ToFrom);
    object_->SetActive(true);
    EXPECT_NEAR(Away(-90.0f), 0.0f, 1e-3f);
    std::vector<float> out, back;
    for (int i = 0; i < 48; ++i) {
        Run(1);
        out.push_back(Away(90.0f));
        back.push_back(Away(-90.0f));
    }
    const auto outward = std::min_element(out.begin(), out.begin() + 24) - out.begin();
    const auto homeward = std::min_element(back.begin() + 16, back.begin() + 40) - back.begin();
    EXPECT_EQ(outward, 15);   // the last turn below t = 1 is written at 15/16 s
    EXPECT_EQ(homeward, 31);  // and back from there in another second
    EXPECT_LT(out[static_cast<std::size_t>(outward)], 10.0f);
    EXPECT_LT(back[static_cast<std::size_t>(homeward)], 10.0f);
    EXPECT_EQ(prop_->completedTargets, 2);
}

TEST_F(AnimatedRotationTest, WithoutLoopEachTurnStartsAgainFromTheFromAngle) {
    Prop(Mode::ToFrom);
    prop_->loop = false;
    object_->SetActive(true);
    const std::vector<float> yaws = Yaws(34);
    EXPECT_GT(yaws[15], 80.0f);
    EXPECT_NEAR(yaws[16], -90.0f, 1e-3f);  // snapped back
    EXPECT_GT(yaws[31], 80.0f);
}

TEST_F(AnimatedRotationTest, AConstantPropTurnsItsRateAboutItsOwnOrTheWorldAxes) {
    struct Case {
        AnimatedRotation::RotationSpace space;
        bool ownAxes;
    };
    const Case cases[] = {{AnimatedRotation::RotationSpace::Local, true},
                          {AnimatedRotation::RotationSpace::World, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownAxes);
        Prop(Mode::Constant);
        prop_->space = c.space;
        object_->transform()->SetRotation(engine::math::Euler(90.0f, 0.0f, 0.0f));  // facing down
        object_->SetActive(true);
        Run(1);
        const engine::Quaternion before = object_->transform()->rotation();
        Run(16);
        // 10 degrees per second at speed 10: 100 degrees in a second.
        const engine::Quaternion turn = engine::math::AngleAxis(100.0f, Vector3(0, 1, 0));
        EXPECT_TRUE(
            SameRotation(object_->transform()->rotation(), c.ownAxes ? before * turn : turn * before));
        engine::Destroy(object_);
    }
}

TEST_F(AnimatedRotationTest, WithoutRepeatAConstantPropTurnsForOneFrame) {
    Prop(Mode::Constant);
    prop_->repeatAnimation = false;
    object_->SetActive(true);
    Run(4);
    EXPECT_FALSE(prop_->IsPlaying());
    EXPECT_EQ(prop_->completedTargets, 1);
}

TEST_F(AnimatedRotationTest, AroundAPointNeedsAPivot) {
    Prop(Mode::ToFrom);
    prop_->target = AnimatedRotation::RotationTarget::AroundPoint;
    object_->SetActive(true);
    EXPECT_FALSE(prop_->IsPlaying());

    prop_->aroundTransform = Create("Pivot")->transform();
    prop_->Play();
    EXPECT_TRUE(prop_->IsPlaying());
}

// Raised during a turn, the flag lets the turn and its pause finish, then holds the prop.
TEST_F(AnimatedRotationTest, ThePauseFlagHoldsThePropAfterItsTurn) {
    Prop(Mode::ToFrom);
    prop_->delayAfterReachingTarget = RangeF(0.25f);
    object_->SetActive(true);
    Run(8);
    prop_->stopped = true;
    const std::vector<float> held = Yaws(30);
    EXPECT_GT(held[7], 80.0f);  // the turn ended
    EXPECT_EQ(prop_->completedTargets, 0);
    for (std::size_t i = 8; i < held.size(); ++i) EXPECT_FLOAT_EQ(held[i], held[7]);
    prop_->stopped = false;
    const float before = Away(-90.0f);
    Run(3);
    EXPECT_EQ(prop_->completedTargets, 1);
    EXPECT_LT(Away(-90.0f), before);
}

// Turning constantly, a body is spawned at once, dropped after dropEverySeconds and spawned
// again spawnEverySeconds after the drop.
TEST_F(AnimatedRotationTest, AConstantPropSpawnsAndDropsItsBodyOnItsTimers) {
    engine_->GetSystem<engine::AssetLoader>().catalogue().AddMemory(
        "Crate", "Template", R"({"components": [{"type": "Rigidbody"}]})");
    Prop(Mode::Constant);
    engine::Transform* container = Create("Container", object_->transform())->transform();
    prop_->canSpawn = true;
    prop_->spawnableRigidbodies = {"Crate"};
    prop_->spawnableContainer = container;
    prop_->delayBeforeDrop = 0.0f;
    prop_->dropEverySeconds = 0.5f;
    prop_->spawnEverySeconds = 0.25f;
    object_->SetActive(true);
    std::vector<int> carried;
    int dropped = 0;
    for (int i = 0; i < 32; ++i) {
        Run(1);
        carried.push_back(container->childCount());
        dropped = object_->transform()->childCount() - 1;
    }
    const auto firstSpawn = std::find(carried.begin(), carried.end(), 1) - carried.begin();
    const auto firstDrop = std::find(carried.begin() + firstSpawn, carried.end(), 0) - carried.begin();
    const auto secondSpawn = std::find(carried.begin() + firstDrop, carried.end(), 1) - carried.begin();
    EXPECT_LE(firstSpawn, 3);
    EXPECT_NEAR(static_cast<float>(firstDrop - firstSpawn), 8.0f, 1.0f);
    EXPECT_NEAR(static_cast<float>(secondSpawn - firstDrop), 4.0f, 1.0f);
    EXPECT_GE(dropped, 2);
}

}  // namespace
}  // namespace game
