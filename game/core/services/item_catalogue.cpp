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

namespace game {

namespace {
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
    if (GameDebugger::I && GameDebugger::I->playerSkin) return GameDebugger::I->playerSkin.get();
    if (HumanoidSkinData* skin = SavedOrFirst(unlockedPlayerSkins, Save::itemData().currentPlayerSkin))
        return skin;
    return allPlayerSkins.empty() ? nullptr : allPlayerSkins[0].item;
}

MeleeWeaponData* AssetManager::GetCurrentMeleeWeapon() const {
    if (GameDebugger::I && GameDebugger::I->meleeWeapon) return GameDebugger::I->meleeWeapon.get();
    return SavedOrFirst(unlockedMeleeWeapons, Save::itemData().currentPlayerMeleeWeapon);
}

RangedWeaponData* AssetManager::GetCurrentRangedWeapon() const {
    if (GameDebugger::I && GameDebugger::I->rangedWeapon) return GameDebugger::I->rangedWeapon.get();
    return SavedOrFirst(unlockedRangedWeapons, Save::itemData().currentPlayerRangedWeapon);
}

bool AssetManager::IsUnavailableChoice(const std::string& savedName) const {
    return !savedName.empty() && !allPlayerSkins.Contains(savedName) && !allGear.Contains(savedName);
}

EnvironmentData* AssetManager::GetEnvironment(std::string_view key) const {
    for (const auto& environment : environments) {
        if (environment && environment->key == key) return environment.get();
    }
    return environments.empty() ? nullptr : environments.front().get();
}

}  // namespace game
