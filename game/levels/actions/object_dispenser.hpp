#pragma once
// Keeps one live copy of a destructible prop in place: it dispenses the template at start
// and, each time the copy's destructible object is destroyed, a new one after the delay (in
// game time, so a pause holds it). A template without a destructible object is dispensed
// once. Each copy's rigid body takes the enabled overrides.
#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class ObjectDispenser final : public engine::Component {
  public:
    struct RigidbodyMutator {
        Optional<float> mass{10.0f, false};
        Optional<bool> isKinematic{false, false};
        Optional<bool> useGravity{false, false};
        Optional<bool> detectCollisions{false, false};
        Optional<engine::Vector3> velocity{engine::Vector3(0.0f), false};
        Optional<engine::Vector3> angularVelocity{engine::Vector3(0.0f), false};

        void Describe(engine::Fields& f);
    };

    engine::AssetRef<engine::SceneObject> objectTemplate;
    float spawnDelay = 1.0f;
    engine::Ref<engine::Transform> spawnPoint;  // none: the dispenser's own transform
    RigidbodyMutator rigidbodyMutator;

    void Start() override;

    // The copy was destroyed: a new one, after the delay when there is one.
    void SpawnObject();
    void SpawnObjectImmediately();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence SpawnAfterTime(float delay);

    engine::SequenceHandle spawnCo_;
};

}  // namespace game
