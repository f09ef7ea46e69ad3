#pragma once
// What a collider is made of, with the flags that projectiles and traversal read: whether
// shots stop on it, leave holes or ricochet, and whether the player may jump off its edges.
// A hit shows its impact (and a bullet hole for a shot) in the surface's effect group and
// plays the material's impact sound outside the sound hub's impact cooldown.
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/presentation/effects/effect_group.hpp"

namespace game {

class DestructibleObject;

class Surface : public engine::Component, public IHitable {
  public:
    static constexpr int DEFAULT_MAX_IMPACT_DECALS = 32;

    bool isStatic = true;  // uses the shared group of its material type
    engine::AssetRef<SurfaceData> material;
    engine::Ref<EffectGroup> effectGroup;              // authored, or chosen at creation
    engine::Ref<engine::Transform> effectGroupParent;  // of a group made from the material's template
    int maxImpacDecals = DEFAULT_MAX_IMPACT_DECALS;
    bool destroyProjectiles = true;
    bool createBulletholes = true;
    bool doRicochets = true;
    bool canJumpOff = true;
    engine::Ref<DestructibleObject> destructibleObject;
    bool breakable = false;  // whether it belongs to a destructible; set at creation
    bool initialized = false;

    // Once: an authored group is given the decal budget; otherwise a static surface, or a
    // material without a group template, takes the effects service's shared group, and any
    // other gets a copy of the template of its own, its decals moving with the surface.
    void Awake() override;
    void Hit(HitParams hitParams) override;
    void Describe(engine::Fields& f) override;
};

}  // namespace game
