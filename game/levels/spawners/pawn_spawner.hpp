#pragma once
// A spawner of enemy pawns: one pawn per wave, for a number of waves, waiting between them
// and, when asked, until the pawns before are dead. The record (or a pick from a pool) must
// be on the level's list of available enemies and not switched off for the level number by
// the remote progression limits (a turret by the turret limits alone). Each pawn is readied in
// a fixed order (record, home point, skin, gear, armour, AI, focus distance, death listener; a
// turret's gear is its built-in gun's record) and only the new pawn's AI is set up, so a later
// wave leaves the fighters of earlier waves as they are. Each call of its death
// event that reaches a multiple-condition event is one of that event's conditions.
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/vehicles/i_onboard_spawner.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/levels/spawners/pawn_spawn_modifier_data.hpp"
#include "game/levels/spawners/spawn_modifier_data.hpp"
#include "game/levels/spawners/spawn_wave_data.hpp"
#include "game/levels/spawners/spawner.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"

namespace game {

class EnemyAI;
class Pattern;
class Pawn;
class Turret;
class Vehicle;

class PawnSpawner : public Spawner, public IMultipleConditionEventObject, public IOnboardSpawner {
  public:
    // Authored reactions.
    struct PawnEvents {
        engine::WiredEvent spawned;
        engine::Event<> spawnedListeners;  // the game's own, after the designer's calls
        engine::WiredEvent death;
        engine::WiredEvent finished;
        engine::Event<> finishedListeners;  // the game's own, after the designer's calls

        void Describe(engine::Fields& f);
    };

    engine::AssetRef<PawnDataBase> pawnData;  // a pawn record or a pool of them
    SpawnModifierData spawnModifiers;
    PawnSpawnModifierData pawnModifiers;
    SpawnWaveData waveData;
    PawnEvents events;

    std::vector<engine::Ref<Pawn>> spawnedPawns;  // the living pawns it spawned
    int currentWave = 0;                          // never reset
    engine::Ref<Pattern> pattern;
    engine::Ref<Vehicle> vehicle;  // the vehicle its pawns ride, if any

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Starts the waves on the routine scheduler.
    void Spawn() override;
    // One pawn at once, or null (logged) when it refuses.
    virtual Pawn* SpawnPawn();
    void RegisterMultipleConditionEventObject() override;
    void SetVehicle(Vehicle* carrier) override;
    const std::vector<engine::Ref<Pawn>>& SpawnedPawns() const override { return spawnedPawns; }

    // Whether the record may spawn at the level number by the remote limits of its gear.
    static bool WithinSpawnLimits(const PawnData& record, int levelNumber);
    // The record to spawn by the available-enemy text; null when none qualifies.
    PawnData* ChooseRecord(const std::string& availableEnemies) const;

    void Describe(engine::Fields& f) override;

  protected:
    // The new pawn's AI: patrol path, AI record, activation.
    virtual void SetupAI(Pawn& spawned, PawnData& record);
    void SetupPathAndData(EnemyAI& brain, PawnData& record) const;

  private:
    void SetupTurret(Turret& turret, PawnSkinData& skin, PawnData& record);
    engine::Sequence WaveSequence();
    void ShowSpawnedPawns(bool show);
    bool AllSpawnedGone();
    void OnPawnDeath(engine::Ref<Pawn> pawn);
};

}  // namespace game
