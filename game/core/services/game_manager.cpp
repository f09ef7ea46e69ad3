#include "game/core/services/game_manager.hpp"

#include "engine/content/component_types.hpp"
#include "engine/runtime/engine.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<GameManager>("GameManager");
}

GameManager* GameManager::I = nullptr;

void GameManager::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
}

void GameManager::OnDestroy() {
    if (I == this) I = nullptr;
}

}  // namespace game
