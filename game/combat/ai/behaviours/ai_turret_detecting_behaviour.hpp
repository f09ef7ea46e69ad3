#pragma once
// The only behaviour a turret has: it keeps the base's empty steps, since the turret's body
// watches its detector and aims by itself.
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class AITurretDetectingBehaviour final : public AIBehaviour {};

}  // namespace game
