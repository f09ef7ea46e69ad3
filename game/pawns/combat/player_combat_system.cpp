#include "game/pawns/combat/player_combat_system.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_COMBAT_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PlayerCombatSystem>("PlayerCombatSystem");
}

}  // namespace game
