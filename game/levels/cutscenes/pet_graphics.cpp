/*
 * Passes the pet's moods on to its animator as triggers; without an animator the calls do nothing.
 */
#include "game/levels/cutscenes/pet_graphics.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/graphics/anim_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PET_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<PetGraphics>("PetGraphics");
}  // namespace

void PetGraphics::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("animator", animator);
}

void PetGraphics::Sad() {
    if (animator) animator->SetTrigger(AnimHash::SAD_DOG);
}

void PetGraphics::Happy() {
    if (animator) animator->SetTrigger(AnimHash::HAPPY_DOG);
}

// Sent by CorgiRescueSequence when the drone is activated, after the pet's object has been
// switched on.
void PetGraphics::DroneCatch() {
    if (animator) animator->SetTrigger(AnimHash::DOG_DRONE_CATCH);
}

}  // namespace game
