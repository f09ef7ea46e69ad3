#include "game/levels/triggers/checkpoint_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CHECKPOINT_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<CheckpointTrigger>("CheckpointTrigger");
}

void CheckpointTrigger::OnEnter(Pawn*) {
    if (checkpoint) checkpoint->Activate();
}

void CheckpointTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("checkpoint", checkpoint);
}

}  // namespace game
