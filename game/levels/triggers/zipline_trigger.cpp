/*
 * Sends an entering pawn to the wired zipline, at most once per grab interval. The time limit
 * belongs to the trigger, so one pawn's grab also holds back the next pawn.
 */
#include "game/levels/triggers/zipline_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/traversal/zipline.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ZIPLINE_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<ZiplineTrigger>("ZiplineTrigger");
}

void ZiplineTrigger::OnEnter(Pawn* pawn) {
    const float now = engine::Time::time();
    if (now < timeWhenGrabbingAllowed) return;
    // An entry refused above does not extend the interval, which runs from the last one let
    // through.
    timeWhenGrabbingAllowed = now + GRAB_INTERVAL;
    if (PawnTraversalSystem* traversal = pawn ? pawn->traversal.get() : nullptr)
        traversal->GrabZipline(zipline.get());
}

void ZiplineTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("zipline", zipline);
}

}  // namespace game
