#include "game/pawns/player/player.hpp"

#include "engine/content/component_types.hpp"
#include "engine/scene/engine.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<Player>("Player");
}  // namespace

Player* Player::I = nullptr;

void Player::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    graphics = GetComponent<PawnGraphics>();
}

void Player::OnDestroy() {
    if (I == this) I = nullptr;
}

}  // namespace game
