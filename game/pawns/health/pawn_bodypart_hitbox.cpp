#include "game/pawns/health/pawn_bodypart_hitbox.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_BODYPART_HITBOX_REGISTERED =
    engine::ComponentTypes::Register<PawnBodypartHitbox>("PawnBodypartHitbox");
}

}  // namespace game
