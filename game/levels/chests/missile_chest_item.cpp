/*
 * Opens a chest at most once, for a hit credited to the player while the owning game is active and
 * allows opening. Direct hits and damage to the enemy inside both end in Hit, which marks the
 * chest open, tells the owner, starts the enemy's kill and breaks the prop. SetupChestItem has to
 * run first, since Hit ignores a chest without an owner.
 */
#include "game/levels/chests/missile_chest_item.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSILE_CHEST_ITEM_REGISTERED =
    engine::ComponentTypes::Register<MissileChestItem>("MissileChestItem");
[[maybe_unused]] const bool MISSILE_CHEST_ITEM_OPERATIONS = engine::Operations::Register<MissileChestItem>(
    "MissileChestItem", {{"OnEnemySpawned", &MissileChestItem::OnEnemySpawned}});

void ShowContainer(engine::Transform* container, bool show) {
    if (container) container->gameObject()->SetActive(show);
}
}  // namespace

void MissileChestItem::Describe(engine::Fields& f) {
    Surface::Describe(f);
    f("worldUiPoint", worldUiPoint);
    f("enemyContainer", enemyContainer);
}

void MissileChestItem::SetupChestItem(MissileChest* owner) {
    missileChest = owner;
    if (destructibleObject) destructibleObject->SetEnabled(false);
}

void MissileChestItem::OnActivateChestGame() {
    ShowContainer(enemyContainer.get(), true);
}

void MissileChestItem::OnDeactivateChestGame() {
    StartSequence(HideContainerSequence());
}

void MissileChestItem::Hit(HitParams hitParams) {
    MissileChest* owner = missileChest.get();
    const Pawn* hitter = hitParams.hitterPawn.get();
    if (!owner || !owner->IsActivated || !owner->CanOpen || IsOpen) return;
    if (!hitter || hitter->type != PawnType::Player) return;
    Surface::Hit(hitParams);
    // Set before the calls below, so a damage event they cause comes back through OnEnemyDamaged
    // and stops at the IsOpen check.
    IsOpen = true;
    owner->OnChestItemHit(this);
    StartSequence(KillEnemySequence());
    if (destructibleObject) destructibleObject->DestroyInstantly();
}

void MissileChestItem::OnEnemySpawned() {
    Pawn* spawned = gameObject()->GetComponentInChildren<Pawn>(true);
    // A repeated spawn event for the same pawn must not add the damage handler twice.
    if (!spawned || spawned == enemy.get()) return;
    enemy = spawned;
    if (PawnHealth* health = spawned->health.get()) {
        health->ToggleGodMode(true);
        health->onTakeDamageEvent.Add(this, &MissileChestItem::OnEnemyDamaged);
    }
    if (auto* graphics = dynamic_cast<HumanoidGraphics*>(spawned->graphics.get()))
        graphics->forceDisableIKSolverUpdates = true;
    if (enemyContainer) {
        spawned->transform()->SetParent(enemyContainer.get(), true);
        // An enemy arriving during the game shows at once; one arriving earlier stays hidden until
        // OnActivateChestGame.
        ShowContainer(enemyContainer.get(), missileChest && missileChest->IsActivated);
    }
}

void MissileChestItem::OnEnemyDamaged() {
    HitParams hit;
    // The event brings no hitter, and Hit drops a hit without one, so the player is filled in.
    hit.hitterPawn = Player::I;
    Hit(hit);
}

engine::Sequence MissileChestItem::KillEnemySequence() {
    // Yields first, so the kill comes after Hit has told the owner and broken the prop.
    co_yield nullptr;
    // A chest the level gave no enemy just opens.
    if (enemy && enemy->health) enemy->health->MissileChestKill();
}

engine::Sequence MissileChestItem::HideContainerSequence() {
    co_yield engine::WaitForSeconds(CONTAINER_HIDE_DELAY);
    ShowContainer(enemyContainer.get(), false);
}

}  // namespace game
