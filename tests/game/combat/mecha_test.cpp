// The mecha boss: its walk in and action cycle, the arms lost to damage and core shots, its
// action points, the beams and the sequential attack, the bullet rain, the stun, and a dead
// mecha's attacks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/mecha/boss_mecha_vehicle.hpp"
#include "game/combat/mecha/mecha_arm.hpp"
#include "game/combat/mecha/mecha_combat_behaviour.hpp"
#include "game/combat/mecha/mecha_combat_data.hpp"
#include "game/combat/vehicles/i_onboard_spawner.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/utilities/vector_ext.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/hud/danger_label.hpp"
#include "support/must.hpp"

namespace combat_test {
namespace {

using testing_support::Must;

constexpr int PLAYER_LAYER = 8;
constexpr float ARM_SIDE = 1.5f;  // the arms' distance beside the body's axis
constexpr float MECHA_Z = 20.0f;
constexpr float POINTS_Z = -4.0f;  // the action points, before the mecha

// The driver's seat: a bound spawner holding the pawns it spawned.
class Seat : public engine::Component, public game::IOnboardSpawner {
  public:
    void SetVehicle(game::Vehicle* /*vehicle*/) override {}
    const std::vector<engine::Ref<game::Pawn>>& SpawnedPawns() const override { return pawns; }

    std::vector<engine::Ref<game::Pawn>> pawns;
};

engine::WiredCall Call(engine::Object* target, const std::string& operation) {
    engine::WiredCall call;
    call.target = engine::Ref<engine::Object>(target);
    call.operation = operation;
    return call;
}

engine::Vector3 Flat(const engine::Vector3& v) {
    return game::VectorExt::SetY(v, 0.0f);
}

// A player at the origin that cannot be worn down, and 20 m ahead a mecha facing away from it
// (its arms' shoot points face the player, 1 m up and 1.5 m either side), with a seat, four
// action points authored out of order, an attack area across the player's line from x -4 to
// 4, a rain disc and a danger label. Its attack event and death reach its combat as the
// shipped pattern wires them; its combat has the record's defaults. The game is in play.
class MechaTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        Create("Game")->AddComponent<game::GameManager>()->gameState = game::GameState::Gameplay;
        danger_ = Create("Danger")->AddComponent<game::DangerLabel>();
        MakePlayer();
        MakeMecha();
        Steps(1);
    }

    void TearDown() override {
        engine_.reset();
        game::GameManager::I = nullptr;
        CombatTest::TearDown();
    }

    void MakePlayer() {
        engine::SceneObject* root = Create("Player");
        root->SetActive(false);
        playerHealth_ = root->AddComponent<game::PawnHealth>();
        detector_ = root->AddComponent<game::PlayerDetector>();
        player_ = root->AddComponent<game::Player>();
        engine::SceneObject* capsule = Create("Capsule", root->transform());
        capsule->SetLayer(PLAYER_LAYER);
        auto* collider = capsule->AddComponent<engine::CapsuleCollider>();
        collider->SetCenter(engine::Vector3(0, 1, 0));
        collider->SetRadius(0.4f);
        collider->SetHeight(1.8f);
        root->SetActive(true);
        playerHealth_->maxHealth = playerHealth_->health = 1e6f;
        playerHealth_->onTakeDamageEvent.Add([this] {
            hits_.push_back({engine::Time::time(), engine::Time::frameCount()});
        });
    }

    game::MechaArm* MakeArm(const std::string& name, float side, engine::Transform* torso) {
        engine::SceneObject* object = Create(name, torso);
        object->transform()->SetLocalPosition({side, -0.5f, 0});
        auto* arm = object->AddComponent<game::MechaArm>();
        engine::SceneObject* shootPoint = Create(name + "ShootPoint", object->transform());
        shootPoint->transform()->SetLocalPositionAndRotation({0, 0, -1}, engine::math::Euler(0, 180, 0));
        arm->shootPoint = shootPoint->transform();
        arm->shootParticle = Create(name + "Beam")->AddComponent<engine::ParticleSystem>();
        arm->shootParticle->Stop();
        engine::SceneObject* zone = Create(name + "Zone", root_->transform());
        arm->shootZoneObject = zone;
        arm->shootZoneBox = Create(name + "ZoneBox", zone->transform())->transform();
        arm->core = Create(name + "Core", object->transform());
        engine::SceneObject* gun = Create(name + "Gun", object->transform());
        arm->colliders.emplace_back(gun->AddComponent<engine::BoxCollider>());
        arm->handRenderers.emplace_back(gun->AddComponent<engine::MeshRenderer>());
        arm->playerMask = engine::LayerMask(1 << PLAYER_LAYER);
        arm->layerMask = engine::LayerMask(1);
        arm->rayDistance = 30.0f;
        return arm;
    }

    void MakeMecha() {
        root_ = Create("Mecha");
        root_->SetActive(false);
        root_->transform()->SetPosition({0, 0, MECHA_Z});
        mecha_ = root_->AddComponent<game::BossMechaVehicle>();
        combat_ = root_->AddComponent<game::MechaCombatBehaviour>();
        engine::SceneObject* body = Create("Body", root_->transform());
        auto* rigidbody = body->AddComponent<engine::Rigidbody>();
        rigidbody->SetKinematic(true);
        mecha_->body = rigidbody;
        engine::SceneObject* model = Create("Model", body->transform());
        auto controller = std::make_shared<engine::AnimatorController>("Mecha");
        using Kind = engine::AnimatorControllerParameterType;
        for (const char* name : {"Moving", "Strafing", "Shooting", "Stunned", "Restoring"})
            controller->parameters.push_back({name, Kind::Bool});
        for (const char* name : {"SpeedX", "SpeedZ"}) controller->parameters.push_back({name, Kind::Float});
        for (const char* name : {"AirShoot", "Stun"}) controller->parameters.push_back({name, Kind::Trigger});
        animator_ = model->AddComponent<engine::Animator>();
        animator_->SetController(controller);
        mecha_->animator = animator_;
        torso_ = Create("Torso", model->transform())->transform();
        torso_->SetLocalPosition({0, 1.5f, 0});
        door_ = Create("Door", torso_)->transform();
        mecha_->doorBone = door_;
        mecha_->rightArm = MakeArm("Right", ARM_SIDE, torso_);
        mecha_->leftArm = MakeArm("Left", -ARM_SIDE, torso_);
        engine::SceneObject* points = Create("Points", root_->transform());
        for (float x : {3.0f, -3.0f, 0.0f, -3.0f}) {
            engine::SceneObject* point =
                Create("Point" + std::to_string(authored_.size()), points->transform());
            point->transform()->SetLocalPosition({x, 0, POINTS_Z});
            authored_.push_back(point->transform());
            mecha_->actionPoints.emplace_back(point->transform());
        }
        mecha_->initialActionPoint = authored_[2];
        seat_ = Create("Seat", torso_)->AddComponent<Seat>();
        mecha_->pawnSpawners.emplace_back(seat_);
        mecha_->actionEvent.calls.push_back(Call(combat_, "MechaCombatBehaviour.ExecuteAttack"));
        mecha_->onDeath.calls.push_back(Call(combat_, "MechaCombatBehaviour.OnDeath"));

        engine::SceneObject* area = Create("Area");
        area_ = area->AddComponent<game::PatternAttackArea>();
        area_->startPoint = Create("Start", area->transform())->transform();
        area_->endPoint = Create("End", area->transform())->transform();
        area_->startPoint->SetPosition({-4, 0, 0});
        area_->endPoint->SetPosition({4, 0, 0});
        combat_->bossVehicle = mecha_;
        combat_->mechaBody = torso_;
        combat_->patternAttackArea = area_;
        combat_->bulletRainZone = Create("RainZone", root_->transform());
        combat_->bulletRainParticle =
            Create("Rain", root_->transform())->AddComponent<engine::ParticleSystem>();
        combat_->bulletRainParticle->Stop();
        SetAsset(combat_->combatData, data_.get());
        root_->SetActive(true);
    }

    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    game::MechaArm& Right() const { return Must(mecha_->RightArm()); }
    game::MechaArm& Left() const { return Must(mecha_->LeftArm()); }
    engine::Vector3 BodyPosition() const { return Must(mecha_->body.get()).position(); }
    // Activated, walked in and past the pause after the walk: the first action is under way.
    void WalkIn() {
        mecha_->Activate();
        Seconds(game::BossMechaVehicle::ACTIVATION_DELAY + game::BossMechaVehicle::WALK_SECONDS + 0.1f);
        ASSERT_TRUE(mecha_->activated);
    }
    void HitFor(float damage) {
        game::HitParams hit;
        hit.damage = damage;
        mecha_->Hit(hit);
    }
    bool Attacking() const {
        return combat_->sequentialAttackRoutine.IsRunning() || combat_->bulletRainRoutine.IsRunning();
    }
    // A fresh mecha in place of the old one.
    void ResetMecha() {
        engine::Destroy(root_);
        engine::Destroy(area_->gameObject());
        Frames(1);
        authored_.clear();
        MakeMecha();
        Steps(1);
    }
    // Frame by frame for the seconds: the beams that start (which arms, and the body's forward
    // axis then) and the danger zones that show, per arm.
    struct Volley {
        std::vector<std::string> arms;
        engine::Vector3 forward{0.0f};
    };
    void Watch(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME + 0.5f); ++frame) {
            Frames(1);
            Volley volley;
            game::MechaArm* arms[2] = {&Right(), &Left()};
            for (int i = 0; i < 2; ++i) {
                const bool beam = Must(arms[i]->ShootParticle()).isPlaying();
                if (beam && !beamOn_[i]) volley.arms.push_back(i == 0 ? "right" : "left");
                beamOn_[i] = beam;
                const bool zone = Must(arms[i]->shootZoneObject.get()).activeSelf();
                if (zone && !zoneOn_[i]) ++zones_[i];
                zoneOn_[i] = zone;
            }
            if (!volley.arms.empty()) {
                volley.forward = torso_->forward();
                volleys_.push_back(volley);
            }
        }
    }

    struct Hit {
        float time;
        long frame;
    };
    std::shared_ptr<game::MechaCombatData> data_ = std::make_shared<game::MechaCombatData>();
    game::PawnHealth* playerHealth_ = nullptr;
    game::PlayerDetector* detector_ = nullptr;
    game::Player* player_ = nullptr;
    game::DangerLabel* danger_ = nullptr;
    engine::SceneObject* root_ = nullptr;
    game::BossMechaVehicle* mecha_ = nullptr;
    game::MechaCombatBehaviour* combat_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Transform* torso_ = nullptr;
    engine::Transform* door_ = nullptr;
    Seat* seat_ = nullptr;
    game::PatternAttackArea* area_ = nullptr;
    std::vector<engine::Transform*> authored_;
    std::vector<Hit> hits_;
    std::vector<Volley> volleys_;
    bool beamOn_[2] = {false, false};
    bool zoneOn_[2] = {false, false};
    int zones_[2] = {0, 0};
};

TEST_F(MechaTest, TheActionPointsAreSortedByWorldXWithTiesInAuthoredOrder) {
    std::vector<engine::Transform*> sorted;
    for (const auto& point : mecha_->actionPoints) sorted.push_back(point.get());
    EXPECT_EQ(sorted,
              (std::vector<engine::Transform*>{authored_[1], authored_[3], authored_[2], authored_[0]}));
}

TEST_F(MechaTest, TheFirstPointLeadsToTheSecondAndTheLastToTheOneBefore) {
    for (int i = 0; i < 20; ++i) {
        mecha_->currentActionPoint = mecha_->actionPoints.front();
        EXPECT_EQ(mecha_->GetNextActionPoint(), mecha_->actionPoints[1].get());
        mecha_->currentActionPoint = mecha_->actionPoints.back();
        EXPECT_EQ(mecha_->GetNextActionPoint(), mecha_->actionPoints[2].get());
    }
    mecha_->currentActionPoint = nullptr;
    EXPECT_EQ(mecha_->GetNextActionPoint(), mecha_->actionPoints.front().get()) << "from no point, the first";
}

TEST_F(MechaTest, TheWalkInTakesFourSecondsAfterTwoAndTheFirstActionIsAnAttack) {
    Target driver = MakeTarget("Driver", {0, 0, 40});
    seat_->pawns.emplace_back(driver.pawn);
    mecha_->Activate();
    Seconds(game::BossMechaVehicle::ACTIVATION_DELAY - 0.1f);
    EXPECT_FALSE(animator_->GetBool(game::AnimHash::MOVING));
    Seconds(0.2f);
    EXPECT_TRUE(animator_->GetBool(game::AnimHash::MOVING));
    EXPECT_GT(animator_->GetFloat(game::AnimHash::SPEED_Z), 0.0f);
    Seconds(game::BossMechaVehicle::WALK_SECONDS - 0.3f);
    EXPECT_FALSE(mecha_->activated);
    EXPECT_GT(engine::math::Distance(BodyPosition(), authored_[2]->position()), 0.0f);
    Seconds(0.3f);
    EXPECT_TRUE(mecha_->activated);
    EXPECT_LT(engine::math::Distance(BodyPosition(), authored_[2]->position()), 1e-4f);
    EXPECT_FALSE(animator_->GetBool(game::AnimHash::MOVING));
    EXPECT_EQ(animator_->GetFloat(game::AnimHash::SPEED_Z), 0.0f);
    EXPECT_EQ(detector_->targetPawn.get(), driver.pawn) << "the driver is the player's target";
    EXPECT_FALSE(mecha_->InAction);
    Seconds(mecha_->delayAfterAction);
    EXPECT_TRUE(mecha_->InAction);
    EXPECT_FALSE(mecha_->previouslyMoved);
    EXPECT_TRUE(Attacking());
}

// The driver's seat may hold no spawner, or one that has spawned no driver yet.
TEST_F(MechaTest, AnActivationWithoutADriverStillCompletes) {
    for (bool withSeat : {true, false}) {
        SCOPED_TRACE(withSeat ? "an empty seat" : "no seat");
        if (!withSeat) mecha_->pawnSpawners.clear();
        mecha_->activated = false;
        WalkIn();
        EXPECT_EQ(detector_->targetPawn.get(), nullptr);
        EXPECT_FALSE(mecha_->InAction);
        EXPECT_GT(mecha_->nextActionTime, engine::Time::time()) << "the first action is due";
    }
}

TEST_F(MechaTest, OneHitDownTo20PercentCostsOneArmAndOpensTheCabinAndTheNextHitTheOther) {
    const engine::Quaternion closed = door_->localRotation();
    HitFor(85.0f);
    EXPECT_EQ(mecha_->DestroyedArmCount, 1);
    EXPECT_NE(Right().Destroyed, Left().Destroyed) << "one arm, at random";
    Seconds(game::BossMechaVehicle::CABIN_OPEN_SECONDS + 0.1f);
    const engine::Quaternion open =
        engine::math::Euler(engine::math::EulerAngles(closed) + engine::Vector3(-200, 0, 0));
    EXPECT_GT(std::abs(engine::math::Dot(door_->localRotation(), open)), 0.9999f);

    HitFor(1.0f);
    EXPECT_EQ(mecha_->DestroyedArmCount, 2);
    EXPECT_TRUE(Right().Destroyed && Left().Destroyed);
    Seconds(game::BossMechaVehicle::CABIN_OPEN_SECONDS + 0.1f);
    const engine::Quaternion further =
        engine::math::Euler(engine::math::EulerAngles(open) + engine::Vector3(-200, 0, 0));
    EXPECT_GT(std::abs(engine::math::Dot(door_->localRotation(), further)), 0.9999f)
        << "a further -200 degrees";
    HitFor(1.0f);
    EXPECT_EQ(mecha_->DestroyedArmCount, 2);
}

TEST_F(MechaTest, ADestroyedArmHidesItsHandAndColliderAndEndsItsBeam) {
    Right().Shoot(data_->damage);
    Right().Destroy();
    EXPECT_TRUE(Right().Destroyed && Right().CoreDestroyed);
    EXPECT_FALSE(Must(Right().core.get()).activeSelf());
    EXPECT_FALSE(Must(Must(Right().handRenderers[0].get()).gameObject()).activeSelf());
    EXPECT_FALSE(Must(Right().colliders[0].get()).enabled());
    EXPECT_FALSE(Right().shootRoutine.IsRunning());
    EXPECT_FALSE(Must(Right().ShootParticle()).isPlaying());
}

TEST_F(MechaTest, ACoreShotDropsTheHealthJustUnderTheNextThreshold) {
    struct Case {
        const char* name;
        float health;
        bool leftCore;
        float left;  // health left, of the maximum
        int armsLost;
    };
    int damagedCalls = 0;
    mecha_->events.damaged->listeners.Add([&damagedCalls] { ++damagedCalls; });
    for (const Case& c : {Case{"the left core at full health", 100.0f, true, 59.5f, 1},
                          Case{"a core at 10 percent", 10.0f, false, 0.5f, 2}}) {
        SCOPED_TRACE(c.name);
        mecha_->health = c.health;
        mecha_->DestroyedArmCount = c.leftCore ? 0 : 2;
        if (c.leftCore) Left().DestroyCore();
        damagedCalls = 0;
        mecha_->CoreDestroyed();
        EXPECT_NEAR(mecha_->Health(), c.left, 1e-4f);
        EXPECT_EQ(mecha_->DestroyedArmCount, c.armsLost);
        EXPECT_EQ(damagedCalls, 1);
        if (c.leftCore) {
            EXPECT_TRUE(Left().Destroyed);
            EXPECT_FALSE(Right().Destroyed);
        }
    }
}

TEST_F(MechaTest, WithOneArmLostThePauseStaysOneSecondAndWithTwoItIsEightWithOnlyMoves) {
    WalkIn();
    combat_->OnDeath();
    for (int lost : {1, 2}) {
        SCOPED_TRACE(std::to_string(lost) + " arms lost");
        mecha_->DestroyedArmCount = lost;
        mecha_->ActionComplete();
        EXPECT_NEAR(mecha_->nextActionTime - engine::Time::time(), lost < 2 ? 1.0f : 8.0f, 1e-4f);
    }
    for (int i = 0; i < 10; ++i) {
        mecha_->previouslyMoved = false;
        mecha_->ActionTime();
        EXPECT_TRUE(mecha_->previouslyMoved) << "every action a move";
        EXPECT_FALSE(Attacking());
        mecha_->StopMoving();
    }
}

// A lost arm stops the walk or move under way, which never reaches its own end: the action
// cycle must not wait for it.
TEST_F(MechaTest, AnArmLostMidWalkOrMidMoveLeavesTheMechaActingFromWhereItStands) {
    for (bool walking : {true, false}) {
        SCOPED_TRACE(walking ? "mid-walk" : "mid-move");
        ResetMecha();
        if (walking) {
            mecha_->Activate();
            Seconds(game::BossMechaVehicle::ACTIVATION_DELAY + 1.0f);
        } else {
            WalkIn();
            mecha_->ActionComplete();
            mecha_->InAction = true;
            mecha_->MoveToNextActionPoint();
            Seconds(1.0f);
        }
        const engine::Vector3 stoppedAt = BodyPosition();
        HitFor(45.0f);
        ASSERT_EQ(mecha_->DestroyedArmCount, 1);
        EXPECT_TRUE(mecha_->activated);
        EXPECT_FALSE(mecha_->InAction);
        EXPECT_FALSE(animator_->GetBool(game::AnimHash::STRAFING));
        EXPECT_FALSE(animator_->GetBool(game::AnimHash::MOVING));
        mecha_->DestroyedArmCount = 2;  // so the next action is a move
        Seconds(mecha_->delayAfterAction + 0.1f);
        EXPECT_TRUE(mecha_->InAction) << "acting again";
        EXPECT_LT(engine::math::Distance(BodyPosition(), stoppedAt), 0.5f)
            << "the next move sets off from there";
    }
}

TEST_F(MechaTest, APlayerInTheBeamForItsTwoSecondsIsHitAtMostOncePerTenthOfASecond) {
    player_->transform()->SetPosition({ARM_SIDE, 0, 0});
    Steps(1);
    Right().Shoot(data_->damage);
    Seconds(game::MechaArm::BEAM_SECONDS + 0.2f);
    EXPECT_FALSE(Right().shootRoutine.IsRunning());
    ASSERT_GE(hits_.size(), 15u);
    EXPECT_LE(hits_.size(), 21u);
    for (std::size_t i = 1; i < hits_.size(); ++i)
        EXPECT_GE(hits_[i].time - hits_[i - 1].time, game::MechaArm::BEAM_HIT_INTERVAL - 1e-4f);
    EXPECT_FLOAT_EQ(1e6f - playerHealth_->health, data_->damage * static_cast<float>(hits_.size()));
}

TEST_F(MechaTest, WithOneArmLostTheSequentialAttackShowsOneZoneAndFiresOneBeamAtEachOfFivePoints) {
    Left().Destroy();
    mecha_->DestroyedArmCount = 1;
    player_->transform()->SetPosition({0, 0, -30});  // out of the way
    combat_->SequentialAttack();
    // Each point: the 0.2 s turn, the 0.6 s zone, the 2 s beam and a frame.
    Watch(5 * 2.9f);
    EXPECT_EQ(zones_[0], 5);
    EXPECT_EQ(zones_[1], 0);
    ASSERT_EQ(volleys_.size(), 5u);
    const engine::Vector3 body = torso_->position();
    for (std::size_t i = 0; i < volleys_.size(); ++i) {
        EXPECT_EQ(volleys_[i].arms, std::vector<std::string>{"right"});
        const engine::Vector3 point(-4.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f);
        const engine::Vector3 away = engine::math::Normalize(Flat(body) - Flat(point));
        EXPECT_GT(engine::math::Dot(volleys_[i].forward, away), 0.9999f) << "beam " << i;
    }
    EXPECT_TRUE(combat_->isStunned);
}

TEST_F(MechaTest, ASequentialAttackOfOneShotLandsInTheMiddle) {
    data_->sequentialShotCount = 1;
    player_->transform()->SetPosition({0, 0, -30});
    area_->endPoint->SetPosition({8, 0, 0});
    combat_->SequentialAttack();
    Watch(3.0f);
    ASSERT_EQ(volleys_.size(), 1u);
    EXPECT_EQ(volleys_[0].arms, (std::vector<std::string>{"right", "left"}));
    const engine::Vector3 away = engine::math::Normalize(Flat(torso_->position()) - engine::Vector3(2, 0, 0));
    EXPECT_GT(engine::math::Dot(volleys_[0].forward, away), 0.9999f);
}

// The rain falls on a circle around its disc; the test runs on every second frame.
TEST_F(MechaTest, TheRainHitsWithinItsRadiusAtAnyHeightAndNeverOnConsecutiveFrames) {
    struct Case {
        float distance;
        float height;
        bool hit;
    };
    for (const Case& c : {Case{3.4f, 0.0f, true}, Case{3.4f, 6.0f, true}, Case{3.6f, 0.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " m away, " + std::to_string(c.height) + " m up");
        hits_.clear();
        player_->transform()->SetPosition({0, 0, 0});
        combat_->BulletRain();
        const engine::Vector3 centre = Must(combat_->bulletRainZone.get()).transform()->position();
        player_->transform()->SetPosition(engine::Vector3(centre.x + c.distance, c.height, centre.z));
        Seconds(1.0f);
        EXPECT_EQ(danger_->shown, c.hit) << "the danger label";
        Seconds(10.0f);  // the warning, the rain, and the stun's first seconds
        EXPECT_FALSE(combat_->bulletRainRoutine.IsRunning());
        EXPECT_FALSE(danger_->shown);
        if (!c.hit) {
            EXPECT_TRUE(hits_.empty());
        } else {
            // About one hit per 0.1 s of the 3 s rain.
            EXPECT_GE(hits_.size(), 20u);
            EXPECT_LE(hits_.size(), 31u);
        }
        for (std::size_t i = 1; i < hits_.size(); ++i) {
            EXPECT_GE(hits_[i].frame - hits_[i - 1].frame, 2);
            EXPECT_GE(hits_[i].time - hits_[i - 1].time,
                      game::MechaCombatBehaviour::RAIN_HIT_INTERVAL - 1e-4f);
        }
        combat_->OnDeath();
        combat_->isStunned = false;
    }
}

TEST_F(MechaTest, ASecondStunChangesNothingAndTheActionCompletesOnceTenSecondsLater) {
    mecha_->InAction = true;
    combat_->Stunned();
    EXPECT_TRUE(animator_->GetBool(game::AnimHash::STUNNED));
    Seconds(4.0f);
    const engine::SequenceHandle first = combat_->stunRoutine;
    combat_->Stunned();
    EXPECT_TRUE(combat_->stunRoutine == first);
    Seconds(data_->stunDuration - 4.0f + 0.1f);
    EXPECT_FALSE(animator_->GetBool(game::AnimHash::STUNNED));
    EXPECT_TRUE(animator_->GetBool(game::AnimHash::RESTORING));
    EXPECT_TRUE(mecha_->InAction);
    Seconds(game::MechaCombatBehaviour::RESTORE_SECONDS - 0.2f);
    EXPECT_TRUE(mecha_->InAction);
    Seconds(0.2f);
    EXPECT_FALSE(mecha_->InAction);
    EXPECT_FALSE(animator_->GetBool(game::AnimHash::RESTORING));
    const float next = mecha_->nextActionTime;
    Seconds(12.0f);
    EXPECT_EQ(mecha_->nextActionTime, next) << "once";
}

// Killed mid-attack, the mecha hurts no one afterwards and reports no action.
TEST_F(MechaTest, AMechaKilledMidAttackHurtsNoOneAfterwards) {
    struct Case {
        const char* name;
        bool rain;
        float killAfter;  // seconds into the attack
    };
    for (const Case& c : {Case{"mid-rain", true, 4.5f}, Case{"mid-beam", false, 1.5f}}) {
        SCOPED_TRACE(c.name);
        ResetMecha();
        hits_.clear();
        player_->transform()->SetPosition({ARM_SIDE, 0, 0});
        Steps(1);
        mecha_->InAction = true;
        if (c.rain) {
            combat_->BulletRain();
            const engine::Vector3 centre = Must(combat_->bulletRainZone.get()).transform()->position();
            player_->transform()->SetPosition({centre.x, 0, centre.z});
        } else {
            area_->startPoint->SetPosition({0, 0, 0});  // the right arm's first beam at the player
            combat_->SequentialAttack();
        }
        Seconds(c.killAfter);
        ASSERT_FALSE(hits_.empty()) << "hurting before";
        mecha_->KillInstantly();
        const std::size_t before = hits_.size();
        Seconds(20.0f);
        EXPECT_EQ(hits_.size(), before);
        EXPECT_FALSE(danger_->shown);
        EXPECT_FALSE(Must(combat_->bulletRainParticle.get()).isPlaying());
        EXPECT_FALSE(Must(Right().ShootParticle()).isPlaying());
        EXPECT_TRUE(mecha_->InAction) << "no action reported to a dead mecha";
    }
}

}  // namespace
}  // namespace combat_test
