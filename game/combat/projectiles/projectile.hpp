#pragma once
// One shot in flight: the pawn that fired it and its record, which the struck pawn reads
// (decapitation, the ragdoll push-back of a kill).
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/records/projectile_data.hpp"

namespace game {

class Pawn;

class Projectile : public engine::Component {
  public:
    engine::Ref<Pawn> owner;
    engine::AssetRef<ProjectileData> projectileData;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
