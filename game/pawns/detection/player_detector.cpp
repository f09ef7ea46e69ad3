#include "game/pawns/detection/player_detector.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_DETECTOR_REGISTERED =
    engine::ComponentTypes::Register<PlayerDetector>("PlayerDetector");

bool IsAlive(const Pawn& pawn) {
    return pawn.health && pawn.health->isAlive;
}
}  // namespace

void PlayerDetector::Setup(Pawn* owner) {
    PawnDetector::Setup(owner);
    player = dynamic_cast<Player*>(owner);
}

void PlayerDetector::OnLateUpdate() {
    PawnDetector::OnLateUpdate();
    Pawn* target = targetPawn.get();
    const float now = engine::Time::time();
    if (!target) {
        SwitchTargetPawnToNearest();
    } else if (!IsAlive(*target)) {
        if (now > allowTargetSwitchTime) ClearTarget();
    } else if (!KeepsTarget(*target, now)) {
        ClearTarget();
    } else {
        allowTargetSwitchTime = now + TARGET_SWITCH_COOLDOWN;
    }
}

bool PlayerDetector::KeepsTarget(Pawn& target, float now) {
    const Pawn* self = pawn.get();
    if (!self) return true;
    const engine::Vector3 position = self->transform()->position();
    const engine::Vector3 targetPosition = target.transform()->position();
    if (self->traversal && self->traversal->type == TraversalType::Zipline) {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 offset = targetPosition - position;
        const float distance = engine::math::Magnitude(offset);
        if (camera && distance > 0.0f &&
            glm::dot(camera->transform()->forward(), offset / distance) < ZIPLINE_MIN_FACING) {
            return false;
        }
    }
    const PawnData* record = target.data.get();
    if (record && record->loseFocusIfTooFar) {
        if (engine::math::Distance(position, targetPosition) > target.focusDistance + FOCUS_DISTANCE_MARGIN ||
            !target.gameObject()->activeInHierarchy()) {
            return false;
        }
    }
    if (record && record->loseFocusIfBlockedByWall) {
        if (!IsBlockedByWall(EyePointOf(target))) {
            notBlockedTime = now;
        } else if (now - notBlockedTime > WALL_TOLERANCE) {
            return false;
        }
    }
    return true;
}

void PlayerDetector::SetTarget(Pawn* newTarget) {
    Pawn* old = targetPawn.get();
    if (old && old->health) old->health->onDeathEvent.Remove(this, &PlayerDetector::TargetPawnDies);
    targetPawn = newTarget;
    if (newTarget && newTarget->health)
        newTarget->health->onDeathEvent.Add(this, &PlayerDetector::TargetPawnDies);
    focusAfterDeathTime = newTarget && newTarget->data ? newTarget->data->focusAfterDeathTime : 0.0f;
    if (pawn && pawn->combat) pawn->combat->targetBone = nullptr;
}

bool PlayerDetector::ClearTarget() {
    if (engine::Time::time() <= allowTargetSwitchTime) return false;
    SetTarget(nullptr);
    return true;
}

void PlayerDetector::SwitchTargetPawnToNearest() {
    Pawn* nearest = nearestPawn.get();
    if (engine::Time::time() <= allowTargetSwitchTime || !nearest || nearest == targetPawn.get()) return;
    if (IsBlockedByWall(EyePointOf(*nearest))) return;
    SwitchTargetPawn(nearest);
}

void PlayerDetector::SwitchTargetPawn(Pawn* newTarget) {
    const float now = engine::Time::time();
    if (newTarget == targetPawn.get() || now <= allowTargetSwitchTime) return;
    SetTarget(newTarget);
    onTargetSwitchedEvent();
    allowTargetSwitchTime = now + TARGET_SWITCH_COOLDOWN;
}

bool PlayerDetector::CanChangeTargets() const {
    return engine::Time::time() > allowTargetSwitchTime;
}

void PlayerDetector::ResetTargetSwitchCooldown() {
    allowTargetSwitchTime = engine::Time::time() + TARGET_SWITCH_COOLDOWN;
}

void PlayerDetector::StopTargetSwitchCooldown() {
    allowTargetSwitchTime = 0.0f;
}

void PlayerDetector::SetTargetSwitchCooldown(float time) {
    allowTargetSwitchTime = time;
}

void PlayerDetector::TargetPawnDies() {
    const float now = engine::Time::time();
    allowTargetSwitchTime = now + TARGET_DIED_COOLDOWN + focusAfterDeathTime;
    auto* combatSystem = player ? player->playerCombat.get() : nullptr;
    if (combatSystem && combatSystem->mode == CombatType::Melee) {
        combatSystem->SetAllowedCombatSwitchTime(now + MELEE_LOCK_AFTER_TARGET_DEATH);
    }
}

void PlayerDetector::OnDestroy() {
    PawnDetector::OnDestroy();
    Pawn* target = targetPawn.get();
    if (target && target->health) target->health->onDeathEvent.Remove(this, &PlayerDetector::TargetPawnDies);
}

}  // namespace game
