#include "game/levels/actions/object_dispenser.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool OBJECT_DISPENSER_REGISTERED =
    engine::ComponentTypes::Register<ObjectDispenser>("ObjectDispenser");
}  // namespace

void ObjectDispenser::RigidbodyMutator::Describe(engine::Fields& f) {
    f("mass", mass);
    f("isKinematic", isKinematic);
    f("useGravity", useGravity);
    f("detectCollisions", detectCollisions);
    f("velocity", velocity);
    f("angularVelocity", angularVelocity);
}

void ObjectDispenser::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("objectTemplate", objectTemplate);
    f("spawnDelay", spawnDelay);
    f("spawnPoint", spawnPoint);
    f("rigidbodyMutator", rigidbodyMutator);
}

void ObjectDispenser::Start() {
    SpawnObjectImmediately();
}

void ObjectDispenser::SpawnObject() {
    if (spawnDelay <= 0.0f) {
        SpawnObjectImmediately();
        return;
    }
    if (spawnCo_.IsRunning()) StopSequence(spawnCo_);
    spawnCo_ = StartSequence(SpawnAfterTime(spawnDelay));
}

engine::Sequence ObjectDispenser::SpawnAfterTime(float delay) {
    co_yield engine::WaitForSeconds(delay);
    SpawnObjectImmediately();
}

void ObjectDispenser::SpawnObjectImmediately() {
    if (!objectTemplate) {
        engine::Log::Error("The object dispenser has no template to dispense", this);
        return;
    }
    const engine::Transform* at = spawnPoint ? spawnPoint.get() : transform();
    engine::SceneObject* copy = engine::Engine::Current().Instantiate(objectTemplate.get(), at->position(),
                                                                      at->rotation(), transform()->parent());
    if (!copy) return;
    if (auto* destructible = copy->GetComponentInChildren<DestructibleObject>())
        destructible->destroyedEvent.Add(this, &ObjectDispenser::SpawnObject);
    auto* body = copy->GetComponentInChildren<engine::Rigidbody>();
    if (!body) return;
    const RigidbodyMutator& m = rigidbodyMutator;
    if (m.mass.enabled) body->SetMass(m.mass.value);
    if (m.isKinematic.enabled) body->SetKinematic(m.isKinematic.value);
    if (m.useGravity.enabled) body->SetUseGravity(m.useGravity.value);
    if (m.detectCollisions.enabled) body->SetDetectCollisions(m.detectCollisions.value);
    if (m.velocity.enabled) body->SetVelocity(m.velocity.value);
    if (m.angularVelocity.enabled) body->SetAngularVelocity(m.angularVelocity.value);
}

}  // namespace game
