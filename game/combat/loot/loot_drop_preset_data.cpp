#include "game/combat/loot/loot_drop_preset_data.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/record.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LOOT_DROP_PRESET_DATA_REGISTERED =
    engine::RecordTypes::Register<LootDropPresetData>("LootDropPresetData");
}

int LootDropPresetData::ContentDropElement::GetAmount() const {
    return amount.GetRandom();
}

void LootDropPresetData::ContentDropElement::SetAmount(float t) {
    if (!amountCurve) return;
    const int value = static_cast<int>(std::lround(amountCurve->Evaluate(t)));
    amount = RangeI(value, value);
}

bool LootDropPresetData::ContentDropElement::IsAvailable() const {
    if (disabledByOffers && Player::I && Player::I->usingOffer) return false;
    if (!limitOnePerLevel) return true;
    ILevelService* levels = ILevelService::Current();
    const std::vector<const PickupData*>* spawned = levels ? levels->LootDropsSpawned() : nullptr;
    if (!spawned) return true;
    return std::find(spawned->begin(), spawned->end(), pickup.get()) == spawned->end();
}

void LootDropPresetData::ContentDropElement::Describe(engine::Fields& f) {
    f("pickup", pickup);
    f("amount", amount);
    f("limitOnePerLevel", limitOnePerLevel);
    f("disabledByOffers", disabledByOffers);
    f("amountCurve", amountCurve);
    f("headshotMultiplier", headshotMultiplier);
}

void LootDropPresetData::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("manualDrops", manualDrops);
}

}  // namespace game
