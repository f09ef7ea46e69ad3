#pragma once
// Camera shake: any number of overlapping noise-driven wobbles, each with a fade-in, a hold
// and a fade-out, summed once per frame into one position offset and one rotation that the
// camera director adds to the real camera.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"

namespace game {

class CameraShaker final : public engine::Component {
  public:
    // The values of one shake, as its record holds them.
    using ShakeData = CameraShakeData;

    // One running shake. It keeps its own copy of the authored values: records never change
    // at run time, and a copy cannot outlive an unloaded record.
    class ShakeInstance {
      public:
        static constexpr float FREQUENCY_DECAY = 0.3f;
        static constexpr float TRANSLATION_X_SEED = 100.0f;
        static constexpr float TRANSLATION_Y_SEED = 200.0f;
        static constexpr float TRANSLATION_Z_SEED = 300.0f;
        static constexpr float ROTATION_X_SEED = 400.0f;
        static constexpr float ROTATION_Y_SEED = 500.0f;
        static constexpr float ROTATION_Z_SEED = 600.0f;

        ShakeInstance(const ShakeData& shakeData, float shakeInfluence);

        // Moves the shake on by dt seconds and gives its offsets for this moment.
        void Advance(float dt, engine::Vector3& position, engine::Quaternion& rotation);
        // The strength of the envelope at the present time, 0 to 1.
        float Envelope() const;

        float time() const { return time_; }
        float duration() const { return duration_; }

      private:
        ShakeData data_;
        float time_ = 0.0f;
        float duration_;
        float outroTime_;
        float influence_;
        float sharedSamplingPoint_;
        bool shouldTranslate_;
        bool shouldRotate_;
    };

    engine::Vector3 shakePosition{0.0f};
    engine::Quaternion shakeRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Adds the asset's shake with that strength (1 = full) and plays its haptic pulse; no
    // asset, nothing at all.
    void Shake(const CameraShakeImpactData* impactData, float influence);
    // A designer's try-out of the record: shakes the director's camera with its
    // testInfluence while a game scene runs; nothing otherwise.
    static void TestShake(const CameraShakeImpactData& impactData);
    void AddShakeInstance(const ShakeData& shakeData, float influence);

    bool shaking() const { return shaking_; }
    const std::vector<ShakeInstance>& shakes() const { return shakes_; }

    void OnDisable() override;

  private:
    engine::Sequence ShakeSequence();

    std::vector<ShakeInstance> shakes_;
    bool shaking_ = false;
};

}  // namespace game
