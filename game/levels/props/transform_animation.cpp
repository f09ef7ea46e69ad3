#include "game/levels/props/transform_animation.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/collection_ext.hpp"

namespace game {

namespace {
void SetFalling(engine::SceneObject& body, bool falling) {
    if (auto* rigidbody = body.GetComponent<engine::Rigidbody>()) {
        rigidbody->SetUseGravity(falling);
        rigidbody->SetKinematic(!falling);
    }
}
}  // namespace

void TransformAnimation::Awake() {
    if (canSpawn) LoadSpawnables();
    if (autoStartOn == AutostartEvent::OnAwake) Play();
}

void TransformAnimation::Start() {
    if (autoStartOn == AutostartEvent::OnStart) Play();
}

void TransformAnimation::OnEnable() {
    if (autoStartOn == AutostartEvent::OnEnable) Play();
}

void TransformAnimation::OnDisable() {
    Stop();
}

void TransformAnimation::OnDestroy() {
    for (engine::AssetHandle& load : loads_) load.Release();
    loads_.clear();
    templates_.clear();
}

void TransformAnimation::LoadSpawnables() {
    auto& loader = engine::Engine::Current().GetSystem<engine::AssetLoader>();
    pendingLoads_ = static_cast<int>(spawnableRigidbodies.size());
    for (const std::string& address : spawnableRigidbodies) {
        loads_.push_back(loader.Load(address));
        loads_.back().Completed([this, address](const engine::AssetHandle& done) {
            --pendingLoads_;
            if (auto* root = done.Result<engine::SceneObject>()) {
                templates_.push_back(root);
                return;
            }
            engine::Log::Error(
                engine::Log::Format("The carried body template '{0}' did not load; it is left out", address),
                this);
        });
    }
}

bool TransformAnimation::SpawnCarriedBody() {
    if (!SpawnablesLoaded() || carriedBody_ || templates_.empty()) return false;
    engine::SceneObject* source = CollectionExt::GetRandomOrDefault(templates_);
    engine::SceneObject* body = engine::Instantiate(source, spawnableContainer.get());
    body->transform()->SetLocalPosition(engine::Vector3(0.0f));
    body->SetActive(true);
    SetFalling(*body, false);
    carriedBody_ = body;
    return true;
}

bool TransformAnimation::DropCarriedBody(engine::Transform* parent) {
    engine::SceneObject* body = carriedBody_.get();
    if (!body) return false;
    body->transform()->SetParent(parent);
    if (engine::Transform* container = spawnableContainer.get())
        body->transform()->SetPosition(container->position());
    SetFalling(*body, true);
    carriedBody_ = nullptr;
    return true;
}

void TransformAnimation::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("autoStartOn", autoStartOn);
    f("canSpawn", canSpawn);
    f("spawnableRigidbodies", spawnableRigidbodies);
    f("spawnableContainer", spawnableContainer);
}

}  // namespace game
