#include "game/pawns/controls/controls_base.hpp"

#include "game/pawns/controls/aim_combat_controls.hpp"
#include "game/pawns/controls/missile_chest_combat_controls.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/controls/tap_combat_controls.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void ControlsBase::Setup(PlayerControls* owner) {
    controls = owner;
    player = owner->player.get();
    SetCombatControls(CombatControlsType::Tap, true);
}

void ControlsBase::Holding(TouchData& touch) {
    if (combatControls) combatControls->Holding(touch);
}

void ControlsBase::Released() {
    if (combatControls) combatControls->Released();
}

void ControlsBase::OnReleased(TouchData& touch) {
    if (combatControls) combatControls->OnReleased(touch);
}

void ControlsBase::OnPressed(TouchData& touch) {
    if (combatControls) combatControls->OnPressed(touch);
}

void ControlsBase::OnTapped(TouchData& touch) {
    if (combatControls) combatControls->OnTapped(touch);
}

void ControlsBase::OnSwiped(TouchData&, Direction4, engine::Vector3) {}

void ControlsBase::Tick() {
    if (combatControls) combatControls->Tick();
}

void ControlsBase::SetCombatControls(CombatControlsType type, bool force) {
    if (type == combatControlsType && !force) return;
    combatControlsType = type;
    switch (type) {
        case CombatControlsType::Tap:
            combatControls = std::make_shared<TapCombatControls>();
            break;
        case CombatControlsType::Aim:
            combatControls = std::make_shared<AimCombatControls>();
            break;
        case CombatControlsType::MissileChest:
            combatControls = std::make_shared<MissileChestCombatControls>();
            break;
        case CombatControlsType::Auto:
            break;
    }
    if (combatControls) combatControls->Setup(this);
}

}  // namespace game
