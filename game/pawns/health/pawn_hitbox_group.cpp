#include "game/pawns/health/pawn_hitbox_group.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_HITBOX_GROUP_REGISTERED =
    engine::ComponentTypes::Register<PawnHitboxGroup>("PawnHitboxGroup");
}

void PawnHitboxGroup::Reset() {
    pawnHealth = GetComponentInParent<PawnHealth>(true);
    hitboxes.clear();
    for (PawnHitbox* hitbox : gameObject()->GetComponentsInChildren<PawnHitbox>(true))
        hitboxes.emplace_back(hitbox);
}

void PawnHitboxGroup::Toggle(bool enabled) {
    for (const auto& hitbox : hitboxes) {
        if (hitbox) hitbox->gameObject()->SetActive(enabled);
    }
}

void PawnHitboxGroup::Setup(PawnHealth* owner) {
    pawnHealth = owner;
}

bool PawnHitboxGroup::IsLive() const {
    if (isDestroyed()) return false;
    const PawnSkin* skin = GetComponentInParent<PawnSkin>(true);
    return !skin || !skin->isDestroying();
}

void PawnHitboxGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("hitboxes", hitboxes);
    f("defaultHitboxes", defaultHitboxes);
    f("meleeHitbox", meleeHitbox);
    f("pawnHealth", pawnHealth);
}

}  // namespace game
