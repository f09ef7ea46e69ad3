#include "game/combat/ai/behaviours/ai_thrower_behaviour.hpp"

#include <memory>

#include "game/combat/ai/object_thrower_ai.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

AIThrowerBehaviour::~AIThrowerBehaviour() {
    ObjectThrowerAI* brain = throwerAI.get();
    Pawn* self = brain ? brain->pawn.get() : nullptr;
    if (self && self->health && damageListener_) self->health->onTakeDamageEvent.Remove(damageListener_);
}

void AIThrowerBehaviour::Setup(EnemyAI* enemyAI) {
    AIBehaviour::Setup(enemyAI);
    throwerAI = dynamic_cast<ObjectThrowerAI*>(enemyAI);
    Pawn* self = enemyAI ? enemyAI->pawn.get() : nullptr;
    if (!self || !self->health) return;
    std::weak_ptr<AIBehaviour> weak = weak_from_this();
    damageListener_ = self->health->onTakeDamageEvent.Add([weak] {
        if (auto behaviour = std::static_pointer_cast<AIThrowerBehaviour>(weak.lock()))
            behaviour->OnThrowerHit();
    });
}

}  // namespace game
