#pragma once
// The intro scene's companion: the operations that the intro's animation clips call at
// their keyframes (the triggers of the pet, the cage, the carrying character and the door,
// the cage handed into the character's hands, the door closing behind the scene and the
// end of the intro). Only StartIntro is called by code, by the intro cutscene.
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class IntroCutscene;

class IntroAnimator final : public engine::Component {
  public:
    // The cage's place in the character's hands, under the holding point.
    static inline const engine::Vector3 HOLD_POSITION{0.0f, 0.5f, -0.15f};
    static inline const engine::Vector3 HOLD_EULER{32.82f, -6.6f, -3.35f};
    static constexpr float HIDE_DELAY = 0.5f;  // after the door's closing call

    engine::Ref<IntroCutscene> introCutscene;
    engine::Ref<engine::Transform> cageTransform;
    engine::Ref<engine::Transform> characterHoldTransform;
    std::vector<engine::Ref<engine::SceneObject>> objectsToDisable;
    engine::Ref<engine::Animator> petAnimator;
    engine::Ref<engine::Animator> mainAnimator;
    engine::Ref<engine::Animator> cageAnimator;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::Animator> doorAnimator;

    // The scene's animation starts and the music turns to play.
    void StartIntro();
    void CloseCage();
    void TriggerSadPet();
    void TriggerHappyPet();
    void CharacterPickup();
    void CharacterCarry();
    void CharacterIdle();
    void CharacterWalk();
    void OpenDoor();
    // The door closes; half a second later the scene's objects are hidden.
    void CloseDoor();
    // The camera turns to the enemy and the cage goes into the character's hands.
    void TransferParentsForCage();
    // The intro is over: the cutscene stops and the level starts.
    void ReturnToMenuCamera();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence DisableAllObjectsAfterDelay(float delay);

    engine::SequenceHandle hideCo_;
};

}  // namespace game
