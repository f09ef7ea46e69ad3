#pragma once
// The base of every spawner placed in a pattern: it spawns by itself at one moment of its
// life (creation, start, enable, disable, destruction) or only when told, under a custom
// parent or its own.
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/execute_on_type.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/levels/spawners/spawn_wave_data.hpp"

namespace game {

class Spawner : public engine::Component {
  public:
    ExecuteOnType spawnOn = ExecuteOnType::Start;           // authored
    Optional<engine::Ref<engine::Transform>> customParent;  // authored; the spawned objects' parent

    // Everything is spawned and all of it is gone.
    bool finishedSpawning() const { return finishedSpawning_; }
    // Every listed spawner is gone or has finished; true for none.
    template <class S>
    static bool AllFinished(const std::vector<engine::Ref<S>>& spawners) {
        static_assert(std::is_base_of_v<Spawner, S>);
        return std::all_of(spawners.begin(), spawners.end(), [](const engine::Ref<S>& spawner) {
            return !spawner || spawner->finishedSpawning();
        });
    }

    void Awake() override { SpawnOn(ExecuteOnType::Awake); }
    void Start() override { SpawnOn(ExecuteOnType::Start); }
    void OnEnable() override { SpawnOn(ExecuteOnType::OnEnable); }
    void OnDisable() override { SpawnOn(ExecuteOnType::OnDisable); }
    void OnDestroy() override { SpawnOn(ExecuteOnType::OnDestroy); }

    // Spawns when the moment is the authored one.
    void SpawnOn(ExecuteOnType moment);
    virtual void Spawn() = 0;
    // The custom parent when enabled, else the spawner's own parent.
    engine::Transform* GetSpawnParent() const;

    void Describe(engine::Fields& f) override;

  protected:
    // The waves, counted on `currentWave` (never reset): after `spawnDelay` one spawn a wave;
    // with more than one wave the wave time after each and, with mustDieToProceed, the wait
    // until all that was spawned is gone. After the last wave the wait until all is gone,
    // then finished. A spawner past its waves spawns nothing, waits and finishes again.
    engine::Sequence WaveSequence(const SpawnWaveData& waveData, float spawnDelay, int& currentWave,
                                  std::function<void()> spawnOne, std::function<bool()> allGone);

    bool finishedSpawning_ = false;
};

}  // namespace game
