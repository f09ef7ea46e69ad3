#pragma once
// A stretch that changes the pawn's movement: entering adds the trigger's modifier to the
// pawn's physics once, leaving removes it. Every pawn it ever gave the modifier loses it
// when the trigger is disabled or destroyed.
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/records/speed_modifier.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class SpeedTrigger : public Trigger {
  public:
    SpeedModifier modifier;
    std::vector<engine::Ref<Pawn>> addedPawns;  // never emptied

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEnter(Pawn* pawn) override;
    void OnExit(Pawn* pawn) override;

    void AddModifier(Pawn* pawn);
    void RemoveModifier(Pawn* pawn);
    void RemoveAllModifiers();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
