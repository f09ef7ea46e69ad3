#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/pawns/props/interactive_rigidbody.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/effects/effects.hpp"
#include "game/presentation/effects/hit_flasher.hpp"
#include "pawn_fixture.hpp"
#include "support/wired_calls.hpp"

namespace pawns_test {
namespace {

using engine::Vector3;
using game::DamageType;
using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

engine::ParticleSystem& Bursts(const game::EffectGroup& group) {
    engine::ParticleSystem* system = group.mainParticleSystem.get();
    if (!system) throw std::runtime_error("no burst system");
    return *system;
}
engine::ParticleSystem& Decals(const game::EffectGroup& group) {
    engine::ParticleSystem* system = group.decalParticleSystem.get();
    if (!system) throw std::runtime_error("no decal system");
    return *system;
}

game::HitParams MakeHit(float damage, DamageType type, game::Pawn* hitter = nullptr, bool useDecal = true) {
    return game::HitParams(Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(0, 1, -5), Vector3(0.0f),
                           engine::math::Identity, damage, hitter, nullptr, nullptr, type, false, useDecal);
}

class DestructibleTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        flash_ = std::make_shared<engine::Material>("Flash", nullptr);
        game::AssetManager::I->materials.hitFlash = engine::AssetRef<engine::Material>(flash_);
    }
    // A 10-health prop whose intact look has a renderer and a flasher; started.
    game::DestructibleObject* MakeProp(const char* name) {
        engine::SceneObject* prop = Create(name);
        engine::SceneObject* intact = Create("Intact", prop->transform());
        intact_ = intact;
        renderer_ = intact->AddComponent<engine::MeshRenderer>();
        renderer_->SetSharedMaterials(own_);
        auto* flasher = intact->AddComponent<game::HitFlasher>();
        flasher->FindRenderers();
        auto* destructible = prop->AddComponent<game::DestructibleObject>();
        destructible->health = 10.0f;
        destructible->normalContent = intact;
        destructible->flasher = flasher;
        destructible->destroyedEvent.Add([this] { ++breaks_; });
        destructible->damagedEvent.Add([this] { ++damaged_; });
        Frames(1);
        return destructible;
    }
    bool Flashed() const { return renderer_->sharedMaterials() == MaterialList(1, flash_); }

    std::shared_ptr<engine::Material> flash_;
    MaterialList own_{std::make_shared<engine::Material>("Wood", nullptr)};
    engine::SceneObject* intact_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
    int breaks_ = 0;
    int damaged_ = 0;
};

TEST_F(DestructibleTest, FlashesAtHitsItSurvivesAndBreaksOnce) {
    game::DestructibleObject* prop = MakeProp("Crate");
    EXPECT_TRUE(prop->hasFlasher);
    prop->Hit(MakeHit(4.0f, DamageType::Projectile));
    EXPECT_TRUE(Flashed());
    EXPECT_FALSE(prop->destroyed);
    Frames(2);
    EXPECT_EQ(renderer_->sharedMaterials(), own_);

    prop->Hit(MakeHit(30.0f, DamageType::Melee));
    EXPECT_TRUE(prop->destroyed);
    EXPECT_FLOAT_EQ(prop->health, 0.0f);
    EXPECT_FALSE(Flashed());
    EXPECT_FALSE(intact_->activeSelf());
    prop->Destruct();
    prop->Hit(MakeHit(4.0f, DamageType::Projectile));
    EXPECT_EQ(breaks_, 1);
    EXPECT_EQ(damaged_, 2);
}

TEST_F(DestructibleTest, APropOnlyThePlayerMayBreakCountsThePlayersHitsAlone) {
    Humanoid enemy = MakeHumanoid("Enemy", {5, 0, 0});
    Humanoid player = MakeHumanoid("Player", {-5, 0, 0}, true, true);
    ASSERT_EQ(game::Player::I, player.pawn);
    game::DestructibleObject* prop = MakeProp("Crate");
    prop->destroyableOnlyByPlayer = true;
    const struct {
        const char* name;
        game::Pawn* hitter;
        float healthAfter;
    } cases[] = {
        {"no hitter", nullptr, 10.0f}, {"an enemy", enemy.pawn, 10.0f}, {"the player", player.pawn, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prop->Hit(MakeHit(4.0f, DamageType::Explosion, c.hitter));
        EXPECT_FLOAT_EQ(prop->health, c.healthAfter);
    }
    EXPECT_EQ(damaged_, 1);
}

TEST_F(DestructibleTest, HitsDuringADelayedBreakCountButDoNotRestartTheDelay) {
    game::DestructibleObject* prop = MakeProp("Crate");
    prop->destructionDelay = {0.5f, 0.5f};
    prop->Hit(MakeHit(10.0f, DamageType::Projectile));
    EXPECT_TRUE(prop->delayedDestroyed);
    Frames(18);  // 0.3 s
    prop->Hit(MakeHit(5.0f, DamageType::Projectile));
    EXPECT_FLOAT_EQ(prop->health, 0.0f);
    EXPECT_EQ(damaged_, 2);
    EXPECT_FALSE(prop->destroyed);
    Frames(14);  // 0.53 s in all
    EXPECT_TRUE(prop->destroyed);
    EXPECT_EQ(breaks_, 1);
}

// Each destroyed call that reaches a multiple-condition event makes the break one of its
// conditions; calls to anything else make none. The event waits for every break.
TEST_F(DestructibleTest, ItsBreakIsAConditionOfTheEventsItsCallsReach) {
    engine::SceneObject* holder = Create("Events");
    auto* condition = holder->AddComponent<game::MultipleConditionEvent>();
    engine::SceneObject* gate = Create("Gate");
    gate->SetActive(false);
    condition->allConditionsExecutedEvent.calls.push_back(testing_support::SwitchOnCall(gate));

    std::vector<game::DestructibleObject*> props;
    for (const char* name : {"Left", "Right"}) {
        engine::SceneObject* object = Create(name);
        object->SetActive(false);
        auto* prop = object->AddComponent<game::DestructibleObject>();
        prop->health = 1.0f;
        engine::WiredCall other = testing_support::SwitchOnCall(gate);
        other.boolArgument = false;
        prop->onDestroyedCalls.calls = {other, testing_support::ConditionCall(condition, prop)};
        props.push_back(prop);
    }
    EXPECT_TRUE(condition->trackedEvents.empty());  // sources register at their start
    for (game::DestructibleObject* prop : props) prop->gameObject()->SetActive(true);
    Frames(1);
    ASSERT_EQ(condition->trackedEvents.size(), 2u);
    EXPECT_EQ(condition->trackedEvents[0].referenceObject.get(), props[0]);
    EXPECT_FALSE(condition->trackedEvents[0].executed);

    props[1]->Hit(MakeHit(5.0f, DamageType::Projectile));
    EXPECT_FALSE(condition->executed);
    EXPECT_FALSE(gate->activeSelf());
    props[0]->Hit(MakeHit(5.0f, DamageType::Projectile));
    EXPECT_TRUE(condition->executed);
    EXPECT_TRUE(gate->activeSelf());
}

class SurfaceTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        engine::SceneObject* service = Create("Effects");
        service->SetActive(false);
        effects_ = service->AddComponent<game::Effects>();
        effects_->generatedEffectGroupHolder = Create("Generated", service->transform())->transform();
        engine::SceneObject* wood = Create("WoodHit", service->transform());
        wood_ = MakeGroup(wood);
        effects_->commonEffects.woodHit = wood_;
        service->SetActive(true);
        material_.materialType = game::SurfaceData::MaterialType::Wood;
    }
    static game::EffectGroup* MakeGroup(engine::SceneObject* object) {
        auto* group = object->AddComponent<game::EffectGroup>();
        group->mainParticleSystem = MakeSystem("Impact", object);
        group->decalParticleSystem = MakeSystem("Decals", object);
        return group;
    }
    static engine::ParticleSystem* MakeSystem(const char* name, engine::SceneObject* parent) {
        engine::SceneObject* child = parent->scene()->CreateObject(name, parent->transform());
        auto* system = child->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        system->emission.enabled = false;
        return system;
    }
    game::Surface* MakeSurface(const char* name, bool isStatic) {
        engine::SceneObject* object = Create(name);
        object->SetActive(false);
        auto* surface = object->AddComponent<game::Surface>();
        surface->isStatic = isStatic;
        SetAsset(surface->material, &material_);
        object->SetActive(true);
        return surface;
    }

    game::Effects* effects_ = nullptr;
    game::EffectGroup* wood_ = nullptr;
    game::SurfaceData material_;
};

TEST_F(SurfaceTest, AStaticSurfaceShowsEveryImpactInTheSharedGroupAndHolesOnlyForShots) {
    game::Surface* surface = MakeSurface("Planks", true);
    ASSERT_EQ(surface->effectGroup.get(), wood_);
    EXPECT_EQ(Decals(*wood_).main.maxParticles, game::Effects::COMMON_DECAL_BUDGET);
    const struct {
        const char* name;
        DamageType type;
        bool useDecal;
        bool createBulletholes;
        bool hole;
    } cases[] = {
        {"a shot", DamageType::Projectile, true, true, true},
        {"a shot without a hole", DamageType::Projectile, false, true, false},
        {"a shot on a surface without holes", DamageType::Projectile, true, false, false},
        {"an explosion", DamageType::Explosion, true, true, false},
        {"a melee hit", DamageType::Melee, true, true, false},
    };
    int bursts = 0, holes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        surface->createBulletholes = c.createBulletholes;
        surface->Hit(MakeHit(10.0f, c.type, nullptr, c.useDecal));
        holes += c.hole ? 1 : 0;
        EXPECT_EQ(Bursts(*wood_).particleCount(), ++bursts);
        EXPECT_EQ(Decals(*wood_).particleCount(), holes);
    }
}

TEST_F(SurfaceTest, AMovingSurfaceGetsAGroupOfItsOwnWhoseHolesStayOnIt) {
    engine::SceneObject* templates = Create("Templates");
    templates->SetActive(false);
    engine::SceneObject* groupTemplate = Create("CartHit", templates->transform());
    MakeGroup(groupTemplate);
    SetAsset(material_.effectGroupPrefab, groupTemplate);

    game::Surface* surface = MakeSurface("Cart", false);
    game::EffectGroup* own = surface->effectGroup.get();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own, wood_);
    EXPECT_EQ(own->transform()->parent(), effects_->generatedEffectGroupHolder.get());
    EXPECT_EQ(Decals(*own).main.maxParticles, game::Surface::DEFAULT_MAX_IMPACT_DECALS);
    EXPECT_EQ(Decals(*own).main.customSimulationSpace.get(), surface->transform());

    surface->Hit(MakeHit(10.0f, DamageType::Projectile));
    surface->transform()->SetPosition({3, 0, 0});
    const engine::ParticleSystem& decals = Decals(*own);
    std::vector<engine::ParticleSystem::Particle> live(1);
    ASSERT_EQ(decals.GetParticles(live), 1);
    EXPECT_NEAR(decals.SimulationToWorld(live[0].position).x, 3.0f, 1e-4f);
    EXPECT_EQ(Bursts(*wood_).particleCount(), 0);
}

// A crate that hurts the player, sent at it at 10 m/s: flying loose, or carried (kinematic).
class CollisionDamageTest : public PawnTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CollisionDamageTest, OnlyALooseBodyHurtsWhatItStrikes) {
    const bool carried = GetParam();
    Floor();
    Humanoid player = MakeHumanoid("Player", {0, 0, 0}, true, true);
    engine::SceneObject* crate = Create("Crate");
    crate->transform()->SetPosition({0, 1, 2});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    body->SetKinematic(carried);
    crate->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    auto* interactive = crate->AddComponent<game::InteractiveRigidbody>();
    interactive->body = body;
    interactive->collisionDamage.enabled = true;
    interactive->collisionDamage.damagePlayer = true;
    Steps(1);
    const float full = player.health->health;
    body->SetVelocity({0, 0, -10});
    for (int i = 0; i < 20; ++i) {
        if (carried)
            body->MovePosition(body->position() + Vector3(0, 0, -10) * engine::Time::fixedDeltaTime());
        Steps(1);
    }
    if (carried) {
        EXPECT_FLOAT_EQ(player.health->health, full) << "a carried crate pushes, it doesn't strike";
    } else {
        EXPECT_LT(player.health->health, full);
    }
}

INSTANTIATE_TEST_SUITE_P(LooseAndCarried, CollisionDamageTest, ::testing::Bool());

}  // namespace
}  // namespace pawns_test
