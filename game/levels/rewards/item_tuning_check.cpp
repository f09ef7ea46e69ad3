#include "game/levels/rewards/item_tuning_check.hpp"

#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/content_check_loader.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/shop_items.hpp"
#include "game/levels/missions/mission_reward.hpp"

namespace game {

void CheckItemTuning(engine::ContentCatalogue& catalogue, const engine::RemoteConfig& tuning,
                     const std::string& file, engine::ContentProblems& problems) {
    QuorvKitGameConfig config;
    config.Apply(tuning);
    ContentCheckLoader loader(catalogue);
    // An empty name asks for no item.
    auto expect = [&](const std::string& key, const std::string& name, bool found, const char* kind) {
        if (!name.empty() && !found)
            problems.Add(file, key, "names " + name + ", which is no " + kind + " record");
    };

    expect("weaponMeleeDefault", config.weaponMeleeDefault,
           loader.Load<MeleeWeaponData>(config.weaponMeleeDefault), "melee weapon");
    expect("weaponRangedDefault", config.weaponRangedDefault,
           loader.Load<RangedWeaponData>(config.weaponRangedDefault), "ranged weapon");
    expect("skinPlayerDefault", config.skinPlayerDefault,
           loader.Load<HumanoidSkinData>(config.skinPlayerDefault), "skin");
    for (const ShopItemData& item : ShopItems::Parse(config.shopItems).value_or(std::vector<ShopItemData>{}))
        expect("shopItems", item.k, loader.Load<ItemRecord>(item.k), "skin or gear");
    for (const std::string& item :
         ParseCheckpointItems(config.checkpointItems).value_or(std::vector<std::string>{}))
        expect("checkpointItems", item, loader.Load<ItemRecord>(item), "skin or gear");
    for (const MissionReward& reward :
         MissionReward::ParseList(config.missionRewards).value_or(std::vector<MissionReward>{}))
        expect("missionRewards", reward.r, loader.Load<HumanoidSkinData>(reward.r), "skin");
}

}  // namespace game
