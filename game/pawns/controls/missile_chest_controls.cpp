#include "game/pawns/controls/missile_chest_controls.hpp"

#include "game/pawns/player/player.hpp"

namespace game {

void MissileChestControls::Setup(PlayerControls* owner) {
    ControlsBase::Setup(owner);
    SetCombatControls(CombatControlsType::MissileChest, true);
}

void MissileChestControls::Tick() {
    if (player && player->locker.locked()) return;
    ControlsBase::Tick();
}

}  // namespace game
