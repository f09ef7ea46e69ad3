#pragma once
// The corgi's look: a pet's, under its own name for the models that carry it.
#include "game/levels/cutscenes/pet_graphics.hpp"

namespace game {

class CorgiGraphics final : public PetGraphics {};

}  // namespace game
