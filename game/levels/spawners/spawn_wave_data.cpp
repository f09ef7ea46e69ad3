#include "game/levels/spawners/spawn_wave_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

void SpawnWaveData::Describe(engine::Fields& f) {
    f("waves", waves);
    f("waveDuration", waveDuration);
    f("mustDieToProceed", mustDieToProceed);
}

}  // namespace game
