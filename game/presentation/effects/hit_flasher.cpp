#include "game/presentation/effects/hit_flasher.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HIT_FLASHER_REGISTERED =
    engine::ComponentTypes::Register<HitFlasher>("HitFlasher");
}

void HitFlasher::Setup() {
    renderers_.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderers_.push_back({engine::Ref<engine::Renderer>(renderer), renderer->sharedMaterials()});
    }
}

void HitFlasher::Flash() {
    if (!flashMaterial || !gameObject()->activeInHierarchy()) return;
    Interrupt();
    flash_ = StartSequence(FlashSequence());
}

engine::Sequence HitFlasher::FlashSequence() {
    for (const RendererData& data : renderers_) {
        if (!data.renderer) continue;
        data.renderer->SetSharedMaterials(
            std::vector<std::shared_ptr<engine::Material>>(data.materials.size(), flashMaterial));
    }
    for (int frame = 0; frame < FLASH_FRAMES; ++frame) co_yield nullptr;
    Restore();
    flash_ = {};
}

void HitFlasher::Interrupt() {
    if (flash_) {
        StopSequence(flash_);
        flash_ = {};
    }
    Restore();
}

void HitFlasher::Restore() {
    for (const RendererData& data : renderers_) {
        if (data.renderer) data.renderer->SetSharedMaterials(data.materials);
    }
}

void HitFlasher::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("flashMaterial", flashMaterial);
}

}  // namespace game
