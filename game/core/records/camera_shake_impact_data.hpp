#pragma once
// An authored camera shake: the shake's values and the haptic pulse that goes with it.
// CameraShaker plays it.
#include "engine/content/record.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/haptics/haptics.hpp"

namespace game {

// The values of one shake: its noise, strength per axis and envelope.
struct CameraShakeData {
    float frequency = 30.0f;
    float translationMasterMagnitude = 1.0f;
    bool translateAxisX = true;
    bool translateAxisY = true;
    bool translateAxisZ = false;
    float translateAxisXMultiplier = 1.0f;
    float translateAxisYMultiplier = 1.0f;
    float translateAxisZMultiplier = 1.0f;
    float rotationMasterMagnitude = 15.0f;
    bool rotateAxisX = true;
    bool rotateAxisY = true;
    bool rotateAxisZ = true;
    float rotateAxisXMultiplier = 1.0f;
    float rotateAxisYMultiplier = 1.0f;
    float rotateAxisZMultiplier = 1.0f;
    float introDuration = 0.05f;
    float sustainDuration = 0.0f;
    float outroDuration = 0.25f;
    engine::AnimationCurve introCurve;
    engine::AnimationCurve outroCurve;

    CameraShakeData();
    void Describe(engine::Fields& f);
};

class CameraShakeImpactData final : public engine::Record {
  public:
    CameraShakeData shakeData;
    engine::HapticType haptic = engine::HapticType::LightImpact;
    float testInfluence = 1.0f;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
