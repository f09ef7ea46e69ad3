#pragma once
// The physics as an engine system, made on first use (Engine::GetSystem<PhysicsWorld>()).
// Each fixed step it pushes moved transforms into the simulation, steps it, writes the
// bodies' poses back to their transforms, and then sends the trigger and collision callbacks.
// Game code uses the components and the Physics queries rather than this class.
#include <memory>

#include "engine/runtime/system.hpp"

namespace engine {

namespace physics_internal {
class WorldImpl;
}

class PhysicsWorld final : public System {
  public:
    SystemRank rank() const override { return SystemRank::PhysicsWorld; }
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float step) override;
    // Interpolated bodies are placed between their last two poses before Update.
    void EarlyUpdate() override;
    void ObjectDestroyed(Object& object) override;

    physics_internal::WorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<physics_internal::WorldImpl> impl_;
};

}  // namespace engine
