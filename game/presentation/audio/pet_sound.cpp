#include "game/presentation/audio/pet_sound.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PET_SOUND_REGISTERED = engine::ComponentTypes::Register<PetSound>("PetSound");
[[maybe_unused]] const bool OPERATIONS = engine::Operations::Register<PetSound>(
    "PetSound", {{"PetCry", &PetSound::PetCry}, {"PetSpeak", &PetSound::PetSpeak}});

// The pet's voice keeps its pitch in slow motion.
constexpr bool TIME_SCALED = false;
}  // namespace

void PetSound::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("sad", sad);
    f("speak", speak);
}

void PetSound::PetCry() {
    if (petSoundCounter == 0) PetKidnapped();
    petSoundCounter = 1 - petSoundCounter;
}

void PetSound::PetSpeak() {
    if (petSoundCounter == 0) Sound::PlaySound(speak.get(), gameObject(), TIME_SCALED);
    petSoundCounter = 1 - petSoundCounter;
}

void PetSound::PetKidnapped() {
    Sound::PlaySound(sad.get(), gameObject(), TIME_SCALED);
}

}  // namespace game
