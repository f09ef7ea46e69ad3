#pragma once
// Combines the static meshes under its root (its own object when none is set) into static
// render batches: at creation, at start, whenever enabled, or only when called.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

class StaticBatcher final : public engine::Component {
  public:
    enum class BatchOnType { Awake = 0, Start = 1, OnEnable = 2, Manual = 3 };

    BatchOnType batchOn = BatchOnType::Awake;
    engine::Ref<engine::SceneObject> batchRoot;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void Batch();

  private:
    void BatchOn(BatchOnType moment);
};

}  // namespace game
