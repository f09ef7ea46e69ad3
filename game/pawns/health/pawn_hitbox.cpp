#include "game/pawns/health/pawn_hitbox.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_HITBOX_REGISTERED =
    engine::ComponentTypes::Register<PawnHitbox>("PawnHitbox");
}

void PawnHitbox::Reset() {
    group = GetComponentInParent<PawnHitboxGroup>(true);
    collider = GetComponent<engine::Collider>();
}

void PawnHitbox::Hit(HitParams hitParams) {
    TakeHit(std::move(hitParams));
}

void PawnHitbox::TakeHit(HitParams hit) {
    hit.damage *= damageMultiplier;
    PawnHealth* owner = group ? group->pawnHealth.get() : nullptr;
    if (!owner) return;
    Pawn* victim = owner->pawn.get();
    owner->TakeDamage(hit, type);
    if (hit.type == DamageType::Projectile && victim && victim->type != PawnType::Player) {
        EventManager::Fight().OnShotHit.Invoke(ShotFact{hit.hitterPawn.get()});
    }
}

void PawnHitbox::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("group", group);
    f("collider", collider);
    f("type", type);
    f("damageMultiplier", damageMultiplier);
}

}  // namespace game
