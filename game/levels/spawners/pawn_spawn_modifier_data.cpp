#include "game/levels/spawners/pawn_spawn_modifier_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/combat/ai/patrol/patrol_path.hpp"

namespace game {

void PawnSpawnModifierData::Describe(engine::Fields& f) {
    f("patrolPath", patrolPath);
    f("customAiData", customAiData);
    f("homePoint", homePoint);
    f("focusDistance", focusDistance);
}

}  // namespace game
