#pragma once
// The corgi: a pet, under its own name for the models that carry it.
#include "game/levels/cutscenes/pet.hpp"

namespace game {

class Corgi final : public Pet {};

}  // namespace game
