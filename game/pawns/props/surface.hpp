#pragma once
// What a collider is made of, with the flags that projectiles and traversal read: whether
// shots stop on it, leave holes or ricochet, and whether the player may jump off its edges.
// A hit on it plays its material's impact effect and sound.
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class DestructibleObject;

class Surface : public engine::Component, public IHitable {
  public:
    static constexpr int DEFAULT_MAX_IMPACT_DECALS = 32;
    static constexpr float IMPACT_EFFECT_LIFETIME = 2.0f;  // seconds an impact effect stays

    bool isStatic = true;
    engine::AssetRef<SurfaceData> material;
    int maxImpacDecals = DEFAULT_MAX_IMPACT_DECALS;
    bool destroyProjectiles = true;
    bool createBulletholes = true;
    bool doRicochets = true;
    bool canJumpOff = true;
    engine::Ref<DestructibleObject> destructibleObject;
    bool breakable = false;  // whether it belongs to a destructible; set at creation
    bool initialized = false;

    void Awake() override;
    void Hit(HitParams hitParams) override;
    void Describe(engine::Fields& f) override;
};

}  // namespace game
