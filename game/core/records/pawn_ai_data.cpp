#include "game/core/records/pawn_ai_data.hpp"

#include "engine/reflect/fields.hpp"

#include "game/core/records/melee_action_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_AI_DATA_REGISTERED = engine::RecordTypes::Register<PawnAIData>("PawnAIData");
}  // namespace

void PawnAIData::MeleeData::Describe(engine::Fields& f) {
    f("canTaunt", canTaunt);
    f("initialAttackTimeout", initialAttackTimeout);
    f("attackTimeout", attackTimeout);
    f("attackDistance", attackDistance);
    f("meleeCollectionData", meleeCollectionData);
}

void PawnAIData::RangedData::Describe(engine::Fields& f) {
    f("canTaunt", canTaunt);
    f("initialAttackTimeout", initialAttackTimeout);
    f("attackTimeout", attackTimeout);
    f("attackTelegrapDelay", attackTelegrapDelay);
    f("attackDistance", attackDistance);
    f("firstAttackMiss", firstAttackMiss);
    f("stopAttackOnDamage", stopAttackOnDamage);
    f("allAttacksMiss", allAttacksMiss);
    f("closeRangeMelee", closeRangeMelee);
    f("meleeCollectionData", meleeCollectionData);
}

void PawnAIData::Describe(engine::Fields& f) {
    f("viewDistance", viewDistance);
    f("fieldOfView", fieldOfView);
    f("canLoseTarget", canLoseTarget);
    f("canBeFirstFriendly", canBeFirstFriendly);
    f("ranged", ranged);
    f("melee", melee);
}

}  // namespace game
