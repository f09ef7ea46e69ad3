#include "game/presentation/camera/camera_shaker.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/runtime/engine.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CAMERA_SHAKER_REGISTERED =
    engine::ComponentTypes::Register<CameraShaker>("CameraShaker");

float Noise(float seed, float samplingPoint) {
    return 2.0f * (engine::math::PerlinNoise(seed, samplingPoint) - 0.5f);
}

// A phase of no length is passed at once: full strength, and no division by zero.
float Phase(const engine::AnimationCurve& curve, float elapsed, float length) {
    if (length <= 0.0f) return 1.0f;
    return curve.Evaluate(engine::math::Clamp01(elapsed / length));
}
}  // namespace

CameraShaker::ShakeInstance::ShakeInstance(const ShakeData& shakeData, float shakeInfluence)
    : data_(shakeData),
      duration_(shakeData.introDuration + shakeData.sustainDuration + shakeData.outroDuration),
      outroTime_(shakeData.introDuration + shakeData.sustainDuration),
      influence_(shakeInfluence),
      sharedSamplingPoint_(engine::Random::Range(0.0f, 1000.0f)),
      shouldTranslate_(shakeData.translationMasterMagnitude > 0.0f &&
                       (shakeData.translateAxisX || shakeData.translateAxisY || shakeData.translateAxisZ)),
      shouldRotate_(shakeData.rotationMasterMagnitude > 0.0f &&
                    (shakeData.rotateAxisX || shakeData.rotateAxisY || shakeData.rotateAxisZ)) {}

float CameraShaker::ShakeInstance::Envelope() const {
    if (time_ <= data_.introDuration) return Phase(data_.introCurve, time_, data_.introDuration);
    if (time_ >= outroTime_) return Phase(data_.outroCurve, time_ - outroTime_, duration_ - outroTime_);
    return 1.0f;
}

void CameraShaker::ShakeInstance::Advance(float dt, engine::Vector3& position, engine::Quaternion& rotation) {
    time_ += dt;
    float e = Envelope();
    sharedSamplingPoint_ += e * dt * std::pow(time_, FREQUENCY_DECAY) * data_.frequency;

    auto axis = [&](bool on, float multiplier, float seed, float magnitude) {
        return on && multiplier > 0.0f ? Noise(seed, sharedSamplingPoint_) * magnitude * e * multiplier
                                       : 0.0f;
    };
    position = engine::Vector3(0.0f);
    if (shouldTranslate_) {
        float m = data_.translationMasterMagnitude;
        position = {axis(data_.translateAxisX, data_.translateAxisXMultiplier, TRANSLATION_X_SEED, m),
                    axis(data_.translateAxisY, data_.translateAxisYMultiplier, TRANSLATION_Y_SEED, m),
                    axis(data_.translateAxisZ, data_.translateAxisZMultiplier, TRANSLATION_Z_SEED, m)};
    }
    rotation = engine::math::Identity;
    if (shouldRotate_) {
        float m = data_.rotationMasterMagnitude;
        rotation =
            engine::math::Euler(axis(data_.rotateAxisX, data_.rotateAxisXMultiplier, ROTATION_X_SEED, m),
                                axis(data_.rotateAxisY, data_.rotateAxisYMultiplier, ROTATION_Y_SEED, m),
                                axis(data_.rotateAxisZ, data_.rotateAxisZMultiplier, ROTATION_Z_SEED, m));
    }
    if (influence_ != 1.0f) {
        position *= influence_;
        rotation = engine::math::Lerp(engine::math::Identity, rotation, engine::math::Clamp01(influence_));
    }
}

void CameraShaker::Shake(const CameraShakeImpactData* impactData, float influence) {
    if (!impactData) return;
    AddShakeInstance(impactData->shakeData, influence);
    engine::Engine::Current().GetSystem<engine::Haptics>().Play(impactData->haptic);
    if (!shaking_ && isActiveAndEnabled()) StartSequence(ShakeSequence());
}

void CameraShaker::TestShake(const CameraShakeImpactData& impactData) {
    if (CameraSystem::I && CameraSystem::I->Shaker())
        CameraSystem::I->Shaker()->Shake(&impactData, impactData.testInfluence);
}

void CameraShaker::AddShakeInstance(const ShakeData& shakeData, float influence) {
    shakes_.emplace_back(shakeData, influence);
}

void CameraShaker::OnDisable() {
    // The sequence stops with the object; the next shake must start it again.
    shaking_ = false;
}

engine::Sequence CameraShaker::ShakeSequence() {
    shaking_ = true;
    while (!shakes_.empty()) {
        shakePosition = engine::Vector3(0.0f);
        shakeRotation = engine::math::Identity;
        float dt = engine::Time::deltaTime();
        for (std::size_t i = shakes_.size(); i-- > 0;) {
            engine::Vector3 p;
            engine::Quaternion r;
            shakes_[i].Advance(dt, p, r);
            if (shakes_[i].time() > shakes_[i].duration()) {
                shakes_.erase(shakes_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            shakePosition += p;
            shakeRotation = shakeRotation * r;
        }
        co_yield nullptr;
    }
    shaking_ = false;
}

}  // namespace game
