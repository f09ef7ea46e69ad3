#include "game/pawns/graphics/pawn_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/scene/transform.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<PawnSkin>("PawnSkin");
}  // namespace

engine::Vector3 PawnSkin::GetCenterLookAtPoint() const {
    return transform()->position();
}

engine::Vector3 PawnSkin::GetDynamicLookAtPoint() const {
    return transform()->position();
}

engine::Vector3 PawnSkin::GetEyePoint() const {
    return transform()->position();
}

}  // namespace game
