/*
 * Starts, stops, combines and tracks engine sequences and watches them through counters that they
 * raise. A sequence runs to its first yield as soon as it is started and one yield further per
 * frame, so an endless counter reads 1 before any frame and 1 + n after n frames. The tests start
 * sequences on a host component, step the engine with Frames where time has to pass, and compare
 * counters, handles or tracker states. The frame counts are exact, so a change in when a step runs
 * shows up here.
 */
#include "game/core/utilities/coroutine_ext.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Sequence;
using engine::SequenceHandle;
using game::TrackableCoroutine;
namespace CoroutineExt = game::CoroutineExt;

class Host : public engine::Component {};

// Has no end of its own, so it stops only from outside. The counter is held by pointer and must
// outlive the last step.
Sequence CountForever(int* counter) {
    while (true) {
        ++*counter;
        co_yield nullptr;
    }
}

// Counts `steps` frames, yielding once after each.
Sequence CountSteps(int steps, int* counter) {
    for (int i = 0; i < steps; ++i) {
        ++*counter;
        co_yield nullptr;
    }
}

// Yields the waiter as a nested sequence, so the flag stays false until the waiter has finished.
// Sequence is moved into the yield, which leaves the parameter spent.
Sequence WaitThenFlag(Sequence waiter, bool* done) {
    co_yield std::move(waiter);
    *done = true;
}

// Yields something other than null, which is what Parallel has to refuse.
Sequence WaitForSecondsOnce() {
    co_yield engine::WaitForSeconds(1.0f);
}

class CoroutineExtTest : public testing_support::EngineTest {
  protected:
    // The base set-up comes first because Create needs the running engine.
    void SetUp() override {
        EngineTest::SetUp();
        host = Create("host")->AddComponent<Host>();
    }
    std::size_t Running() { return engine_->sequences().runningCount(); }
    Host* host = nullptr;
};

// The first run gets only its starting step, so it stays at 1, while the second reaches 1 + 3 = 4.
// A first run that survived the second Restart would also count to 4 and make Running() return 2.
TEST_F(CoroutineExtTest, RestartTwiceInOneFrameLeavesOnlyTheSecondRun) {
    SequenceHandle field;
    int first = 0, second = 0;
    SequenceHandle firstHandle = CoroutineExt::Restart(field, host, CountForever(&first));
    SequenceHandle secondHandle = CoroutineExt::Restart(field, host, CountForever(&second));
    EXPECT_EQ(field, secondHandle);
    EXPECT_FALSE(firstHandle.IsRunning());
    EXPECT_EQ(Running(), 1u);
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}

TEST_F(CoroutineExtTest, StopClearsTheFieldAndAcceptsAnEmptyOne) {
    SequenceHandle field;
    CoroutineExt::Stop(field, host);
    EXPECT_FALSE(field);
    int count = 0;
    SequenceHandle handle = CoroutineExt::Start(field, host, CountForever(&count));
    CoroutineExt::Stop(field, host);
    EXPECT_FALSE(field);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineExtTest, DelayedActionWithoutDelayRunsOnTheFirstStep) {
    for (float delay : {0.0f, -1.0f}) {
        int calls = 0;
        CoroutineExt::StartDelayed(
            host, [&calls] { ++calls; }, delay);
        EXPECT_EQ(calls, 1) << delay;
    }
}

// With a time scale of 0, twenty frames of 0.1 s give 2 s of real time but no scaled time, so only
// the real-time action gets past its 0.5 s. Back at scale 1, six frames add 0.6 s and release the
// other one.
TEST_F(CoroutineExtTest, DelayedActionInRealTimeRunsOutDuringAPause) {
    engine::Time::SetTimeScale(0.0f);
    int realCalls = 0, scaledCalls = 0;
    CoroutineExt::StartDelayed(
        host, [&realCalls] { ++realCalls; }, 0.5f, true);
    CoroutineExt::StartDelayed(
        host, [&scaledCalls] { ++scaledCalls; }, 0.5f);
    Frames(20, 0.1f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    engine::Time::SetTimeScale(1.0f);
    Frames(6, 0.1f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(CoroutineExtTest, ParallelEndsWithItsLongerChild) {
    int two = 0, five = 0;
    SequenceHandle handle =
        host->StartSequence(CoroutineExt::Parallel(CountSteps(2, &two), CountSteps(5, &five)), host);
    EXPECT_EQ(two, 1);
    EXPECT_EQ(five, 1);
    // Four frames bring the longer child to 5, but it is still suspended at its fifth yield. It
    // takes one more frame to leave its loop and end the pair.
    Frames(4);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(two, 2);
    EXPECT_EQ(five, 5);
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
}

// An empty Sequence counts as a child that is already done. With two empty children nothing is
// left to wait for, and the sequence is over as soon as it starts.
TEST_F(CoroutineExtTest, ParallelWithAMissingChildRunsTheOther) {
    int count = 0;
    SequenceHandle handle =
        host->StartSequence(CoroutineExt::Parallel(Sequence(), CountSteps(3, &count)), host);
    Frames(3);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(host->StartSequence(CoroutineExt::Parallel(Sequence(), Sequence()), host).IsRunning());
}

TEST_F(CoroutineExtTest, ParallelRejectsWaitingYields) {
    int count = 0;
    SequenceHandle handle =
        host->StartSequence(CoroutineExt::Parallel(CountSteps(3, &count), WaitForSecondsOnce()), host);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error, "This yield is not allowed. Only null and WaitForEndOfFrame can be used"));
}

TEST_F(CoroutineExtTest, TrackerFollowsItsSequenceToTheEnd) {
    int count = 0;
    std::shared_ptr<TrackableCoroutine> tracker =
        CoroutineExt::StartTrackableCoroutine(host, CountSteps(2, &count));
    EXPECT_EQ(tracker->CurrentState, TrackableCoroutine::State::Started);
    bool waited = false;
    host->StartSequence(WaitThenFlag(tracker->GetWaiterForEnded(), &waited), host);
    Frames(1);
    EXPECT_EQ(tracker->CurrentState, TrackableCoroutine::State::Started);
    // The first of these frames takes the counter out of its loop and the second leaves time for
    // the waiter to resume, so the flag does not depend on which of them is stepped first.
    Frames(2);
    EXPECT_EQ(tracker->CurrentState, TrackableCoroutine::State::Ended);
    EXPECT_TRUE(waited);
}

TEST_F(CoroutineExtTest, StoppingATrackerReleasesItsWaiters) {
    int count = 0;
    std::shared_ptr<TrackableCoroutine> field =
        CoroutineExt::StartTrackableCoroutine(host, CountForever(&count));
    // Stop sets the field to null, so a second pointer is needed to read the state afterwards.
    std::shared_ptr<TrackableCoroutine> tracker = field;
    bool waited = false;
    host->StartSequence(WaitThenFlag(field->GetWaiterForEnded(), &waited), host);
    CoroutineExt::Stop(field, host);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(tracker->CurrentState, TrackableCoroutine::State::Ended);
    Frames(1);
    EXPECT_TRUE(waited);
}

TEST_F(CoroutineExtTest, TrackerEndsWithItsHost) {
    Host* other = Create("other")->AddComponent<Host>();
    int count = 0;
    std::shared_ptr<TrackableCoroutine> tracker =
        CoroutineExt::StartTrackableCoroutine(other, CountForever(&count));
    engine::Destroy(other->gameObject());
    Frames(1);
    EXPECT_EQ(tracker->CurrentState, TrackableCoroutine::State::Ended);

    engine::SceneObject* inactive = Create("inactive");
    // Made inactive before the component is added: a sequence cannot run on an inactive host, and
    // its tracker must report Ended at once instead of leaving waiters hanging.
    inactive->SetActive(false);
    tracker = CoroutineExt::StartTrackableCoroutine(inactive->AddComponent<Host>(), CountForever(&count));
    EXPECT_EQ(tracker->CurrentState, TrackableCoroutine::State::Ended);
}

}  // namespace
