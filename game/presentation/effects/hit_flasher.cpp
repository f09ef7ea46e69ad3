#include "game/presentation/effects/hit_flasher.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/asset_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HIT_FLASHER_REGISTERED =
    engine::ComponentTypes::Register<HitFlasher>("HitFlasher");
}

void HitFlasher::RendererData::ToggleFlashMaterials(bool toggle) const {
    if (engine::Renderer* target = renderer.get())
        target->SetSharedMaterials(toggle ? flashMaterials : originalMaterials);
}

void HitFlasher::FindRenderers() {
    renderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderers.emplace_back(renderer);
    }
}

void HitFlasher::SetupRendererData() {
    rendererDatas.clear();
    std::shared_ptr<engine::Material> flash =
        AssetManager::I ? AssetManager::I->Materials().hitFlash.shared() : nullptr;
    if (!flash) return;
    for (const auto& reference : renderers) {
        engine::Renderer* renderer = reference.get();
        if (!renderer) continue;
        RendererData data;
        data.renderer = renderer;
        data.originalMaterials = renderer->sharedMaterials();
        data.flashMaterials.assign(data.originalMaterials.size(), flash);
        rendererDatas.push_back(std::move(data));
    }
}

void HitFlasher::ToggleAll(bool toggle) const {
    for (const RendererData& data : rendererDatas) data.ToggleFlashMaterials(toggle);
}

void HitFlasher::Flash() {
    StopSequence(flash_);
    if (rendererDatas.empty() || !gameObject()->activeInHierarchy()) return;
    flash_ = StartSequence(FlashSequence());
}

engine::Sequence HitFlasher::FlashSequence() {
    flashing_ = true;
    ToggleAll(true);
    co_yield nullptr;
    co_yield nullptr;
    ToggleAll(false);
    flashing_ = false;
}

void HitFlasher::Interrupt() {
    StopSequence(flash_);
    ToggleAll(false);
    flashing_ = false;
}

void HitFlasher::OnDisable() {
    if (flashing_) Interrupt();
}

void HitFlasher::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("renderers", renderers);
}

}  // namespace game
