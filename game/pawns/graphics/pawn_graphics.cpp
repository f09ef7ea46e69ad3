#include "game/pawns/graphics/pawn_graphics.hpp"

#include "engine/content/component_types.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<PawnGraphics>("PawnGraphics");
}  // namespace

}  // namespace game
