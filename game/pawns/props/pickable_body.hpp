#pragma once
// A prop that the object-throwing enemy picks up, holds at an offset and throws.
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PickableBody : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rigidbody;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Vector3 localOffset{0.0f};  // the pose in the thrower's hold
    engine::Vector3 eulerOffset{0.0f};
    engine::Event<> onThrowEvent;
    engine::Event<> thrownOnCollisionEvent;
    bool isInteractive = true;  // may be picked up
    bool isThrown = false;

    // Fills rigidbody and colliders from the object and its children.
    void ForceSetup();
    void SetInteractive(bool toggle) { isInteractive = toggle; }
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
