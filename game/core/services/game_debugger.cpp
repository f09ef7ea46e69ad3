#include "game/core/services/game_debugger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/utilities/whole_number.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_DEBUGGER_REGISTERED =
    engine::ComponentTypes::Register<GameDebugger>("GameDebugger");
}  // namespace

void GameDebugger::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("playerSkin", playerSkin);
    f("meleeWeapon", meleeWeapon);
    f("rangedWeapon", rangedWeapon);
    f("environment", environment);
    f("patternData", patternData);
    f("environmentSequenceJSON", environmentSequenceJSON);
    f("levelString", levelString);
    f("randomLevelUniquePatterns", randomLevelUniquePatterns);
    f("manualLevelsJSON", manualLevelsJSON);
    f("manualLevelProgressionJSON", manualLevelProgressionJSON);
    f("randomLevelsJSON", randomLevelsJSON);
    f("randomLevelSequences", randomLevelSequences);
    f("patternWeightsJSON", patternWeightsJSON);
    f("userPanelOffersRythm", userPanelOffersRythm);
    f("lootBoxGearRythm", lootBoxGearRythm);
    f("userPanelOffersJSON", userPanelOffersJSON);
    f("lootBoxGearJSON", lootBoxGearJSON);
    f("offersRankupJSON", offersRankupJSON);
    f("reviveWeaponOffersJSON", reviveWeaponOffersJSON);
    f("shopItemsJSON", shopItemsJSON);
    f("enemyGroupsJSON", enemyGroupsJSON);
    f("checkpointItems", checkpointItems);
    f("missionsJSON", missionsJSON);
    f("missionTiersJSON", missionTiersJSON);
    f("missionRewardsJSON", missionRewardsJSON);
}

const std::string& GameDebugger::OverrideText(std::string GameDebugger::*field,
                                              const std::string& remoteText) {
    if (I && !(I->*field).empty()) return I->*field;
    return remoteText;
}

int GameDebugger::OverrideWholeNumber(std::string GameDebugger::*field, int remoteValue) {
    if (I && !(I->*field).empty()) return ParseWholeNumber(I->*field).value_or(0);
    return remoteValue;
}

}  // namespace game
