#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/shader.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/pawns/graphics/skin_shader.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

class PawnSkinTest : public PawnTest {
  protected:
    std::shared_ptr<engine::Material> NewMaterial(const std::string& name) {
        auto shader = std::make_shared<engine::Shader>("Skin", std::vector<engine::Shader::Property>{});
        return std::make_shared<engine::Material>(name, shader);
    }

    // A piece of gear with two mesh renderers of their own materials and a looping particle
    // system, under the given parent.
    game::EquippedGear* MakeGear(engine::Transform* parent) {
        engine::SceneObject* root = Create("Gear", parent);
        auto* gear = root->AddComponent<game::EquippedGear>();
        for (const char* part : {"Barrel", "Grip"}) {
            auto* renderer = Create(part, root->transform())->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(NewMaterial(part));
        }
        engine::SceneObject* smoke = Create("Smoke", root->transform());
        particles_ = smoke->AddComponent<engine::ParticleSystem>();
        smoke->AddComponent<engine::ParticleSystemRenderer>();
        particles_->Play();
        return gear;
    }

    std::vector<std::shared_ptr<engine::Material>> MaterialsOf(game::EquippedGear* gear) {
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (auto* renderer : gear->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
            materials.push_back(renderer->sharedMaterial());
        }
        return materials;
    }

    engine::ParticleSystem* particles_ = nullptr;
};

TEST_F(PawnSkinTest, EachSkinSetRaisesItsEventOnceWithTheNewSkinAndTheHealthTakesItsHitboxes) {
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0});
    auto firstRecord = SkinRecord(MakeSkinTemplate("First"));
    auto secondRecord = SkinRecord(MakeSkinTemplate("Second"));
    std::vector<game::PawnSkin*> raised;
    struct Listener {
        std::vector<game::PawnSkin*>* raised;
        void OnSkin(game::PawnSkin* skin) { raised->push_back(skin); }
    } listener{&raised};
    h.graphics->onSkinSetEvent.Add(&listener, &Listener::OnSkin);

    h.graphics->SetSkin(firstRecord.get());
    h.graphics->SetSkin(secondRecord.get());

    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], h.graphics->skinInstance.get());
    EXPECT_NE(raised[0], raised[1]);
    game::PawnHitboxGroup* group = h.health->hitboxGroup.get();
    ASSERT_NE(group, nullptr);
    game::HumanoidSkin* skin = h.graphics->skin.get();
    ASSERT_NE(skin, nullptr);
    game::PawnRig* rig = skin->rig.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(group, rig->baseHitboxGroup.get());
    EXPECT_EQ(group->pawnHealth.get(), h.health);
    Frames(1);
    EXPECT_EQ(h.pawn->gameObject()->GetComponentsInChildren<game::PawnSkin>().size(), 1u);
    EXPECT_EQ(h.health->hitboxGroup.get(), group);
}

TEST_F(PawnSkinTest, TheGearDissolveSharesOneCopyOfItsMaterialAndStopsItsParticles) {
    engine::SceneObject* holder = Create("Holder");
    auto* skin = holder->AddComponent<game::PawnSkin>();
    game::EquippedGear* gear = MakeGear(holder->transform());
    const auto before = MaterialsOf(gear);

    engine::SequenceHandle run = skin->StartSequence(skin->DissolveGearSequence(gear), skin);
    const auto during = MaterialsOf(gear);
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0], during[1]);
    EXPECT_NE(during[0], before[0]);
    EXPECT_NE(during[0], before[1]);
    EXPECT_TRUE(during[0]->IsKeywordEnabled(game::SkinShader::DISSOLVE_KEYWORD));
    EXPECT_FLOAT_EQ(during[0]->GetFloat(game::SkinShader::NOISE_OUTLINE), game::PawnSkin::GEAR_NOISE_OUTLINE);
    EXPECT_FALSE(before[0]->IsKeywordEnabled(game::SkinShader::DISSOLVE_KEYWORD));
    EXPECT_FALSE(particles_->isEmitting());

    Frames(80);  // 1.33 s
    EXPECT_TRUE(run.IsRunning());
    Frames(12);
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(PawnSkinTest, AGearDissolveWithOnlyParticlesEndsAtOnce) {
    engine::SceneObject* holder = Create("Holder");
    auto* skin = holder->AddComponent<game::PawnSkin>();
    auto* gear = Create("Sparks", holder->transform())->AddComponent<game::EquippedGear>();
    auto* sparks = gear->gameObject()->AddComponent<engine::ParticleSystem>();
    gear->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
    sparks->Play();
    engine::SequenceHandle run = skin->StartSequence(skin->DissolveGearSequence(gear), skin);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(sparks->isEmitting());
}

TEST_F(PawnSkinTest, TheDeathDissolveGivesTheHeldGearTheSkinsMaterial) {
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0});
    engine::SceneObject* skinTemplate = MakeSkinTemplate("Skin");
    auto* templateSkin = skinTemplate->GetComponent<game::HumanoidSkin>();
    ASSERT_NE(templateSkin, nullptr);
    templateSkin->skinMaterial = NewMaterial("Body");
    h.graphics->SetSkin(SkinRecord(skinTemplate).get());
    game::HumanoidSkin* skin = h.graphics->skin.get();
    ASSERT_NE(skin, nullptr);
    game::EquippedGear* gear = MakeGear(skin->transform());
    h.inventory->rightHandGear.equippedInstance = gear;

    skin->StartSequence(skin->DissolveSequence(), skin);
    for (const auto& material : MaterialsOf(gear)) EXPECT_EQ(material, skin->materialInstance);
    EXPECT_TRUE(skin->materialInstance->IsKeywordEnabled(game::SkinShader::DISSOLVE_KEYWORD));
    EXPECT_FALSE(skin->skinMaterial->IsKeywordEnabled(game::SkinShader::DISSOLVE_KEYWORD));
    Frames(30);
    EXPECT_NEAR(skin->materialInstance->GetFloat(game::SkinShader::NOISE_CUTOFF), 0.5f, 0.05f);
}

TEST_F(PawnSkinTest, APawnThatCannotMoveDoesNotLean) {
    profile_->grounded.maxSpeed = 0.0f;
    profile_->midAir.maxSpeed = 0.0f;
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0});
    h.graphics->SetSkin(SkinRecord(MakeSkinTemplate("Skin")).get());
    h.rigidbody->SetVelocity({3, 0, 0});
    h.rotator->LookInDirection(90.0f);
    Frames(5);
    EXPECT_EQ(h.graphics->lean, 0.0f);
    EXPECT_EQ(h.graphics->speedAnimValue, engine::Vector3(0.0f));
}

TEST_F(PawnSkinTest, AMovingPawnLeansIntoItsTurnWithinLimits) {
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0});
    h.graphics->SetSkin(SkinRecord(MakeSkinTemplate("Skin")).get());
    h.rigidbody->SetVelocity({5, 0, 0});
    h.rotator->LookInDirection(90.0f);
    Frames(3);
    EXPECT_LT(h.graphics->lean, 0.0f);
    EXPECT_GE(h.graphics->lean, -game::HumanoidGraphics::MAX_LEAN);
}

}  // namespace
}  // namespace pawns_test
