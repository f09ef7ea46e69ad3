// Vehicles: whose hits count, one death and the destruction after its delay, the riders who
// die with the vehicle, the engine's volume by the sound setting, what a rider ignores, and
// the pull of a flying vehicle toward its target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/vehicles/flying_vehicle.hpp"
#include "game/combat/vehicles/i_onboard_spawner.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/presentation/audio/vehicle_audio.hpp"
#include "support/must.hpp"

namespace combat_test {
namespace {

using testing_support::Must;

// Spawned pawns that ride a vehicle, as a pawn spawner keeps them.
class Crew : public engine::Component, public game::IOnboardSpawner {
  public:
    void SetVehicle(game::Vehicle* carrier) override { vehicle = carrier; }
    const std::vector<engine::Ref<game::Pawn>>& SpawnedPawns() const override { return pawns; }

    engine::Ref<game::Vehicle> vehicle;
    std::vector<engine::Ref<game::Pawn>> pawns;
};

// A flying vehicle hovering 5 up: its body with an intact collider, its mass target, a
// destructible that its death breaks, an engine and a crew.
class VehicleTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        root_ = Create("Heli");
        root_->SetActive(false);
        root_->transform()->SetPosition({0, 5, 20});
        // The engine on the vehicle's own object, awake before the vehicle starts it.
        engineSource_ = root_->AddComponent<engine::AudioSource>();
        engineSource_->playOnAwake = false;
        engineSource_->loop = true;
        engineSource_->clip = engine::AudioClip::Create("Rotor", 10000, 1, 1000);
        audio_ = root_->AddComponent<game::VehicleAudio>();
        audio_->engine = engineSource_;
        vehicle_ = root_->AddComponent<game::FlyingVehicle>();
        breaker_ = root_->AddComponent<game::DestructibleObject>();
        breaker_->health = 1e6f;
        engine::SceneObject* bodyObject = Create("Body", root_->transform());
        body_ = bodyObject->AddComponent<engine::Rigidbody>();
        body_->SetUseGravity(false);
        engine::SceneObject* intact = Create("Intact", bodyObject->transform());
        hull_ = intact->AddComponent<engine::BoxCollider>();
        target_ = Create("Target", root_->transform())->transform();
        crew_ = Create("Crew", root_->transform())->AddComponent<Crew>();
        vehicle_->body = body_;
        vehicle_->massTargetCenter = target_;
        vehicle_->destructibleObject = breaker_;
        vehicle_->normalContent = intact;
        vehicle_->SetupReferences();
        vehicle_->pawnSpawners.emplace_back(crew_);
        vehicle_->vehicleAudio = audio_;
        vehicle_->health = 100.0f;
        root_->SetActive(true);
        Steps(1);
    }

    game::HitParams HitBy(game::Pawn* hitter, float damage) {
        game::HitParams hit;
        hit.damage = damage;
        hit.hitterPawn = hitter;
        return hit;
    }

    engine::SceneObject* root_ = nullptr;
    game::FlyingVehicle* vehicle_ = nullptr;
    game::DestructibleObject* breaker_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    engine::BoxCollider* hull_ = nullptr;
    engine::Transform* target_ = nullptr;
    Crew* crew_ = nullptr;
    engine::AudioSource* engineSource_ = nullptr;
    game::VehicleAudio* audio_ = nullptr;
};

TEST_F(VehicleTest, AtCreationItBindsItsCrewStartsItsEngineAndDetachesItsBody) {
    EXPECT_EQ(crew_->vehicle.get(), vehicle_);
    EXPECT_TRUE(engineSource_->isPlaying());
    EXPECT_EQ(vehicle_->MaxHealth, 100.0f);
    EXPECT_EQ(body_->transform()->parent(), nullptr);
    EXPECT_EQ(vehicle_->normalContentColliders.size(), 1u);
    root_->SetActive(false);
    EXPECT_FALSE(body_->gameObject()->activeSelf()) << "hidden with the vehicle";
    root_->SetActive(true);
    EXPECT_TRUE(body_->gameObject()->activeSelf());
}

TEST_F(VehicleTest, OnlyThePlayersHitsAndHitsWithoutAHitterCount) {
    game::Pawn* enemy = MakeShooter(game::PawnType::Enemy);
    game::Pawn* player = MakeShooter(game::PawnType::Player);
    vehicle_->Hit(HitBy(enemy, 30.0f));
    EXPECT_EQ(vehicle_->Health(), 100.0f);
    vehicle_->Hit(HitBy(nullptr, 30.0f));
    EXPECT_EQ(vehicle_->Health(), 70.0f) << "an explosion without an owner";
    vehicle_->Hit(HitBy(player, 30.0f));
    EXPECT_EQ(vehicle_->Health(), 40.0f);
}

TEST_F(VehicleTest, AnOverkillDiesOnceAndTheDestructibleBreaksAfterTheDelay) {
    vehicle_->Hit(HitBy(nullptr, 250.0f));
    EXPECT_FALSE(vehicle_->isAlive);
    EXPECT_EQ(vehicle_->Health(), -150.0f);
    EXPECT_FALSE(engineSource_->isPlaying());
    EXPECT_FALSE(body_->isKinematic());
    EXPECT_TRUE(body_->useGravity());
    vehicle_->Hit(HitBy(nullptr, 10.0f));
    vehicle_->KillInstantly();
    EXPECT_EQ(vehicle_->Health(), -150.0f) << "a dead vehicle takes nothing more";
    Frames(static_cast<int>((vehicle_->deathDestructDelay - 0.1f) / FRAME));
    EXPECT_FALSE(breaker_->destroyed);
    Frames(static_cast<int>(0.2f / FRAME));
    EXPECT_TRUE(breaker_->destroyed);
    EXPECT_TRUE(body_->isKinematic()) << "the wreck freezes";
}

TEST_F(VehicleTest, DestructionKillsEveryLivingRiderLastFirstAndLeavesTheDeadAlone) {
    std::vector<Target> riders = {MakeTarget("First", {0, 5, 20}), MakeTarget("Dead", {0, 5, 21}),
                                  MakeTarget("Jumped", {6, 0, 10})};  // left the vehicle
    std::vector<std::string> deaths;
    for (const Target& rider : riders) {
        crew_->pawns.emplace_back(rider.pawn);
        const std::string name = rider.pawn->gameObject()->name();
        rider.health->onDeathEvent.Add([&deaths, name] { deaths.push_back(name); });
    }
    riders[1].health->InstaKill();
    int destroyedCalls = 0;
    vehicle_->events.destroyed->listeners.Add([&destroyedCalls] { ++destroyedCalls; });
    vehicle_->KillInstantly();
    EXPECT_EQ(vehicle_->Health(), 0.0f);
    Frames(static_cast<int>((vehicle_->deathDestructDelay + 0.1f) / FRAME));
    EXPECT_EQ(destroyedCalls, 1);
    EXPECT_EQ(deaths, (std::vector<std::string>{"Dead", "Jumped", "First"}));
}

TEST_F(VehicleTest, TheEngineFollowsTheSoundSettingEveryStep) {
    for (bool muted : {true, false}) {
        game::Save::settingsData().soundMuted = muted;
        engineSource_->volume = 0.3f;
        Steps(1);
        EXPECT_FLOAT_EQ(engineSource_->volume, muted ? 0.0f : 0.6f);
    }
}

TEST_F(VehicleTest, ARiderIsBoundToTheVehicleAndItsShotsPassThroughIt) {
    Target rider = MakeTarget("Rider", {0, 5, 20});
    auto* colliders = rider.pawn->gameObject()->AddComponent<game::PawnColliderGroup>();
    colliders->mainColliders.emplace_back(rider.hitbox->collider.get());
    auto* body = rider.pawn->gameObject()->AddComponent<game::PawnBody>();
    body->colliders = colliders;
    body->rigidbody = rider.pawn->gameObject()->AddComponent<engine::Rigidbody>();
    auto* physics = rider.pawn->gameObject()->AddComponent<game::PawnPhysics>();
    rider.pawn->body = body;
    rider.pawn->physics = physics;
    vehicle_->OnPawnSpawnedInside(*rider.pawn);
    EXPECT_TRUE(physics->vehicleMounted);
    EXPECT_EQ(physics->currentVehicle.get(), vehicle_);
    EXPECT_TRUE(Must(body->rigidbody.get()).isKinematic());
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*rider.hitbox->collider, *hull_));

    engine::SceneObject* shot = Create("Shot");
    auto* projectile = shot->AddComponent<game::RayProjectile>();
    projectile->Setup(projectileData_.get(), rider.pawn, nullptr, 1.0f);
    EXPECT_TRUE(projectile->CollisionHit(hull_, {0, 5, 20}, {0, 0, -1}, {0, 0, 1}).empty());
    EXPECT_FALSE(projectile->killed);
}

TEST_F(VehicleTest, AFlyingVehicleAtItsTargetStaysAndOneDisplacedIsPulledBack) {
    body_->SetVelocity(engine::Vector3(0.0f));
    const float dt = engine::Time::fixedDeltaTime();
    vehicle_->AliveUpdate();
    EXPECT_LT(engine::math::Magnitude(body_->velocity()), 1e-4f);
    target_->SetPosition(body_->worldCenterOfMass() + engine::Vector3(1, 0, 0));
    vehicle_->AliveUpdate();
    // 100 dt toward the target, then the step's damping of 10 dt of it.
    EXPECT_NEAR(body_->velocity().x, 100.0f * dt * (1.0f - 10.0f * dt), 1e-4f);
    EXPECT_NEAR(body_->velocity().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace combat_test
