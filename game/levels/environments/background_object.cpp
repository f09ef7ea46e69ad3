#include "game/levels/environments/background_object.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool BACKGROUND_OBJECT_REGISTERED =
    engine::ComponentTypes::Register<BackgroundObject>("BackgroundObject");
}  // namespace

void BackgroundObject::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!renderer || !filter || !filter->sharedMesh) return;
    engine::LayerMask mask;
    mask.value = ~(1 << IGNORED_LAYER);
    std::vector<engine::Collider*> touching = engine::Physics::OverlapBox(
        renderer->bounds().center, filter->sharedMesh->bounds().extents, transform()->rotation(), mask);
    if (touching.size() > 1) gameObject()->SetActive(false);
}

}  // namespace game
