// The item catalogue part of AssetManager.
#include "engine/assets/asset_loader.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/pawns/combat/pawn_inventory.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
// The key after (or before) the current one, wrapping at the ends; the first (or last)
// when the current key is not among them.
template <class T>
T* Cycle(const ItemTable<T>& table, std::string_view currentKey, bool forward) {
    if (table.empty()) return nullptr;
    int count = static_cast<int>(table.size());
    int at = table.IndexOf(currentKey);
    int next;
    if (at < 0) {
        next = forward ? 0 : count - 1;
    } else {
        next = ((forward ? at + 1 : at - 1) + count) % count;
    }
    return table[static_cast<std::size_t>(next)].item;
}

template <class T, class Test>
ItemTable<T> Unlocked(const ItemTable<T>& all, Test isUnlocked) {
    ItemTable<T> unlocked;
    for (const auto& entry : all) {
        if (isUnlocked(entry.key)) unlocked.Add(entry.key, entry.item);
    }
    return unlocked;
}

template <class T>
T* SavedOrFirst(const ItemTable<T>& unlocked, const std::string& savedChoice) {
    if (!savedChoice.empty()) {
        if (T* saved = unlocked.Find(savedChoice)) return saved;
    }
    return unlocked.empty() ? nullptr : unlocked[0].item;
}
}  // namespace

void AssetManager::CommonMaterials::Describe(engine::Fields& f) {
    f("hitFlash", hitFlash);
}

void AssetManager::LayerMasks::Describe(engine::Fields& f) {
    f("solid", solid.value);
    f("ground", ground.value);
    f("pawns", pawns.value);
    f("player", player.value);
    f("enemyHitables", enemyHitables.value);
    f("hitables", hitables.value);
    f("importantHitables", importantHitables.value);
    f("explodables", explodables.value);
    f("throwables", throwables.value);
    f("viewBlockers", viewBlockers.value);
    f("movementBlockers", movementBlockers.value);
}

void AssetManager::CommonCurves::Describe(engine::Fields& f) {
    f("impact", impact);
    f("faceChange", faceChange);
    f("weaponReadjust", weaponReadjust);
    f("dashCamera", dashCamera);
    f("weaponDissolve", weaponDissolve);
}

void AssetManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("starIcon", starIcon);
    f("playerData", playerData);
    f("allPlayerSkinData", allPlayerSkinData);
    f("allGearData", allGearData);
    f("environments", environments);
    f("materials", materials);
    f("layers", layers);
    f("curves", curves);
    f("shakes", shakes);
}

void AssetManager::CommonShakes::Describe(engine::Fields& f) {
    f("takeDamageProjectile", takeDamageProjectile);
    f("takeDamageMelee", takeDamageMelee);
    f("ledgeGrab", ledgeGrab);
}

void AssetManager::Initialize() {
    if (initialized_) {
        EventManager::assetsInitializedEvent().Invoke();
    } else if (!initializationStarted_) {
        initializationStarted_ = true;
        engine::Engine::Current().GetSystem<engine::AssetLoader>().Initialize([] {
            initialized_ = true;
            EventManager::assetsInitializedEvent().Invoke();
        });
    }
    BuildCatalogue();
}

void AssetManager::BuildCatalogue() {
    for (const auto& skin : allPlayerSkinData) {
        if (!skin) continue;
        if (allPlayerSkins.Add(skin->key, skin.get())) ReportKeyMismatch(*skin);
    }
    for (const auto& gear : allGearData) {
        if (!gear) continue;
        if (allGear.Add(gear->key, gear.get())) ReportKeyMismatch(*gear);
    }
    allMeleeWeapons.Clear();
    allRangedWeapons.Clear();
    for (const auto& entry : allGear) {
        if (auto* melee = dynamic_cast<MeleeWeaponData*>(entry.item);
            melee && melee->GetType() == CombatType::Melee)
            allMeleeWeapons.Add(entry.key, melee);
        if (auto* ranged = dynamic_cast<RangedWeaponData*>(entry.item);
            ranged && ranged->GetType() == CombatType::Ranged)
            allRangedWeapons.Add(entry.key, ranged);
    }
    RefreshUnlockedSkins();
    RefreshUnlockedWeapons();

    const QuorvKitGameConfig& config = GameConfig();
    std::string problem;
    // A missing text is an empty list, so readers never meet a missing list they did not
    // expect; a text that holds no list stays absent.
    const std::string& shopText = GameDebugger::OverrideText(&GameDebugger::shopItemsJSON, config.shopItems);
    allShopItems = shopText.empty() ? std::vector<ShopItemData>{} : ShopItems::Parse(shopText, &problem);
    if (!problem.empty()) engine::Log::Warning("The shopItems text holds no shop items: " + problem, this);
    allCheckpointItems = ParseCheckpointItems(GameDebugger::OverrideText(&GameDebugger::checkpointItems,
                                                                         config.checkpointItems))
                             .value_or(std::vector<std::string>{});
}

void AssetManager::ReportKeyMismatch(const ItemRecord& item) const {
    if (std::string problem = item.KeyProblem(); !problem.empty())
        engine::Log::Error("The item " + item.name() + ": " + problem, this);
}

void AssetManager::RefreshUnlockedSkins() {
    const Save::ItemSaveData& items = Save::itemData();
    unlockedPlayerSkins =
        Unlocked(allPlayerSkins, [&](const std::string& key) { return items.IsSkinUnlocked(key); });
}

void AssetManager::RefreshUnlockedWeapons() {
    const Save::ItemSaveData& items = Save::itemData();
    auto isUnlocked = [&](const std::string& key) { return items.IsGearUnlocked(key); };
    unlockedMeleeWeapons = Unlocked(allMeleeWeapons, isUnlocked);
    unlockedRangedWeapons = Unlocked(allRangedWeapons, isUnlocked);
}

HumanoidSkinData* AssetManager::GetCurrentPlayerSkin() const {
    if (Player::I && Player::I->skinOverride) return Player::I->skinOverride.get();
    if (GameDebugger::I && GameDebugger::I->playerSkin) return GameDebugger::I->playerSkin.get();
    if (HumanoidSkinData* skin = SavedOrFirst(unlockedPlayerSkins, Save::itemData().currentPlayerSkin))
        return skin;
    return allPlayerSkins.empty() ? nullptr : allPlayerSkins[0].item;
}

MeleeWeaponData* AssetManager::GetCurrentMeleeWeapon() const {
    if (Player::I && Player::I->meleeWeaponOverride) return Player::I->meleeWeaponOverride.get();
    if (GameDebugger::I && GameDebugger::I->meleeWeapon) return GameDebugger::I->meleeWeapon.get();
    return SavedOrFirst(unlockedMeleeWeapons, Save::itemData().currentPlayerMeleeWeapon);
}

RangedWeaponData* AssetManager::GetCurrentRangedWeapon() const {
    if (Player::I && Player::I->rangedWeaponOverride) return Player::I->rangedWeaponOverride.get();
    if (GameDebugger::I && GameDebugger::I->rangedWeapon) return GameDebugger::I->rangedWeapon.get();
    return SavedOrFirst(unlockedRangedWeapons, Save::itemData().currentPlayerRangedWeapon);
}

bool AssetManager::IsUnavailableChoice(const std::string& savedName) const {
    return !savedName.empty() && !allPlayerSkins.Contains(savedName) && !allGear.Contains(savedName);
}

void AssetManager::SetPlayerSkin(HumanoidSkinData* skinData, bool save) {
    const bool chosen = skinData != nullptr;
    if (!skinData) skinData = GetCurrentPlayerSkin();
    if (Player* player = Player::I) {
        // An empty catalogue leaves the player's skin as it is.
        if (player->graphics && skinData) player->graphics->SetSkin(skinData);
        if (PawnInventory* inventory = player->inventory.get()) {
            // The ranged weapon is drawn when there is one, else the melee weapon.
            RangedWeaponData* ranged = GetCurrentRangedWeapon();
            if (MeleeWeaponData* melee = GetCurrentMeleeWeapon()) {
                inventory->StoreWeapon(melee, !ranged, false);
            } else {
                inventory->ClearWeapon(CombatType::Melee);
            }
            if (ranged) {
                inventory->StoreWeapon(ranged, true, false);
            } else {
                inventory->ClearWeapon(CombatType::Ranged);
            }
        }
    }
    if (!skinData || !save) return;
    Save::ItemSaveData& items = Save::itemData();
    if (!chosen && IsUnavailableChoice(items.currentPlayerSkin)) return;
    items.currentPlayerSkin = skinData->name();
    items.Save();
}

void AssetManager::SetNextPlayerSkin(bool save) {
    HumanoidSkinData* current = GetCurrentPlayerSkin();
    if (HumanoidSkinData* next = Cycle(unlockedPlayerSkins, current ? current->key : "", true))
        SetPlayerSkin(next, save);
}

void AssetManager::SetPreviousPlayerSkin(bool save) {
    HumanoidSkinData* current = GetCurrentPlayerSkin();
    if (HumanoidSkinData* previous = Cycle(unlockedPlayerSkins, current ? current->key : "", false))
        SetPlayerSkin(previous, save);
}

void AssetManager::SetNextMeleeWeapon(bool save) {
    if (MeleeWeaponData* current = GetCurrentMeleeWeapon())
        ChooseWeapon(Cycle(unlockedMeleeWeapons, current->key, true), save);
}

void AssetManager::SetPreviousMeleeWeapon(bool save) {
    if (MeleeWeaponData* current = GetCurrentMeleeWeapon())
        ChooseWeapon(Cycle(unlockedMeleeWeapons, current->key, false), save);
}

void AssetManager::SetNextRangedWeapon(bool save) {
    if (RangedWeaponData* current = GetCurrentRangedWeapon())
        ChooseWeapon(Cycle(unlockedRangedWeapons, current->key, true), save);
}

void AssetManager::SetPreviousRangedWeapon(bool save) {
    if (RangedWeaponData* current = GetCurrentRangedWeapon())
        ChooseWeapon(Cycle(unlockedRangedWeapons, current->key, false), save);
}

void AssetManager::ChooseWeapon(WeaponData* weapon, bool save) {
    if (!weapon) return;
    // With a player the inventory stores, draws and saves the choice; without one (menus
    // before the scene has its player) only the saved choice changes.
    PawnInventory* inventory = Player::I ? Player::I->inventory.get() : nullptr;
    if (inventory) {
        inventory->StoreWeapon(weapon, true, save, false);
        return;
    }
    if (!save) return;
    Save::ItemSaveData& items = Save::itemData();
    if (weapon->GetType() == CombatType::Melee) items.currentPlayerMeleeWeapon = weapon->name();
    if (weapon->GetType() == CombatType::Ranged) items.currentPlayerRangedWeapon = weapon->name();
    items.Save();
}

EnvironmentData* AssetManager::GetEnvironment(std::string_view key) const {
    for (const auto& environment : environments) {
        if (environment && environment->key == key) return environment.get();
    }
    return environments.empty() ? nullptr : environments.front().get();
}

}  // namespace game
