/*
 * Carries out the drone scene's steps as separate operations, each acting on wired references and
 * skipping one that is missing. The cutscene calls StartDroneFlying, and from then on the clips'
 * keyframes set the order: catch, helicopter, putting away, return. HelicopterFlyIn alone starts
 * timed work, which it places on the cutscene where possible. ReturnToFirstPerson hands control
 * back by stopping the cutscene.
 */
#include "game/levels/cutscenes/corgi_drone_animator.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/cutscenes/corgi_drone_cutscene.hpp"
#include "game/levels/cutscenes/pet.hpp"
#include "game/pawns/graphics/anim_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CORGI_DRONE_ANIMATOR_REGISTERED =
    engine::ComponentTypes::Register<CorgiDroneAnimator>("CorgiDroneAnimator");
// Clips reach these methods through the strings, so a renamed string needs the same change in the
// content that calls it.
[[maybe_unused]] const bool CORGI_DRONE_ANIMATOR_OPERATIONS_REGISTERED =
    engine::Operations::Register<CorgiDroneAnimator>(
        "CorgiDroneAnimator", {
                                  {"DroneCatchPet", &CorgiDroneAnimator::DroneCatchPet},
                                  {"DroneCatch", &CorgiDroneAnimator::DroneCatch},
                                  {"CatchCorgi", &CorgiDroneAnimator::CatchCorgi},
                                  {"HelicopterFlyIn", &CorgiDroneAnimator::HelicopterFlyIn},
                                  {"DisablePetAndDrone", &CorgiDroneAnimator::DisablePetAndDrone},
                                  {"ReturnToFirstPerson", &CorgiDroneAnimator::ReturnToFirstPerson},
                              });

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}
}  // namespace

void CorgiDroneAnimator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("cutscene", cutscene);
    f("pet", pet);
    f("catchedFollowPoint", catchedFollowPoint);
    f("catchedRotatePoint", catchedRotatePoint);
    f("droneParentTransform", droneParentTransform);
    f("levelFinishZone", levelFinishZone);
    f("helicopterTransform", helicopterTransform);
    f("helicopterAnimator", helicopterAnimator);
    f("droneParentAnimator", droneParentAnimator);
    f("droneContentsAnimator", droneContentsAnimator);
}

void CorgiDroneAnimator::StartDroneFlying() {
    SetActive(droneParentTransform, true);
    // The root is switched on first, so the animator is enabled on an active object.
    if (droneParentAnimator) droneParentAnimator->SetEnabled(true);
}

void CorgiDroneAnimator::DroneCatchPet() {
    if (pet && pet->Graphics()) pet->Graphics()->DroneCatch();
}

void CorgiDroneAnimator::DroneCatch() {
    if (droneContentsAnimator) droneContentsAnimator->SetTrigger(AnimHash::DOG_DRONE_CATCH);
}

void CorgiDroneAnimator::CatchCorgi() {
    Pet* caught = pet.get();
    if (!caught) return;
    // The points are assigned before following is turned on, so the pet doesn't start out after an
    // earlier target.
    caught->AssignFollowPoint(catchedFollowPoint.get(), catchedRotatePoint.get());
    caught->FollowPoint = true;
}

// Picks the component that will run the delayed steps. A missing cutscene, or one inactive in the
// hierarchy, can't host them, so this component does.
engine::Component& CorgiDroneAnimator::DelayHost() {
    if (CorgiDroneCutscene* host = cutscene.get(); host && host->gameObject()->activeInHierarchy())
        return *host;
    return *this;
}

void CorgiDroneAnimator::HelicopterFlyIn() {
    if (helicopterAnimator) helicopterAnimator->SetTrigger(AnimHash::HELI_FLY_IN);
    engine::Component& host = DelayHost();
    // The sequences read this component's fields even when the cutscene hosts them. Both waits
    // start together: the helicopter shows after 0.1 seconds and the finish zone opens after 4,
    // not after 4.1.
    host.StartSequence(ShowHelicopterAfter(HELICOPTER_SHOW_DELAY), this);
    host.StartSequence(EnableFinishZoneAfter(FINISH_ZONE_DELAY), this);
}

engine::Sequence CorgiDroneAnimator::ShowHelicopterAfter(float realSeconds) {
    // Real time passes even when the game's time scale is slowed or zero; the finish zone's wait
    // below follows scaled time.
    co_yield engine::WaitForSecondsRealtime(realSeconds);
    SetActive(helicopterTransform, true);
}

engine::Sequence CorgiDroneAnimator::EnableFinishZoneAfter(float delay) {
    co_yield engine::WaitForSeconds(delay);
    EnableFinishZone();
}

void CorgiDroneAnimator::EnableFinishZone() {
    SetActive(levelFinishZone, true);
}

// The helicopter and finish zone are left alone, as the finish zone may still be waiting to open.
void CorgiDroneAnimator::DisablePetAndDrone() {
    DisablePet();
    DisableDrone();
}

void CorgiDroneAnimator::DisablePet() {
    if (pet) pet->gameObject()->SetActive(false);
}

void CorgiDroneAnimator::DisableDrone() {
    SetActive(droneParentTransform, false);
}

void CorgiDroneAnimator::ReturnToFirstPerson() {
    // Following ends before the cutscene stops, so the pet no longer tracks the catch points once
    // play resumes.
    if (pet) pet->FollowPoint = false;
    if (cutscene) cutscene->StopCutscene();
}

}  // namespace game
