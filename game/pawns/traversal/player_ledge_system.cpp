#include "game/pawns/traversal/player_ledge_system.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/ledge_group.hpp"
#include "game/pawns/traversal/ledge_point.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/pawns/traversal/traversal_behaviour.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {

constexpr engine::RigidbodyConstraints HANG_CONSTRAINTS =
    engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;

engine::Rigidbody* BodyOf(const Player* player) {
    const PawnBody* body = player ? player->body.get() : nullptr;
    return body ? body->rigidbody.get() : nullptr;
}

void PlacePlayer(Player* player, const engine::Vector3& position) {
    if (engine::Rigidbody* body = BodyOf(player)) {
        body->SetPosition(position);
    } else {
        player->transform()->SetPosition(position);
    }
}

// The point of the segment from a to b nearest to p.
engine::Vector3 ProjectOnSegment(const engine::Vector3& p, const engine::Vector3& a,
                                 const engine::Vector3& b) {
    const engine::Vector3 ab = b - a;
    const float lengthSquared = engine::math::SqrMagnitude(ab);
    if (lengthSquared <= 0.0f) return a;
    return a + ab * engine::math::Clamp01(glm::dot(p - a, ab) / lengthSquared);
}

// The eye height the jump up compares with: the game camera's, else the player's eyes.
float ViewHeight(const Player* player) {
    if (const engine::Camera* camera = CameraSystem::I ? CameraSystem::I->Camera() : nullptr) {
        return camera->transform()->position().y;
    }
    return player->transform()->position().y + CameraSystem::PLAYER_EYE_HEIGHT;
}

}  // namespace

void PlayerLedgeSystem::Setup(Player* owner) {
    player = owner;
    traversal = owner ? dynamic_cast<PlayerTraversalSystem*>(owner->traversal.get()) : nullptr;
}

void PlayerLedgeSystem::AddLedgeGroup(LedgeGroup* group) {
    if (std::none_of(ledgeGroups.begin(), ledgeGroups.end(),
                     [group](const auto& g) { return g.get() == group; })) {
        ledgeGroups.emplace_back(group);
    }
}

void PlayerLedgeSystem::RemoveLedgeGroup(LedgeGroup* group) {
    std::erase_if(ledgeGroups, [group](const auto& g) { return g.get() == group; });
}

std::optional<engine::Vector3> PlayerLedgeSystem::NearestLedgePoint() const {
    if (!nearestLedgeFound) return std::nullopt;
    return nearestLedgePoint;
}

engine::Vector3 PlayerLedgeSystem::GetLedgeGrabPosition() const {
    return ledgeWorldPosition +
           engine::math::Rotate(ledgeWorldRotation, engine::Vector3(0.0f, Y_OFFSET, Z_OFFSET));
}

void PlayerLedgeSystem::PhysicsTick() {
    Player* owner = player.get();
    if (!owner) return;
    if (grabbing) {
        Hang(owner);
        return;
    }
    Scan(owner);
    JumpUp(owner);
}

void PlayerLedgeSystem::Hang(Player* owner) {
    const float dt = engine::Time::fixedDeltaTime();
    if (engine::Rigidbody* body = BodyOf(owner)) {
        engine::Transform* t = owner->transform();
        float vx = t->InverseTransformDirection(body->velocity()).x;
        vx -= SIDEWAYS_DAMPING * vx * dt;
        ledgePosition += vx * dt;
        body->SetVelocity(t->TransformDirection(engine::Vector3(vx, 0.0f, 0.0f)));
    }
    if (const LedgeGroup* ledge = currentLedge.get()) {
        const auto [point, rotation, segment] = ledge->GetPositionAt(ledgePosition, false);
        ledgeWorldPosition = point;
        ledgeWorldRotation = engine::math::Lerp(ledgeWorldRotation, rotation, dt * ROTATION_EASE);
        currentLedgeSegment = segment;
    }
    if (!transitioning) PlacePlayer(owner, GetLedgeGrabPosition());
}

void PlayerLedgeSystem::Scan(Player* owner) {
    nearestLedgeFound = false;
    const PawnBody* body = owner->body.get();
    const bool grounded = body && body->grounded;
    const std::vector<engine::Ref<LedgeGroup>> groups = ledgeGroups;  // a grab may change the list
    for (const auto& ref : groups) {
        LedgeGroup* group = ref.get();
        if (!group || !group->isActiveAndEnabled() || group->ledgePoints.empty()) continue;
        const engine::Vector3 feet = owner->transform()->position();
        const engine::Vector3 head = feet + engine::Vector3(0.0f, HEAD_HEIGHT, 0.0f);
        const int count = static_cast<int>(group->ledgePoints.size());
        group->projectedPoints.resize(count);
        float nearest = 0.0f;
        for (int i = 0; i < count; ++i) {
            const LedgePoint* point = group->ledgePoints[i].get();
            const LedgePoint* next = point ? point->nextPoint.get() : nullptr;
            if (!point) continue;
            const bool closing = i == count - 1;
            const engine::Vector3 a = point->transform()->position();
            group->projectedPoints[i] = (!next || (closing && !group->loop))
                                            ? a
                                            : ProjectOnSegment(head, a, next->transform()->position());
            const float d = engine::math::Distance(head, group->projectedPoints[i]);
            if (i == 0 || d < nearest) {
                nearest = d;
                group->nearestLedgePoint = group->projectedPoints[i];
                group->nearestLedgeId = i;
            }
        }
        nearestLedgeFound = true;
        nearestLedgePoint = group->nearestLedgePoint;
        const engine::Vector3 ledge = group->nearestLedgePoint;
        engine::Vector3 toLedge(ledge.x - head.x, 0.0f, ledge.z - head.z);
        if (engine::math::SqrMagnitude(toLedge) > 0.0f) toLedge = engine::math::Normalize(toLedge);
        if (!(glm::dot(owner->transform()->forward(), toLedge) > FACING_MIN_DOT)) continue;
        const float distance = MathExt::PlanarDistance(feet, ledge);
        if (!grounded) {
            if (head.y > ledge.y - AIR_GRAB_BAND && head.y < ledge.y + AIR_GRAB_BAND &&
                distance < GRAB_MAX_DISTANCE) {
                GrabLedge(group, AIR_CLIMB_TIMEOUT);
            }
            continue;
        }
        if (feet.y < ledge.y - GROUND_MIN_DROP && feet.y > ledge.y - GROUND_MAX_DROP &&
            distance < GRAB_MAX_DISTANCE) {
            if (ledge.y < feet.y + QUICK_CLIMB_HEIGHT) {
                QuickClimb(group);
            } else {
                GrabLedge(group, GROUND_CLIMB_TIMEOUT);
            }
        }
    }
}

void PlayerLedgeSystem::JumpUp(Player* owner) {
    const float now = engine::Time::time();
    PawnBody* body = owner->body.get();
    if (!nearestLedgeFound || !body || !body->grounded) {
        timeToJumpUpLedge = now + JUMP_UP_DELAY;
        return;
    }
    const PlayerControls* controls = owner->GetComponent<PlayerControls>();
    if (!controls || !(controls->inputVec.z > JUMP_UP_INPUT) || !(nearestLedgePoint.y > ViewHeight(owner))) {
        return;
    }
    if (now > timeToJumpUpLedge) {
        if (PlayerTraversalSystem* system = traversal.get())
            system->Jump(engine::Vector3(0.0f, JUMP_UP_SPEED, 0.0f));
    } else if (engine::Rigidbody* rigidbody = body->rigidbody.get()) {
        engine::Vector3 v = rigidbody->velocity();
        HumanoidBody::LimitVelocity(v, JUMP_UP_APPROACH_SPEED);
        rigidbody->SetVelocity(v);
    }
}

bool PlayerLedgeSystem::TakeLedge(LedgeGroup* group) {
    engine::Rigidbody* body = BodyOf(player.get());
    if (!group || grabbing || !body || body->isKinematic()) return false;
    if (engine::Time::time() < timeSinceLedgeGrabAllowed) return false;
    const int id = std::clamp(group->nearestLedgeId, 0, static_cast<int>(group->ledgePoints.size()) - 1);
    const LedgePoint* start = group->ledgePoints[id].get();
    if (!start) return false;
    ledgePosition = std::clamp(
        start->position + engine::math::Distance(start->transform()->position(), group->nearestLedgePoint),
        0.0f, group->length);
    currentLedge = group;
    grabbing = true;
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetConstraints(HANG_CONSTRAINTS);
    const auto [point, rotation, segment] = group->GetPositionAt(ledgePosition, false);
    ledgeWorldPosition = point;
    ledgeWorldRotation = rotation;
    currentLedgeSegment = segment;
    return true;
}

void PlayerLedgeSystem::GrabLedge(LedgeGroup* group, float climbTimeout) {
    if (!TakeLedge(group)) return;
    CameraShaker* shaker = CameraSystem::I ? CameraSystem::I->Shaker() : nullptr;
    if (shaker && AssetManager::I) shaker->Shake(AssetManager::I->Shakes().ledgeGrab.get(), 1.0f);
    if (engine::Animator* anim = TraversalBehaviour::AnimatorOf(player.get())) {
        anim->SetTrigger(AnimHash::GRAB_LEDGE);
        anim->SetBool(AnimHash::GRABBED_LEDGE, true);
    }
    StartInPhysicsPhase(GrabLedgeSequence(climbTimeout));
}

void PlayerLedgeSystem::QuickClimb(LedgeGroup* group) {
    if (!TakeLedge(group)) return;
    StartInPhysicsPhase(QuickGrabLedgeSequence());
}

void PlayerLedgeSystem::StartInPhysicsPhase(engine::Sequence sequence) {
    engine::Engine::Current().routines().Start(std::move(sequence), player.get(),
                                               engine::SequencePhase::Physics, weak_from_this());
}

engine::Sequence PlayerLedgeSystem::MoveToGrabSequence(float duration) {
    Player* owner = player.get();
    if (!owner) co_return;
    const engine::Vector3 start = owner->transform()->position();
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::fixedDeltaTime() / duration;
        const float k = engine::math::Clamp01(Curves::easeOut.Evaluate(t));
        PlacePlayer(owner, engine::math::Lerp(start, GetLedgeGrabPosition(), k));
        co_yield nullptr;
        owner = player.get();
        if (!owner) co_return;
    }
}

engine::Sequence PlayerLedgeSystem::GrabLedgeSequence(float climbTimeout) {
    co_yield MoveToGrabSequence(GRAB_MOVE_DURATION);
    co_yield engine::WaitForSeconds(climbTimeout);
    while (Player* owner = player.get()) {
        const PawnCombatSystem* combat = owner->combat.get();
        if (!combat || !(engine::Time::time() < combat->timeWhenLastAttacked + ATTACK_HOLD)) break;
        co_yield nullptr;
    }
    if (player) ClimbLedge();
}

engine::Sequence PlayerLedgeSystem::QuickGrabLedgeSequence() {
    co_yield MoveToGrabSequence(QUICK_GRAB_MOVE_DURATION);
    if (player) ClimbLedge();
}

void PlayerLedgeSystem::ClimbLedge() {
    if (engine::Animator* anim = TraversalBehaviour::AnimatorOf(player.get())) {
        anim->SetBool(AnimHash::GRABBED_LEDGE, false);
        anim->SetTrigger(AnimHash::CLIMB_LEDGE);
    }
    if (engine::Rigidbody* body = BodyOf(player.get())) body->SetDetectCollisions(false);
    transitioning = true;
    StartInPhysicsPhase(ClimbLedgeSequence());
}

engine::Sequence PlayerLedgeSystem::ClimbLedgeSequence() {
    co_yield engine::WaitForSeconds(CLIMB_DURATION);
    if (engine::Rigidbody* body = BodyOf(player.get())) {
        body->SetDetectCollisions(true);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }
    const PawnInventory* inventory = player ? player->inventory.get() : nullptr;
    if (inventory && inventory->HeldWeapon()) {
        if (engine::Animator* anim = TraversalBehaviour::AnimatorOf(player.get()))
            anim->SetTrigger(AnimHash::DRAW_WEAPON);
    }
    transitioning = false;
    grabbing = false;
    currentLedge = nullptr;
    timeSinceLedgeGrabAllowed = engine::Time::time() + REGRAB_DELAY;
}

void PlayerLedgeSystem::ReleaseLedge() {
    if (!grabbing) return;
    if (engine::Rigidbody* body = BodyOf(player.get()))
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    if (engine::Animator* anim = TraversalBehaviour::AnimatorOf(player.get()))
        anim->SetBool(AnimHash::GRABBED_LEDGE, false);
    grabbing = false;
    currentLedge = nullptr;
    timeSinceLedgeGrabAllowed = engine::Time::time() + REGRAB_DELAY;
}

void PlayerLedgeSystem::DropFromLedge() {
    if (!grabbing) return;
    ReleaseLedge();
    if (engine::Rigidbody* body = BodyOf(player.get())) body->SetVelocity(engine::Vector3(0.0f));
}

}  // namespace game
