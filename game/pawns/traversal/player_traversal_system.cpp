#include "game/pawns/traversal/player_traversal_system.hpp"

#include "engine/content/component_types.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_normal_traversal_behaviour.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_TRAVERSAL_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PlayerTraversalSystem>("PlayerTraversalSystem");
}

void PlayerTraversalSystem::Setup(Pawn* owner) {
    player = dynamic_cast<Player*>(owner);
    // Made before the base set-up, whose normal behaviour hands it to the camera.
    ledgeSystem = std::make_shared<PlayerLedgeSystem>();
    ledgeSystem->player = player;
    ledgeSystem->traversal = this;
    PawnTraversalSystem::Setup(owner);
}

void PlayerTraversalSystem::SetNormalBehaviour() {
    traversalBehaviour = std::make_shared<PlayerNormalTraversalBehaviour>();
}

void PlayerTraversalSystem::GrabZipline(Zipline* zipline) {
    if (type == TraversalType::Zipline) return;
    const Player* owner = player.get();
    if (PlayerCombatSystem* combat = owner ? owner->playerCombat.get() : nullptr) {
        combat->SetCombatMode(CombatType::Ranged);
    }
    PawnTraversalSystem::GrabZipline(zipline);
}

PlayerLedgeSystem* PlayerTraversalSystem::LedgeSystemOf(const Pawn* pawn) {
    const auto* owner = dynamic_cast<const Player*>(pawn);
    auto* traversal = owner ? dynamic_cast<PlayerTraversalSystem*>(owner->traversal.get()) : nullptr;
    return traversal ? traversal->ledgeSystem.get() : nullptr;
}

}  // namespace game
