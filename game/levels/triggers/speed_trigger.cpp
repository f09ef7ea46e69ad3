/*
 * Puts a keyed copy of the modifier in a pawn's physics on entry and takes it out by the same key
 * on exit. The key ties a list entry to this trigger, so modifiers from other sources stay in
 * place. The pawns given one are remembered, so that disabling or destroying the trigger can reach
 * those still inside.
 */
#include "game/levels/triggers/speed_trigger.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SPEED_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<SpeedTrigger>("SpeedTrigger");
}

void SpeedTrigger::Awake() {
    // Each trigger's modifier is its own, also in a copy of a placed template.
    modifier.key = SpeedModifier::NewKey();
}

void SpeedTrigger::OnDisable() {
    RemoveAllModifiers();
}

void SpeedTrigger::OnDestroy() {
    RemoveAllModifiers();
}

void SpeedTrigger::OnEnter(Pawn* pawn) {
    AddModifier(pawn);
}

void SpeedTrigger::OnExit(Pawn* pawn) {
    RemoveModifier(pawn);
}

void SpeedTrigger::AddModifier(Pawn* pawn) {
    PawnPhysics* physics = pawn ? pawn->physics.get() : nullptr;
    if (!physics) return;
    auto& list = physics->speedModifiers;
    // The key being present means the modifier is already in force, so a repeated entry does not
    // stack it.
    if (std::any_of(list.begin(), list.end(),
                    [this](const SpeedModifier& m) { return m.key == modifier.key; }))
        return;
    list.push_back(modifier);
    // A returning pawn is still listed from its first visit and is not listed twice.
    if (std::none_of(addedPawns.begin(), addedPawns.end(),
                     [pawn](const auto& p) { return p.get() == pawn; })) {
        addedPawns.emplace_back(pawn);
    }
}

void SpeedTrigger::RemoveModifier(Pawn* pawn) {
    PawnPhysics* physics = pawn ? pawn->physics.get() : nullptr;
    if (!physics) return;
    std::erase_if(physics->speedModifiers, [this](const SpeedModifier& m) { return m.key == modifier.key; });
}

void SpeedTrigger::RemoveAllModifiers() {
    // Pawns that have left need no special case: erasing an absent key changes nothing.
    for (const auto& pawn : addedPawns) RemoveModifier(pawn.get());
}

void SpeedTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("modifier", modifier);
}

}  // namespace game
