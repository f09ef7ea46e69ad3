#pragma once
// No movement; touches still reach the combat controls.
#include "game/pawns/controls/controls_base.hpp"

namespace game {

class DisabledControls : public ControlsBase {};

}  // namespace game
