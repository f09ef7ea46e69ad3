#include "game/pawns/controls/missile_chest_combat_controls.hpp"

#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"

namespace game {

MissileChestItem* MissileChestCombatControls::ChestOf(IHitable* hitTarget) {
    if (auto* chest = dynamic_cast<MissileChestItem*>(hitTarget)) return chest;
    if (auto* hitbox = dynamic_cast<PawnHitbox*>(hitTarget))
        return hitbox->GetComponentInParent<MissileChestItem>(true);
    return nullptr;
}

void MissileChestCombatControls::OnTapped(TouchData& touch) {
    const MissileChest* game = MissileChest::Current();
    if (!game || game->AmmoRemaining <= 0 || !game->CanOpen) return;
    const AttackData data = GetAttackDataUnderTouch(touch);
    const MissileChestItem* chest = ChestOf(data.hitTarget);
    if (chest && !chest->IsOpen) Attack(data.point);
}

}  // namespace game
