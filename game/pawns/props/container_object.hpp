#pragma once
// A destructible that holds loot: it breaks exactly as any destructible does; the kind lets
// the loot spawner and content tell containers apart.
#include "game/pawns/props/destructible_object.hpp"

namespace game {

class ContainerObject : public DestructibleObject {};

}  // namespace game
