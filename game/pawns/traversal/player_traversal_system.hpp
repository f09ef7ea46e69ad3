#pragma once
// The player's traversal system: its normal behaviour is the player's (the ledge system's
// step and the dash), and it owns the ledge system.
#include <memory>

#include "engine/core/object.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"

namespace game {

class Player;
class PlayerLedgeSystem;

class PlayerTraversalSystem : public PawnTraversalSystem {
  public:
    engine::Ref<Player> player;
    std::shared_ptr<PlayerLedgeSystem> ledgeSystem;

    // The player and a new ledge system, then the base set-up.
    void Setup(Pawn* owner) override;
    void SetNormalBehaviour() override;
};

}  // namespace game
