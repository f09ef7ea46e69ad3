/*
 * Marks the mesh renderers under a live root whose filter has a mesh, then lists that root with
 * RenderSystem.
 */
#include "engine/render/static_batching.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

void StaticBatchingUtility::Combine(SceneObject* root) {
    if (!Alive(root)) return;
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
        MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter && filter->sharedMesh) renderer->staticBatched_ = true;
    }
    // Reached even if no renderer was marked.
    RenderSystem::Get().AddStaticBatch(root);
}

}  // namespace engine
