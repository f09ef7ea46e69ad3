#include "game/combat/mecha/boss_mecha_vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/shortcuts.hpp"
#include "game/combat/mecha/mecha_arm.hpp"
#include "game/combat/vehicles/i_onboard_spawner.hpp"
#include "game/combat/vehicles/vehicle_ui.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool BOSS_MECHA_VEHICLE_REGISTERED =
    engine::ComponentTypes::Register<BossMechaVehicle>("BossMechaVehicle") &&
    engine::Operations::Register<BossMechaVehicle>(
        "BossMechaVehicle", {
                                {"Activate", &BossMechaVehicle::Activate},
                                {"SelfDestroy", &BossMechaVehicle::SelfDestroy},
                                {"CoreDestroyed", &BossMechaVehicle::CoreDestroyed},
                                {"MoveToNextActionPoint", &BossMechaVehicle::MoveToNextActionPoint},
                            });

float WorldX(const engine::Ref<engine::Transform>& point) {
    return point ? point->position().x : std::numeric_limits<float>::max();
}
}  // namespace

void BossMechaVehicle::Awake() {
    std::stable_sort(actionPoints.begin(), actionPoints.end(),
                     [](const auto& a, const auto& b) { return WorldX(a) < WorldX(b); });
    Vehicle::Awake();
}

void BossMechaVehicle::Update() {
    if (!isAlive || !activated || InAction || engine::Time::time() < nextActionTime) return;
    if (!GameManager::I || GameManager::I->gameState != GameState::Gameplay) return;
    ActionTime();
}

void BossMechaVehicle::Activate() {
    if (!isAlive) return;
    if (VehicleUI* canvas = ui.get()) {
        canvas->SetupHealthBar(*this);
        canvas->ShowHealthBar();
    }
    if (moveRoutine) StopSequence(moveRoutine);
    motion_ = Motion::Walk;
    moveRoutine = StartSequence(WalkSequence());
}

engine::Sequence BossMechaVehicle::WalkSequence() {
    co_yield engine::WaitForSeconds(ACTIVATION_DELAY);
    if (engine::Animator* anim = animator.get()) anim->SetBool(AnimHash::MOVING, true);
    currentActionPoint = initialActionPoint;
    BlendSpeed(AnimHash::SPEED_Z, WALK_SPEED_Z);
    engine::Sequence walk = GoTo(initialActionPoint);
    co_yield std::move(walk);
    FinishActivation();
}

void BossMechaVehicle::FinishActivation() {
    motion_ = Motion::None;
    speedBlend_.Kill();
    if (engine::Animator* anim = animator.get()) {
        anim->SetFloat(AnimHash::SPEED_Z, 0.0f);
        anim->SetBool(AnimHash::MOVING, false);
    }
    // The driver is the first pawn of the first bound spawner; without one the fight goes on
    // with the player's target left as it is.
    const IOnboardSpawner* seat = pawnSpawners.empty() ? nullptr : pawnSpawners.front().get();
    Pawn* driver = seat && !seat->SpawnedPawns().empty() ? seat->SpawnedPawns().front().get() : nullptr;
    PlayerDetector* detector = Player::I ? Player::I->playerDetector.get() : nullptr;
    if (driver && detector) detector->SwitchTargetPawn(driver);
    ActionComplete();
    activated = true;
}

engine::Sequence BossMechaVehicle::GoTo(engine::Ref<engine::Transform> target) {
    engine::Transform* moving = body ? body->transform() : nullptr;
    const engine::Vector3 start = moving ? moving->position() : engine::Vector3(0.0f);
    float elapsed = 0.0f;
    while (elapsed < WALK_SECONDS) {
        elapsed += engine::Time::deltaTime();
        moving = body ? body->transform() : nullptr;
        if (moving && target)
            moving->SetPosition(engine::math::Lerp(start, target->position(), elapsed / WALK_SECONDS));
        co_yield nullptr;
    }
}

void BossMechaVehicle::ActionTime() {
    InAction = true;
    if ((!previouslyMoved && engine::Random::value() < MOVE_AFTER_ATTACK_CHANCE) || DestroyedArmCount >= 2) {
        previouslyMoved = true;
        MoveToNextActionPoint();
    } else {
        previouslyMoved = false;
        actionEvent.Invoke();
    }
}

void BossMechaVehicle::ActionComplete() {
    InAction = false;
    nextActionTime = engine::Time::time() + (DestroyedArmCount < 2 ? delayAfterAction : delayAfterActionLong);
}

void BossMechaVehicle::MoveToNextActionPoint() {
    if (moveRoutine) StopSequence(moveRoutine);
    motion_ = Motion::Move;
    moveRoutine = StartSequence(MoveSequence());
}

engine::Sequence BossMechaVehicle::MoveSequence() {
    const engine::Ref<engine::Transform> from = currentActionPoint;
    engine::Transform* next = GetNextActionPoint();
    currentActionPoint = next;
    if (engine::Animator* anim = animator.get()) anim->SetBool(AnimHash::STRAFING, true);
    const bool rightward = from && next && from->localPosition().x < next->localPosition().x;
    BlendSpeed(AnimHash::SPEED_X, rightward ? -STRAFE_SPEED_X : STRAFE_SPEED_X);
    engine::Sequence move = GoTo(engine::Ref<engine::Transform>(next));
    co_yield std::move(move);
    motion_ = Motion::None;
    speedBlend_.Kill();
    if (engine::Animator* anim = animator.get()) {
        anim->SetFloat(AnimHash::SPEED_X, 0.0f);
        anim->SetBool(AnimHash::STRAFING, false);
    }
    ActionComplete();
}

void BossMechaVehicle::StopMoving() {
    if (moveRoutine) StopSequence(moveRoutine);
    moveRoutine = {};
    speedBlend_.Kill();
    if (engine::Animator* anim = animator.get()) {
        anim->SetFloat(AnimHash::SPEED_X, 0.0f);
        anim->SetBool(AnimHash::STRAFING, false);
    }
}

void BossMechaVehicle::BlendSpeed(int parameter, float to) {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    speedBlend_.Kill();
    anim->SetFloat(parameter, 0.0f);
    speedBlend_ =
        engine::tween::To<float>([anim, parameter] { return anim->GetFloat(parameter); },
                                 [anim, parameter](const float& value) { anim->SetFloat(parameter, value); },
                                 to, SPEED_BLEND_SECONDS)
            .SetTarget(anim);
}

engine::Transform* BossMechaVehicle::GetNextActionPoint() const {
    const auto at = std::find(actionPoints.begin(), actionPoints.end(), currentActionPoint);
    if (!currentActionPoint || at == actionPoints.end())
        return actionPoints.empty() ? nullptr : actionPoints.front().get();
    const auto k = static_cast<std::size_t>(at - actionPoints.begin());
    const std::size_t last = actionPoints.size() - 1;
    if (k > 0 && (k == last || engine::Random::value() < 0.5f)) return actionPoints[k - 1].get();
    return actionPoints[std::min(k + 1, last)].get();
}

void BossMechaVehicle::Hit(HitParams hitParams) {
    if (!isAlive) return;
    Vehicle::Hit(hitParams);
    const float fraction = MaxHealth > 0.0f ? std::clamp(health / MaxHealth, 0.0f, 1.0f) : 0.0f;
    if ((fraction <= SECOND_ARM_HEALTH && DestroyedArmCount < 2) ||
        (fraction <= FIRST_ARM_HEALTH && DestroyedArmCount <= 0)) {
        DestroyArm(fraction);
    }
}

void BossMechaVehicle::DestroyArm(float healthPercent) {
    if (healthPercent <= SECOND_ARM_HEALTH) OpenCabin();
    const Motion stopped = moveRoutine.IsRunning() ? motion_ : Motion::None;
    motion_ = Motion::None;
    StopMoving();
    if (MechaArm* arm = ArmToDestroy()) arm->Destroy();
    onArmDestroyed.Invoke();
    ++DestroyedArmCount;
    // The stopped walk or move never reaches its own end, which the action cycle waits for.
    if (stopped == Motion::Walk) {
        FinishActivation();
    } else if (stopped == Motion::Move) {
        ActionComplete();
    }
}

MechaArm* BossMechaVehicle::ArmToDestroy() const {
    MechaArm* right = rightArm.get();
    MechaArm* left = leftArm.get();
    auto onlyCoreLost = [](const MechaArm* arm) { return arm && arm->CoreDestroyed && !arm->Destroyed; };
    auto coreLost = [](const MechaArm* arm) { return arm && arm->CoreDestroyed; };
    if (onlyCoreLost(right)) return right;
    if (!coreLost(right) && !coreLost(left)) return engine::Random::value() < 0.5f ? right : left;
    if (onlyCoreLost(left)) return left;
    if (right && !right->Destroyed) return right;
    return left;
}

void BossMechaVehicle::OpenCabin() {
    if (engine::Transform* door = doorBone.get()) {
        // A turn still under way ends first, so each call adds its full turn.
        engine::tween::Kill(door, true);
        engine::tween::LocalRotate(door,
                                   door->localEulerAngles() + engine::Vector3(CABIN_OPEN_DEGREES, 0.0f, 0.0f),
                                   CABIN_OPEN_SECONDS, engine::tween::RotateMode::FastBeyond360)
            .SetEase(engine::tween::Ease::OutBounce);
    }
    onCabinOpened.Invoke();
}

void BossMechaVehicle::CoreDestroyed() {
    if (!isAlive) return;
    const float fraction = MaxHealth > 0.0f ? health / MaxHealth : 0.0f;
    const float target = fraction > FIRST_ARM_HEALTH ? FIRST_CORE_HEALTH : SECOND_CORE_HEALTH;
    const engine::Vector3 at = transform()->position();
    Hit(HitParams(at, engine::math::Down, at, engine::Vector3(0.0f), engine::math::Identity,
                  std::abs(MaxHealth * target - health), nullptr, nullptr, nullptr, DamageType::Explosion,
                  true, false));
    events.damaged->Invoke();
}

void BossMechaVehicle::SelfDestroy() {
    if (!isAlive) return;
    if (DestructibleObject* breaker = destructable.get()) breaker->DestroyInstantly();
    Death();
}

void BossMechaVehicle::Death() {
    if (!isAlive) return;
    if (VehicleUI* canvas = ui.get()) canvas->HideHealthBar();
    motion_ = Motion::None;
    StopMoving();
    onDeath.Invoke();
    Vehicle::Death();
}

void BossMechaVehicle::Describe(engine::Fields& f) {
    Vehicle::Describe(f);
    f("ui", ui);
    f("rightArm", rightArm);
    f("leftArm", leftArm);
    f("destructable", destructable);
    f("doorBone", doorBone);
    f("initialActionPoint", initialActionPoint);
    f("actionPoints", actionPoints);
    f("actionEvent", actionEvent);
    f("onArmDestroyed", onArmDestroyed);
    f("onDeath", onDeath);
    f("onCabinOpened", onCabinOpened);
    f("delayAfterAction", delayAfterAction);
    f("delayAfterActionLong", delayAfterActionLong);
}

}  // namespace game
