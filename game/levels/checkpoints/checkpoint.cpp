#include "game/levels/checkpoints/checkpoint.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CHECKPOINT_REGISTERED =
    engine::ComponentTypes::Register<Checkpoint>("Checkpoint");
}  // namespace

void Checkpoint::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("canvasGroup", canvasGroup);
    f("onSpawn", onSpawn);
}

void Checkpoint::Setup(int checkpointIndex, Pattern* owner) {
    index = checkpointIndex;
    pattern = owner;
    if (canvasGroup) canvasGroup->interactable = false;
    if (LevelManager::I && LevelManager::I->currentLevel)
        LevelManager::I->currentLevel->checkpoints.push_back(this);
}

void Checkpoint::PlayerSpawned() {
    onSpawn.Invoke();
}

void Checkpoint::Deactivate() {
    deactivated = true;
    if (canvasGroup) canvasGroup->interactable = false;
}

}  // namespace game
