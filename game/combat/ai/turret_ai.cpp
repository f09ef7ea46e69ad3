#include "game/combat/ai/turret_ai.hpp"

#include <memory>

#include "engine/content/component_types.hpp"
#include "game/combat/ai/behaviours/ai_turret_detecting_behaviour.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TURRET_AI_REGISTERED = engine::ComponentTypes::Register<TurretAI>("TurretAI");
}

void TurretAI::Activate() {
    SetCurrentBehaviour(std::make_shared<AITurretDetectingBehaviour>());
}

}  // namespace game
