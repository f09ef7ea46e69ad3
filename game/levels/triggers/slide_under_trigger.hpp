#pragma once
// The volume under a barrier. Each pawn inside is watched once a frame (on the routine
// scheduler, hosted by the pawn) until it is in normal traversal and faces within 60 degrees
// of the volume's heading; then it slides once in the volume's rotation. Leaving the volume
// ends the watch.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class SlideUnderTrigger : public Trigger {
  public:
    static constexpr float MAX_HEADING_DIFFERENCE = 60.0f;

    // The watch of one pawn; it ends with the record or the pawn.
    class PawnCollisionRoutine {
      public:
        PawnCollisionRoutine(SlideUnderTrigger* trigger, Pawn* pawn);
        ~PawnCollisionRoutine();
        PawnCollisionRoutine(const PawnCollisionRoutine&) = delete;
        PawnCollisionRoutine& operator=(const PawnCollisionRoutine&) = delete;

        engine::Ref<SlideUnderTrigger> slideTrigger;
        engine::Ref<Pawn> pawn;
        engine::SequenceHandle routine;
    };

    std::vector<std::shared_ptr<PawnCollisionRoutine>> pawnCollisionRoutines;

    void OnEnter(Pawn* pawn) override;
    void OnExit(Pawn* pawn) override;
    // Whether a pawn facing that yaw (degrees) is turned along the volume.
    bool FacesAlong(float pawnYaw) const;
    // Whether the pawn is watched now.
    bool Watches(const Pawn* pawn) const;

  private:
    static engine::Sequence AvailabilityCheckLoop(engine::Ref<SlideUnderTrigger> trigger,
                                                  engine::Ref<Pawn> pawn);
    void Forget(const Pawn* pawn);
};

}  // namespace game
