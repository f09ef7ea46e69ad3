#include "game/pawns/health/humanoid_health.hpp"

#include "engine/content/component_types.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/humanoid_body.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_HEALTH_REGISTERED =
    engine::ComponentTypes::Register<HumanoidHealth>("HumanoidHealth");
}

void HumanoidHealth::Setup(Pawn* owner) {
    body = dynamic_cast<HumanoidBody*>(owner->body.get());
    graphics = dynamic_cast<HumanoidGraphics*>(owner->graphics.get());
    PawnHealth::Setup(owner);
}

bool HumanoidHealth::Death(HitParams hitParams) {
    const bool died = PawnHealth::Death(std::move(hitParams));
    if (died) DropWeapons();
    return died;
}

void HumanoidHealth::DropWeapons() {
    if (!pawn || !pawn->inventory) return;
    for (PawnInventory::EquippedGearData* slot :
         {&pawn->inventory->rightHandGear, &pawn->inventory->leftHandGear}) {
        if (slot->isEquipped && slot->equippedInstance) slot->equippedInstance->Detatch();
    }
}

void HumanoidHealth::GoLimp() {
    if (pawn) pawn->SetEnabled(false);
    if (body && body->rigidbody) body->rigidbody->SetKinematic(true);
    if (body && body->colliders)
        body->colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::Disabled);
    if (graphics && graphics->skin && graphics->skin->rig) graphics->skin->rig->ToggleRagdoll(true);
}

void HumanoidHealth::GoLimp(engine::Vector3 force) {
    const engine::Vector3 velocity =
        body && body->rigidbody ? body->rigidbody->velocity() : engine::Vector3(0.0f);
    GoLimp();
    if (graphics && graphics->skin && graphics->skin->rig)
        graphics->skin->rig->SetRagdollVelocity(force + velocity);
}

}  // namespace game
