#pragma once
// The drone cutscene's companion, beside the animator that flies the drone in: the
// operations its clips call at their keyframes (the pet caught and carried off, the
// helicopter's arrival with the finish zone opening behind it, the pet and drone put away and
// the return to first person). Its delayed steps run on the cutscene, so putting the drone
// away does not cut them short.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class CorgiDroneCutscene;
class Pet;

class CorgiDroneAnimator final : public engine::Component {
  public:
    static constexpr float HELICOPTER_SHOW_DELAY = 0.1f;  // real seconds
    static constexpr float FINISH_ZONE_DELAY = 4.0f;

    engine::Ref<CorgiDroneCutscene> cutscene;
    engine::Ref<Pet> pet;
    engine::Ref<engine::Transform> catchedFollowPoint;
    engine::Ref<engine::Transform> catchedRotatePoint;
    engine::Ref<engine::Transform> droneParentTransform;
    engine::Ref<engine::Transform> levelFinishZone;
    engine::Ref<engine::Transform> helicopterTransform;
    engine::Ref<engine::Animator> helicopterAnimator;
    engine::Ref<engine::Animator> droneParentAnimator;  // disabled until the flight starts
    engine::Ref<engine::Animator> droneContentsAnimator;

    // Called by the cutscene: the drone root on and its flight animator enabled.
    void StartDroneFlying();

    // Keyframe calls.
    void DroneCatchPet();
    void DroneCatch();
    void CatchCorgi();
    void HelicopterFlyIn();
    void DisablePetAndDrone();
    void ReturnToFirstPerson();

    void Describe(engine::Fields& f) override;

  private:
    void DisablePet();
    void DisableDrone();
    void EnableFinishZone();
    engine::Component& DelayHost();
    engine::Sequence ShowHelicopterAfter(float realSeconds);
    engine::Sequence EnableFinishZoneAfter(float delay);
};

}  // namespace game
