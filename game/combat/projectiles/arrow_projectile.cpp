#include "game/combat/projectiles/arrow_projectile.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/equipped_shield.hpp"
#include "game/combat/projectiles/dead_projectile.hpp"
#include "game/combat/projectiles/remains_placement.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/humanoid_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/pawns/props/surface.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ARROW_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<ArrowProjectile>("ArrowProjectile");

PawnHealth* HealthOf(const PawnHitbox& hitbox) {
    return hitbox.group ? hitbox.group->pawnHealth.get() : nullptr;
}

bool Impaleable(const PawnHitbox& hitbox) {
    const PawnHealth* health = HealthOf(hitbox);
    return health && health->data && health->data->impaleable;
}

const engine::Vector3 WORLD_FORWARD(0, 0, 1);
}  // namespace

void ArrowProjectile::Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
                            float damageMultiplier) {
    RayProjectile::Setup(projectileRecord, shooter, firedBy, damageMultiplier);
    rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
}

void ArrowProjectile::OnFixedUpdate() {
    ArcStep(rigidbody.get(), gravity, gravityVelocity);
    ArrowSweep();
}

void ArrowProjectile::ArrowSweep() {
    const std::optional<engine::RaycastHit> hit = Sweep();
    if (!hit || !hit->collider) return;
    engine::Collider* collider = hit->collider.get();
    const std::vector<IHitable*> targets = CollisionHit(collider, hit->point, hit->normal, StepForce());
    for (IHitable* target : targets) {
        auto* hitbox = dynamic_cast<PawnHitbox*>(target);
        const PawnHealth* health = hitbox ? HealthOf(*hitbox) : nullptr;
        if (canPinPawns && hitbox && Impaleable(*hitbox) && !pinnedBodyRig && health && !health->isAlive &&
            hitbox->type != DamageLocationType::Head) {
            Pin(*hitbox);
            continue;
        }
        if (killed) {
            MakeRemains(hit->point, target, collider);
            break;
        }
    }
}

void ArrowProjectile::Pin(PawnHitbox& hitbox) {
    PawnHealth* health = HealthOf(hitbox);
    Pawn* pawn = health ? health->pawn.get() : nullptr;
    auto* graphics = pawn ? dynamic_cast<HumanoidGraphics*>(pawn->graphics.get()) : nullptr;
    if (!graphics || !graphics->skin || !graphics->skin->rig) return;
    PawnRig* rig = graphics->skin->rig.get();
    pinnedBodyRig = rig;
    if (auto* humanoid = dynamic_cast<HumanoidHealth*>(health)) humanoid->GoLimp();
    if (rigidbody) rigidbody->SetKinematic(true);
    engine::Transform* chest = rig->bones.chest.get();
    if (!chest) return;
    pinnedBodypartBody = chest->gameObject()->GetComponent<engine::Rigidbody>();
    if (pinnedBodypartBody) {
        pinnedBodypartBody->SetPosition(rigidbody ? rigidbody->worldCenterOfMass() : transform()->position());
    }
    engine::FixedJoint* joint = chest->gameObject()->AddComponent<engine::FixedJoint>();
    if (!joint) return;
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(rigidbody.get());
    joint->SetConnectedAnchor(engine::Vector3(0.0f));
    pinnedBodypartJoint = joint;
}

void ArrowProjectile::MakeRemains(const engine::Vector3& point, IHitable* target,
                                  engine::Collider* collider) {
    if (sticked) return;
    sticked = true;
    const engine::SceneObject* remainsTemplate = hitObjectPrefab.get();
    if (!remainsTemplate) return;
    const auto* templateRemains = remainsTemplate->GetComponent<DeadProjectile>();
    if (auto* hitbox = dynamic_cast<PawnHitbox*>(target)) {
        SeatOnBone(point, *hitbox, templateRemains);
        return;
    }
    if (auto* surface = dynamic_cast<Surface*>(target); surface && surface->breakable &&
                                                        surface->destructibleObject &&
                                                        surface->destructibleObject->destroyed) {
        return;
    }
    const engine::Vector3 direction =
        engine::math::Euler(engine::Random::Range(-STUCK_JITTER, STUCK_JITTER),
                            engine::Random::Range(-STUCK_JITTER, STUCK_JITTER), 0.0f) *
        transform()->forward();
    engine::SceneObject* copy =
        engine::Instantiate(remainsTemplate, point, engine::math::FromToRotation(WORLD_FORWARD, direction));
    auto* remains = copy ? copy->GetComponent<DeadProjectile>() : nullptr;
    if (!remains) return;
    remains->PrepareToDie();
    engine::Transform* struck = collider ? collider->transform() : nullptr;
    if (struck && struck->lossyScale() == engine::Vector3(1.0f)) {
        copy->transform()->SetParent(struck, true);
    } else {
        Trash::Add(copy, false);
    }
    if (remains->rigidbody) {
        engine::Rigidbody* moving = collider ? collider->attachedRigidbody() : nullptr;
        if (dynamic_cast<EquippedShield*>(target) || !moving) {
            remains->rigidbody->SetKinematic(true);
        } else {
            if (auto* joint = copy->AddComponent<engine::FixedJoint>()) {
                joint->SetConnectedBody(moving);
                remains->joint = joint;
            }
            remains->rigidbody->SetKinematic(false);
        }
    }
    HangPinnedBody(*remains);
}

void ArrowProjectile::SeatOnBone(const engine::Vector3& point, const PawnHitbox& hitbox,
                                 const DeadProjectile* remainsTemplate) {
    if (!RemainsPlacement::BodyThatTakesRemains(hitbox)) return;
    const std::optional<RemainsPlacement::BoneSeat> seat =
        RemainsPlacement::FindBoneSeat(point, transform()->forward(), remainsTemplate);
    if (!seat) return;
    engine::SceneObject* copy =
        engine::Instantiate(hitObjectPrefab.get(), seat->position, seat->rotation, seat->bone->transform());
    auto* remains = copy ? copy->GetComponent<DeadProjectile>() : nullptr;
    if (remains && remains->rigidbody) remains->rigidbody->SetKinematic(true);
}

void ArrowProjectile::HangPinnedBody(DeadProjectile& remains) {
    if (!pinnedBodypartBody) return;
    if (pinnedBodyRig) pinnedBodyRig->ToggleBonesKinematic(false);
    const engine::Vector3 behind = engine::Vector3(0.0f, 0.0f, -PINNED_CHEST_OFFSET);
    const engine::Vector3 centre =
        remains.rigidbody ? remains.rigidbody->worldCenterOfMass() : remains.transform()->position();
    pinnedBodypartBody->SetPosition(centre + remains.transform()->rotation() * behind);
    if (pinnedBodypartJoint) {
        pinnedBodypartJoint->SetConnectedBody(remains.rigidbody.get());
        pinnedBodypartJoint->SetConnectedAnchor(behind);
    }
}

void ArrowProjectile::Describe(engine::Fields& f) {
    RayProjectile::Describe(f);
    f("hitObjectPrefab", hitObjectPrefab);
    f("gravity", gravity);
    f("canPinPawns", canPinPawns);
}

}  // namespace game
