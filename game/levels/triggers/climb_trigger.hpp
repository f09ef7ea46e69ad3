#pragma once
// A volume on a wall or obstacle: a pawn entering it in normal traversal climbs or vaults
// with the trigger's climb type. Any other traversal at entry does nothing, and no retry.
#include "game/levels/triggers/trigger.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"

namespace game {

class ClimbTrigger : public Trigger {
  public:
    PawnTraversalSystem::ClimbType climbType = PawnTraversalSystem::ClimbType::OneMeter;

    void OnEnter(Pawn* pawn) override;
    void Describe(engine::Fields& f) override;
};

}  // namespace game
