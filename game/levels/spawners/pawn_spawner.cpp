#include "game/levels/spawners/pawn_spawner.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/combat/ai/patrol/patrol_path.hpp"
#include "game/combat/enemies/enemy.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/turrets/turret.hpp"
#include "game/combat/turrets/turret_graphics.hpp"
#include "game/combat/turrets/turret_skin.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_SPAWNER_REGISTERED =
    engine::ComponentTypes::Register<PawnSpawner>("PawnSpawner");
// Triggers and level events wired by the level's author start the waves.
[[maybe_unused]] const bool PAWN_SPAWNER_OPERATIONS_REGISTERED =
    engine::Operations::Register<PawnSpawner>("PawnSpawner", {{"Spawn", &PawnSpawner::Spawn}});

bool Within(int from, int to, int levelNumber) {
    return from <= levelNumber && levelNumber <= to;
}

std::string AvailableEnemies() {
    const LevelManager* levels = LevelManager::I;
    const Level* level = levels ? levels->currentLevel.get() : nullptr;
    return level ? level->currentlyAvailableEnemies : std::string();
}

}  // namespace

void PawnSpawner::PawnEvents::Describe(engine::Fields& f) {
    f("spawned", spawned);
    f("death", death);
    f("finished", finished);
}

void PawnSpawner::Awake() {
    waveData.waves = std::max(waveData.waves, 1);
    RegisterMultipleConditionEventObject();
    Spawner::Awake();
    Pattern* owner = GetComponentInParent<Pattern>(true);
    pattern = owner;
    if (!owner) engine::Log::Error("PawnSpawner couldn't find the owner pattern", this);
}

void PawnSpawner::OnEnable() {
    Spawner::OnEnable();
    ShowSpawnedPawns(true);
}

void PawnSpawner::OnDisable() {
    Spawner::OnDisable();
    ShowSpawnedPawns(false);
}

void PawnSpawner::ShowSpawnedPawns(bool show) {
    for (const auto& pawn : spawnedPawns) {
        if (pawn) pawn->gameObject()->SetActive(show);
    }
}

void PawnSpawner::Spawn() {
    StartRoutine(WaveSequence());
}

bool PawnSpawner::AllSpawnedGone() {
    std::erase_if(spawnedPawns, [](const engine::Ref<Pawn>& pawn) { return !pawn; });
    return spawnedPawns.empty();
}

engine::Sequence PawnSpawner::WaveSequence() {
    engine::Sequence waves = Spawner::WaveSequence(
        waveData, spawnModifiers.spawnDelay, currentWave, [this] { SpawnPawn(); },
        [this] { return AllSpawnedGone(); });
    co_yield std::move(waves);
    events.finished.Invoke();
    events.finishedListeners.Invoke();
}

void PawnSpawner::SetVehicle(Vehicle* carrier) {
    vehicle = carrier;
}

void PawnSpawner::RegisterMultipleConditionEventObject() {
    MultipleConditionEvent::RegisterSource(*this, events.death);
}

PawnData* PawnSpawner::ChooseRecord(const std::string& availableEnemies) const {
    if (auto* single = dynamic_cast<PawnData*>(pawnData.get())) {
        return availableEnemies.empty() || NamesRecord(availableEnemies, single->name()) ? single : nullptr;
    }
    if (auto* pool = dynamic_cast<PawnDataCollection*>(pawnData.get())) {
        return pool->GetRandomAvailablePawnData(availableEnemies);
    }
    return nullptr;
}

bool PawnSpawner::WithinSpawnLimits(const PawnData& record, int levelNumber) {
    const engine::SceneObject* prefab = record.prefab.get();
    if (prefab && prefab->GetComponent<Turret>()) return !Turret::DisabledAt(levelNumber);
    const QuorvKitGameConfig& config = GameConfig();
    for (const auto& gear : record.gear) {
        const GearData* piece = gear.get();
        if (dynamic_cast<const ShieldData*>(piece)) {
            if (Within(config.progressionDisableShieldEnemiesFrom, config.progressionDisableShieldEnemiesTo,
                       levelNumber))
                return false;
            continue;
        }
        const auto* weapon = dynamic_cast<const WeaponData*>(piece);
        const CombatType kind = weapon ? weapon->GetType() : CombatType::None;
        if (kind == CombatType::Ranged && Within(config.progressionDisableRangedEnemiesFrom,
                                                 config.progressionDisableRangedEnemiesTo, levelNumber))
            return false;
        if (kind == CombatType::Melee && Within(config.progressionDisableMeleeEnemiesFrom,
                                                config.progressionDisableMeleeEnemiesTo, levelNumber))
            return false;
    }
    return true;
}

Pawn* PawnSpawner::SpawnPawn() {
    const std::string& spawnerName = gameObject()->name();
    if (!pawnData) {
        engine::Log::Error(
            "Can't spawn " + spawnerName + ", because the PawnData asset has not been assigned", this);
        return nullptr;
    }
    PawnData* record = ChooseRecord(AvailableEnemies());
    if (!record) {
        engine::Log::Error("Can't spawn " + spawnerName + ", because there's no pawn data available", this);
        return nullptr;
    }
    if (!WithinSpawnLimits(*record, Save::gameData().currentLevel + 1)) {
        engine::Log::Error("Can't spawn " + spawnerName + ", because of spawn level limits", this);
        return nullptr;
    }
    engine::SceneObject* copy =
        record->prefab ? engine::Engine::Current().Instantiate(
                             record->prefab.get(), transform()->position() + spawnModifiers.RandomOffset(),
                             transform()->rotation(), GetSpawnParent())
                       : nullptr;
    Pawn* pawn = copy ? copy->GetComponent<Pawn>() : nullptr;
    if (!pawn) {
        engine::Log::Error("Can't spawn " + spawnerName + ", because its pawn template has no pawn", this);
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    spawnedPawns.emplace_back(pawn);
    pawn->ApplyData(record);
    pawn->homePoint = pawnModifiers.homePoint;
    auto* humanoid = dynamic_cast<HumanoidGraphics*>(pawn->graphics.get());
    if (humanoid && pattern && pattern->data && pattern->data->type == PatternType::HoldGround) {
        humanoid->forceDisableIKSolverUpdates = true;
    }
    PawnSkinData* skin = record->GetPawnSkin(EnvironmentManager::CurrentGang());
    if (auto* turret = dynamic_cast<Turret*>(pawn); turret && skin) {
        SetupTurret(*turret, *skin, *record);
    } else if (skin && humanoid) {
        humanoid->SetSkin(skin);
        if (PawnInventory* inventory = pawn->inventory.get()) {
            std::vector<GearData*> gear;
            for (const auto& piece : record->gear) {
                if (piece) gear.push_back(piece.get());
            }
            if (!gear.empty()) inventory->EquipGear(gear, false);
            std::vector<ArmorDataBase*> armor;
            for (const auto& piece : record->armor) {
                if (piece) armor.push_back(piece.get());
            }
            if (!armor.empty()) {
                inventory->ClearArmor();
                inventory->SetArmor(armor);
                if (pawn->health) pawn->health->SetMaxArmorHealth();
            }
        }
    }
    if (auto* enemy = dynamic_cast<Enemy*>(pawn)) enemy->ApplyHealthMultiplier();
    SetupAI(*pawn, *record);
    pawn->focusDistance =
        pawnModifiers.focusDistance.enabled ? pawnModifiers.focusDistance.value : record->focusDistance;
    if (Vehicle* carrier = vehicle.get()) carrier->OnPawnSpawnedInside(*pawn);
    if (PawnHealth* health = pawn->health.get()) {
        engine::Ref<Pawn> spawned = pawn;
        engine::Ref<PawnSpawner> self = this;
        health->onDeathEvent.Add([self, spawned] {
            if (PawnSpawner* spawner = self.get()) spawner->OnPawnDeath(spawned);
        });
    }
    events.spawned.Invoke();
    events.spawnedListeners.Invoke();
    return pawn;
}

// The turret's skin, and its built-in gun given the record's first gear when that is a weapon.
void PawnSpawner::SetupTurret(Turret& turret, PawnSkinData& skin, PawnData& record) {
    TurretGraphics* graphics = turret.graphics.get();
    if (!graphics) return;
    graphics->SetSkin(&skin);
    TurretSkin* model = graphics->skin.get();
    EquippedRangedWeapon* gun = model ? model->equippedWeapon.get() : nullptr;
    auto* weapon = record.gear.empty() ? nullptr : dynamic_cast<WeaponData*>(record.gear.front().get());
    if (gun && weapon) gun->Setup(&turret, weapon);
}

void PawnSpawner::OnPawnDeath(engine::Ref<Pawn> pawn) {
    std::erase_if(spawnedPawns,
                  [&](const engine::Ref<Pawn>& spawned) { return spawned == pawn || !spawned; });
    events.death.Invoke();
}

void PawnSpawner::SetupPathAndData(EnemyAI& brain, PawnData& record) const {
    if (pawnModifiers.patrolPath.enabled) brain.SetPatrolPath(pawnModifiers.patrolPath.value.get());
    const bool custom = pawnModifiers.customAiData.enabled && pawnModifiers.customAiData.value;
    brain.SetAiData(custom ? pawnModifiers.customAiData.value.shared() : record.aiData.shared());
}

void PawnSpawner::SetupAI(Pawn& spawned, PawnData& record) {
    EnemyAI* brain = spawned.GetComponent<EnemyAI>();
    if (!brain) return;
    SetupPathAndData(*brain, record);
    brain->Activate();
}

void PawnSpawner::Describe(engine::Fields& f) {
    Spawner::Describe(f);
    f("pawnData", pawnData);
    f("spawnModifiers", spawnModifiers);
    f("pawnModifiers", pawnModifiers);
    f("waveData", waveData);
    f("events", events);
}

}  // namespace game
