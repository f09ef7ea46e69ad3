#pragma once
// A marker that designers place on interface objects of combat areas; it holds nothing and
// does nothing, so that scenes naming it load.
#include "engine/scene/component.hpp"

namespace game {

class CombatZone final : public engine::Component {};

}  // namespace game
