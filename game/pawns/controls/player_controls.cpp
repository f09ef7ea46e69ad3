#include "game/pawns/controls/player_controls.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_CONTROLS_REGISTERED =
    engine::ComponentTypes::Register<PlayerControls>("PlayerControls");
}

void PlayerControls::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    movementLocker.Setup(this);
}

}  // namespace game
