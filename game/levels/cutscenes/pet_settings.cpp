/*
 * Exposes the pet's two follow speeds to the engine's field description.
 */
#include "game/levels/cutscenes/pet_settings.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

void PetSettings::Describe(engine::Fields& f) {
    f("moveSpeed", moveSpeed);
    f("rotateSpeed", rotateSpeed);
}

}  // namespace game
