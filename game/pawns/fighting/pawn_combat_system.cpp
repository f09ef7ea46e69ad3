#include "game/pawns/fighting/pawn_combat_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/fighting/i_held_melee_weapon.hpp"
#include "game/pawns/fighting/i_held_ranged_weapon.hpp"
#include "game/pawns/fighting/i_held_shield.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/effects/line_trail.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_COMBAT_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PawnCombatSystem>("PawnCombatSystem");

void RaiseTension(float amount) {
    if (MusicSystem::I) MusicSystem::I->ShotsFired(amount);
}

// The hit targets on the collider's object and its parents.
std::vector<IHitable*> HitablesAround(const engine::Collider& collider) {
    return collider.gameObject()->GetComponentsInParent<IHitable>(true);
}

Pawn* VictimOf(const PawnHitbox& hitbox) {
    PawnHitboxGroup* group = hitbox.group.get();
    PawnHealth* health = group ? group->pawnHealth.get() : nullptr;
    return health ? health->pawn.get() : nullptr;
}

engine::Vector3 LookAtPointOf(const Pawn* pawn) {
    if (!pawn) return engine::Vector3(0.0f);
    const PawnGraphics* graphics = pawn->graphics.get();
    const PawnSkin* skin = graphics ? graphics->skinInstance.get() : nullptr;
    return skin ? skin->GetDynamicLookAtPoint() : pawn->transform()->position();
}
}  // namespace

void PawnCombatSystem::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    body = dynamic_cast<HumanoidBody*>(owner->body.get());
    graphics = dynamic_cast<HumanoidGraphics*>(owner->graphics.get());
}

void PawnCombatSystem::OnUpdate() {
    if (comboStopTimer <= 0.0f || !useComboStopTimer) return;
    comboStopTimer -= engine::Time::deltaTime();
    if (comboStopTimer <= 0.0f) actionId = 0;
}

float PawnCombatSystem::GetRemoteRangedDamageMultiplier() const {
    if (pawn && pawn->type == PawnType::Player) return Save::gameData().GetDamageMultiplier();
    const Player* player = Player::I;
    if (player && player->inventory && player->inventory->hasEquippedExternalWeapon) {
        return GameConfig().enemyRangeDamageHoldGroundMultiplier;
    }
    return 1.0f;
}

float PawnCombatSystem::GetRemoteMeleeDamageMultiplier() const {
    if (pawn && pawn->type == PawnType::Player) return Save::gameData().GetDamageMultiplier();
    const Player* player = Player::I;
    if (player && player->inventory && player->inventory->hasEquippedExternalWeapon) {
        return GameConfig().enemyMeleeDamageHoldGroundMultiplier;
    }
    return 1.0f;
}

IHeldMeleeWeapon* PawnCombatSystem::MeleeWeapon() const {
    return pawn && pawn->inventory ? pawn->inventory->HeldGear<IHeldMeleeWeapon>() : nullptr;
}

IHeldRangedWeapon* PawnCombatSystem::RangedWeapon() const {
    // A mounted gun fires like the gun in the hands.
    return pawn && pawn->inventory ? pawn->inventory->WeaponInUse<IHeldRangedWeapon>() : nullptr;
}

engine::SequenceHandle PawnCombatSystem::RangedAttack(engine::Vector3 targetPoint, Pawn* targetPawn,
                                                      bool safeAttack) {
    RaiseTension(RANGED_TENSION);
    IHeldRangedWeapon* weapon = RangedWeapon();
    if (!weapon) return {};
    timeWhenLastAttacked = engine::Time::time();
    return weapon->Shoot(targetPoint, targetPawn, safeAttack);
}

float PawnCombatSystem::GetMeleeDamage(const MeleeActionData& move) const {
    Pawn* owner = pawn.get();
    if (!owner) return 0.0f;
    const IHeldMeleeWeapon* weapon = MeleeWeapon();
    const MeleeWeaponData* data = weapon ? weapon->MeleeRecord() : nullptr;
    if (!data) return 0.0f;
    return data->GetValues(owner->type).GetBaseDamage() * move.damageMultiplier.GetRandom() *
           GetRemoteMeleeDamageMultiplier();
}

void PawnCombatSystem::MeleeAttack(MeleeCombatCollectionData* forceCombatData) {
    Pawn* owner = pawn.get();
    if (!owner) return;
    if (locker.locked()) return;
    const PawnTraversalSystem* traversal = owner->traversal.get();
    if (traversal &&
        (traversal->type == TraversalType::Zipline || traversal->type == TraversalType::Climbing)) {
        return;
    }
    RaiseTension(MELEE_TENSION);
    MeleeCombatCollectionData* collection =
        forceCombatData ? forceCombatData : combatCollectionOverride.get();
    if (!collection) {
        const IHeldMeleeWeapon* weapon = MeleeWeapon();
        const MeleeWeaponData* data = weapon ? weapon->MeleeRecord() : nullptr;
        collection = data ? data->combatCollection.get() : nullptr;
    }
    if (!collection || collection->standingStill.empty()) return;

    InterruptMeleeAttack();
    attacking = true;
    timeWhenLastAttacked = engine::Time::time();
    MeleeActionData* move = ChooseMove(*collection);
    if (!move) {
        // An empty slot in the move list: nothing would ever end this attack.
        attacking = false;
        engine::Log::Error(engine::Log::Format("Melee move {0} of the collection is missing", actionId),
                           owner);
        return;
    }

    LockFor(*move);
    if (allowMeleePush && move->pushDuration > 0.0f) {
        float factor = 1.0f;
        const Player* player = owner->type == PawnType::Player ? dynamic_cast<const Player*>(owner) : nullptr;
        if (player && !(player->detector && player->detector->targetPawn)) factor = UNTARGETED_PUSH_FACTOR;
        meleePushRoutine_ = StartRoutine(PushSequence(move->pushForce * factor, move->pushDuration * factor));
    }
    if (move->trailDuration > 0.0f)
        meleeTrailRoutine_ = StartRoutine(TrailSequence(move->trailStart, move->trailDuration));

    HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    PawnRig* rig = skin ? skin->rig.get() : nullptr;
    if (engine::Animator* animator = rig ? rig->anim.get() : nullptr) {
        animator->SetBool(AnimHash::MOVING, false);
        animator->SetInteger(AnimHash::ATTACK_ID, move->animationId);
        switch (move->type) {
            case MeleeActionData::MeleeActionType::Weapon:
                animator->SetTrigger(AnimHash::WEAPON_ATTACK);
                break;
            case MeleeActionData::MeleeActionType::Punch:
                animator->SetTrigger(AnimHash::PUNCH);
                break;
            case MeleeActionData::MeleeActionType::Kick:
                animator->SetTrigger(AnimHash::KICK);
                break;
        }
    }
    actionId += 1;
    comboStopTimer = locker.time() + collection->comboTimeoutDuration;
    meleeHitsRoutine_ = StartRoutine(MeleeHitsSequence(move));
    attackingRoutine_ = StartRoutine(AttackingSequence(move->duration));
}

MeleeActionData* PawnCombatSystem::ChooseMove(MeleeCombatCollectionData& collection) {
    Pawn* owner = pawn.get();
    if (!owner) return nullptr;
    // The finisher needs the weapon's record: a given or override collection without a melee
    // weapon plays its moves without one.
    const IHeldMeleeWeapon* weapon = MeleeWeapon();
    const MeleeWeaponData* data = weapon ? weapon->MeleeRecord() : nullptr;
    if (data && data->finisherMove.enabled && data->finisherMove.value) {
        const Pawn* target = owner->detector ? owner->detector->targetPawn.get() : nullptr;
        const PawnHealth* targetHealth = target ? target->health.get() : nullptr;
        MeleeActionData* finisher = data->finisherMove.value.get();
        if (targetHealth && targetHealth->health <= GetMeleeDamage(*finisher)) return finisher;
    }
    if (actionId >= static_cast<int>(collection.standingStill.size()) || actionId < 0) actionId = 0;
    return collection.standingStill[static_cast<std::size_t>(actionId)].get();
}

void PawnCombatSystem::LockFor(const MeleeActionData& move) {
    const MeleeActionData::MeleeActionLocks& locks = move.locks;
    Pawn* owner = pawn.get();
    if (!owner) return;
    if (locks.pawn > 0.0f) owner->locker.Lock(locks.pawn);
    if (PawnPhysics* physics = owner->physics.get(); physics && locks.movement > 0.0f)
        physics->locker.Lock(locks.movement);
    if (locks.combat > 0.0f) locker.Lock(locks.combat);
    if (PawnRotator* rotator = owner->rotator.get(); rotator && locks.rotator > 0.0f)
        rotator->locker.Lock(locks.rotator);
}

void PawnCombatSystem::BufferMeleeAttack() {
    if (bufferingMeleeAttack) return;
    StopMeleeAttackBuffer();
    bufferingMeleeAttack = true;
    bufferedMeleeAttackRoutine_ = StartRoutine(BufferSequence(locker.time()));
}

void PawnCombatSystem::StopMeleeAttackBuffer() {
    bufferingMeleeAttack = false;
    StopRoutine(bufferedMeleeAttackRoutine_);
}

void PawnCombatSystem::StopMeleeTrail() {
    StopRoutine(meleeTrailRoutine_);
    const IHeldMeleeWeapon* weapon = MeleeWeapon();
    if (LineTrail* trail = weapon ? weapon->Trail() : nullptr) trail->StopEmitting();
}

void PawnCombatSystem::StopAttacking() {
    attacking = false;
    StopRoutine(attackingRoutine_);
}

void PawnCombatSystem::InterruptMeleeAttack() {
    StopMeleeAttackBuffer();
    StopMeleeTrail();
    StopAttacking();
    StopRoutine(meleeHitsRoutine_);
}

PawnCombatSystem::MeleeHitResult PawnCombatSystem::ExecuteMeleeHit(const MeleeActionData& move) {
    Pawn* owner = pawn.get();
    if (!owner) return {};
    MeleeHitResult result;
    IHeldMeleeWeapon* weapon = MeleeWeapon();
    const MeleeWeaponData* data = weapon ? weapon->MeleeRecord() : nullptr;
    if (!data) return result;

    const float damage = GetMeleeDamage(move);
    engine::Transform* self = transform();
    const float scale = owner->transform()->localScale().x;
    const engine::Quaternion forceRotation =
        engine::math::AngleAxis(move.forceAngle.GetRandom(), engine::math::Up);
    const engine::Vector3 position = self->position();
    const engine::Vector3 origin = position + engine::Vector3(0.0f, MELEE_HIT_HEIGHT * scale, 0.0f);
    const engine::Vector3 forward = self->forward();
    const engine::Vector3 force =
        engine::math::Rotate(self->rotation(), data->physicsInteraction.victimPushForce);
    weapon->UseSound();

    // Shields first, each bearer's once; a bearer whose shield took the strike is spared the
    // strike on its hitboxes.
    std::vector<IHitable*> targets;
    std::vector<Pawn*> shieldOwners;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(origin, scale * move.reach, owner->hitablesLayers)) {
        for (IHitable* target : HitablesAround(*collider)) {
            auto* shield = dynamic_cast<IHeldShield*>(target);
            if (!shield) {
                CollectionExt::AddIfNotContains(targets, target);
                continue;
            }
            Pawn* bearer = shield->Bearer();
            if (!CollectionExt::AddIfNotContains(shieldOwners, bearer)) continue;
            shield->Hit(HitParams(shield->gameObject()->transform()->position(), -forward, origin, force,
                                  forceRotation, damage, pawn, nullptr, weapon, DamageType::Melee, false,
                                  false));
            result.hitSomething = true;
        }
    }

    // 0 accepts every direction; larger fields narrow the cone down to straight ahead at 360.
    const float threshold = -1.0f + 2.0f * engine::math::Clamp(move.fieldOfHit / 360.0f, 0.0f, 1.0f);
    std::vector<Pawn*> victims;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        auto* component = dynamic_cast<engine::Component*>(*it);
        if (!component) continue;
        engine::Vector3 toTarget = component->transform()->position() - position;
        toTarget.y = 0.0f;
        if (glm::dot(forward, engine::math::Normalize(toTarget)) < threshold) continue;
        auto* hitbox = dynamic_cast<PawnHitbox*>(*it);
        if (!hitbox) {
            (*it)->Hit(HitParams(component->transform()->position(), -forward, origin, force, forceRotation,
                                 damage, pawn, nullptr, weapon, DamageType::Melee, false, false));
            result.hitSomething = true;
            continue;
        }
        Pawn* victim = VictimOf(*hitbox);
        if (!victim || victim == owner) continue;
        if (victim->type == PawnType::Enemy && owner->type == PawnType::Enemy) continue;
        if (std::find(shieldOwners.begin(), shieldOwners.end(), victim) != shieldOwners.end()) continue;
        CollectionExt::AddIfNotContains(victims, victim);
    }
    if (victims.empty()) return result;

    StopRoutine(meleePushRoutine_);
    for (Pawn* victim : victims) {
        PawnHealth* health = victim->health.get();
        PawnHitboxGroup* group = health ? health->hitboxGroup.get() : nullptr;
        PawnHitbox* meleeHitbox = group ? group->meleeHitbox.get() : nullptr;
        if (!meleeHitbox) continue;
        meleeHitbox->Hit(HitParams(meleeHitbox->transform()->position(), -forward, LookAtPointOf(owner),
                                   force, forceRotation, damage, owner, nullptr, weapon, DamageType::Melee,
                                   true, false));
    }
    result.hitSomething = true;
    result.hitPawn = true;
    return result;
}

engine::SequenceHandle PawnCombatSystem::StartRoutine(engine::Sequence sequence) {
    return engine::Engine::Current().routines().Start(std::move(sequence), pawn.get(),
                                                      engine::SequencePhase::Frame, this);
}

void PawnCombatSystem::StopRoutine(engine::SequenceHandle& handle) {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->routines().Stop(handle);
    handle = {};
}

engine::Sequence PawnCombatSystem::MeleeHitsSequence(engine::Ref<MeleeActionData> move) {
    // Records never change while the game runs: the delays are read once.
    std::vector<float> delays;
    if (const MeleeActionData* data = move.get()) {
        for (const MeleeActionData::MeleeHit& hit : data->hits) delays.push_back(hit.delay);
    }
    for (float delay : delays) {
        co_yield engine::WaitForSeconds(delay);
        const MeleeActionData* data = move.get();
        if (!data) co_return;
        ExecuteMeleeHit(*data);
    }
}

engine::Sequence PawnCombatSystem::AttackingSequence(float duration) {
    attacking = true;
    co_yield engine::WaitForSeconds(duration);
    attacking = false;
}

engine::Sequence PawnCombatSystem::TrailSequence(float start, float duration) {
    co_yield engine::WaitForSeconds(start);
    const IHeldMeleeWeapon* weapon = MeleeWeapon();
    if (LineTrail* trail = weapon ? weapon->Trail() : nullptr) trail->Emit(duration);
}

engine::Sequence PawnCombatSystem::PushSequence(engine::Vector3 force, float duration) {
    float t = 0.0f;
    while (t < duration) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr;
        if (rigidbody) {
            rigidbody->SetVelocity(rigidbody->velocity() +
                                   engine::math::Rotate(pawn->transform()->rotation(), force) * dt);
        }
        co_yield nullptr;
    }
}

engine::Sequence PawnCombatSystem::BufferSequence(float wait) {
    co_yield engine::WaitForSeconds(wait);
    StopMeleeAttackBuffer();
    MeleeAttack(nullptr);
}

void PawnCombatSystem::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("combatCollectionOverride", combatCollectionOverride);
    f("useComboStopTimer", useComboStopTimer);
    f("allowMeleePush", allowMeleePush);
}

}  // namespace game
