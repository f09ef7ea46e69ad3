#include "game/core/records/camera_shake_impact_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/utilities/curves.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CAMERA_SHAKE_IMPACT_DATA_REGISTERED =
    engine::RecordTypes::Register<CameraShakeImpactData>("CameraShakeImpactData");
}  // namespace

CameraShakeData::CameraShakeData()
    : introCurve(Curves::CreateSmooth(1.0f)), outroCurve(Curves::CreateSmoothInverse(1.0f)) {}

void CameraShakeData::Describe(engine::Fields& f) {
    f("frequency", frequency);
    f("translationMasterMagnitude", translationMasterMagnitude);
    f("translateAxisX", translateAxisX);
    f("translateAxisY", translateAxisY);
    f("translateAxisZ", translateAxisZ);
    f("translateAxisXMultiplier", translateAxisXMultiplier);
    f("translateAxisYMultiplier", translateAxisYMultiplier);
    f("translateAxisZMultiplier", translateAxisZMultiplier);
    f("rotationMasterMagnitude", rotationMasterMagnitude);
    f("rotateAxisX", rotateAxisX);
    f("rotateAxisY", rotateAxisY);
    f("rotateAxisZ", rotateAxisZ);
    f("rotateAxisXMultiplier", rotateAxisXMultiplier);
    f("rotateAxisYMultiplier", rotateAxisYMultiplier);
    f("rotateAxisZMultiplier", rotateAxisZMultiplier);
    f("introDuration", introDuration);
    f("sustainDuration", sustainDuration);
    f("outroDuration", outroDuration);
    f("introCurve", introCurve);
    f("outroCurve", outroCurve);
}

void CameraShakeImpactData::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("shakeData", shakeData);
    f("haptic", haptic);
    f("testInfluence", testInfluence);
}

}  // namespace game
