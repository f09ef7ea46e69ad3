#pragma once
// An enemy's brain: a pawn part that holds exactly one current behaviour and ticks it each
// physics step and each late frame step, while a player exists. It knows whether the enemy
// has been alerted and spreads a first alert to the living enemies close by; every damaging
// hit on its own pawn alerts it, heard from the health's damage fact. An alert enemy that
// falls far below its pattern dies.
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_ai_data.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class AIBehaviour;
class Enemy;
class PatrolPath;
class PawnCombatSystem;
class PawnDetector;
class PawnInventory;
class PawnPhysics;
class PawnRotator;
class Player;
struct PawnDamagedFact;

class EnemyAI : public PawnComponent {
  public:
    static constexpr float NEARBY_ALERT_RADIUS = 3.0f;       // how far a first alert spreads
    static constexpr float NEARBY_ALERT_RADIUS_PAIN = 5.0f;  // how far damage to a calm enemy spreads
    static constexpr float NEARBY_ALERT_LOCK = 1.0f;         // the movement lock of a spread alert
    static constexpr float FALL_OUT_DEPTH = 10.0f;           // below the pattern's lowest point

    engine::Ref<engine::Transform> aimPoint;  // authored; humanoid brains move it where they aim
    bool isAlert = false;
    std::string aiBehaviour;  // the current behaviour's name, for inspection
    std::shared_ptr<AIBehaviour> currentBehaviour;
    engine::Ref<PawnCombatSystem> combat;
    engine::Ref<PawnRotator> rotator;
    engine::Ref<PawnPhysics> physics;
    engine::Ref<PawnInventory> inventory;
    engine::Ref<PawnDetector> pawnDetector;
    bool hasPatrolPath = false;
    engine::Ref<PatrolPath> patrolPath;
    float victimToMeDot = 0.0f;  // 1: the player faces this enemy squarely, -1: turned away
    bool playerHasBeenTaunted = false;
    bool combatBlocked = false;
    engine::Ref<Enemy> enemy;

    void Setup(Pawn* owner) override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

    // Starts the brain: installs its first behaviour. Nothing in the base.
    virtual void Activate() {}
    // Wakes the enemy; `lockDuration` seconds of movement lock when positive. Each brain
    // kind decides what else alert means.
    virtual void Alert(float lockDuration);
    // Damage notice from the enemy's health, right after its Alert(1).
    void DamageTaken();

    void SetPatrolPath(PatrolPath* path);
    // Stores the record (a null one keeps the defaults) and tunes the detector by it.
    void SetAiData(std::shared_ptr<const PawnAIData> data);
    const PawnAIData& aiData() const;
    // The old behaviour's teardown, then the new one's set-up.
    void SetCurrentBehaviour(std::shared_ptr<AIBehaviour> newBehaviour);
    // Alerts, through their own brains, the living enemies whose colliders on the pawns
    // layer touch the sphere of `radius` around this enemy, each once.
    void AlertNearbyEnemies(float radius);

    // The player when it exists and lives.
    static Player* LivePlayer();
    // A ranged weapon is in hand.
    bool HasRangedWeapon() const;
    // The distance to the player on the horizontal plane; 0 without a player.
    float PlayerPlanarDistance() const;

    void Describe(engine::Fields& f) override;

  private:
    void FallOutCheck();
    // A hit on this enemy's own health: Alert(1), then DamageTaken, before the health's
    // reactions to the hit. Hits on other pawns are left alone.
    void OnPawnDamaged(const PawnDamagedFact& fact);

    std::shared_ptr<const PawnAIData> aiData_;  // none: the record's defaults
};

}  // namespace game
