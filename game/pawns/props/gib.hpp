#pragma once
// One loose piece of a broken prop: thrown by its group, then dissolved away and retired.
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class Gib : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Renderer> renderer;
    bool dissolve = true;

    // Fills renderer and body from the object and its children.
    void Reset();
    // Fades the piece out after the delay and hands it to the trash; only for a dissolving
    // piece that is active and enabled.
    void Dissolve(float delay, float duration);

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence DissolveSequence(float delay, float duration);
};

}  // namespace game
