#pragma once
// What an arrow leaves where it stopped: remains stuck in what was hit (held still, or
// hanging on a joint from a moving body) that fall loose after TIME_TO_FALL and are parked
// in the trash TIME_TO_DIE later; remains seated on a body's bone stay with the body.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class DeadProjectile : public engine::Component {
  public:
    static constexpr float TIME_TO_FALL = 5.0f;  // seconds from PrepareToDie until falling loose
    static constexpr float TIME_TO_DIE = 5.0f;   // seconds from falling loose until removal

    engine::Ref<engine::Transform> centerPoint;  // the visual centre: seats remains on a bone
    engine::Ref<engine::Rigidbody> rigidbody;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<engine::Joint> joint;  // to a moving body the remains hang on

    void Start() override;
    // Starts the fall-and-remove timer.
    void PrepareToDie();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence PrepareToDieSequence();
};

}  // namespace game
