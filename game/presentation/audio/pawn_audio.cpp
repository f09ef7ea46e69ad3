#include "game/presentation/audio/pawn_audio.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_AUDIO_REGISTERED = engine::ComponentTypes::Register<PawnAudio>("PawnAudio");
}  // namespace

void PawnAudio::PawnSounds::Describe(engine::Fields& f) {
    f("footstepsBody", footstepsBody);
    f("footstepsLite", footstepsLite);
    f("landLite", landLite);
    f("landHeavy", landHeavy);
    f("jump", jump);
    f("dodge", dodge);
}

void PawnAudio::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("sounds", sounds);
    f("feet", feet);
}

}  // namespace game
