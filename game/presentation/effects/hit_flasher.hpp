#pragma once
// The hit flash of a model: every renderer under it shows the flash material for two frames,
// then its own materials again.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class HitFlasher : public engine::Component {
  public:
    static constexpr int FLASH_FRAMES = 2;

    std::shared_ptr<engine::Material> flashMaterial;

    // Collects the renderers under the object and their own materials.
    void Setup();
    void Flash();
    // Stops a flash and puts the renderers' own materials back.
    void Interrupt();

    void Describe(engine::Fields& f) override;

  private:
    struct RendererData {
        engine::Ref<engine::Renderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> materials;
    };

    engine::Sequence FlashSequence();
    void Restore();

    std::vector<RendererData> renderers_;
    engine::SequenceHandle flash_;
};

}  // namespace game
