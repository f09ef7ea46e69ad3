#pragma once
// One chest of the missile-chest game: a surface that only the player's shots open, while
// its game runs. An opened chest hands its prize draw to its game, breaks its destructible
// object and blows away the enemy standing in it. Damage to that enemy counts as a hit on
// the chest, so a rocket striking the enemy opens the chest too.
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/controls/i_chest_target.hpp"
#include "game/pawns/props/surface.hpp"

namespace game {

class MissileChest;
class Pawn;

class MissileChestItem final : public Surface, public IChestTarget {
  public:
    static constexpr float CONTAINER_HIDE_DELAY = 3.0f;

    // Authored.
    engine::Ref<engine::Transform> worldUiPoint;    // where the labels and the coins start
    engine::Ref<engine::Transform> enemyContainer;  // holds the enemy; shown only during the game

    // Run time.
    bool IsOpen = false;
    engine::Ref<MissileChest> missileChest;
    engine::Ref<Pawn> enemy;  // none when the level refused the chest its enemy

    void Describe(engine::Fields& f) override;

    bool IsClosed() const override { return !IsOpen; }
    engine::Transform* WorldUiPoint() const { return worldUiPoint ? worldUiPoint.get() : transform(); }

    // Stores the owner; ordinary damage can no longer break the chest.
    void SetupChestItem(MissileChest* owner);
    void OnActivateChestGame();
    void OnDeactivateChestGame();
    void Hit(HitParams hitParams) override;
    // Bound to the spawn event of the spawner that places the chest's enemy.
    void OnEnemySpawned();

  private:
    void OnEnemyDamaged();
    engine::Sequence KillEnemySequence();
    engine::Sequence HideContainerSequence();
};

}  // namespace game
