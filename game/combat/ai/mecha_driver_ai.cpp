#include "game/combat/ai/mecha_driver_ai.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MECHA_DRIVER_AI_REGISTERED =
    engine::ComponentTypes::Register<MechaDriverAI>("MechaDriverAI");
}

void MechaDriverAI::Alert(float lockDuration) {
    if (!CanBeAlerted || isAlert) return;
    HumanoidEnemyAI::Alert(lockDuration);
    HoldGroundOrApproach();
}

void MechaDriverAI::Describe(engine::Fields& f) {
    HumanoidEnemyAI::Describe(f);
    f("CanBeAlerted", CanBeAlerted);
}

}  // namespace game
