#pragma once
// The base of the level's trigger volumes. It filters repeated entries and exits (the
// flags belong to the trigger, not to a pawn: while one pawn is inside, another's entry is
// ignored, and the first exit from any pawn clears it), optionally delays the reaction on
// its own sequence runner, and hands the pawn to OnEnter and OnExit, which each kind
// overrides. A delayed entry whose pawn left while it waited is followed at once by that
// pawn's exit reaction, so a reaction started late never outlasts the stay.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/pawns/detection/i_triggerable.hpp"
#include "game/pawns/model/pawn_type_flags.hpp"

namespace game {

class Trigger : public engine::Component, public ITriggerable {
  public:
    static constexpr float DEFAULT_DELAY = 0.5f;

    PawnTypeFlags compatiblePawns = PawnTypeFlags::Player;
    std::vector<engine::Ref<engine::SceneObject>> compatibleObjects;
    bool enterOnlyOnce = false;
    bool exitOnlyOnce = false;
    Optional<float> onEnterDelay{DEFAULT_DELAY, false};
    Optional<float> onExitDelay{DEFAULT_DELAY, false};
    bool entered = false;     // an entry was accepted and no exit since
    bool hadEntered = false;  // an entry was ever accepted
    bool exited = false;      // an exit was accepted and no entry since
    bool hadExited = false;   // an exit was ever accepted

    PawnTypeFlags CompatiblePawns() const override { return compatiblePawns; }
    const std::vector<engine::Ref<engine::SceneObject>>& CompatibleObjects() const override {
        return compatibleObjects;
    }
    void Enter(Pawn* pawn) override;
    void Exit(Pawn* pawn) override;

    // The reactions; the pawn may be none (a trigger leaving itself, a pawn gone meanwhile).
    virtual void OnEnter(Pawn*) {}
    virtual void OnExit(Pawn*) {}

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence DelayedEnterSequence(float delay, engine::Ref<Pawn> pawn);
    engine::Sequence DelayedExitSequence(float delay, engine::Ref<Pawn> pawn);

    int exitsAccepted_ = 0;
};

}  // namespace game
