#pragma once
// The pawn of every enemy. At creation it finds its brain, its loot ejector and the level
// pattern it stands in, and listens to its own death: the player gets the kill credit, then
// the loot drops. Its health is set up with the remote multiplier of the weapon it holds.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "game/combat/loot/loot_drop_preset_data.hpp"
#include "game/pawns/health/i_combat_hitable.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

class EnemyAI;
class IPatternPath;
class LootEjector;
class PawnUI;

class Enemy : public Pawn, public ICombatHitable {
  public:
    engine::Ref<PawnUI> ui;  // authored: the world-space health bar and kill splash
    engine::Ref<IPatternPath> pattern;
    bool knowsPattern = false;
    engine::Ref<EnemyAI> ai;
    engine::Ref<LootEjector> loot;
    std::vector<engine::AssetRef<LootDropPresetData>> lootDrops;  // authored

    void Awake() override;
    // The pawn's record, then the health by its record and GetHealthMultiplier().
    void ApplyData(PawnData* pawnData) override;

    // The remote health factor of the weapon in hand: ranged before melee, else 1.
    float GetHealthMultiplier() const;
    // Full health at the maximum for the weapon now in hand: a spawned enemy gets its gear
    // after its record, so the factor is applied again once it is armed.
    void ApplyHealthMultiplier();
    // One random preset, copied so that the authored one never changes; its health drops
    // follow the player's remaining health. Nothing while the remote key keeps loot off.
    void EjectLoot();

    void Describe(engine::Fields& f) override;

  protected:
    Enemy() = default;

  private:
    void CreditKill();
};

}  // namespace game
