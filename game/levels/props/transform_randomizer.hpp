#pragma once
// Level variety: puts a target at the pose of one randomly chosen reference object (a prop
// at one of several spots), its own present pose among the candidates unless told not to;
// once at creation, before the first frame or when content calls it. The draw follows the
// game's shared random stream, or with useSystemRandom a draw of its own seeded from the
// clock, which leaves the shared stream as it was.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Transform;
}

namespace game {

class TransformRandomizer final : public engine::Component {
  public:
    enum class RandomizeOn { Manually = 0, Awake = 1, Start = 2 };

    bool useSystemRandom = false;
    bool includeTargetTransform = true;
    RandomizeOn randomizationType = RandomizeOn::Manually;
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::Transform>> transforms;  // the reference poses
    bool randomized = false;

    // Randomize(false) when the moment is this randomizer's own.
    void Randomize(RandomizeOn type);
    // Once, unless forced. Without a target it logs an error and does nothing.
    void Randomize(bool force);
    void RandomizeNow() { Randomize(true); }

    void Awake() override { Randomize(RandomizeOn::Awake); }
    void Start() override { Randomize(RandomizeOn::Start); }

    void Describe(engine::Fields& f) override;
};

}  // namespace game
