#include "game/combat/enemies/enemy.hpp"

#include <memory>

#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/combat/loot/loot_ejector.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/i_pattern_path.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/overhead_panel/pawn_ui.hpp"
#include "game/pawns/pickups/pickup_data.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void Enemy::Awake() {
    Pawn::Awake();
    ai = GetComponent<EnemyAI>();
    loot = GetComponent<LootEjector>();
    IPatternPath* found = GetComponentInParent<IPatternPath>(true);
    pattern = found;
    knowsPattern = found != nullptr;
    type = PawnType::Enemy;
    hitablesLayers = SharedLayers().enemyHitables;
    if (PawnHealth* own = health.get()) {
        own->onDeathEvent.Add(this, &Enemy::CreditKill);
        own->onDeathEvent.Add(this, &Enemy::EjectLoot);
    }
}

void Enemy::CreditKill() {
    if (Player* player = Player::I) player->AddKill(this);
}

void Enemy::ApplyData(PawnData* pawnData) {
    Pawn::ApplyData(pawnData);
    if (PawnHealth* own = health.get())
        own->SetupData(pawnData ? &pawnData->healthData : nullptr, GetHealthMultiplier());
}

float Enemy::GetHealthMultiplier() const {
    const PawnInventory* carried = inventory.get();
    if (!carried) return 1.0f;
    if (carried->HeldGearData<RangedWeaponData>()) return GameConfig().enemyRangedHealthMultiplier;
    if (carried->HeldGearData<MeleeWeaponData>()) return GameConfig().enemyMeleeHealthMultiplier;
    return 1.0f;
}

void Enemy::ApplyHealthMultiplier() {
    if (PawnHealth* own = health.get()) own->SetMaxHealthMultiplier(GetHealthMultiplier(), true);
}

void Enemy::EjectLoot() {
    LootEjector* ejector = loot.get();
    if (GameConfig().enemiesDropLoot == 0 || !ejector || lootDrops.empty()) return;
    const auto chosen = CollectionExt::GetRandomElement(lootDrops);
    if (!chosen) return;
    auto copy = std::make_shared<LootDropPresetData>(*chosen);
    const Player* player = Player::I;
    const float playerHealth = player && player->health ? player->health->healthPercentage : 1.0f;
    for (auto& drop : copy->manualDrops) {
        if (drop.pickup && drop.pickup->type == PickupData::PickupType::Health) drop.SetAmount(playerHealth);
    }
    ejector->defaultLootDrops.clear();
    ejector->defaultLootDrops.emplace_back(std::move(copy));
    ejector->EjectLoot();
}

void Enemy::Describe(engine::Fields& f) {
    Pawn::Describe(f);
    f("ui", ui);
    f("lootDrops", lootDrops);
}

}  // namespace game
