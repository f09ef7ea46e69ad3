#include "game/ui/hud/combat_zone.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool COMBAT_ZONE_REGISTERED =
    engine::ComponentTypes::Register<CombatZone>("CombatZone");
}  // namespace

}  // namespace game
