/*
 * Hides the completion content at creation and, on entry, asks the game manager to complete the
 * level. The manager's answer becomes the triggered flag, so an accepted completion is not
 * requested again.
 */
#include "game/levels/triggers/level_end_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/game_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_END_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<LevelEndTrigger>("LevelEndTrigger");
}

void LevelEndTrigger::Awake() {
    if (levelCompleteContent) levelCompleteContent->SetActive(false);
}

void LevelEndTrigger::OnEnter(Pawn*) {
    // Without a game manager the flag stays clear.
    if (triggered || !GameManager::I) return;
    triggered = GameManager::I->LevelComplete();
}

void LevelEndTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("levelCompleteContent", levelCompleteContent);
}

}  // namespace game
