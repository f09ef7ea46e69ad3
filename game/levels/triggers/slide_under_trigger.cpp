/*
 * Keeps one record per watched pawn, and each record owns a routine that waits for the moment to
 * slide. Entering adds a record, leaving erases it, and the routine erases its own once it has
 * started the slide. Destroying a record stops its routine if that is still running, so the list
 * alone decides who is watched.
 */
#include "game/levels/triggers/slide_under_trigger.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/runtime/engine.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SLIDE_UNDER_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<SlideUnderTrigger>("SlideUnderTrigger");
}

SlideUnderTrigger::PawnCollisionRoutine::PawnCollisionRoutine(SlideUnderTrigger* trigger, Pawn* watched)
    : slideTrigger(trigger), pawn(watched) {
    // The loop gets the trigger and the pawn, not this record, so it depends on nothing that dies
    // with the record.
    routine = engine::Engine::Current().routines().Start(AvailabilityCheckLoop(trigger, watched), watched,
                                                         engine::SequencePhase::Frame, trigger);
}

SlideUnderTrigger::PawnCollisionRoutine::~PawnCollisionRoutine() {
    if (!routine.IsRunning()) return;
    // The engine may already be gone when a record is destroyed, so it is asked for without being
    // required.
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->routines().Stop(routine);
}

bool SlideUnderTrigger::FacesAlong(float pawnYaw) const {
    // The difference goes the shorter way round: headings of 350 and 20 degrees are 30 apart and
    // match, where plain subtraction gives 330. Exactly 60 does not match.
    const float difference =
        engine::math::DeltaAngle(engine::math::EulerAngles(transform()->rotation()).y, pawnYaw);
    return std::fabs(difference) < MAX_HEADING_DIFFERENCE;
}

bool SlideUnderTrigger::Watches(const Pawn* pawn) const {
    return std::any_of(pawnCollisionRoutines.begin(), pawnCollisionRoutines.end(),
                       [pawn](const auto& record) { return record->pawn.get() == pawn; });
}

void SlideUnderTrigger::Forget(const Pawn* pawn) {
    std::erase_if(pawnCollisionRoutines, [pawn](const auto& record) { return record->pawn.get() == pawn; });
}

void SlideUnderTrigger::OnEnter(Pawn* pawn) {
    // Records of pawns that are gone meanwhile are dropped on the way.
    std::erase_if(pawnCollisionRoutines, [](const auto& record) { return !record->pawn; });
    // A pawn already watched gets no second record, which would let it slide twice.
    if (!pawn || Watches(pawn)) return;
    pawnCollisionRoutines.push_back(std::make_shared<PawnCollisionRoutine>(this, pawn));
}

void SlideUnderTrigger::OnExit(Pawn* pawn) {
    if (pawn) Forget(pawn);
}

engine::Sequence SlideUnderTrigger::AvailabilityCheckLoop(engine::Ref<SlideUnderTrigger> trigger,
                                                          engine::Ref<Pawn> pawn) {
    // Tested again after each yield, since either object may be destroyed between frames.
    while (trigger && pawn) {
        PawnTraversalSystem* traversal = pawn->traversal.get();
        NormalTraversalBehaviour* normal = traversal ? traversal->normalBehaviour() : nullptr;
        // A pawn that enters in another traversal or turned away is not refused: the loop yields
        // and tests again.
        if (traversal && traversal->type == TraversalType::Normal && normal &&
            trigger->FacesAlong(engine::math::EulerAngles(pawn->transform()->rotation()).y)) {
            normal->Slide(trigger->transform()->rotation());
            // Ends this loop: nothing of it is used after.
            trigger->Forget(pawn.get());
            co_return;
        }
        co_yield nullptr;
    }
}

}  // namespace game
