/*
 * Equips a pawn from gear records: two hand slots hold the spawned copies, and the per-kind weapon
 * and shield references, the gear list and the flags are worked out from them. EquipGear passes a
 * record to the slot of its handedness, whose Set replaces the copy, and UpdateGear then rescans
 * both hands, so a change of hands needs that call before the derived fields are right.
 * StoreWeapon keeps the chosen weapons apart from what is held, and SaveStoredWeapons writes their
 * names out. Setup has to run first, since the slots reach the rig and the pawn through what it
 * fills in. Armour takes its own path, from record to bone.
 */
#include "game/pawns/fighting/pawn_inventory.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/pawns/fighting/i_held_ranged_weapon.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/armor_piece.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_INVENTORY_REGISTERED =
    engine::ComponentTypes::Register<PawnInventory>("PawnInventory");

// Null when the inventory, its graphics or the skin is missing, so callers need only one check.
// Setup fills graphics by a cast, so a pawn whose graphics are not humanoid has no rig here.
PawnRig* RigOf(const PawnInventory* inventory) {
    HumanoidGraphics* graphics = inventory ? inventory->graphics.get() : nullptr;
    return graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
}

// Puts the arm's hand on the weapon's support grip at once when the weapon needs it.
void ToggleSupportArm(PawnIKGroup& ik, Optional<PawnIKGroup::ArmIKData>& arm, const IHeldWeapon& weapon,
                      HandednessType side) {
    // The outer flag belongs to the optional, the inner one to the arm data. The inner flag is
    // rewritten for each weapon drawn, so one that needs no support hand switches off the arm the
    // last weapon used.
    if (!arm.enabled) return;
    arm.value.enabled = weapon.RequiresArmIK(side);
    if (!arm.value.enabled) return;
    arm.value.ik.target = weapon.SupportHandPoint();
    if (side == HandednessType::Lefty) {
        ik.ToggleLeftArmIK(true, 0.0f);
    } else {
        ik.ToggleRightArmIK(true, 0.0f);
    }
}
}  // namespace

bool PawnInventory::IsMeleeEquipped() const {
    // Goes by the record alone, so a melee weapon counts even when no copy of it could be spawned.
    // HeldWeapon is stricter and wants a live instance too.
    for (const EquippedGearData* hand : {&rightHandGear, &leftHandGear}) {
        if (hand->isEquipped && dynamic_cast<const MeleeWeaponData*>(hand->data.get())) return true;
    }
    return false;
}

// Copies the pawn out of the inventory, so the inventory's own pawn must already be set. The back
// pointer is what Clear uses to reach UpdateGear.
void PawnInventory::EquippedGearData::Setup(PawnInventory* owner) {
    inventory = owner;
    pawn = owner->pawn;
}

void PawnInventory::EquippedGearData::Set(GearData* gearData, bool inspectGear) {
    // Destroys the old copy but skips UpdateGear, which would otherwise scan the hand while it is
    // empty. The caller updates once the new gear is in.
    Clear(true, false);
    data = gearData;
    // Set ahead of the early returns below: with no record, prefab, rig or socket the hand is
    // marked equipped but has no instance. That is why the scans in UpdateGear and HeldWeapon test
    // both.
    isEquipped = true;
    PawnRig* rig = RigOf(inventory);
    if (!gearData || !gearData->equippedPrefab || !rig) return;
    // Picks only the socket, not the slot. Right-handed gear on a left-handed pawn sits in
    // rightHandGear yet hangs on the left socket, and so does gear on a pawn without data.
    const bool rightHanded = gearData->handedness == HandednessType::Righty && pawn && pawn->data &&
                             pawn->data->handedness == HandednessType::Righty;
    engine::Transform* socket = (rightHanded ? rig->bones.rightHandSocket : rig->bones.leftHandSocket).get();
    if (!socket) return;
    engine::SceneObject* copy =
        engine::Instantiate(gearData->equippedPrefab.get(), socket->position(), socket->rotation(), socket);
    equippedInstance = copy ? copy->GetComponent<IHeldGear>() : nullptr;
    if (equippedInstance) equippedInstance->Setup(pawn.get(), gearData);
    Player* player = Player::I;
    // Other pawns stop here with their gear in hand; the draw animation, current weapon, combat
    // mode and support arm below are for the player alone.
    if (!player || pawn.get() != player || pawn->type != PawnType::Player) return;
    if (engine::Animator* animator = rig->anim.get()) {
        animator->SetInteger(AnimHash::WEAPON_ID, gearData->weaponAnimId);
        animator->SetFloat(AnimHash::INSPECT_SPEED, 1.0f);
        animator->SetTrigger(inspectGear ? AnimHash::DRAW_INSPECT_WEAPON : AnimHash::DRAW_WEAPON);
    }
    auto* weapon = dynamic_cast<IHeldWeapon*>(equippedInstance.get());
    // Gear that is not a weapon, such as a shield, leaves the current weapon and combat mode as
    // they were.
    if (!weapon) return;
    inventory->currentlyEquippedWeapon = weapon;
    if (PlayerCombatSystem* combat = player->playerCombat.get()) combat->mode = weapon->WeaponType();
    if (PawnIKGroup* ik = rig->ikGroup.get()) {
        ToggleSupportArm(*ik, ik->leftArm, *weapon, HandednessType::Lefty);
        ToggleSupportArm(*ik, ik->rightArm, *weapon, HandednessType::Righty);
    }
}

void PawnInventory::EquippedGearData::Clear(bool destroyEquippedInstance, bool updateGear) {
    // The whole scene object goes, not just the component, and it must be reached before the
    // reference is dropped below. With the flag false the object stays in the scene and the slot
    // merely forgets it.
    if (destroyEquippedInstance && equippedInstance) engine::Destroy(equippedInstance->gameObject());
    isEquipped = false;
    equippedInstance = nullptr;
    data = nullptr;
    if (updateGear && inventory) inventory->UpdateGear();
}

void PawnInventory::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    graphics = dynamic_cast<HumanoidGraphics*>(owner->graphics.get());
    // The slots read the inventory's pawn, so they are set up after the base class.
    rightHandGear.Setup(this);
    leftHandGear.Setup(this);
}

void PawnInventory::EquipGear(GearData* gearData, bool updateEquippedWeapons, bool saveEquippedWeapons,
                              bool inspectGear) {
    // A null record leaves both hands alone, though the update and save below still run if asked.
    // Anything not left-handed goes right, and only that slot is replaced, so a left-hand shield
    // survives a change of right-hand weapon.
    if (gearData) {
        (gearData->handedness == HandednessType::Lefty ? leftHandGear : rightHandGear)
            .Set(gearData, inspectGear);
    }
    if (updateEquippedWeapons) UpdateGear();
    if (saveEquippedWeapons) SaveStoredWeapons();
}

void PawnInventory::EquipGear(const std::vector<GearData*>& gearList, bool firstEquipTime) {
    // The per-item update is off so that one scan sees the finished hands. Of two records for the
    // same hand, the later replaces the earlier.
    for (GearData* entry : gearList) EquipGear(entry, false, false, firstEquipTime);
    UpdateGear();
}

void PawnInventory::StoreWeapon(WeaponData* weaponData, bool equip, bool save, bool firstTimeEquip) {
    if (auto* melee = dynamic_cast<MeleeWeaponData*>(weaponData)) storedMeleeWeapon = melee;
    if (auto* ranged = dynamic_cast<RangedWeaponData*>(weaponData)) storedRangedWeapon = ranged;
    if (equip) {
        const bool inGameplay = GameManager::I && GameManager::I->gameState == GameState::Gameplay;
        Player* player = Player::I;
        PlayerCombatSystem* playerCombat =
            player && pawn.get() == player ? player->playerCombat.get() : nullptr;
        const IHeldWeapon* current = currentlyEquippedWeapon.get();
        // The switch passes on only the weapon's kind; the record itself was stored above. Outside
        // gameplay, with nothing drawn, or when this very weapon is already drawn, the record is
        // equipped directly instead.
        if (inGameplay && playerCombat && current && current->WeaponRecord() != weaponData) {
            const CombatType mode = weaponData ? weaponData->GetType() : CombatType::Melee;
            playerCombat->SetCombatMode(mode, true, firstTimeEquip);
        } else {
            // Saving is off here because the save below names the weapon just stored, which
            // EquipGear's own save would not.
            EquipGear(weaponData, true, false, firstTimeEquip);
        }
    }
    if (save) SaveStoredWeapons(weaponData);
}

void PawnInventory::EquipExternalWeapon(IHeldRangedWeapon* weapon, GearData* record) {
    if (!weapon) return;
    // Must be set before the hands are cleared: each Clear ends in UpdateGear, which reads the
    // current weapon to decide hasEquippedExternalWeapon.
    currentlyEquippedWeapon = weapon;
    equippedRangedWeapon = weapon;
    weapon->Setup(pawn.get(), record);
    rightHandGear.Clear(true, true);
    leftHandGear.Clear(true, true);
}

IHeldWeapon* PawnInventory::MountedWeapon() const {
    // Asks the weapon's type instead of the flag, so the answer does not depend on UpdateGear
    // having run.
    IHeldWeapon* current = currentlyEquippedWeapon.get();
    return current && current->WeaponType() == CombatType::External ? current : nullptr;
}

void PawnInventory::ClearWeapon(CombatType type) {
    // Only the stored choice is dropped; the hands keep what they hold. Other combat types forget
    // nothing but still update and save.
    if (type == CombatType::Melee) storedMeleeWeapon = nullptr;
    if (type == CombatType::Ranged) storedRangedWeapon = nullptr;
    UpdateGear();
    SaveStoredWeapons();
}

void PawnInventory::SaveStoredWeapons(const WeaponData* justStored) {
    Save::ItemSaveData& items = Save::itemData();
    auto write = [&](const WeaponData* stored, std::string& saved) {
        // A kind with no stored weapon keeps its saved name.
        if (!stored) return;
        // Storing a melee weapon exempts only the melee name from this check. If the saved ranged
        // name is one the catalogue lacks, it stays, whatever ranged weapon is standing in for it.
        if (stored != justStored && AssetManager::I && AssetManager::I->IsUnavailableChoice(saved)) return;
        saved = stored->name();
    };
    write(storedMeleeWeapon.get(), items.currentPlayerMeleeWeapon);
    write(storedRangedWeapon.get(), items.currentPlayerRangedWeapon);
    items.Save();
}

void PawnInventory::UpdateGear() {
    hasEquippedShield = false;
    // Right is scanned before left, so if both hold the same kind the left one ends up in the
    // reference. A kind found in neither hand keeps its old reference, while the shield flag
    // starts again from false.
    for (const EquippedGearData* hand : {&rightHandGear, &leftHandGear}) {
        if (!hand->isEquipped || !hand->equippedInstance) continue;
        const GearData* record = hand->data.get();
        if (dynamic_cast<const RangedWeaponData*>(record)) {
            equippedRangedWeapon = hand->equippedInstance;
        } else if (dynamic_cast<const MeleeWeaponData*>(record)) {
            equippedMeleeWeapon = hand->equippedInstance;
        } else if (dynamic_cast<const ShieldData*>(record)) {
            equippedShield = hand->equippedInstance;
            hasEquippedShield = true;
        }
    }
    gear.clear();
    for (IHeldGear* held : {equippedRangedWeapon.get(), equippedMeleeWeapon.get(), equippedShield.get()}) {
        if (held) gear.emplace_back(held);
    }
    if (pawn && pawn->type == PawnType::Enemy && !gear.empty()) {
        // The heaviest animation set; the first of equal weights, in the order above.
        GearAnimationData* heaviest = nullptr;
        for (const engine::Ref<IHeldGear>& held : gear) {
            const IHeldGear* instance = held.get();
            GearData* record = instance ? instance->GearRecord() : nullptr;
            GearAnimationData* set = record ? record->gearAnimationData.get() : nullptr;
            // With weights 2, 3 and 3 for ranged, melee and shield, melee replaces ranged, and the
            // shield fails the strict comparison, so melee's set is used.
            if (set && (!heaviest || set->dataWeight > heaviest->dataWeight)) heaviest = set;
        }
        // If no gear has a set, the previous set and animator controller stay in place.
        if (heaviest) {
            currentGearAnimationData = heaviest;
            PawnRig* rig = RigOf(this);
            if (rig && rig->anim && heaviest->animatorController) {
                rig->anim->SetController(heaviest->animatorController.shared());
            }
        }
    }
    // From the live current weapon, so leaving a mounted gun clears it.
    const IHeldWeapon* current = currentlyEquippedWeapon.get();
    hasEquippedExternalWeapon = current && current->WeaponType() == CombatType::External;
}

WeaponData* PawnInventory::HeldWeapon() const {
    for (const EquippedGearData* hand : {&rightHandGear, &leftHandGear}) {
        if (!hand->isEquipped || !hand->equippedInstance) continue;
        if (auto* weapon = dynamic_cast<WeaponData*>(hand->data.get())) return weapon;
    }
    return nullptr;
}

// Looks at the hands only, so a pawn on a mounted gun with empty hands gives None.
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
    // Only a piece the bone hands back is recorded, so the list holds no null results.
    if (ArmorPiece* piece = bone->SetArmor(armorData)) armorPieces.emplace_back(piece);
}

void PawnInventory::SetArmor(ArmorDataBase* armor) {
    if (auto* set = dynamic_cast<ArmorDataSet*>(armor)) {
        for (const auto& piece : set->datas) SetArmor(piece.get());
    } else if (auto* piece = dynamic_cast<ArmorData*>(armor)) {
        // The pointer's type selects the single-piece overload, which ends the dispatch. A null
        // entry matches neither cast and does nothing.
        SetArmor(piece);
    }
}

void PawnInventory::SetArmor(const std::vector<ArmorDataBase*>& armorList) {
    std::vector<ArmorDataSet*> sets;
    std::vector<ArmorData*> pieces;
    for (ArmorDataBase* entry : armorList) {
        if (auto* set = dynamic_cast<ArmorDataSet*>(entry)) sets.push_back(set);
        if (auto* piece = dynamic_cast<ArmorData*>(entry)) pieces.push_back(piece);
    }
    // However many sets are listed, one is worn. Two sets and a loose piece give the chosen set's
    // pieces first, then the loose piece.
    if (!sets.empty()) SetArmorSet(sets);
    for (ArmorData* piece : pieces) SetArmor(piece);
}

void PawnInventory::SetArmorSet(const std::vector<ArmorDataSet*>& sets) {
    const ILevelService* level = ILevelService::Current();
    // Without a level the gang is Default, so the first search already looks for the Default set.
    const PawnGang gang = level ? level->EnvironmentGang() : PawnGang::Default;
    auto withGang = [&](PawnGang wanted) {
        return std::find_if(sets.begin(), sets.end(),
                            [wanted](const ArmorDataSet* set) { return set && set->skinGang == wanted; });
    };
    auto chosen = withGang(gang);
    if (chosen == sets.end()) chosen = withGang(PawnGang::Default);
    if (chosen == sets.end()) chosen = sets.begin();
    // Still at the end only when the list is empty, in which case no armour is put on.
    if (chosen != sets.end()) SetArmor(static_cast<ArmorDataBase*>(*chosen));
}

}  // namespace game
