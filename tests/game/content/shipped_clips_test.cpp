// The shipped animator controllers' generated clips pose the templates that play them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/model/pawn.hpp"
#include "support/game/content_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using testing_support::Must;

constexpr float FRAME = 1.0f / 60.0f;
const std::string LEFT_THIGH = "Hips/LeftThigh";
const std::string RIGHT_UPPER_ARM = "Hips/Belly/Chest/RightShoulder/RightUpperArm";

class ShippedClips : public testing_support::ContentTest {
  protected:
    // An instance of the template and its animator at `model`, evaluated directly, so that no
    // other part of the template runs.
    engine::Animator& Animated(const std::string& address, const std::string& model) {
        auto loaded = Load<engine::SceneObject>(address);
        engine::SceneObject* copy =
            engine_->Instantiate(&Must(loaded.get()), engine::Vector3(0.0f), engine::math::Identity);
        return Must(Must(copy->transform()->Find(model)).gameObject()->GetComponent<engine::Animator>());
    }
    static void Run(engine::Animator& animator, int frames) {
        for (int i = 0; i < frames; ++i) animator.Evaluate(FRAME);
    }
    static engine::Transform& Bone(engine::Animator& animator, const std::string& path) {
        return Must(animator.transform()->Find(path));
    }
};

TEST_F(ShippedClips, EveryGeneratedRigBindsEachBoneItsClipsKey) {
    struct Case {
        const char* templateAddress;
        const char* model;
    };
    // The cutscenes' objects are built into their patterns, the pet into each of its scenes.
    const Case cases[] = {{"SoldierSkin", "Model"},
                          {"PlayerArmsSkin", "Model"},
                          {"TurretModel", "Model"},
                          {"Mecha", "Body/Model"},
                          {"IntroStartPattern", "Content/IntroScene/Cage"},
                          {"IntroStartPattern", "Content/IntroScene/Cage/IntroPet"},
                          {"IntroStartPattern", "Content/IntroScene/Character"},
                          {"IntroStartPattern", "Content/IntroScene/Door"},
                          {"CorgiDroneEndPattern", "Content/DroneCutscene/DronePet"},
                          {"CorgiDroneEndPattern", "Content/DroneCutscene/DroneRoot"},
                          {"CorgiDroneEndPattern", "Content/DroneCutscene/DroneRoot/Contents"},
                          {"CorgiDroneEndPattern", "Content/DroneCutscene/Helicopter"},
                          {"CorgiRescueEndPattern", "Content/Rescue/RescuePet"},
                          {"ForwardEndHelicopterPattern", "Content/Helicopter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateAddress) + " " + c.model);
        engine::Animator& animator = Animated(c.templateAddress, c.model);
        Run(animator, 1);
        std::set<std::string> keyed;
        for (const auto& layer : Must(animator.controller().get()).layers) {
            for (const auto& state : layer.states) {
                if (!state.clip) continue;
                for (const auto& curve : state.clip->curves) keyed.insert(curve.path);
            }
        }
        EXPECT_FALSE(keyed.empty());
        EXPECT_EQ(animator.skeleton().size(), keyed.size());
    }
}

// Two soldiers run in step; one fires. Its shot moves the arm and leaves the legs, and the
// hips of both stay at their height.
TEST_F(ShippedClips, TheHumanoidShootsWithItsUpperBodyOverRunningLegs) {
    engine::Animator& runner = Animated("SoldierSkin", "Model");
    engine::Animator& shooter = Animated("SoldierSkin", "Model");
    const float hipsRest = Bone(runner, "Hips").localPosition().y;
    for (engine::Animator* a : {&runner, &shooter}) a->SetBool("Grounded", true);
    Run(runner, 12);
    Run(shooter, 12);
    shooter.SetTrigger("Shoot");
    Run(runner, 9);
    Run(shooter, 9);

    EXPECT_EQ(shooter.GetCurrentStateName(0), "Locomotion");
    EXPECT_EQ(shooter.GetCurrentStateName(1), "Shoot");
    EXPECT_TRUE(testing_support::SameRotation(Bone(shooter, LEFT_THIGH).localRotation(),
                                              Bone(runner, LEFT_THIGH).localRotation()));
    EXPECT_GT(engine::math::Angle(Bone(shooter, RIGHT_UPPER_ARM).localRotation(),
                                  Bone(runner, RIGHT_UPPER_ARM).localRotation()),
              10.0f);
    for (engine::Animator* a : {&runner, &shooter})
        EXPECT_NEAR(Bone(*a, "Hips").localPosition().y, hipsRest, 0.1f);
}

// The hero's closing turn: with the root rotation applied to the pawn, the turn-around turns the
// pawn about, and it stays turned once the clip gives way to the menu pose, the hips unturned
// under it all along.
TEST_F(ShippedClips, TheTurnAroundLeavesThePawnTurnedAbout) {
    engine::Animator& animator = Animated("SoldierSkin", "Model");
    auto& handler = Must(animator.GetComponent<PawnAnimator>());
    handler.pawn = Create("Hero")->AddComponent<Pawn>();
    handler.rootRotationMode = PawnAnimator::RootRotationMode::ApplyTransform;
    animator.SetBool("Grounded", true);
    Run(animator, 2);
    animator.SetBool("MainMenuPose", true);
    animator.SetTrigger("TurnAround");
    float hipsTurn = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Run(animator, 1);
        hipsTurn = std::max(
            hipsTurn, engine::math::Angle(Bone(animator, "Hips").localRotation(), engine::math::Identity));
    }

    EXPECT_EQ(animator.GetCurrentStateName(0), "MainMenuPose");
    EXPECT_NEAR(engine::math::DeltaAngle(handler.pawn->transform()->eulerAngles().y, 180.0f), 0.0f, 1.0f);
    EXPECT_LT(hipsTurn, 1.0f);
}

}  // namespace
}  // namespace game
