#include "game/pawns/combat/pawn_combat_system.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered =
    engine::ComponentTypes::Register<PawnCombatSystem>("PawnCombatSystem");
}

void PawnCombatSystem::StopMeleeAttackBuffer() {
    bufferingMeleeAttack = false;
}

void PawnCombatSystem::StopAttacking() {
    attacking = false;
}

void PawnCombatSystem::InterruptMeleeAttack() {
    StopMeleeAttackBuffer();
    StopAttacking();
}

}  // namespace game
