#include "game/core/services/game_manager.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<GameManager>("GameManager");
}

}  // namespace game
