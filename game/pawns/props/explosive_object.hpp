#pragma once
// A destructible that goes off: once emptied it shows its fuse content and breaks after its
// delay, at once when a shot empties it (so shooting a burning barrel sets it off).
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

class ExplosiveObject : public DestructibleObject {
  public:
    engine::Ref<engine::SceneObject> preDestructionContent;  // hidden until a delayed break begins
    std::vector<engine::Ref<engine::ParticleSystem>> preDestructionEffects;  // stopped at the break
    bool projectileInstaDestroy = true;

    void Start() override;
    void HitResponse(HitParams hitParams) override;
    void DestroyAfterTime(float duration) override;
    // The delayed break without the fuse content.
    void DestroyAfterTimeNoEffects(float duration) { DestructibleObject::DestroyAfterTime(duration); }
    void Destruct() override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
