#include "game/pawns/traversal/traversal_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"

namespace game {

void TraversalBehaviour::Setup(PawnTraversalSystem* system) {
    traversal = system;
    transform = system->transform();
    pawn = system->pawn;
}

HumanoidSkin* TraversalBehaviour::HumanoidSkinOf(const Pawn* pawn) {
    PawnGraphics* graphics = pawn ? pawn->graphics.get() : nullptr;
    return graphics ? dynamic_cast<HumanoidSkin*>(graphics->skinInstance.get()) : nullptr;
}

engine::Animator* TraversalBehaviour::AnimatorOf(const Pawn* pawn) {
    HumanoidSkin* skin = HumanoidSkinOf(pawn);
    PawnRig* rig = skin ? skin->rig.get() : nullptr;
    return rig ? rig->anim.get() : nullptr;
}

bool TraversalBehaviour::IsAlive(const Pawn* pawn) {
    if (!pawn) return false;
    const PawnHealth* health = pawn->health.get();
    return !health || health->isAlive;
}

bool TraversalBehaviour::IsCurrent(const PawnTraversalSystem* system,
                                   const std::weak_ptr<TraversalBehaviour>& behaviour) {
    const std::shared_ptr<TraversalBehaviour> running = behaviour.lock();
    return system && running && system->traversalBehaviour == running;
}

}  // namespace game
