#include "game/core/records/melee_action_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MELEE_ACTION_DATA_REGISTERED =
    engine::RecordTypes::Register<MeleeActionData>("MeleeActionData");
[[maybe_unused]] const bool MELEE_COMBAT_COLLECTION_DATA_REGISTERED =
    engine::RecordTypes::Register<MeleeCombatCollectionData>("MeleeCombatCollectionData");
}  // namespace

void MeleeActionData::MeleeActionLocks::Describe(engine::Fields& f) {
    f("pawn", pawn);
    f("movement", movement);
    f("combat", combat);
    f("rotator", rotator);
}

void MeleeActionData::MeleeActionPlayerData::Describe(engine::Fields& f) {
    f("shake", shake);
}

void MeleeActionData::MeleeActionAudioClips::Describe(engine::Fields& f) {
    f("start", start);
}

void MeleeActionData::MeleeHit::Describe(engine::Fields& f) {
    f("delay", delay);
}

void MeleeActionData::Describe(engine::Fields& f) {
    f("duration", duration);
    f("playerData", playerData);
    f("type", type);
    f("animationId", animationId);
    f("audioClips", audioClips);
    f("trailStart", trailStart);
    f("trailDuration", trailDuration);
    f("disableIkDuration", disableIkDuration);
    f("locks", locks);
    f("pushDuration", pushDuration);
    f("pushForce", pushForce);
    f("reach", reach);
    f("fieldOfHit", fieldOfHit);
    f("damageMultiplier", damageMultiplier);
    f("forceAngle", forceAngle);
    f("hits", hits);
}

void MeleeCombatCollectionData::Describe(engine::Fields& f) {
    f("comboTimeoutDuration", comboTimeoutDuration);
    f("standingStill", standingStill);
}

}  // namespace game
