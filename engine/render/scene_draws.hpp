#pragma once
// What one camera draws, gathered on the CPU before any graphics call: the visible mesh
// renderers (a static batch as one combined mesh per material, in its root's space, while all
// it joined is shown), sorted opaque front to
// back in runs of one material and transparent back to front, and the camera-facing
// triangles of particles, trails and lines. The desktop backend submits it; the benchmark
// and the tests build it without a window.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {

class Camera;
class Material;
class Mesh;
class SceneObject;
class Transform;
class Component;

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // null draws the default look
    Matrix4x4 localToWorld{1.0f};
    float depth = 0.0f;  // of the bounds' centre along the camera's forward axis
};

struct StripVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// Triangles of one particle system, trail or line, in world space.
struct StripDraw {
    const Material* material = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float depth = 0.0f;
    bool particles = false;  // each quad a round spot, not a ribbon
};

struct SceneDraws {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<StripVertex> stripVertices;
    std::vector<std::uint32_t> stripIndices;
    std::vector<StripDraw> strips;  // back to front

    void Clear();
};

// Blended, and drawn after the opaque geometry: the keywords of a transparent or fading look.
bool IsTransparent(const Material* material);

class SceneDrawCollector {
  public:
    // Replaces `out` with what the camera sees of the current engine's scenes.
    void Collect(const Camera& camera, SceneDraws& out);

  private:
    struct Batch {
        std::shared_ptr<Material> material;
        std::shared_ptr<Mesh> mesh;             // in the root's space
        std::vector<Ref<Component>> renderers;  // what it joined
    };
    const std::vector<Batch>& Combined(SceneObject* root);
    void AddBatches(SceneObject* root, const Transform& eye, const std::array<Plane, 6>& frustum,
                    SceneDraws& out);

    std::map<const SceneObject*, std::pair<Ref<SceneObject>, std::vector<Batch>>> batches_;
    std::vector<ParticleSystem::Particle> particles_;
};

}  // namespace engine
