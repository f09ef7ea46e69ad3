#include "game/presentation/camera/camera_shake_impact_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CAMERA_SHAKE_IMPACT_DATA_REGISTERED =
    engine::RecordTypes::Register<CameraShakeImpactData>("CameraShakeImpactData");
}  // namespace

void CameraShakeImpactData::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("shakeData", shakeData);
    f("haptic", haptic);
    f("testInfluence", testInfluence);
}

void CameraShakeImpactData::Test() const {
    if (CameraSystem::I && CameraSystem::I->Shaker()) CameraSystem::I->Shaker()->Shake(this, testInfluence);
}

}  // namespace game
