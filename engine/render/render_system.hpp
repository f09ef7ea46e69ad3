#pragma once
// The renderer of one engine: it owns the render settings, the global shader values and
// the backend, advances particle systems (by scaled frame time, before Update, so a
// particle emitted during a frame starts ageing with the next one), samples trails after
// the frame's movement and then draws every active camera in depth order.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/shader_values.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

class Camera;
class ParticleSystem;
class Light;
class Renderer;
class SceneObject;
class TrailRenderer;

class RenderSystem final : public System {
  public:
    SystemRank rank() const override { return SystemRank::RenderSystem; }
    RenderSystem();

    // The current engine's renderer.
    static RenderSystem& Get();
    // The same, or null when no engine is running or it has no renderer yet.
    static RenderSystem* Find();

    RenderSettings& settings() { return settings_; }
    ShaderValues& globals() { return globals_; }
    RenderBackend& backend() { return *backend_; }
    // What the UI canvases show this frame, filled before the render phase draws it.
    DrawList2D& ui() { return ui_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    // Every active and enabled renderer, in the order enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // Every active and enabled light, in the order enabled.
    const std::vector<Light*>& lights() const { return lights_; }
    // Roots combined by static batching that still exist, in the order combined.
    std::vector<SceneObject*> staticBatches() const;
    void AddStaticBatch(SceneObject* root);

    // Active and enabled components register themselves; they also leave when freed
    // without being disabled (with a scene that is unloaded under them).
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Add(TrailRenderer* trail);
    void Remove(TrailRenderer* trail);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Light* light);
    void Remove(Light* light);

    void EarlyUpdate() override;
    void Render() override;

  private:
    RenderSettings settings_;
    ShaderValues globals_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList2D ui_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Ref<SceneObject>> staticBatches_;
};

}  // namespace engine
