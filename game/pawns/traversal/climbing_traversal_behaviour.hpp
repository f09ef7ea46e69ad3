#pragma once
// The climbing kind adds nothing: wall climbs and vaults run inside normal traversal.
#include "game/pawns/traversal/traversal_behaviour.hpp"

namespace game {

class ClimbingTraversalBehaviour final : public TraversalBehaviour {};

}  // namespace game
