#include "game/pawns/controls/missile_chest_combat_controls.hpp"

#include <optional>

#include "game/core/services/i_level_service.hpp"
#include "game/pawns/controls/i_chest_target.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"

namespace game {

IChestTarget* MissileChestCombatControls::ChestOf(IHitable* hitTarget) {
    if (auto* chest = dynamic_cast<IChestTarget*>(hitTarget)) return chest;
    if (auto* hitbox = dynamic_cast<PawnHitbox*>(hitTarget))
        return hitbox->GetComponentInParent<IChestTarget>(true);
    return nullptr;
}

void MissileChestCombatControls::OnTapped(TouchData& touch) {
    const ILevelService* level = ILevelService::Current();
    const std::optional<ILevelService::ChestGame> game = level ? level->RunningChestGame() : std::nullopt;
    if (!game || game->ammoRemaining <= 0 || !game->canOpen) return;
    const AttackData data = GetAttackDataUnderTouch(touch);
    const IChestTarget* chest = ChestOf(data.hitTarget);
    if (chest && chest->IsClosed()) Attack(data.point);
}

}  // namespace game
