#pragma once
// What every renderer shares: the material slots, per-renderer material copies, shadow
// settings and static batching. The enabled flag is the component's.
#include <memory>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Material;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
  public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }
    // The first slot, or null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (creating it when there are none); the other slots stay.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of the first slot's material, made on first use and put in
    // that slot; null when the slot is empty.
    std::shared_ptr<Material> material();
    // Own copies of every slot, made where a slot doesn't hold one yet.
    std::vector<std::shared_ptr<Material>> materials();

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    bool isPartOfStaticBatch() const { return staticBatched_; }

    // The world-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;

    // sharedMaterials (addresses), shadowCastingMode, receiveShadows.
    void Describe(Fields& f) override;

    // Active and enabled renderers are listed with the render system, which draws them.
    ~Renderer() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class StaticBatchingUtility;
    std::shared_ptr<Material> OwnCopy(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> ownCopies_;  // copies made by this renderer
    bool staticBatched_ = false;
};

}  // namespace engine
