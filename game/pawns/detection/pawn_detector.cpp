#include "game/pawns/detection/pawn_detector.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_DETECTOR_REGISTERED =
    engine::ComponentTypes::Register<PawnDetector>("PawnDetector");

bool IsAlive(const Pawn& pawn) {
    return !pawn.health || pawn.health->isAlive;
}
}  // namespace

engine::Vector3 PawnDetector::EyePointOf(const Pawn& pawn) {
    PawnSkin* skin = pawn.graphics ? pawn.graphics->skinInstance.get() : nullptr;
    return skin ? skin->GetEyePoint() : pawn.transform()->position();
}

void PawnDetector::OnLateUpdate() {
    const float now = engine::Time::time();
    if (locker.locked() || now < updateTime) return;
    updateTime = now + UPDATE_INTERVAL;
    nearbyPawns.clear();
    if (targetType == DetectorType::Player) {
        FindPlayer();
    } else {
        FindNearestEnemy();
    }
}

void PawnDetector::FindNearestEnemy() {
    Pawn* previous = nearestPawn.get();
    const engine::Vector3 eye = EyePointOf(*pawn);
    for (engine::Collider* collider : engine::Physics::OverlapSphere(eye, radius, SharedLayers().pawns)) {
        engine::Rigidbody* body = collider->attachedRigidbody();
        Pawn* candidate = body ? body->GetComponent<Pawn>() : nullptr;
        if (!candidate || candidate == pawn.get() || !IsAlive(*candidate) ||
            !candidate->isVisibleForPawnDetectors) {
            continue;
        }
        if (engine::math::Distance(EyePointOf(*candidate), eye) > candidate->focusDistance) continue;
        if (std::none_of(nearbyPawns.begin(), nearbyPawns.end(),
                         [candidate](const engine::Ref<Pawn>& p) { return p.get() == candidate; })) {
            nearbyPawns.emplace_back(candidate);
        }
    }
    if (nearbyPawns.empty()) {
        if (nearestPawn) ClearNearestPawn();
        return;
    }
    const engine::Vector3 forward = pawn->transform()->forward();
    for (auto it = nearbyPawns.rbegin(); it != nearbyPawns.rend(); ++it) {
        Pawn* entry = it->get();
        if (!entry) continue;
        const engine::Vector3 target = EyePointOf(*entry);
        const engine::Vector3 offset = target - eye;
        const float d = engine::math::Magnitude(offset);
        if (d < nearestPawnDistance - REPLACE_MARGIN && CanSeeTarget(forward, offset / d, target)) {
            nearestPawn = entry;
            nearestPawnDistance = d;
        }
    }
    UpdateDeathListeners(previous);
}

void PawnDetector::FindPlayer() {
    Player* player = Player::I;
    if (!GameManager::I || GameManager::I->gameState != GameState::Gameplay || !player) return;
    Pawn* previous = nearestPawn.get();
    bool found = false;
    if (player->isVisibleForPawnDetectors) {
        const engine::Vector3 eye = EyePointOf(*pawn);
        const engine::Vector3 target = EyePointOf(*player);
        const engine::Vector3 offset = target - eye;
        const float d = engine::math::Magnitude(offset);
        if (d < radius && CanSeeTarget(pawn->transform()->forward(), offset / d, target)) {
            nearestPawn = player;
            nearestPawnDistance = d;
            found = true;
        }
    }
    if (!found) {
        nearestPawn = nullptr;
        nearestPawnDistance = std::numeric_limits<float>::max();
    }
    UpdateDeathListeners(previous);
}

void PawnDetector::UpdateDeathListeners(Pawn* previous) {
    Pawn* nearest = nearestPawn.get();
    if (!nearest) return;
    if (nearest != previous) {
        // Only its own listener: a kind of detector may listen to the same pawn for itself.
        if (listenedPawn_ && listenedPawn_->health)
            listenedPawn_->health->onDeathEvent.Remove(this, &PawnDetector::ClearNearestPawn);
        listenedPawn_ = nearest;
        if (nearest->health) nearest->health->onDeathEvent.Add(this, &PawnDetector::ClearNearestPawn);
    } else {
        nearestPawnDistance =
            engine::math::Distance(nearest->transform()->position(), pawn->transform()->position());
    }
}

bool PawnDetector::CanSeeTarget(engine::Vector3 forward, engine::Vector3 direction,
                                engine::Vector3 targetPoint) const {
    if (onlyInFront && glm::dot(forward, direction) < 1.0f - fieldOfView) return false;
    if (wallsBlockView && IsBlockedByWall(targetPoint)) return false;
    return true;
}

bool PawnDetector::IsBlockedByWall(engine::Vector3 targetPoint) const {
    return IsBlockedByWall(EyePointOf(*pawn), targetPoint);
}

bool PawnDetector::IsBlockedByWall(engine::Vector3 eyePoint, engine::Vector3 targetPoint) {
    const engine::Vector3 offset = targetPoint - eyePoint;
    const float distance = engine::math::Magnitude(offset);
    if (distance <= 0.0f) return false;
    return engine::Physics::Raycast(eyePoint, offset, distance, SharedLayers().viewBlockers).has_value();
}

void PawnDetector::ClearNearestPawn() {
    nearestPawn = nullptr;
    nearestPawnDistance = std::numeric_limits<float>::max();
}

void PawnDetector::OnDestroy() {
    if (listenedPawn_ && listenedPawn_->health) listenedPawn_->health->onDeathEvent.RemoveOwner(this);
}

void PawnDetector::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("targetType", targetType);
    f("radius", radius);
    f("fieldOfView", fieldOfView);
    f("onlyInFront", onlyInFront);
    f("wallsBlockView", wallsBlockView);
}

}  // namespace game
