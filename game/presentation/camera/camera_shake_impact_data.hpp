#pragma once
// An authored camera shake: the shake's values and the haptic pulse that goes with it.
#include "engine/content/record.hpp"
#include "engine/haptics/haptics.hpp"
#include "game/presentation/camera/camera_shaker.hpp"

namespace game {

class CameraShakeImpactData final : public engine::Record {
  public:
    CameraShaker::ShakeData shakeData;
    engine::HapticType haptic = engine::HapticType::LightImpact;
    float testInfluence = 1.0f;

    void Describe(engine::Fields& f) override;
    // A designer's try-out: shakes the director's camera with testInfluence while a game
    // scene runs; nothing otherwise.
    void Test() const;
};

}  // namespace game
