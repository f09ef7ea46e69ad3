#include "game/levels/triggers/climb_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CLIMB_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<ClimbTrigger>("ClimbTrigger");
}

void ClimbTrigger::OnEnter(Pawn* pawn) {
    PawnTraversalSystem* traversal = pawn ? pawn->traversal.get() : nullptr;
    if (NormalTraversalBehaviour* normal = traversal ? traversal->normalBehaviour() : nullptr) {
        normal->ClimbWall(climbType);
    }
}

void ClimbTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("climbType", climbType);
}

}  // namespace game
