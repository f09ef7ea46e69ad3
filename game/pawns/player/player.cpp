#include "game/pawns/player/player.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/combat/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_body.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_REGISTERED = engine::ComponentTypes::Register<Player>("Player");
}

Player* Player::I = nullptr;

void Player::Awake() {
    I = this;
    Pawn::Awake();
    type = PawnType::Player;
    hitablesLayers = SharedLayers().hitables;
}

void Player::OnDestroy() {
    if (I == this) I = nullptr;
}

void Player::Revive(GearData* forceEquipGear) {
    SetEnabled(true);
    if (data) ApplyData(data.get());
    if (PawnHealth* pawnHealth = health.get()) {
        pawnHealth->isAlive = true;
        if (pawnHealth->hitboxGroup) pawnHealth->hitboxGroup->Toggle(true);
    }
    if (body && body->rigidbody) body->rigidbody->SetKinematic(false);
    if (auto* weapon = dynamic_cast<WeaponData*>(forceEquipGear); weapon && inventory)
        inventory->StoreWeapon(weapon, true, false);
}

void Player::ToggleFirstPerson(bool enable) {
    auto* humanoid = dynamic_cast<HumanoidGraphics*>(graphics.get());
    if (humanoid && humanoid->skin && humanoid->skin->rig) humanoid->skin->rig->ToggleFirstPerson(enable);
}

}  // namespace game
