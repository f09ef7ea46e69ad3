/*
 * Replaces materials in two passes: the first groups the renderers by the material they share, the
 * second makes one copy per group and assigns it to the group's members. The overload taking an
 * object only collects its renderers and hands them to the first.
 */
#include "game/core/utilities/renderer_ext.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"

namespace game::RendererExt {

using engine::Material;
using engine::Renderer;

std::vector<std::shared_ptr<Material>> ReplaceSharedMaterialsWithSharedInstanceMaterials(
    std::span<Renderer* const> renderers, bool debugInfo) {
    // Groups by shared material, in order of first appearance.
    std::vector<std::pair<std::shared_ptr<Material>, std::vector<Renderer*>>> groups;
    // Renderers using materials A, B, A and a null entry give two groups, A with two members and B
    // with one, and so two copies.
    for (Renderer* renderer : renderers) {
        if (!renderer) continue;
        std::shared_ptr<Material> shared = renderer->sharedMaterial();
        if (!shared) continue;
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == shared; });
        if (group == groups.end()) {
            groups.push_back({shared, {renderer}});
        } else {
            group->second.push_back(renderer);
        }
    }

    std::vector<std::shared_ptr<Material>> copies;
    for (auto& [shared, members] : groups) {
        // Asked of one member only, since material() makes an instance for its renderer; asking
        // each member would give every one a separate copy and end the sharing.
        std::shared_ptr<Material> copy = members.front()->material();
        copies.push_back(copy);
        for (Renderer* renderer : members) renderer->SetSharedMaterial(copy);
    }

    if (debugInfo) {
        // The renderer count is that of the whole input, with null entries and renderers without a
        // material included.
        engine::Log::Info(engine::Log::Format(
            "[ReplaceSharedMaterials] Renderers: {0}. Shared materials: {1}. Created material instances: {2}",
            renderers.size(), groups.size(), copies.size()));
    }
    return copies;
}

std::vector<std::shared_ptr<Material>> ReplaceSharedMaterialsWithSharedInstanceMaterials(
    engine::SceneObject* object, bool includeInactiveRenderers, bool debugInfo) {
    if (!object) return {};
    std::vector<Renderer*> renderers = object->GetComponentsInChildren<Renderer>(includeInactiveRenderers);
    return ReplaceSharedMaterialsWithSharedInstanceMaterials(std::span<Renderer* const>(renderers),
                                                             debugInfo);
}

}  // namespace game::RendererExt
