#include "game/presentation/camera/camera_shaker.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/haptics/haptics.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::CameraShaker;
using ShakeInstance = game::CameraShaker::ShakeInstance;

class CameraShakerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        shaker_ = Create("Shaker")->AddComponent<CameraShaker>();
        asset_.haptic = engine::HapticType::HeavyImpact;
    }
    const std::vector<engine::Haptics::Call>& Haptics() {
        return engine_->GetSystem<engine::Haptics>().calls();
    }

    CameraShaker* shaker_ = nullptr;
    game::CameraShakeImpactData asset_;
};

TEST_F(CameraShakerTest, NoAssetNeitherShakesNorVibrates) {
    shaker_->Shake(nullptr, 1.0f);
    EXPECT_FALSE(shaker_->shaking());
    EXPECT_TRUE(Haptics().empty());
}

TEST_F(CameraShakerTest, TheDefaultShakeLastsThreeTenthsMovingInXAndYWithinItsMagnitudes) {
    shaker_->Shake(&asset_, 1.0f);
    ASSERT_EQ(Haptics().size(), 1u);
    EXPECT_EQ(Haptics()[0].type, engine::HapticType::HeavyImpact);
    EXPECT_TRUE(shaker_->shaking());
    float largestTurn = 0.0f;
    bool moved = false;
    for (int frame = 0; frame < 17; ++frame) {  // 0.28 s
        Frames(1);
        EXPECT_EQ(shaker_->shakePosition.z, 0.0f);
        EXPECT_LE(std::fabs(shaker_->shakePosition.x), 1.0f);
        EXPECT_LE(std::fabs(shaker_->shakePosition.y), 1.0f);
        moved = moved || engine::math::Magnitude(shaker_->shakePosition) > 0.0f;
        largestTurn =
            std::max(largestTurn, engine::math::Angle(shaker_->shakeRotation, engine::math::Identity));
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(largestTurn, 0.0f);
    EXPECT_LE(largestTurn, 15.0f * std::sqrt(3.0f));
    EXPECT_TRUE(shaker_->shaking());
    Frames(3);
    EXPECT_FALSE(shaker_->shaking());
    EXPECT_EQ(shaker_->shakePosition, Vector3(0.0f));
    EXPECT_TRUE(testing_support::SameRotation(shaker_->shakeRotation, engine::math::Identity));
}

TEST_F(CameraShakerTest, OverlappingShakesAddPositionsAndMultiplyRotations) {
    game::CameraShaker::ShakeData data;
    data.introDuration = 0.0f;  // full strength from the first step
    engine::Random::InitState(7);
    ShakeInstance a(data, 1.0f);
    ShakeInstance b(data, 1.0f);
    engine::Random::InitState(7);
    shaker_->AddShakeInstance(data, 1.0f);
    shaker_->AddShakeInstance(data, 1.0f);
    shaker_->Shake(&asset_, 0.0f);  // a third, of no strength, that starts the sequence
    Vector3 pa, pb;
    Quaternion ra, rb;
    a.Advance(0.0f, pa, ra);
    b.Advance(0.0f, pb, rb);
    ASSERT_GT(engine::math::Magnitude(pa), 0.0f);
    EXPECT_TRUE(testing_support::Near(shaker_->shakePosition, pa + pb));
    EXPECT_TRUE(testing_support::SameRotation(shaker_->shakeRotation, rb * ra));
}

TEST_F(CameraShakerTest, InfluenceScalesThePositionAndBlendsTheRotationFromIdentity) {
    game::CameraShaker::ShakeData data;
    auto sample = [&](float influence, Vector3& p, Quaternion& r) {
        engine::Random::InitState(3);
        ShakeInstance shake(data, influence);
        shake.Advance(0.1f, p, r);
    };
    Vector3 full, half, none;
    Quaternion fullTurn, halfTurn, noTurn;
    sample(1.0f, full, fullTurn);
    sample(0.5f, half, halfTurn);
    sample(0.0f, none, noTurn);
    ASSERT_GT(engine::math::Magnitude(full), 0.0f);
    EXPECT_TRUE(testing_support::Near(half, full * 0.5f));
    EXPECT_TRUE(
        testing_support::SameRotation(halfTurn, engine::math::Lerp(engine::math::Identity, fullTurn, 0.5f)));
    EXPECT_EQ(none, Vector3(0.0f));
    EXPECT_TRUE(testing_support::SameRotation(noTurn, engine::math::Identity));
}

TEST_F(CameraShakerTest, APauseFreezesShakesAndEnvelopesOfNoLengthAreFullStrengthWithoutNaN) {
    game::CameraShaker::ShakeData data;
    data.introDuration = 0.0f;
    data.sustainDuration = 0.0f;
    data.outroDuration = 0.0f;
    ShakeInstance instant(data, 1.0f);
    Vector3 p;
    Quaternion r;
    instant.Advance(0.0f, p, r);  // a paused frame at the very start
    EXPECT_EQ(instant.Envelope(), 1.0f);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(r.w));

    asset_.shakeData = data;
    asset_.shakeData.sustainDuration = 0.1f;
    shaker_->Shake(&asset_, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_TRUE(shaker_->shaking());
    ASSERT_EQ(shaker_->shakes().size(), 1u);
    EXPECT_EQ(shaker_->shakes()[0].time(), 0.0f);
    EXPECT_FALSE(std::isnan(shaker_->shakePosition.x) || std::isnan(shaker_->shakeRotation.w));
    engine::Time::SetTimeScale(1.0f);
    Frames(8);
    EXPECT_FALSE(shaker_->shaking());
}

}  // namespace
