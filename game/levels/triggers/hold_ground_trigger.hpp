#pragma once
// The volume of a hold-ground stand: entering it mounts the player on a fixed gun and starts
// the manual spawners of the stand; once every spawner has spawned everything and its pawns
// are gone, the player dismounts. The stand keeps no state of its own: the spawners' finished
// flags are its state, so a stand already won does nothing on a second entry. Each call of its
// activate and deactivate events that reaches a multiple-condition event is one condition.
#include <vector>

#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "game/levels/triggers/trigger.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"

namespace game {

class ExternalWeapon;
class Spawner;

class HoldGroundTrigger : public Trigger, public IMultipleConditionEventObject {
  public:
    engine::Ref<ExternalWeapon> weapon;          // the gun the player is mounted on
    std::vector<engine::Ref<Spawner>> spawners;  // the waves to hold against
    engine::WiredEvent onActivateEvent;
    engine::WiredEvent onDeactivateEvent;

    void Start() override;
    void OnEnter(Pawn* pawn) override;
    // Every spawner is gone or finished; true for none.
    bool AllEnemiesDestroyed() const;
    // On each spawner's end: dismounts once all have ended.
    void FinishedEnemyListener();
    void RegisterMultipleConditionEventObject() override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
