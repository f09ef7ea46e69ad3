/*
 * Keeps the lists of live render components and runs the two per-frame steps over them:
 * EarlyUpdate ages the particles, and Render samples the trails and then passes the cameras to the
 * backend. The lists hold plain pointers that own nothing, so a component has to be removed before
 * it is freed.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
// Adding an item twice leaves it once, at its first position, so nothing is simulated or drawn
// double.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// Removing an absent item does nothing, so a component can leave on disable and again in its
// destructor.
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}
}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem& RenderSystem::Get() {
    return Engine::Current().GetSystem<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<RenderSystem>() : nullptr;
}

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Get().settings();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null backend becomes the null renderer, so backend_ can be dereferenced without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

std::vector<SceneObject*> RenderSystem::staticBatches() const {
    std::vector<SceneObject*> out;
    for (const auto& root : staticBatches_) {
        // Roots that no longer exist are skipped here, but their entries stay in staticBatches_.
        if (root) out.push_back(root.get());
    }
    return out;
}

void RenderSystem::AddStaticBatch(SceneObject* root) {
    staticBatches_.emplace_back(root);
}

void RenderSystem::Add(Camera* camera) {
    AddOnce(cameras_, camera);
}
void RenderSystem::Remove(Camera* camera) {
    RemoveItem(cameras_, camera);
}
void RenderSystem::Add(ParticleSystem* system) {
    AddOnce(particleSystems_, system);
}
void RenderSystem::Remove(ParticleSystem* system) {
    RemoveItem(particleSystems_, system);
}
void RenderSystem::Add(TrailRenderer* trail) {
    AddOnce(trails_, trail);
}
void RenderSystem::Remove(TrailRenderer* trail) {
    RemoveItem(trails_, trail);
}
void RenderSystem::Add(Renderer* renderer) {
    AddOnce(renderers_, renderer);
}
void RenderSystem::Remove(Renderer* renderer) {
    RemoveItem(renderers_, renderer);
}
void RenderSystem::Add(Light* light) {
    AddOnce(lights_, light);
}
void RenderSystem::Remove(Light* light) {
    RemoveItem(lights_, light);
}

void RenderSystem::EarlyUpdate() {
    float dt = Time::deltaTime();
    // The loop walks a copy, so a change to the list during Simulate can't invalidate its
    // iterators.
    for (ParticleSystem* system : std::vector<ParticleSystem*>(particleSystems_)) system->Simulate(dt);
}

void RenderSystem::Render() {
    for (TrailRenderer* trail : std::vector<TrailRenderer*>(trails_)) trail->Sample();
    std::vector<Camera*> order = cameras_;
    // Lower depths draw first, and equal depths keep their order of registration because the sort
    // is stable.
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    backend_->BeginFrame(ui_);
    for (Camera* camera : order) backend_->RenderCamera(*camera, camera->targetTexture.get());
    backend_->EndFrame();
}

}  // namespace engine
