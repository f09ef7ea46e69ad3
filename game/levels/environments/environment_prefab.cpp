#include "game/levels/environments/environment_prefab.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/levels/environments/environment_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ENVIRONMENT_PREFAB_REGISTERED =
    engine::ComponentTypes::Register<EnvironmentPrefab>("EnvironmentPrefab");
}  // namespace

void EnvironmentPrefab::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("prefabKey", prefabKey);
    f("fallbackPrefab", fallbackPrefab);
}

const PrefabData* EnvironmentPrefab::TargetPrefab() const {
    const EnvironmentData* environment =
        EnvironmentManager::I ? EnvironmentManager::I->levelCurrentEnvironmentData : nullptr;
    if (!environment || environment->environmentPrefabs.prefabDatas.empty()) return fallbackPrefab.get();
    for (const auto& record : environment->environmentPrefabs.prefabDatas) {
        if (record && record->prefabKey == prefabKey) return record.get();
    }
    return fallbackPrefab.get();
}

void EnvironmentPrefab::Start() {
    if (spawnedInstance) engine::Destroy(spawnedInstance.get());
    spawnedInstance.Reset();
    const PrefabData* target = TargetPrefab();
    if (!target || !target->prefabObject) {
        engine::Log::Error("No environment or fallback prefab found!", this);
        return;
    }
    spawnedInstance = engine::Instantiate(target->prefabObject.get(), transform());
}

}  // namespace game
