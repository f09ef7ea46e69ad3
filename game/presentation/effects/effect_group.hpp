#pragma once
// Where a surface shows its impacts: one burst particle per hit and, for hits that leave a
// mark, a bullet-hole decal, with a fixed budget of decals: when the budget is used up the
// decal nearest its end makes room for the new one.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace game {

class EffectGroup : public engine::Component {
  public:
    static constexpr float DECAL_LIFT = 0.001f;  // off the surface, so the decal is not hidden in it

    engine::Ref<engine::ParticleSystem> mainParticleSystem;        // the impact burst
    engine::Ref<engine::ParticleSystem> decalParticleSystem;       // one particle per decal
    std::vector<engine::ParticleSystem::Particle> decalParticles;  // read buffer, the budget's size

    // The decal budget.
    void Setup(int maxParticles);
    // The budget, and both systems simulating in their own space when spaceTransform is the
    // group's own transform, else in spaceTransform's (the decals then move with it).
    void Setup(int maxParticles, engine::Transform* spaceTransform);
    // One burst particle at the point flying along the normal, and with leaveDecal a decal
    // facing along the normal just off the point.
    void Play(engine::Vector3 point, engine::Vector3 normal, bool leaveDecal);

    void Describe(engine::Fields& f) override;

  private:
    void MakeRoomForDecal(engine::ParticleSystem& decals);
};

}  // namespace game
