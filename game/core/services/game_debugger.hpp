#pragma once
// The designer's overrides of remote-configuration texts, set in the game scene. A
// non-empty override wins over the remote key wherever that key is read.
#include <string>

#include "engine/content/asset_ref.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class GameDebugger : public SceneService<GameDebugger> {
  public:
    // Records that, when set, win over the saved or generated choice.
    engine::AssetRef<HumanoidSkinData> playerSkin;    // the current player skin
    engine::AssetRef<MeleeWeaponData> meleeWeapon;    // the current melee weapon
    engine::AssetRef<RangedWeaponData> rangedWeapon;  // the current ranged weapon
    engine::AssetRef<EnvironmentData> environment;    // when the environment sequence gives none
    engine::AssetRef<PatternData> patternData;        // the whole level: a debug level of that pattern
    std::string environmentSequenceJSON;              // environmentSequence
    std::string levelString;                          // the whole level: ';'-separated pattern addresses
    std::string randomLevelUniquePatterns;   // progressionRandomLevelUniquePatterns, as a whole number
    std::string manualLevelsJSON;            // progressionManualLevels
    std::string manualLevelProgressionJSON;  // progressionManualProgression
    std::string randomLevelsJSON;            // progressionRandomLevels
    std::string randomLevelSequences;        // progressionRandomLevelSequences
    std::string patternWeightsJSON;          // progressionPatternWeights
    std::string userPanelOffersRythm;        // offersUserPanelRythm
    std::string lootBoxGearRythm;            // offersLootBoxGearRythm
    std::string userPanelOffersJSON;         // offersUserPanel
    std::string lootBoxGearJSON;             // offersLootBoxGear
    std::string offersRankupJSON;            // offersRankupGear
    std::string reviveWeaponOffersJSON;      // reviveWeaponOffers
    std::string shopItemsJSON;               // shopItems
    std::string enemyGroupsJSON;             // enemyGroups
    std::string checkpointItems;             // checkpointItems
    std::string missionsJSON;                // missions
    std::string missionTiersJSON;            // missionTiers
    std::string missionRewardsJSON;          // missionRewards

    // The live debugger's override text when it is not empty, else the remote text.
    static const std::string& OverrideText(std::string GameDebugger::*field, const std::string& remoteText);
    // The override read as a whole number (0 when it is not one) when it is not empty,
    // else the remote value.
    static int OverrideWholeNumber(std::string GameDebugger::*field, int remoteValue);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
