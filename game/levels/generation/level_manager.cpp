#include "game/levels/generation/level_manager.hpp"

#include "engine/content/component_types.hpp"
#include "engine/scene/engine.hpp"
#include "game/levels/generation/level.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<LevelManager>("LevelManager");
}  // namespace

LevelManager* LevelManager::I = nullptr;

void LevelManager::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
}

void LevelManager::OnDestroy() {
    if (I == this) I = nullptr;
}

}  // namespace game
