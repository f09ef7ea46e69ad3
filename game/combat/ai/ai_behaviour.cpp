#include "game/combat/ai/ai_behaviour.hpp"

#include <utility>

#include "engine/runtime/engine.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
// The outer step keeps the behaviour alive until the inner sequence ends or is stopped.
engine::Sequence Holding(std::shared_ptr<AIBehaviour> /*behaviour*/, engine::Sequence inner) {
    co_yield std::move(inner);
}
}  // namespace

void AIBehaviour::Setup(EnemyAI* enemyAI) {
    ai = enemyAI;
    transform = enemyAI ? enemyAI->transform() : nullptr;
    sceneObject = enemyAI ? enemyAI->gameObject() : nullptr;
}

engine::SequenceHandle AIBehaviour::StartOnPawn(engine::Sequence sequence) {
    EnemyAI* brain = ai.get();
    Pawn* host = brain ? brain->pawn.get() : nullptr;
    if (!host) return {};
    return host->StartSequence(Holding(shared_from_this(), std::move(sequence)), weak_from_this());
}

engine::SequenceHandle AIBehaviour::StartRoutine(engine::Sequence sequence) {
    EnemyAI* brain = ai.get();
    Pawn* host = brain ? brain->pawn.get() : nullptr;
    if (!host) return {};
    return host->StartRoutine(Holding(shared_from_this(), std::move(sequence)), engine::SequencePhase::Frame,
                              weak_from_this());
}

void AIBehaviour::StopSequence(engine::SequenceHandle& handle) {
    if (handle.IsRunning()) {
        // A runner ends any handle's sequence, whichever runner started it.
        if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->routines().Stop(handle);
    }
    handle = {};
}

}  // namespace game
