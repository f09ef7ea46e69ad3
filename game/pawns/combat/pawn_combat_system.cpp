#include "game/pawns/combat/pawn_combat_system.hpp"

#include "engine/content/component_types.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/pawns/combat/pawn_inventory.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_COMBAT_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PawnCombatSystem>("PawnCombatSystem");
}

float PawnCombatSystem::GetRemoteRangedDamageMultiplier() const {
    if (pawn && pawn->type == PawnType::Player) return Save::gameData().GetDamageMultiplier();
    const Player* player = Player::I;
    if (player && player->inventory && player->inventory->hasEquippedExternalWeapon) {
        return GameConfig().enemyRangeDamageHoldGroundMultiplier;
    }
    return 1.0f;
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
