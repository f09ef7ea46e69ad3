#include "game/pawns/player/player.hpp"

#include "engine/content/component_types.hpp"
#include "game/pawns/model/shared_layers.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_REGISTERED = engine::ComponentTypes::Register<Player>("Player");
}

Player* Player::I = nullptr;

void Player::Awake() {
    I = this;
    Pawn::Awake();
    type = PawnType::Player;
    hitablesLayers = SharedLayers().hitables;
}

void Player::OnDestroy() {
    if (I == this) I = nullptr;
}

}  // namespace game
