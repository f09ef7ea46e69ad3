#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shader.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/skin_shader.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/player/player.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

std::shared_ptr<engine::Material> NewMaterial(const std::string& name) {
    auto shader = std::make_shared<engine::Shader>("Skin", std::vector<engine::Shader::Property>{});
    return std::make_shared<engine::Material>(name, shader);
}

class PawnRigTest : public PawnTest {
  protected:
    // A rig with an animator and two ragdoll bones, each a body with a collider.
    game::PawnRig* MakeRagdollRig() {
        engine::SceneObject* root = Create("Rig");
        auto* rig = root->AddComponent<game::PawnRig>();
        anim_ = Create("Model", root->transform())->AddComponent<engine::Animator>();
        rig->anim = anim_;
        for (const char* name : {"Hips", "Chest"}) {
            engine::SceneObject* bone = Create(name, root->transform());
            bodies_.push_back(bone->AddComponent<engine::Rigidbody>());
            colliders_.push_back(bone->AddComponent<engine::BoxCollider>());
            rig->rigidbodies.emplace_back(bodies_.back());
            rig->colliders.emplace_back(colliders_.back());
        }
        return rig;
    }

    engine::Animator* anim_ = nullptr;
    std::vector<engine::Rigidbody*> bodies_;
    std::vector<engine::BoxCollider*> colliders_;
};

TEST_F(PawnRigTest, RagdollOnFreesTheBodiesAndOffHandsTheBonesBackToTheAnimator) {
    game::PawnRig* rig = MakeRagdollRig();
    rig->ToggleRagdoll(true);
    EXPECT_FALSE(anim_->enabled());
    for (engine::Rigidbody* body : bodies_) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->interpolate());
    }
    for (engine::BoxCollider* collider : colliders_) EXPECT_TRUE(collider->enabled());

    rig->ToggleRagdoll(false);
    EXPECT_TRUE(anim_->enabled());
    for (engine::Rigidbody* body : bodies_) EXPECT_TRUE(body->isKinematic());
    for (engine::BoxCollider* collider : colliders_) EXPECT_FALSE(collider->enabled());
}

TEST_F(PawnRigTest, ABoneTypeTheRigLacksFindsNone) {
    engine::SceneObject* skinTemplate = MakeSkinTemplate("Skin");
    auto* rig = skinTemplate->GetComponent<game::PawnRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->GetPawnBoneByType(game::BoneType::Head), nullptr);
    EXPECT_EQ(rig->GetPawnBoneByType(game::BoneType::LeftFoot), nullptr);
}

// The player's rig with one body renderer hidden in first person, and the game camera.
class FirstPersonFadeTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        engine::SceneObject* root = Create("Player");
        root->SetActive(false);
        root->AddComponent<game::Player>();
        root->SetActive(true);
        engine::SceneObject* skinObject = Create("Skin", root->transform());
        auto* skin = skinObject->AddComponent<game::HumanoidSkin>();
        skin->skinMaterial = NewMaterial("Body");
        rig_ = skinObject->AddComponent<game::PawnRig>();
        skin->rig = rig_;
        engine::SceneObject* eyes = Create("Eyes", skinObject->transform());
        eyes->transform()->SetLocalPosition({0, 1.7f, 0});
        rig_->eyePointHolder = eyes->transform();
        eyes_ = eyes->transform();
        body_ = Create("Torso", skinObject->transform())->AddComponent<engine::MeshRenderer>();
        rig_->renderers.emplace_back(body_);
        rig_->hiddenFPRenderers.emplace_back(body_);
        skin->Setup(root->GetComponent<game::Player>());
        own_ = body_->sharedMaterial();
        camera_ = Create("Camera")->AddComponent<engine::Camera>();
    }

    void CameraAt(float distanceFromEyes) {
        camera_->transform()->SetPosition(eyes_->position() + engine::Vector3(0, 0, distanceFromEyes));
    }

    game::PawnRig* rig_ = nullptr;
    engine::Transform* eyes_ = nullptr;
    engine::MeshRenderer* body_ = nullptr;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::Material> own_;
};

TEST_F(FirstPersonFadeTest, EnablingFadesByTheCameraDistanceAndEndsShadowOnly) {
    CameraAt(0.35f);
    rig_->ToggleFirstPerson(true);
    Frames(2);
    EXPECT_EQ(body_->sharedMaterial(), rig_->visibilityMaterialInstance);
    EXPECT_TRUE(rig_->visibilityMaterialInstance->IsKeywordEnabled(game::SkinShader::OPACITY_KEYWORD));
    EXPECT_NEAR(rig_->visibilityMaterialInstance->GetFloat(game::SkinShader::OPACITY), 0.5f, 1e-3f);
    CameraAt(0.05f);
    Frames(2);
    EXPECT_EQ(body_->sharedMaterial(), own_);
    EXPECT_EQ(body_->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);
}

TEST_F(FirstPersonFadeTest, DisablingCastsShadowsAtOnceAndStaysFadedWhileTheCameraIsClose) {
    CameraAt(0.0f);
    rig_->ToggleFirstPerson(false);
    Frames(3);
    EXPECT_EQ(body_->shadowCastingMode, engine::ShadowCastingMode::On);
    EXPECT_EQ(body_->sharedMaterial(), rig_->visibilityMaterialInstance);
    CameraAt(0.6f);
    Frames(2);
    EXPECT_EQ(body_->sharedMaterial(), own_);
}

TEST_F(FirstPersonFadeTest, ToggledTwiceDuringOneFadeTheBodyGetsItsOwnMaterialBack) {
    CameraAt(0.35f);
    rig_->ToggleFirstPerson(true);
    Frames(2);
    rig_->ToggleFirstPerson(false);
    Frames(2);
    rig_->ToggleFirstPerson(true);
    Frames(2);
    EXPECT_EQ(body_->sharedMaterial(), rig_->visibilityMaterialInstance);
    CameraAt(0.0f);
    Frames(2);
    EXPECT_EQ(body_->sharedMaterial(), own_);
    EXPECT_EQ(body_->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);
    CameraAt(1.0f);
    rig_->ToggleFirstPerson(false);
    Frames(2);
    EXPECT_EQ(body_->sharedMaterial(), own_);
    EXPECT_EQ(body_->shadowCastingMode, engine::ShadowCastingMode::On);
}

class PawnIKGroupTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        ik_ = Create("IK")->AddComponent<game::PawnIKGroup>();
        ik_->rightArm.enabled = true;
        ik_->rightArm.value.ik.positionWeight = 0.0f;
        ik_->rightArm.value.ik.rotationWeight = 0.0f;
        Frames(1);  // a frame time for the blends' first steps
    }
    game::PawnIKGroup* ik_ = nullptr;
};

TEST_F(PawnIKGroupTest, AnArmBlendReachesItsTargetOverItsDurationAndANewCallContinuesFromThere) {
    engine::ik::LimbSolver& solver = ik_->rightArm.value.ik;
    ik_->ToggleRightArmIK(true, 0.5f);
    EXPECT_GT(solver.positionWeight, 0.0f);  // the first step runs at once
    Frames(14);
    const float midway = solver.positionWeight;
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_FLOAT_EQ(solver.rotationWeight, midway);
    ik_->ToggleRightArmIK(false, 0.5f);
    EXPECT_LT(solver.positionWeight, midway);
    EXPECT_GT(solver.positionWeight, midway * 0.8f);
    Frames(31);
    EXPECT_FLOAT_EQ(solver.positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(solver.rotationWeight, 0.0f);
}

TEST_F(PawnIKGroupTest, ToggledAtOnce) {
    ik_->ToggleBothArmIK(true, 0.0f);
    EXPECT_FLOAT_EQ(ik_->rightArm.value.ik.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(ik_->rightArm.value.ik.rotationWeight, 1.0f);
    // The absent left arm is left alone.
    EXPECT_FLOAT_EQ(ik_->leftArm.value.ik.positionWeight, 1.0f);
    ik_->leftArm.value.ik.positionWeight = 0.25f;
    ik_->ToggleLeftArmIK(true, 0.0f);
    ik_->ToggleLeftArmIK(true, 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(ik_->leftArm.value.ik.positionWeight, 0.25f);

    ik_->bodyLook.rotationWeight = 0.4f;
    EXPECT_FALSE(ik_->ToggleBodyIK(false, 0.0f));
    EXPECT_FLOAT_EQ(ik_->bodyLook.positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(ik_->bodyLook.rotationWeight, 0.4f);
}

TEST_F(PawnIKGroupTest, TheBodyBlendStartsFromTheWeightsLeftBehindAndCanBeWaitedOn) {
    ik_->bodyLook.positionWeight = 0.0f;
    ik_->bodyLook.rotationWeight = 0.4f;
    engine::SequenceHandle blend = ik_->ToggleBodyIK(true, 0.2f);
    ASSERT_TRUE(blend);
    EXPECT_GT(ik_->bodyLook.rotationWeight, 0.4f);
    Frames(13);
    EXPECT_FALSE(blend.IsRunning());
    EXPECT_FLOAT_EQ(ik_->bodyLook.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(ik_->bodyLook.rotationWeight, 1.0f);
}

}  // namespace
}  // namespace pawns_test
