#include "game/levels/spawners/spawner.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

void Spawner::SpawnOn(ExecuteOnType moment) {
    if (moment == spawnOn) Spawn();
}

engine::Sequence Spawner::WaveSequence(const SpawnWaveData& waveData, float spawnDelay, int& currentWave,
                                       std::function<void()> spawnOne, std::function<bool()> allGone) {
    co_yield engine::WaitForSeconds(spawnDelay);
    while (true) {
        const int wave = currentWave++;
        if (wave >= waveData.waves) break;
        spawnOne();
        if (waveData.waves <= 1) break;
        co_yield engine::WaitForSeconds(waveData.waveDuration);
        if (waveData.mustDieToProceed) co_yield engine::WaitUntil([&allGone] { return allGone(); });
    }
    co_yield engine::WaitUntil([&allGone] { return allGone(); });
    finishedSpawning_ = true;
}

engine::Transform* Spawner::GetSpawnParent() const {
    if (customParent.enabled) return customParent.value.get();
    return transform()->parent();
}

void Spawner::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("spawnOn", spawnOn);
    f("customParent", customParent);
}

}  // namespace game
