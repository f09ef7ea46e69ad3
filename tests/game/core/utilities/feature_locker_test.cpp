/*
 * Locks a feature for a time or without limit and checks on which frame the lock ends. Owner sets
 * up its locker in Awake, and the countdown then runs as an engine routine tied to that component,
 * which is why some tests count the running routines. A timed lock outlives its last bit of time
 * by one step: the step that reaches 0 still leaves it locked, and the next one opens it.
 */
#include "game/core/utilities/feature_locker.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using game::FeatureLocker;

class Owner : public engine::Component {
  public:
    FeatureLocker locker;
    // Setup has to come before Lock, since it gives the locker the component that its countdown
    // runs on.
    void Awake() override { locker.Setup(this); }
};

// Frames of 1/8 s, exact in binary, so that countdowns end on a known frame.
constexpr float STEP = 0.125f;

class FeatureLockerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = Create("owner")->AddComponent<Owner>();
    }
    void Steps(int count) { Frames(count, STEP); }
    FeatureLocker& locker() { return owner->locker; }
    Owner* owner = nullptr;
};

TEST_F(FeatureLockerTest, ShorterLockNeverShortensARunningOne) {
    locker().Lock(0.5f);
    EXPECT_TRUE(locker().locked());
    Steps(1);
    // 0.375 s are left after one step, more than the new 0.2 s, so the running time stays.
    locker().Lock(0.2f);
    EXPECT_FLOAT_EQ(locker().time(), 0.375f);
    Steps(3);
    EXPECT_TRUE(locker().locked());
    EXPECT_EQ(locker().time(), 0.0f);
    Steps(1);  // the first step that finds the time used up
    EXPECT_FALSE(locker().locked());
}

TEST_F(FeatureLockerTest, LongerLockExtendsARunningOne) {
    locker().Lock(0.25f);
    Steps(1);
    // Replaces the remaining 0.125 s with a full 1 s, which is eight steps, and the ninth opens
    // the lock.
    locker().Lock(1.0f);
    Steps(8);
    EXPECT_TRUE(locker().locked());
    Steps(1);
    EXPECT_FALSE(locker().locked());
}

TEST_F(FeatureLockerTest, ZeroOrNegativeTimeHoldsUntilTheFirstCountdownStep) {
    for (float time : {0.0f, -1.0f}) {
        locker().Lock(time);
        EXPECT_TRUE(locker().locked()) << time;
        Steps(1);
        EXPECT_FALSE(locker().locked()) << time;
    }
}

TEST_F(FeatureLockerTest, LockWithoutTimeHoldsWhateverTimedLocksCome) {
    locker().Lock(1.0f);
    locker().Lock();
    EXPECT_EQ(locker().time(), 0.0f);
    Steps(20);
    EXPECT_TRUE(locker().locked());
    // A timed lock on top of an unlimited one is stored but not counted down: time() still reads 1
    // after twenty steps, and only Unlock releases the feature.
    locker().Lock(1.0f);
    Steps(20);
    EXPECT_TRUE(locker().locked());
    EXPECT_EQ(locker().time(), 1.0f);
    locker().Unlock();
    EXPECT_FALSE(locker().locked());
    EXPECT_EQ(locker().time(), 0.0f);
    locker().Unlock();
    EXPECT_FALSE(locker().locked());
}

TEST_F(FeatureLockerTest, CountdownUsesScaledTime) {
    locker().Lock(0.5f);
    engine::Time::SetTimeScale(0.0f);
    Steps(40);
    EXPECT_TRUE(locker().locked());
    EXPECT_EQ(locker().time(), 0.5f);
    // At half scale a step counts 0.0625 s, so the untouched 0.5 s take eight steps and the ninth
    // unlocks.
    engine::Time::SetTimeScale(0.5f);
    Steps(8);
    EXPECT_TRUE(locker().locked());
    Steps(1);
    EXPECT_FALSE(locker().locked());
}

TEST_F(FeatureLockerTest, UnlockStopsTheCountdown) {
    locker().Lock(1.0f);
    EXPECT_EQ(engine_->routines().runningCount(), 1u);
    locker().Unlock();
    EXPECT_EQ(engine_->routines().runningCount(), 0u);
    locker().Lock(0.125f);
    Steps(2);
    EXPECT_FALSE(locker().locked());
}

TEST_F(FeatureLockerTest, CopiesStartUnlockedAndLockersDieWithTheirCountdown) {
    locker().Lock(1.0f);
    FeatureLocker copy = locker();
    EXPECT_FALSE(copy.locked());
    EXPECT_TRUE(locker().locked());

    auto shortLived = std::make_unique<FeatureLocker>();
    shortLived->Setup(owner);
    shortLived->Lock(1.0f);
    shortLived.reset();
    Steps(2);  // the countdown of the gone locker must not run
    // The one routine left belongs to the owner's own locker, which has 0.75 s to go after two
    // steps.
    EXPECT_EQ(engine_->routines().runningCount(), 1u);
}

TEST_F(FeatureLockerTest, CountdownStopsWithItsHost) {
    locker().Lock(1.0f);
    engine::Destroy(owner->gameObject());
    Steps(2);
    EXPECT_EQ(engine_->routines().runningCount(), 0u);
}

}  // namespace
