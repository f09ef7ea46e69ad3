/*
 * Holds the player's item unlocks, worn items and offer state as one saved record. Describe is the
 * shared field list: the visitor passed in decides whether the fields are written or read. A load
 * runs ApplyDataString, which swaps in a freshly read record on success, and then AfterLoad, which
 * saves again if the version differs. Unlocking changes the lists in memory and refreshes the
 * asset manager, so the new unlock reaches the file with the next Save.
 */
#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/core/save/save_json.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/collection_ext.hpp"

namespace game {

namespace {
bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

Save::ItemSaveData::ItemSaveData() : SaveData("/ItemSaveData.json") {}

void Save::ItemSaveData::Describe(engine::Fields& f) {
    f("saveVersion", saveVersion);
    f("unlockedSkins", unlockedSkins);
    f("unlockedGear", unlockedGear);
    f("skippedLootBoxGear", skippedLootBoxGear);
    f("skippedMysteryBoxRewards", skippedMysteryBoxRewards);
    f("currentPlayerSkin", currentPlayerSkin);
    f("currentPlayerMeleeWeapon", currentPlayerMeleeWeapon);
    f("currentPlayerRangedWeapon", currentPlayerRangedWeapon);
    // No offer is written as an offer with empty texts, and read back as none.
    UserPanelOfferData offer = unlockedUserPanelOffer.value_or(UserPanelOfferData{});
    // The visitor works on a local copy, so the lines below run when writing too: a live offer
    // whose i and p are both empty becomes none.
    f("unlockedUserPanelOffer", offer);
    if (offer.i.empty() && offer.p.empty()) {
        unlockedUserPanelOffer.reset();
    } else {
        unlockedUserPanelOffer = std::move(offer);
    }
    f("unlockedUserPanelOfferTriesLeft", unlockedUserPanelOfferTriesLeft);
    f("reviveWeaponOfferIndex", reviveWeaponOfferIndex);
}

void Save::ItemSaveData::Save() {
    // Stamped here rather than on load, so AfterLoad still sees the version the file held.
    saveVersion = ITEM_SAVE_DATA_VERSION;
    SaveData::Save();
}

void Save::ItemSaveData::Reset() {
    *this = ItemSaveData();
    Save();
}

bool Save::ItemSaveData::ApplyDataString(const std::string& dataString, std::string* error) {
    // Reading into a new record gives fields missing from the text their defaults instead of the
    // previous values, and a failed parse leaves this record untouched.
    ItemSaveData read;
    if (!save_json::Parse(dataString, read, savePath, "ItemSaveData", error)) return false;
    *this = std::move(read);
    return true;
}

void Save::ItemSaveData::AfterLoad() {
    ProcessVersion(saveVersion, ITEM_SAVE_DATA_VERSION);
}

void Save::ItemSaveData::UnlockSkin(const std::string& skinKey) {
    // The unlock is recorded even while there is no asset manager; just the refresh is left out
    // then.
    if (CollectionExt::AddIfNotContains(unlockedSkins, skinKey) && AssetManager::I)
        AssetManager::I->RefreshUnlockedSkins();
}

void Save::ItemSaveData::UnlockGear(const std::string& gearKey) {
    if (CollectionExt::AddIfNotContains(unlockedGear, gearKey) && AssetManager::I)
        AssetManager::I->RefreshUnlockedWeapons();
}

bool Save::ItemSaveData::IsSkinUnlocked(const std::string& skinKey) const {
    // The default is compared with the configuration on every call and never stored, so a changed
    // default takes effect without touching the file.
    return skinKey == GameConfig().skinPlayerDefault || Contains(unlockedSkins, skinKey);
}

bool Save::ItemSaveData::IsGearUnlocked(const std::string& gearKey) const {
    const QuorvKitGameConfig& config = GameConfig();
    return gearKey == config.weaponMeleeDefault || gearKey == config.weaponRangedDefault ||
           Contains(unlockedGear, gearKey);
}

}  // namespace game
