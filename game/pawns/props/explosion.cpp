#include "game/pawns/props/explosion.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EXPLOSION_REGISTERED = engine::ComponentTypes::Register<Explosion>("Explosion");

constexpr engine::Vector3 UP{0.0f, 1.0f, 0.0f};

// The receiver that an explosion strikes for this one: a pawn's hitbox stands for a random
// one of its group's default hitboxes.
IHitable* StandIn(IHitable* receiver) {
    auto* hitbox = dynamic_cast<PawnHitbox*>(receiver);
    if (!hitbox || !hitbox->group || hitbox->group->defaultHitboxes.empty()) return receiver;
    const auto& defaults = hitbox->group->defaultHitboxes;
    PawnHitbox* drawn = defaults[engine::Random::Range(0, static_cast<int>(defaults.size()))].get();
    return drawn;
}

bool IsPlayerHitbox(IHitable* receiver) {
    auto* hitbox = dynamic_cast<PawnHitbox*>(receiver);
    if (!hitbox || !Player::I || !hitbox->group || !hitbox->group->pawnHealth) return false;
    return hitbox->group->pawnHealth->pawn.get() == Player::I;
}

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

float Explosion::Strength(float outer, float inner, float distance) {
    if (outer == inner) return distance < outer ? 1.0f : 0.0f;
    return std::clamp((distance - outer) / (inner - outer), 0.0f, 1.0f);
}

void Explosion::Awake() {
    Init(nullptr);
    Execute(ExecuteOnType::Awake);
}

void Explosion::Start() {
    Execute(ExecuteOnType::Start);
}

void Explosion::OnEnable() {
    // Its own activation while firing is no new appearance of the object.
    if (firing_) return;
    armed_ = true;
    Execute(ExecuteOnType::OnEnable);
}

void Explosion::OnDisable() {
    Execute(ExecuteOnType::OnDisable);
}

void Explosion::OnDestroy() {
    Execute(ExecuteOnType::OnDestroy);
}

void Explosion::Execute(ExecuteOnType executionType) {
    if (executionType != explodeOn || !armed_ || firing_) return;
    Explode();
}

void Explosion::Init(std::shared_ptr<ExplosionData> explosionData, bool alsoExplode) {
    if (explosionData) data = engine::AssetRef<ExplosionData>(std::move(explosionData));
    armed_ = true;
    if (alsoExplode) Explode();
}

void Explosion::Explode() {
    const ExplosionData* record = data.get();
    if (!record || firing_) return;
    firing_ = true;
    armed_ = false;
    if (unparent) transform()->SetParent(nullptr, true);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);

    const engine::Vector3 origin = transform()->position();
    const float reach = std::max(record->pushRadius.max, record->damageRadius.max) * scale;
    const engine::LayerMask mask = SharedLayers().explodables;
    DamageTargets(engine::Physics::OverlapSphere(origin, reach, mask), origin);
    PushTargets(engine::Physics::OverlapSphere(origin, reach, mask), origin);
    ShakeCamera(origin);
    if (trashAfter > 0.0f) Trash::Add(gameObject(), true, trashAfter);
    firing_ = false;
    onExplodeEvent();
    onExplodeCalls.Invoke();
}

Explosion::Examination Explosion::Examine(engine::Collider& collider, const engine::Vector3& origin) const {
    Examination result;
    result.body = collider.attachedRigidbody();
    result.receivers = IHitable::Of(collider);
    engine::Vector3 checkPoint =
        result.body ? result.body->worldCenterOfMass() : collider.transform()->position();
    bool wallsMayBlock = true;
    for (IHitable* receiver : result.receivers) {
        auto* destructible = dynamic_cast<DestructibleObject*>(receiver);
        if (!destructible) continue;
        wallsMayBlock = wallsMayBlock && destructible->blockExplosionsBehindWalls;
        if (destructible->explosionCheckCenter) checkPoint = destructible->explosionCheckCenter->position();
    }
    if (!wallsMayBlock || !data->blockedByWalls) return result;
    const engine::Vector3 toOrigin = origin - checkPoint;
    const float distance = engine::math::Magnitude(toOrigin);
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(checkPoint, toOrigin, distance, SharedLayers().solid)) {
        engine::Collider* wall = hit.collider.get();
        if (!wall || wall == &collider) continue;
        if (result.body && wall->attachedRigidbody() == result.body) continue;
        result.blocked = true;
        break;
    }
    return result;
}

void Explosion::DamageTargets(const std::vector<engine::Collider*>& colliders,
                              const engine::Vector3& origin) {
    std::vector<IHitable*> targets;
    for (engine::Collider* collider : colliders) {
        Examination examined = Examine(*collider, origin);
        if (examined.blocked) continue;
        for (auto it = examined.receivers.rbegin(); it != examined.receivers.rend(); ++it) {
            if (!*it || Contains(targets, *it)) continue;
            IHitable* receiver = StandIn(*it);
            if (receiver && !Contains(targets, receiver)) targets.push_back(receiver);
        }
    }
    const float outer = data->damageRadius.max * scale;
    const float inner = data->damageRadius.min * scale;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        auto* component = dynamic_cast<engine::Component*>(*it);
        if (!component || !component->gameObject()) continue;
        const engine::Vector3 position = component->transform()->position();
        const float distance = engine::math::Distance(position, origin);
        if (distance >= outer) continue;
        float damage =
            data->damage.min + (data->damage.max - data->damage.min) * Strength(outer, inner, distance);
        if (IsPlayerHitbox(*it)) {
            if (ignorePlayer) continue;
            damage *= playerDamageAmount;
        }
        // A receiver at the very centre has no way toward it: its hit points straight up.
        const engine::Vector3 normal = distance > 0.0f ? (origin - position) / distance : UP;
        (*it)->Hit(HitParams(position, normal, origin, engine::Vector3(0.0f), engine::math::Identity, damage,
                             {}, {}, {}, DamageType::Explosion, true, false));
    }
}

void Explosion::PushTargets(const std::vector<engine::Collider*>& colliders, const engine::Vector3& origin) {
    std::vector<engine::Rigidbody*> plainBodies;
    std::vector<engine::Rigidbody*> pawnBodies;
    for (engine::Collider* collider : colliders) {
        Examination examined = Examine(*collider, origin);
        if (examined.blocked || !examined.body) continue;
        engine::Rigidbody* body = examined.body;
        Pawn* pawn = body->gameObject()->GetComponent<Pawn>();
        if (pawn && !Contains(pawnBodies, body)) {
            if (!(ignorePlayer && pawn == Player::I)) pawnBodies.push_back(body);
            continue;
        }
        if (!Contains(plainBodies, body)) plainBodies.push_back(body);
    }
    for (auto it = plainBodies.rbegin(); it != plainBodies.rend(); ++it)
        Push(**it, origin, PLAIN_BODY_PUSH_MULTIPLIER, PLAIN_BODY_EXTRA_LIFT, true);
    for (auto it = pawnBodies.rbegin(); it != pawnBodies.rend(); ++it)
        Push(**it, origin, PAWN_PUSH_MULTIPLIER, PAWN_EXTRA_LIFT, false);
}

void Explosion::Push(engine::Rigidbody& body, const engine::Vector3& origin, float multiplier,
                     float extraLift, bool spin) const {
    const engine::Vector3 offset = body.position() - origin;
    const float distance = engine::math::Magnitude(offset);
    const float outer = data->pushRadius.max * scale;
    if (distance >= outer) return;
    const float t = Strength(outer, data->pushRadius.min * scale, distance);
    const float power = data->pushPower.min + (data->pushPower.max - data->pushPower.min) * t;
    const float lift = data->upwardsPush.min + (data->upwardsPush.max - data->upwardsPush.min) * t;
    const float extra = extraLift * t;
    // A body at the very centre is thrown straight up.
    const engine::Vector3 direction = distance > 0.0f ? offset / distance : UP;
    const float scatter = engine::Random::Range(MIN_PUSH_SCATTER, 1.0f);
    const engine::Vector3 impulse =
        scatter * multiplier *
        engine::Vector3(power * direction.x, power * direction.y + lift + extra, power * direction.z);
    body.AddForce(impulse, engine::ForceMode::Impulse);
    if (!spin) return;
    const float height = std::clamp(offset.y, -1.0f, 1.0f);
    const float r1 = engine::Random::Range(-SPIN_XZ_RANGE, SPIN_XZ_RANGE);
    const float r2 = engine::Random::Range(-SPIN_Y_RANGE, SPIN_Y_RANGE);
    const float r3 = engine::Random::Range(-SPIN_XZ_RANGE, SPIN_XZ_RANGE);
    body.AddTorque(SPIN_SHARE * engine::Vector3(impulse.z * height + r1, r2, r3 - impulse.x * height),
                   engine::ForceMode::Impulse);
}

void Explosion::ShakeCamera(const engine::Vector3& origin) const {
    const CameraShakeImpactData* shake = data->shakeData.get();
    if (!shake || !CameraSystem::I || !CameraSystem::I->Shaker() || !CameraSystem::I->Camera()) return;
    const float distance = engine::math::Distance(origin, CameraSystem::I->Camera()->transform()->position());
    const float influence =
        Strength(data->feedbackRadius.max * scale, data->feedbackRadius.min * scale, distance);
    CameraSystem::I->Shaker()->Shake(shake, influence);
}

void Explosion::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("explodeOn", explodeOn);
    f("data", data);
    f("scale", scale);
    f("playerDamageAmount", playerDamageAmount);
    f("unparent", unparent);
    f("ignorePlayer", ignorePlayer);
    f("trashAfter", trashAfter);
    f("onExplode", onExplodeCalls);
    f("displayGizmos", displayGizmos);
}

}  // namespace game
