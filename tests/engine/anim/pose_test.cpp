/*
 * Checks the numbers an animator writes into transforms, from sampling one curve up to blending
 * states and layers. The first two tests use AnimationClip alone; the rest build a controller in
 * code, set it on a small rig, run frames of fixed length and read the transforms back. Curves in
 * the blend and layer tests hold one angle, so the result depends on weights and not on the clip's
 * time; where time is the point, the bone turns 90 degrees a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace engine;
using Type = AnimatorControllerParameterType;

// In degrees. The rotations in these tests are about the up axis alone, so y is the whole turn.
float YawOf(const Quaternion& q) {
    return math::EulerAngles(q).y;
}

// A bone turning from 0 to 90 degrees about up over the clip's one second.
BoneCurve Turning(std::string path, float from = 0.0f, float to = 90.0f) {
    BoneCurve c;
    c.path = std::move(path);
    c.rotation = {{0.0f, math::Euler(0, from, 0)}, {1.0f, math::Euler(0, to, 0)}};
    return c;
}

TEST(BoneCurveTest, ATwoKeyRotationIsInterpolatedBetweenItsKeysAndWrappedOrHeldBeyondThem) {
    struct Case {
        const char* what;
        bool loop;
        float seconds;
        float yaw;
    };
    const Case cases[] = {
        {"at the first key", false, 0.0f, 0.0f},
        {"a quarter in", false, 0.25f, 22.5f},
        {"halfway", true, 0.5f, 45.0f},
        {"beyond the last key, clamped", false, 1.5f, 90.0f},
        {"before the first key, clamped", false, -0.5f, 0.0f},
        {"beyond the last key, looping", true, 1.25f, 22.5f},
        {"two loops on", true, 2.75f, 67.5f},
        {"before the start, looping", true, -0.25f, 67.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationClip clip("Turn", 1.0f, c.loop);
        clip.curves.push_back(Turning("Bone"));
        // SampleTime brings the seconds into the clip before the keys are looked up: looping, 2.75
        // and -0.25 both become 0.75, which gives 67.5 degrees; clamped, 1.5 becomes 1 and gives
        // 90.
        Quaternion q = Sample(clip.curves[0].rotation, clip.SampleTime(c.seconds), math::Identity);
        EXPECT_NEAR(YawOf(q), c.yaw, 1e-3f);
    }
}

TEST(BoneCurveTest, RootMotionCountsTheTravelOfEveryLoopPassed) {
    AnimationClip clip("Step", 1.0f, true);
    clip.rootMotion.position = {{0.0f, Vector3(0.0f)}, {1.0f, Vector3(0, 0, 2)}};
    // From 0.5 to 2.75 is 2.25 loops of 2 units each, 4.5 in all; the difference of the two
    // wrapped positions, 1.5 - 1, would lose the two loops between.
    EXPECT_NEAR(clip.RootDisplacement(0.5f, 2.75f).z, 4.5f, 1e-5f);
    clip.loop = false;
    // Without looping the end is held at 1 s, so the travel is 2 - 1 = 1.
    EXPECT_NEAR(clip.RootDisplacement(0.5f, 2.75f).z, 1.0f, 1e-5f);
}

// Wraps the curves in a looping clip of one second. The name goes to both the state and the clip,
// so it is copied here and not moved.
AnimatorState State(std::string name, std::vector<BoneCurve> curves,
                    std::vector<AnimatorStateTransition> transitions = {}) {
    AnimatorState s;
    s.name = name;
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    clip->curves = std::move(curves);
    s.clip = clip;
    s.transitions = std::move(transitions);
    return s;
}

// A small rig: Hips with a Spine/Arm above and a Leg below.
class PoseTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = Create("Model");
        hips = Create("Hips", model->transform());
        spine = Create("Spine", hips->transform());
        arm = Create("Arm", spine->transform());
        leg = Create("Leg", hips->transform());
        // A rest position other than zero, so a leg wrongly put at the origin would show.
        leg->transform()->SetLocalPosition({0, -1, 0});
        animator = model->AddComponent<Animator>();
    }
    // Local, so a parent's turn doesn't add in: an arm at 60 under a spine at 50 reads 60.
    static float Yaw(SceneObject* o) { return YawOf(o->transform()->localRotation()); }

    SceneObject* model = nullptr;
    SceneObject* hips = nullptr;
    SceneObject* spine = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* leg = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PoseTest, ATransitionHalfwayBlendsTheTwoPoses) {
    AnimatorStateTransition toRight;
    toRight.destination = "Right";
    toRight.conditions = {{AnimatorConditionMode::If, "Go"}};
    toRight.duration = 0.5f;
    auto c = std::make_shared<AnimatorController>("Turner");
    c->parameters = {{"Go", Type::Trigger}};
    AnimatorControllerLayer base;
    // Each state holds its bone still: Left at 0 degrees, Right at 80.
    base.states.push_back(State("Left", {Turning("Hips/Leg", 0.0f, 0.0f)}, {toRight}));
    base.states.push_back(State("Right", {Turning("Hips/Leg", 80.0f, 80.0f)}));
    c->layers.push_back(base);
    animator->SetController(c);

    Frames(1, 0.125f);
    EXPECT_NEAR(Yaw(leg), 0.0f, 1e-3f);
    animator->SetTrigger("Go");
    Frames(1, 0.125f);  // the cross-fade starts
    Frames(2, 0.125f);  // halfway through it
    // Two frames are 0.25 s of a fade of 0.5 s, a weight of one half: (0 + 80) / 2 = 40.
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(Yaw(leg), 40.0f, 1e-2f);
    // A channel no clip keys stays at rest.
    EXPECT_EQ(leg->transform()->localPosition(), Vector3(0, -1, 0));
    Frames(3, 0.125f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(Yaw(leg), 80.0f, 1e-3f);
}

TEST_F(PoseTest, AMaskedUpperBodyLayerLeavesTheLegsToTheBaseLayer) {
    auto c = std::make_shared<AnimatorController>("Layers");
    AnimatorControllerLayer base;
    base.states.push_back(
        State("Run", {Turning("Hips/Leg", 30.0f, 30.0f), Turning("Hips/Spine", 10.0f, 10.0f)}));
    AnimatorControllerLayer upper;
    // A mask entry takes in what hangs below it: Arm isn't listed, yet this layer poses it.
    upper.mask = {"Hips/Spine"};
    // It keys the legs too, but its mask keeps it off them.
    upper.states.push_back(
        State("Shoot", {Turning("Hips/Leg", 70.0f, 70.0f), Turning("Hips/Spine", 50.0f, 50.0f),
                        Turning("Hips/Spine/Arm", 60.0f, 60.0f)}));
    c->layers = {base, upper};
    animator->SetController(c);

    Frames(1, 0.125f);
    EXPECT_NEAR(Yaw(leg), 30.0f, 1e-3f);
    EXPECT_NEAR(Yaw(spine), 50.0f, 1e-3f);
    EXPECT_NEAR(Yaw(arm), 60.0f, 1e-3f);
    // Half weight mixes with what the base layer left: the spine goes from 10 halfway to 50, which
    // is 30, and the leg is still outside the mask.
    animator->SetLayerWeight(1, 0.5f);
    Frames(1, 0.125f);
    EXPECT_NEAR(Yaw(leg), 30.0f, 1e-3f);
    EXPECT_NEAR(Yaw(spine), 30.0f, 1e-2f);
    EXPECT_NEAR(Yaw(arm), 30.0f, 1e-2f);  // halfway from its rest
}

// Upper-body shooting that idles between shots: its empty state must not hold the arms at rest.
TEST_F(PoseTest, AnUpperLayerLeavesTheChannelsItsStateDoesNotKeyToTheLayersBelow) {
    auto c = std::make_shared<AnimatorController>("Idling");
    c->parameters = {{"Shoot", Type::Trigger}};
    AnimatorControllerLayer base;
    base.states.push_back(
        State("Run", {Turning("Hips/Spine", 10.0f, 10.0f), Turning("Hips/Spine/Arm", 20.0f, 20.0f)}));
    AnimatorStateTransition shoot;
    shoot.destination = "Shoot";
    shoot.conditions = {{AnimatorConditionMode::If, "Shoot"}};
    AnimatorControllerLayer upper;
    upper.mask = {"Hips/Spine"};
    upper.states.push_back(State("Empty", {}, {shoot}));
    upper.states.push_back(State("Shoot", {Turning("Hips/Spine/Arm", 60.0f, 60.0f)}));
    c->layers = {base, upper};
    animator->SetController(c);

    Frames(1, 0.125f);
    EXPECT_NEAR(Yaw(spine), 10.0f, 1e-3f);
    EXPECT_NEAR(Yaw(arm), 20.0f, 1e-3f);
    animator->SetTrigger("Shoot");
    Frames(2, 0.125f);
    EXPECT_NEAR(Yaw(spine), 10.0f, 1e-3f);  // the shot keys the arm only
    EXPECT_NEAR(Yaw(arm), 60.0f, 1e-3f);
}

TEST_F(PoseTest, TheStateAndParameterSpeedsScaleTheSampling) {
    auto c = std::make_shared<AnimatorController>("Speeds");
    c->parameters = {{"Pace", Type::Float, 2.0f}};
    AnimatorControllerLayer base;
    base.states.push_back(State("Turn", {Turning("Hips")}));
    // Set before push_back, which copies the layer; a later change to base wouldn't reach the
    // controller.
    base.states[0].speed = 0.5f;
    base.states[0].speedParameter = "Pace";
    c->layers.push_back(base);
    animator->SetController(c);
    Frames(1, 0.25f);
    // The speeds multiply: 0.5 * 2 = 1, so 0.25 s gives 22.5 degrees.
    EXPECT_NEAR(Yaw(hips), 22.5f, 1e-3f);
    // The new pace counts from here on: 0.5 * 4 = 2, so the next frame adds 0.5 s. Rescaling the
    // time already played would put the clip at 1 s instead of 0.75.
    animator->SetFloat("Pace", 4.0f);
    Frames(1, 0.25f);  // 0.25 + 0.5 seconds into the clip
    EXPECT_NEAR(Yaw(hips), 67.5f, 1e-3f);
}

TEST_F(PoseTest, ACurveWhoseBoneIsMissingIsPassedOver) {
    auto c = std::make_shared<AnimatorController>("Missing");
    AnimatorControllerLayer base;
    base.states.push_back(State("Turn", {Turning("Hips/Tail"), Turning("Hips")}));
    c->layers.push_back(base);
    animator->SetController(c);
    Frames(2, 0.25f);
    // The missing path gets no entry, and though it comes first in the clip, the curve after it
    // still finds its own bone.
    EXPECT_EQ(animator->skeleton().size(), 1u);
    EXPECT_NEAR(Yaw(hips), 45.0f, 1e-3f);
}

// An interface element pops in place: its clip keys the animator's own object by the empty
// path, and the bones under it keep their own curves.
TEST_F(PoseTest, TheEmptyPathPosesTheAnimatedObjectItself) {
    // The path is left empty, which means the model itself. Halfway through the clip its scale is
    // halfway from 0 to 2, and the skeleton counts the model beside Hips.
    BoneCurve pop;
    pop.scale = {{0.0f, Vector3(0.0f)}, {1.0f, Vector3(2.0f)}};
    auto c = std::make_shared<AnimatorController>("Pop");
    AnimatorControllerLayer base;
    base.states.push_back(State("Pop", {pop, Turning("Hips")}));
    c->layers.push_back(base);
    animator->SetController(c);
    Frames(2, 0.25f);
    EXPECT_EQ(animator->skeleton().size(), 2u);
    EXPECT_NEAR(model->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Yaw(hips), 45.0f, 1e-3f);
}

}  // namespace
