#pragma once
// The volume of a low obstacle, authored with the VaultOver climb type; it acts as a climb
// volume does.
#include "game/levels/triggers/climb_trigger.hpp"

namespace game {

class VaultTrigger final : public ClimbTrigger {};

}  // namespace game
