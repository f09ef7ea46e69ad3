#pragma once
#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "game/core/utilities/value_ranges.hpp"

namespace game {

class CameraShakeImpactData;

class ExplosionData final : public engine::Record {
  public:
    RangeF damageRadius{3.0f, 15.0f};
    RangeF damage{10.0f, 100.0f};
    RangeF pushRadius{3.0f, 15.0f};
    RangeF pushPower{10.0f, 15.0f};
    RangeF upwardsPush{4.0f, 7.0f};
    RangeF feedbackRadius{5.0f, 50.0f};
    engine::AssetRef<CameraShakeImpactData> shakeData;  // may be absent
    bool blockedByWalls = true;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
