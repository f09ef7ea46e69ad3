#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/presentation/effects/effect_group.hpp"
#include "game/presentation/effects/effects.hpp"
#include "game/presentation/effects/hit_flasher.hpp"
#include "game/presentation/effects/speed_lines_effect.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Material;
using engine::ParticleSystem;
using engine::Vector3;
using MaterialList = std::vector<std::shared_ptr<Material>>;

// Flashes its flasher in the Update of the frames listed, as a hit during play would.
class FlashOnFrames final : public engine::Component {
  public:
    game::HitFlasher* flasher = nullptr;
    std::vector<int> frames;
    void Update() override {
        for (int frame : frames) {
            if (frame == frame_) flasher->Flash();
        }
        ++frame_;
    }

  private:
    int frame_ = 0;
};

class HitFlasherTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::AssetManager::ResetStatics();
        flash_ = std::make_shared<Material>("Flash", nullptr);
        auto* assets = Create("Assets")->AddComponent<game::AssetManager>();
        assets->materials.hitFlash = engine::AssetRef<Material>(flash_);
        model_ = Create("Model");
        body_ = {std::make_shared<Material>("Body", nullptr), std::make_shared<Material>("Trim", nullptr)};
        head_ = {std::make_shared<Material>("Head", nullptr)};
        bodyRenderer_ = model_->AddComponent<engine::MeshRenderer>();
        bodyRenderer_->SetSharedMaterials(body_);
        headRenderer_ = Create("Head", model_->transform())->AddComponent<engine::MeshRenderer>();
        headRenderer_->SetSharedMaterials(head_);
        flasher_ = model_->AddComponent<game::HitFlasher>();
        flasher_->FindRenderers();
    }
    void TearDown() override {
        game::AssetManager::ResetStatics();
        EngineTest::TearDown();
    }
    // Whether every slot of both renderers shows the flash material, or every one its own.
    bool Flashed() const {
        return bodyRenderer_->sharedMaterials() == MaterialList(2, flash_) &&
               headRenderer_->sharedMaterials() == MaterialList(1, flash_);
    }
    bool Restored() const {
        return bodyRenderer_->sharedMaterials() == body_ && headRenderer_->sharedMaterials() == head_;
    }
    // Flashed, frame by frame, with the flash asked for in the Update of the frames given.
    std::vector<bool> FlashedAfterEachFrame(std::vector<int> flashFrames, int frames) {
        auto* striker = Create("Striker")->AddComponent<FlashOnFrames>();
        striker->flasher = flasher_;
        striker->frames = std::move(flashFrames);
        std::vector<bool> shown;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(Flashed());
        }
        return shown;
    }

    std::shared_ptr<Material> flash_;
    MaterialList body_, head_;
    engine::SceneObject* model_ = nullptr;
    engine::MeshRenderer* bodyRenderer_ = nullptr;
    engine::MeshRenderer* headRenderer_ = nullptr;
    game::HitFlasher* flasher_ = nullptr;
};

TEST_F(HitFlasherTest, AFlashShowsTwoRenderedFramesThenTheModelsOwnMaterials) {
    flasher_->Setup();
    ASSERT_EQ(flasher_->rendererDatas.size(), 2u);
    EXPECT_EQ(flasher_->rendererDatas[0].flashMaterials, MaterialList(2, flash_));
    EXPECT_EQ(FlashedAfterEachFrame({0}, 4), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(Restored());
}

TEST_F(HitFlasherTest, ASecondFlashStartsTheTwoFramesAgain) {
    flasher_->Setup();
    EXPECT_EQ(FlashedAfterEachFrame({0, 1}, 4), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(Restored());
}

TEST_F(HitFlasherTest, WithoutSetUpOrAFlashMaterialNothingFlashes) {
    EXPECT_EQ(FlashedAfterEachFrame({0}, 2), (std::vector<bool>{false, false}));
    game::AssetManager::I->materials.hitFlash = {};
    flasher_->Setup();
    EXPECT_TRUE(flasher_->rendererDatas.empty());
    flasher_->Flash();
    EXPECT_TRUE(Restored());
}

// However a flash is cut short, the renderers get the materials of the set-up back.
TEST_F(HitFlasherTest, AnInterruptedFlashGivesTheMaterialsBack) {
    struct Case {
        const char* name;
        void (*cut)(game::HitFlasher&);
    };
    const Case cases[] = {
        {"interrupt", [](game::HitFlasher& f) { f.Interrupt(); }},
        {"deactivation", [](game::HitFlasher& f) { f.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model_->SetActive(true);
        flasher_->Setup();
        flasher_->Flash();
        ASSERT_TRUE(Flashed());
        c.cut(*flasher_);
        EXPECT_TRUE(Restored());
    }
}

// A group with a burst and a decal system under it, both simulating in world space.
struct Group {
    game::EffectGroup* group = nullptr;
    ParticleSystem* burst = nullptr;
    ParticleSystem* decals = nullptr;
};

class EffectGroupTest : public testing_support::EngineTest {
  protected:
    Group MakeGroup(const char* name, engine::Transform* parent = nullptr) {
        engine::SceneObject* object = Create(name, parent);
        Group made{object->AddComponent<game::EffectGroup>(), MakeSystem("Impact", object),
                   MakeSystem("Decals", object)};
        made.group->mainParticleSystem = made.burst;
        made.group->decalParticleSystem = made.decals;
        return made;
    }
    ParticleSystem* MakeSystem(const char* name, engine::SceneObject* parent) {
        auto* system = Create(name, parent->transform())->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.looping = false;
        system->main.startLifetime = 10.0f;
        system->main.startSpeed = 0.0f;
        system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        system->emission.enabled = false;
        system->shape.enabled = false;
        return system;
    }
    static std::vector<ParticleSystem::Particle> Live(const ParticleSystem& system) {
        std::vector<ParticleSystem::Particle> particles(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(particles);
        return particles;
    }
};

TEST_F(EffectGroupTest, ABurstAlwaysAndADecalOnlyWhenAsked) {
    Group g = MakeGroup("Group");
    g.group->Setup(4);
    const Vector3 point(1, 0, 2);
    g.group->Play(point, {0, 1, 0}, false);
    std::vector<ParticleSystem::Particle> burst = Live(*g.burst);
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(g.decals->particleCount(), 0);
    EXPECT_TRUE(testing_support::Near(burst[0].position, point, 1e-5f));
    EXPECT_TRUE(testing_support::Near(burst[0].velocity, Vector3(0, 1, 0), 1e-5f));

    const Vector3 normal(1, 0, 0);
    g.group->Play(point, normal, true);
    EXPECT_EQ(g.burst->particleCount(), 2);
    std::vector<ParticleSystem::Particle> decals = Live(*g.decals);
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_TRUE(
        testing_support::Near(decals[0].position, point + normal * game::EffectGroup::DECAL_LIFT, 1e-6f));
    // The decal's face (its rotated back axis: the quad's normal after the quarter turn) is
    // along the hit normal.
    const engine::Quaternion facing = engine::math::Euler(decals[0].rotation3D);
    EXPECT_TRUE(testing_support::Near(facing * Vector3(0, 0, -1), normal, 1e-4f));
}

TEST_F(EffectGroupTest, AFullBudgetDropsTheDecalNearestItsEndTheFirstAmongEquals) {
    Group g = MakeGroup("Group");
    g.group->Setup(3);
    EXPECT_EQ(g.decals->main.maxParticles, 3);
    std::vector<ParticleSystem::Particle> authored(3);
    const float remaining[] = {5.0f, 2.0f, 2.0f};
    for (std::size_t i = 0; i < authored.size(); ++i) {
        authored[i].position = Vector3(static_cast<float>(i), 0, 0);
        authored[i].startLifetime = 10.0f;
        authored[i].remainingLifetime = remaining[i];
    }
    g.decals->SetParticles(authored);
    g.group->Play({9, 0, 0}, {0, 1, 0}, true);
    std::vector<float> xs;
    for (const auto& p : Live(*g.decals)) xs.push_back(p.position.x);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0], 0.0f);
    EXPECT_FLOAT_EQ(xs[1], 2.0f);
    EXPECT_NEAR(xs[2], 9.0f, 1e-5f);
}

TEST_F(EffectGroupTest, DecalsInTheSpaceOfAMovingObjectLandAtTheHitAndMoveWithIt) {
    engine::SceneObject* cart = Create("Cart");
    cart->transform()->SetPosition({10, 0, 0});
    cart->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    Group g = MakeGroup("Group");
    g.group->Setup(8, cart->transform());
    EXPECT_EQ(g.decals->main.simulationSpace, engine::ParticleSystemSimulationSpace::Custom);
    const Vector3 point(10, 1, -0.5f), normal(0, 0, -1);
    const Vector3 lifted = point + normal * game::EffectGroup::DECAL_LIFT;
    g.group->Play(point, normal, true);
    ASSERT_EQ(g.decals->particleCount(), 1);
    EXPECT_TRUE(
        testing_support::Near(g.decals->SimulationToWorld(Live(*g.decals)[0].position), lifted, 1e-5f));
    cart->transform()->SetPosition({12, 0, 0});
    EXPECT_TRUE(testing_support::Near(g.decals->SimulationToWorld(Live(*g.decals)[0].position),
                                      lifted + Vector3(2, 0, 0), 1e-5f));

    g.group->Setup(8, g.group->transform());
    EXPECT_EQ(g.decals->main.simulationSpace, engine::ParticleSystemSimulationSpace::Local);
}

class EffectsTest : public EffectGroupTest {
  protected:
    // The service with its four shared groups, awoken together.
    game::Effects* MakeService() {
        engine::SceneObject* object = Create("Effects");
        object->SetActive(false);
        auto* effects = object->AddComponent<game::Effects>();
        const char* names[] = {"Metal", "Sand", "Stone", "Wood"};
        for (const char* name : names) groups_.push_back(MakeGroup(name, object->transform()));
        effects->commonEffects.metalHit = groups_[0].group;
        effects->commonEffects.sandHit = groups_[1].group;
        effects->commonEffects.stoneHit = groups_[2].group;
        effects->commonEffects.woodHit = groups_[3].group;
        object->SetActive(true);
        return effects;
    }

    std::vector<Group> groups_;
};

TEST_F(EffectsTest, EachMaterialHasItsSharedGroupAndAnyOtherTheMetalOne) {
    using Type = game::SurfaceData::MaterialType;
    game::Effects* effects = MakeService();
    ASSERT_EQ(game::Effects::I, effects);
    const struct {
        Type type;
        std::size_t group;
    } cases[] = {
        {Type::Metal, 0}, {Type::Sand, 1}, {Type::Stone, 2}, {Type::Wood, 3}, {static_cast<Type>(7), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(effects->GetCommonEffectGroup(c.type), groups_[c.group].group) << static_cast<int>(c.type);
    }
    for (const Group& g : groups_) EXPECT_EQ(g.decals->main.maxParticles, game::Effects::COMMON_DECAL_BUDGET);
}

TEST_F(EffectsTest, SpawnsCopiesUnderItselfUnlessGivenAParentAndRefusesNothing) {
    game::Effects* effects = MakeService();
    engine::SceneObject* holder = Create("Templates");
    holder->SetActive(false);
    engine::SceneObject* spark = Create("Spark", holder->transform());
    engine::SceneObject* parent = Create("Parent");

    engine::SceneObject* placed = effects->Spawn(spark, Vector3(1, 2, 3));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->parent(), effects->transform());
    EXPECT_TRUE(testing_support::Near(placed->transform()->position(), Vector3(1, 2, 3), 1e-5f));
    engine::SceneObject* turned =
        effects->Spawn(spark, Vector3(0, 0, 0), Vector3(0, 90, 0), parent->transform());
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->transform()->parent(), parent->transform());
    EXPECT_TRUE(testing_support::Near(turned->transform()->forward(), Vector3(1, 0, 0), 1e-5f));

    EXPECT_EQ(effects->Spawn(nullptr), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Effect you are trying to spawn is null"));
}

using SpeedLinesTest = testing_support::EngineTest;

// Lines on a playing system: none before anything asks, then twenty per unit of speed,
// never fewer than a hundred, until forced off.
TEST_F(SpeedLinesTest, TheLinesFollowTheSpeedAboveTheirFloorUntilForcedOff) {
    engine::SceneObject* object = Create("SpeedLines");
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->emission.rateOverTime = 6000.0f;
    auto* lines = object->AddComponent<game::SpeedLinesEffect>();
    lines->particle = particles;
    Frames(1);
    EXPECT_EQ(particles->main.maxParticles, 0);
    EXPECT_EQ(particles->particleCount(), 0);

    struct Case {
        float speed;
        int maximum;
    };
    const Case cases[] = {{3.0f, 100}, {7.49f, 149}, {8.0f, 160}, {14.0f, 280}, {0.0f, 100}};
    for (const Case& c : cases) {
        lines->SetMaxParticles(c.speed);
        EXPECT_EQ(particles->main.maxParticles, c.maximum) << c.speed;
    }
    lines->SetMaxParticles(14.0f);
    Frames(3);
    EXPECT_GT(particles->particleCount(), 100);
    lines->ForceSetMaxParticlesZero();
    Frames(1);
    EXPECT_EQ(particles->particleCount(), 0) << "the lines go at once";
}

}  // namespace
