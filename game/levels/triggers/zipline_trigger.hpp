#pragma once
// The volume at a zipline's start: an entering pawn grabs the zipline through its traversal
// system, at most once a second through this trigger.
#include "engine/core/object.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class Zipline;

class ZiplineTrigger : public Trigger {
  public:
    static constexpr float GRAB_INTERVAL = 1.0f;

    engine::Ref<Zipline> zipline;
    float timeWhenGrabbingAllowed = 0.0f;  // game time

    void OnEnter(Pawn* pawn) override;
    void Describe(engine::Fields& f) override;
};

}  // namespace game
