#pragma once
// The player's traversal system: its normal behaviour is the player's (the ledge system's
// step and the dash), it owns the ledge system, and it draws the gun for a zipline ride.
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
    // Ignored while on a zipline; otherwise asks for the ranged mode (not forced: the switch
    // may be refused) and grabs as any pawn does.
    void GrabZipline(Zipline* zipline) override;

    // The ledge system of a player pawn; null for any other pawn or traversal.
    static PlayerLedgeSystem* LedgeSystemOf(const Pawn* pawn);
};

}  // namespace game
