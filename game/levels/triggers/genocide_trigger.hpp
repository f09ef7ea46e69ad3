#pragma once
// A volume that kills every living pawn of some spawners, on entry, on exit or both: the
// designer's way to clear a stretch the player has left behind.
#include <vector>

#include "engine/core/object.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class PawnSpawner;

class GenocideTrigger : public Trigger {
  public:
    bool killOnEnter = true;
    bool killOnExit = false;
    std::vector<engine::Ref<PawnSpawner>> pawnSpawners;

    void OnEnter(Pawn* pawn) override;
    void OnExit(Pawn* pawn) override;
    // Kills the spawners' pawns, each spawner's last spawned first.
    void Genocide();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
