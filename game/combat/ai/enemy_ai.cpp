#include "game/combat/ai/enemy_ai.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/ai/ai_behaviour.hpp"
#include "game/combat/ai/patrol/patrol_path.hpp"
#include "game/combat/enemies/enemy.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/i_pattern_path.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

Player* EnemyAI::LivePlayer() {
    Player* player = Player::I;
    if (!player || !player->health || !player->health->isAlive) return nullptr;
    return player;
}

bool EnemyAI::HasRangedWeapon() const {
    const PawnInventory* carried = inventory.get();
    return carried && carried->equippedRangedWeapon;
}

float EnemyAI::PlayerPlanarDistance() const {
    const Player* player = Player::I;
    return player ? MathExt::PlanarDistance(player->transform()->position(), transform()->position()) : 0.0f;
}

void EnemyAI::Setup(Pawn* owner) {
    enemy = dynamic_cast<Enemy*>(owner);
    PawnComponent::Setup(owner);
    combat = GetComponent<PawnCombatSystem>();
    rotator = GetComponent<PawnRotator>();
    physics = GetComponent<PawnPhysics>();
    inventory = GetComponent<PawnInventory>();
    pawnDetector = GetComponent<PawnDetector>();
    EventManager::Fight().OnPawnDamaged.Add(this, &EnemyAI::OnPawnDamaged);
}

void EnemyAI::OnPawnDamaged(const PawnDamagedFact& fact) {
    if (!pawn || pawn->health.get() != &fact.health) return;
    Alert(NEARBY_ALERT_LOCK);
    DamageTaken();
}

void EnemyAI::OnFixedUpdate() {
    const Player* player = Player::I;
    if (!player) return;
    const engine::Vector3 playerPosition = player->transform()->position();
    victimToMeDot = glm::dot(player->transform()->forward(),
                             engine::math::Normalize(transform()->position() - playerPosition));
    // Held here: the behaviour may make another one current while it runs.
    std::shared_ptr<AIBehaviour> behaviour = currentBehaviour;
    if (behaviour) behaviour->PhysicsStep();
}

void EnemyAI::OnLateUpdate() {
    if (!Player::I) return;
    std::shared_ptr<AIBehaviour> behaviour = currentBehaviour;
    if (behaviour) behaviour->LateStep();
    FallOutCheck();
}

void EnemyAI::FallOutCheck() {
    if (!isAlert) return;
    Enemy* self = enemy.get();
    const IPatternPath* pattern = self && self->knowsPattern ? self->pattern.get() : nullptr;
    if (!pattern) return;
    if (transform()->position().y >= pattern->LowestPointY() - FALL_OUT_DEPTH) return;
    if (PawnHealth* health = self->health.get()) health->InstaKill();
}

void EnemyAI::Alert(float lockDuration) {
    if (isAlert) return;
    // First, so that the alert passed around comes back to an alert enemy and stops.
    isAlert = true;
    AlertNearbyEnemies(NEARBY_ALERT_RADIUS);
    if (lockDuration > 0.0f && physics) physics->locker.Lock(lockDuration);
}

void EnemyAI::DamageTaken() {
    if (!isAlert) AlertNearbyEnemies(NEARBY_ALERT_RADIUS_PAIN);
    std::shared_ptr<AIBehaviour> behaviour = currentBehaviour;
    if (behaviour) behaviour->DamageTaken();
}

const PawnAIData& EnemyAI::aiData() const {
    static const PawnAIData DEFAULTS;
    return aiData_ ? *aiData_ : DEFAULTS;
}

void EnemyAI::SetPatrolPath(PatrolPath* path) {
    patrolPath = path;
    hasPatrolPath = path != nullptr;
}

void EnemyAI::SetAiData(std::shared_ptr<const PawnAIData> data) {
    if (data) aiData_ = std::move(data);
    if (PawnDetector* detector = pawnDetector.get()) {
        detector->radius = aiData().viewDistance;
        detector->fieldOfView = aiData().fieldOfView;
    }
}

void EnemyAI::SetCurrentBehaviour(std::shared_ptr<AIBehaviour> newBehaviour) {
    // The old one stays alive to the end of this call, whoever calls from inside it.
    std::shared_ptr<AIBehaviour> old = std::move(currentBehaviour);
    if (old) old->Teardown();
    currentBehaviour = std::move(newBehaviour);
    if (!currentBehaviour) {
        aiBehaviour.clear();
        return;
    }
    currentBehaviour->Setup(this);
    aiBehaviour = currentBehaviour->GetName();
}

void EnemyAI::AlertNearbyEnemies(float radius) {
    std::vector<Enemy*> found;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(transform()->position(), radius, SharedLayers().pawns)) {
        Enemy* other = collider ? collider->GetComponentInParent<Enemy>() : nullptr;
        if (!other || other == enemy.get()) continue;
        if (!other->health || !other->health->isAlive) continue;
        CollectionExt::AddIfNotContains(found, other);
    }
    // Refs: an alert may end another enemy before its turn.
    std::vector<engine::Ref<EnemyAI>> brains;
    for (Enemy* other : found) brains.emplace_back(other->ai.get());
    for (const auto& brain : brains) {
        if (EnemyAI* ai = brain.get()) ai->Alert(NEARBY_ALERT_LOCK);
    }
}

void EnemyAI::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("aimPoint", aimPoint);
}

}  // namespace game
