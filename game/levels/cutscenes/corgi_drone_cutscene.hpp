#pragma once
// The drone cutscene: once no enemy is in the player's sights its start volume is switched
// on, and entering it (wired in the pattern) starts the cutscene. The hero is seen in full
// body, the view blends to the camera framing the pet, and the drone flies in; its clips drive
// the rest through CorgiDroneAnimator until it returns to first person, where the controls
// come back a second later.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/levels/cutscenes/pattern_cutscene.hpp"

namespace game {

class CorgiDroneAnimator;
class GenericTrigger;
class VirtualCamera;

class CorgiDroneCutscene final : public PatternCutscene {
  public:
    static constexpr float CORGI_FOCUS_DURATION = 1.3f;
    static constexpr float DRONE_FLIGHT_DELAY = 0.25f;
    static constexpr float CONTROLS_DELAY = 1.0f;

    engine::Ref<CorgiDroneAnimator> corgiDroneAnimator;
    engine::Ref<VirtualCamera> corgiFocusCamera;
    engine::Ref<GenericTrigger> cutsceneStartTrigger;  // inactive until no enemy is targeted

    void ActivateCutscene() override;
    void StopCutscene() override;

    // Wired: switches the start volume on once the player targets no enemy.
    void NearbyEnemyCheck();
    void EnableCutsceneTrigger();
    void SetFocusOnCorgi();
    void ReturnToFirstPerson();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence NearbyEnemyCheckSequence();
    engine::Sequence StartDroneFlyingAfter(float delay);
    engine::Sequence ControlsOnAfter(float delay);

    engine::SequenceHandle enemyCheckCo_;
    engine::SequenceHandle droneFlightCo_;
    engine::SequenceHandle controlsCo_;
};

}  // namespace game
