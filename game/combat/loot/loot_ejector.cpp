#include "game/combat/loot/loot_ejector.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/pickups/gear_pickup.hpp"
#include "game/pawns/pickups/pickup.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LOOT_EJECTOR_REGISTERED =
    engine::ComponentTypes::Register<LootEjector>("LootEjector");
// A crate template wires its break to the ejection.
[[maybe_unused]] const bool LOOT_EJECTOR_OPERATIONS_REGISTERED =
    engine::Operations::Register<LootEjector>("LootEjector", {{"EjectLoot", &LootEjector::EjectLoot}});

using ContentDropElement = LootDropPresetData::ContentDropElement;

bool HasAvailableDrop(const LootDropPresetData& preset) {
    return std::any_of(preset.manualDrops.begin(), preset.manualDrops.end(), [](const ContentDropElement& e) {
        const PickupData* pickup = e.pickup.get();
        const engine::SceneObject* prefab = pickup ? pickup->prefab.get() : nullptr;
        const Pickup* template_ = prefab ? prefab->GetComponent<Pickup>() : nullptr;
        return e.IsAvailable() && template_ && template_->IsAvailable();
    });
}

const LootDropPresetData* RandomPreset(const std::vector<engine::AssetRef<LootDropPresetData>>& presets) {
    if (presets.empty()) return nullptr;
    return presets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(presets.size())))]
        .get();
}
}  // namespace

void LootEjector::Awake() {
    if (!contentsSpawnPoint) contentsSpawnPoint = transform();
    if (ejectSource == EjectSourceType::Pawn) pawn = gameObject()->GetComponent<Pawn>();
    if (ejectOn == EjectOnType::Awake) EjectLoot();
}

void LootEjector::Start() {
    if (ejectOn == EjectOnType::Start) EjectLoot();
    if (FocusOnSpawn && Player::I) Player::I->SetFocusPoint(transform());
}

void LootEjector::EjectLoot() {
    if (lootEjected) return;
    if (FocusOnSpawn && Player::I) Player::I->ClearFocusPoint();
    lootEjected = true;
    StartSequence(LootDropSequence());
}

const LootDropPresetData* LootEjector::ChoosePreset() const {
    const LootDropPresetData* preset = RandomPreset(defaultLootDrops);
    const bool gearAvailable = std::any_of(gearLootDrops.begin(), gearLootDrops.end(),
                                           [](const auto& p) { return p && HasAvailableDrop(*p); });
    return gearAvailable ? RandomPreset(gearLootDrops) : preset;
}

std::vector<const PickupData*> LootEjector::BuildDropList(const LootDropPresetData& preset) {
    std::vector<const PickupData*> drops;
    ILevelService* levels = ILevelService::Current();
    std::vector<const PickupData*>* spawned = levels ? levels->LootDropsSpawned() : nullptr;
    const bool headshot = pawn && pawn->health && pawn->health->diedFromHeadshot;
    for (const ContentDropElement& element : preset.manualDrops) {
        const PickupData* pickup = element.pickup.get();
        int count = element.GetAmount();
        if (pickup && pickup->type == PickupData::PickupType::Coin) {
            count = static_cast<int>(static_cast<float>(count) * Save::gameData().GetLuckMultiplier());
            if (headshot) count = static_cast<int>(static_cast<float>(count) * element.headshotMultiplier);
        }
        for (int i = 0; i < count; ++i) {
            if (!element.IsAvailable()) continue;
            drops.push_back(pickup);
            if (spawned) spawned->push_back(pickup);
        }
    }
    return drops;
}

engine::Sequence LootEjector::LootDropSequence() {
    if (SoundManager::I) {
        SoundManager::I->LootBoxOpen(
            gameObject(), ejectSource == EjectSourceType::Crate ? CRATE_LOOT_CLIP : PAWN_LOOT_CLIP);
    }
    const LootDropPresetData* preset = ChoosePreset();
    if (!preset) co_return;
    const std::vector<const PickupData*> drops = BuildDropList(*preset);
    const std::size_t count = drops.size();
    float t = 0.0f;
    std::size_t spawned = 0;
    while (t < 1.0f) {
        t += dropDuration > 0.0f ? engine::Time::deltaTime() / dropDuration : 1.0f;
        const auto target =
            static_cast<std::size_t>(std::ceil(static_cast<float>(count) * std::min(t, 1.0f)));
        for (; spawned < std::min(target, count); ++spawned) {
            if (drops[spawned]) SpawnPickup(*drops[spawned]);
        }
        co_yield nullptr;
    }
}

void LootEjector::SpawnPickup(const PickupData& pickup) const {
    const engine::SceneObject* prefab = pickup.prefab.get();
    if (!prefab) return;
    const engine::Vector3 at = contentsSpawnPoint ? contentsSpawnPoint->position() : transform()->position();
    engine::SceneObject* copy = engine::Instantiate(prefab, at, engine::math::Identity);
    auto* spawned = copy ? copy->GetComponent<Pickup>() : nullptr;
    if (!spawned) return;
    if (auto* gear = dynamic_cast<GearPickup*>(spawned); gear && gear->gearData) {
        const Orientation& pose = gear->gearData->lootDropOrientation;
        engine::Transform* t = copy->transform();
        t->SetLocalPosition(t->localPosition() + pose.offset);
        t->SetLocalRotation(t->localRotation() * engine::math::Euler(pose.rotation));
        t->SetLocalScale(pose.scale);
    }
    if (spawned->LootEjectorAddForce() && spawned->Body()) {
        const engine::Vector3 v = engine::Random::onUnitSphere();
        const float r = engine::Random::Range(SPREAD_SPEED_MIN, SPREAD_SPEED_MAX);
        const float lift = engine::Random::Range(LIFT_FACTOR_MIN, LIFT_FACTOR_MAX);
        spawned->Body()->SetVelocity(engine::Vector3(v.x * r, lift * std::abs(v.y * r), v.z * r));
    }
}

void LootEjector::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("ejectOn", ejectOn);
    f("ejectSource", ejectSource);
    f("contentsSpawnPoint", contentsSpawnPoint);
    f("dropDuration", dropDuration);
    f("defaultLootDrops", defaultLootDrops);
    f("gearLootDrops", gearLootDrops);
}

}  // namespace game
