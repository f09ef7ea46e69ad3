/*
 * Holds the entry and exit steps shared by pattern cutscenes, with GameManager's state telling
 * whether one is running. There is no flag per object, so the check covers a cutscene started by
 * another component as well.
 */
#include "game/levels/cutscenes/pattern_cutscene.hpp"

#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
// Both methods are virtual, so a call through these pointers reaches the override of a derived
// cutscene.
[[maybe_unused]] const bool PATTERN_CUTSCENE_OPERATIONS_REGISTERED =
    engine::Operations::Register<PatternCutscene>(
        "PatternCutscene", {
                               {"ActivateCutscene", &PatternCutscene::ActivateCutscene},
                               {"StopCutscene", &PatternCutscene::StopCutscene},
                           });

bool InCutscene() {
    return GameManager::I && GameManager::I->gameState == GameState::Cutscene;
}
}  // namespace

void PatternCutscene::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("cutsceneKey", cutsceneKey);
}

void PatternCutscene::ActivateCutscene() {
    if (!GameManager::I || InCutscene()) return;
    engine::Log::Info("Cutscene " + cutsceneKey + " started", this);
    if (Player::I && Player::I->controls) Player::I->controls->SetEnabled(false);
    GameManager::I->SetGameState(GameState::Cutscene);
}

// Leaves the game state and the controls as they are; IntroCutscene's override goes on to start
// the game.
void PatternCutscene::StopCutscene() {
    if (InCutscene()) engine::Log::Info("Cutscene " + cutsceneKey + " stopped", this);
}

}  // namespace game
