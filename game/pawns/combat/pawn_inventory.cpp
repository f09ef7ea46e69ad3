#include "game/pawns/combat/pawn_inventory.hpp"

#include "engine/content/component_types.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/combat/player_combat_system.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/armor_piece.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_INVENTORY_REGISTERED =
    engine::ComponentTypes::Register<PawnInventory>("PawnInventory");

PawnRig* RigOf(const PawnInventory* inventory) {
    HumanoidGraphics* graphics = inventory ? inventory->graphics.get() : nullptr;
    return graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
}
}  // namespace

bool PawnInventory::IsMeleeEquipped() const {
    for (const EquippedGearData* hand : {&rightHandGear, &leftHandGear}) {
        if (hand->isEquipped && dynamic_cast<const MeleeWeaponData*>(hand->data.get())) return true;
    }
    return false;
}

void PawnInventory::EquippedGearData::Setup(PawnInventory* owner) {
    inventory = owner;
    pawn = owner->pawn;
}

void PawnInventory::EquippedGearData::Set(GearData* gearData) {
    Clear(true);
    data = gearData;
    isEquipped = true;
    PawnRig* rig = RigOf(inventory);
    if (!gearData || !gearData->equippedPrefab || !rig) return;
    const bool rightHanded = gearData->handedness == HandednessType::Righty && pawn && pawn->data &&
                             pawn->data->handedness == HandednessType::Righty;
    engine::Transform* socket = (rightHanded ? rig->bones.rightHandSocket : rig->bones.leftHandSocket).get();
    if (!socket) return;
    engine::SceneObject* copy =
        engine::Instantiate(gearData->equippedPrefab.get(), socket->position(), socket->rotation(), socket);
    equippedInstance = copy ? copy->GetComponent<EquippedGear>() : nullptr;
    if (!equippedInstance) return;
    equippedInstance->Setup(pawn.get(), gearData);
    // The player fights with what it holds.
    auto* weapon = dynamic_cast<WeaponData*>(gearData);
    if (weapon && pawn && pawn.get() == Player::I) {
        if (auto* combat = dynamic_cast<PlayerCombatSystem*>(pawn->combat.get()))
            combat->mode = weapon->GetType();
    }
}

void PawnInventory::EquippedGearData::Clear(bool destroyEquippedInstance) {
    if (destroyEquippedInstance && equippedInstance) engine::Destroy(equippedInstance->gameObject());
    isEquipped = false;
    equippedInstance = nullptr;
    data = nullptr;
}

void PawnInventory::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    graphics = dynamic_cast<HumanoidGraphics*>(owner->graphics.get());
    rightHandGear.Setup(this);
    leftHandGear.Setup(this);
}

void PawnInventory::EquipGear(GearData* gearData) {
    if (!gearData) return;
    (gearData->handedness == HandednessType::Lefty ? leftHandGear : rightHandGear).Set(gearData);
}

void PawnInventory::StoreWeapon(WeaponData* weaponData, bool equip, bool save) {
    if (auto* melee = dynamic_cast<MeleeWeaponData*>(weaponData)) storedMeleeWeapon = melee;
    if (auto* ranged = dynamic_cast<RangedWeaponData*>(weaponData)) storedRangedWeapon = ranged;
    if (equip) EquipGear(weaponData);
    if (save) SaveStoredWeapons();
}

void PawnInventory::SaveStoredWeapons() {
    Save::ItemSaveData& items = Save::itemData();
    if (storedMeleeWeapon) items.currentPlayerMeleeWeapon = storedMeleeWeapon->name();
    if (storedRangedWeapon) items.currentPlayerRangedWeapon = storedRangedWeapon->name();
    items.Save();
}

WeaponData* PawnInventory::HeldWeapon() const {
    for (const EquippedGearData* hand : {&rightHandGear, &leftHandGear}) {
        if (!hand->isEquipped || !hand->equippedInstance) continue;
        if (auto* weapon = dynamic_cast<WeaponData*>(hand->data.get())) return weapon;
    }
    return nullptr;
}

CombatType PawnInventory::HeldWeaponType() const {
    const WeaponData* weapon = HeldWeapon();
    return weapon ? weapon->GetType() : CombatType::None;
}

void PawnInventory::ClearArmor() {
    armorPieces.clear();
}

void PawnInventory::SetArmor(ArmorData* armorData) {
    PawnRig* rig = RigOf(this);
    PawnBone* bone = rig && armorData ? rig->GetPawnBoneByType(armorData->boneType) : nullptr;
    if (!bone) return;
    if (ArmorPiece* piece = bone->SetArmor(armorData)) armorPieces.emplace_back(piece);
}

}  // namespace game
