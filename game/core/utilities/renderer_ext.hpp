#pragma once
// Giving a set of renderers their own copies of the materials they share, so that the
// copies can change without touching the shared material assets.
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine

namespace game::RendererExt {

// Renderers that shared one material share one new copy of it afterwards. Returns the
// copies made, in the order their materials first appear; renderers without a material
// are left alone.
std::vector<std::shared_ptr<engine::Material>> ReplaceSharedMaterialsWithSharedInstanceMaterials(
    std::span<engine::Renderer* const> renderers, bool debugInfo = false);
// Over every renderer of the object and its children (inactive ones too unless asked not).
std::vector<std::shared_ptr<engine::Material>> ReplaceSharedMaterialsWithSharedInstanceMaterials(
    engine::SceneObject* object, bool includeInactiveRenderers = true, bool debugInfo = false);

}  // namespace game::RendererExt
