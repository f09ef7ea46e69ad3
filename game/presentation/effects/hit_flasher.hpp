#pragma once
// The hit flash of a model: every renderer shows the shared hit-flash material for two
// rendered frames, then its own materials again. The materials are those captured at the
// last Setup, so a model whose materials change (a new skin) is set up again first.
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
    struct RendererData {
        engine::Ref<engine::Renderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> originalMaterials;  // as found at set-up
        std::vector<std::shared_ptr<engine::Material>> flashMaterials;     // the flash material in every slot

        // The flash materials (true) or the captured ones (false) as the renderer's own.
        void ToggleFlashMaterials(bool toggle) const;
    };

    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<RendererData> rendererDatas;

    // Authoring: every renderer below the flasher, inactive ones too.
    void FindRenderers();
    void Setup() { SetupRendererData(); }
    // One entry per renderer with the materials it has now. Without the asset manager's
    // hit-flash material there is nothing to flash with, and no entry is made.
    void SetupRendererData();
    // Starts the two flashed frames again, also during a flash.
    void Flash();
    // Ends a flash at once with the captured materials back.
    void Interrupt();

    // A flash cut short by deactivation gives the materials back.
    void OnDisable() override;
    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence FlashSequence();
    void ToggleAll(bool toggle) const;

    engine::SequenceHandle flash_;
    bool flashing_ = false;
};

}  // namespace game
