#pragma once
// The volume before a checkpoint: entering it starts the checkpoint's stop.
#include "engine/core/object.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class Checkpoint;

class CheckpointTrigger : public Trigger {
  public:
    engine::Ref<Checkpoint> checkpoint;

    void OnEnter(Pawn* pawn) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
