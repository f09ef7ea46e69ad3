#include "game/pawns/pickups/pickup.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void Pickup::Enter(Pawn*) {
    if (!collected) CollectPickup();
}

void Pickup::CollectPickup() {
    collected = true;
    collect_ = StartSequence(CollectSequence());
}

void Pickup::ResetPickup() {
    collected = false;
    for (const auto& reference : colls) {
        if (engine::Collider* collider = reference.get()) collider->SetEnabled(true);
    }
}

PawnRig* Pickup::PlayerRig() {
    Player* player = Player::I;
    auto* graphics = player ? dynamic_cast<HumanoidGraphics*>(player->graphics.get()) : nullptr;
    HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    return skin ? skin->rig.get() : nullptr;
}

engine::Transform* Pickup::PlayerChest() {
    PawnRig* rig = PlayerRig();
    return rig ? rig->bones.chest.get() : nullptr;
}

engine::Transform* Pickup::PlayerHandSocket(const GearData* gear) {
    PawnRig* rig = PlayerRig();
    if (!rig || !gear) return nullptr;
    return (gear->handedness == HandednessType::Lefty ? rig->bones.leftHandSocket
                                                      : rig->bones.rightHandSocket)
        .get();
}

void Pickup::ShowGearModel(engine::Transform* holder, GearData* gear) {
    if (!holder || !gear || !gear->equippedPrefab) return;
    engine::SceneObject* model = engine::Instantiate(gear->equippedPrefab.get(), holder);
    if (!model) return;
    const IHeldGear* equipped = model->GetComponent<IHeldGear>();
    model->transform()->SetLocalPositionAndRotation(
        equipped ? equipped->GetCenterOffset() : engine::Vector3(0.0f), engine::math::Identity);
}

engine::Sequence Pickup::CollectSequence() {
    co_yield engine::WaitForSeconds(engine::Random::Range(minCollectDelay, maxCollectDelay));
    for (const auto& reference : colls) {
        if (engine::Collider* collider = reference.get()) collider->SetEnabled(false);
    }
    engine::Vector3 velocity(0.0f, FLIGHT_LIFT, 0.0f);
    if (engine::Rigidbody* rigidbody = body.get()) {
        velocity += rigidbody->velocity();
        rigidbody->SetKinematic(true);
    }
    engine::Vector3 start = transform()->position();
    const engine::Ref<engine::Transform> target(GetTargetAnimationTransform());
    float t = 0.0f;
    while (t < 1.0f) {
        const float dt = engine::Time::deltaTime();
        t += dt / FLIGHT_DURATION;
        velocity += engine::Physics::gravity() * dt;
        start += velocity * dt;
        const engine::Transform* goal = target.get();
        const engine::Vector3 end = goal ? goal->position() : start;
        transform()->SetPosition(
            engine::math::Lerp(start, end, engine::math::Clamp01(Curves::easeIn.Evaluate(t))));
        co_yield nullptr;
    }
    OnCollected();
    gameObject()->SetActive(false);
}

void Pickup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("compatiblePawns", compatiblePawns);
    f("compatibleObjects", compatibleObjects);
    f("minCollectDelay", minCollectDelay);
    f("maxCollectDelay", maxCollectDelay);
    f("lootEjectorAddForce", lootEjectorAddForce);
    f("colls", colls);
    f("body", body);
}

}  // namespace game
