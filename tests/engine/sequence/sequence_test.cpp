#include "engine/sequence/sequence.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/time.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Instruction;
using engine::SceneObject;
using engine::Sequence;
using engine::SequenceHandle;
using engine::SequencePhase;

// Sequences are free functions taking their arguments by value, as the game writes them.
Sequence CountEachFrame(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

Sequence CountFor(int frames, int* steps) {
    for (int i = 0; i < frames; ++i) {
        ++*steps;
        co_yield nullptr;
    }
}

Sequence Wait(bool realtime, float seconds, bool* done) {
    if (realtime) {
        co_yield engine::WaitForSecondsRealtime(seconds);
    } else {
        co_yield engine::WaitForSeconds(seconds);
    }
    *done = true;
}

// Sets a flag when its frame is destroyed, that is when the sequence ends or is stopped.
struct EndFlag {
    bool* ended;
    ~EndFlag() { *ended = true; }
};

Sequence Inner(int* steps, bool* ended) {
    EndFlag flag{ended};
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

Sequence Outer(int* innerSteps, bool* innerEnded, bool* outerResumed) {
    co_yield Inner(innerSteps, innerEnded);
    *outerResumed = true;
}

Sequence WaitForHandle(SequenceHandle handle, bool* resumed) {
    co_yield handle;
    *resumed = true;
}

Sequence Throw(int stepsBefore, int* steps) {
    for (int i = 0; i < stepsBefore; ++i) {
        ++*steps;
        co_yield nullptr;
    }
    throw std::runtime_error("step failed");
}

Sequence ThrowNested(int* steps) {
    co_yield Throw(1, steps);
}

Sequence ThrowingPredicate(int* steps) {
    ++*steps;
    co_yield engine::WaitUntil([]() -> bool { throw std::runtime_error("predicate failed"); });
    ++*steps;
}

Sequence Until(std::function<bool()> predicate, bool* done) {
    co_yield engine::WaitUntil(std::move(predicate));
    *done = true;
}

// Starts sequences of its own for the tests.
struct Host : engine::Component {
    using engine::Component::StartRoutine;
    using engine::Component::StartSequence;
    SequenceHandle handle;
};

enum class Runner { Engine, RoutineFrame, RoutinePhysics, RoutineAfterFrame };

const char* Name(Runner r) {
    switch (r) {
        case Runner::Engine:
            return "engine runner";
        case Runner::RoutineFrame:
            return "routine frame phase";
        case Runner::RoutinePhysics:
            return "routine physics phase";
        case Runner::RoutineAfterFrame:
            return "routine after-frame phase";
    }
    return "";
}

class SequenceTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetFixedDeltaTime(FRAME);  // one physics step per frame
        host = Create("host")->AddComponent<Host>();
    }
    SequenceHandle Start(Runner runner, Sequence sequence) {
        switch (runner) {
            case Runner::Engine:
                return host->StartSequence(std::move(sequence));
            case Runner::RoutineFrame:
                return host->StartRoutine(std::move(sequence));
            case Runner::RoutinePhysics:
                return host->StartRoutine(std::move(sequence), SequencePhase::Physics);
            case Runner::RoutineAfterFrame:
                return host->StartRoutine(std::move(sequence), SequencePhase::AfterFrame);
        }
        return {};
    }
    void Stop(Runner runner, const SequenceHandle& handle) {
        if (runner == Runner::Engine) {
            host->StopSequence(handle);
        } else {
            engine_->routines().Stop(handle);
        }
    }
    Host* host = nullptr;
};

constexpr Runner RUNNERS[] = {Runner::Engine, Runner::RoutineFrame, Runner::RoutinePhysics,
                              Runner::RoutineAfterFrame};

TEST_F(SequenceTest, TheEngineRunnerStepsInsideTheStartCallTheRoutinesAtTheirNextPass) {
    struct Case {
        Runner runner;
        int afterStart, afterFrame1, afterFrame2;
    };
    const Case cases[] = {
        {Runner::Engine, 1, 2, 3},
        {Runner::RoutineFrame, 0, 1, 2},
        {Runner::RoutinePhysics, 0, 1, 2},
        {Runner::RoutineAfterFrame, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.runner));
        int steps = 0;
        SequenceHandle h = Start(c.runner, CountEachFrame(&steps));
        EXPECT_EQ(steps, c.afterStart);
        Frames(1);
        EXPECT_EQ(steps, c.afterFrame1);
        Frames(1);
        EXPECT_EQ(steps, c.afterFrame2);
        Stop(c.runner, h);
    }
}

TEST_F(SequenceTest, ANestedSequenceFirstStepsAtOnceAndItsParentResumesWhenItEnds) {
    struct Local {
        static Sequence Parent(int* steps, bool* resumed) {
            co_yield CountFor(2, steps);
            *resumed = true;
        }
    };
    int steps = 0;
    bool resumed = false;
    SequenceHandle h = host->StartSequence(Local::Parent(&steps, &resumed));
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(resumed);
    Frames(1);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsRun) {
    // Not the physics phase: no physics step runs while paused, so it stands still altogether.
    for (Runner runner : {Runner::Engine, Runner::RoutineFrame, Runner::RoutineAfterFrame}) {
        for (bool realtime : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << Name(runner) << (realtime ? ", real time" : ", scaled time"));
            bool done = false;
            engine::Time::SetTimeScale(0.0f);
            Start(runner, Wait(realtime, 0.25f, &done));
            Frames(30);  // half a second of real time
            EXPECT_EQ(done, realtime);
            engine::Time::SetTimeScale(1.0f);
            Frames(14);
            EXPECT_EQ(done, realtime);  // 0.233 s of game time: not yet
            Frames(2);
            EXPECT_TRUE(done);
        }
    }
}

TEST_F(SequenceTest, StoppingASequenceAlsoEndsTheNestedOneItWaitsOn) {
    for (Runner runner : RUNNERS) {
        SCOPED_TRACE(Name(runner));
        int innerSteps = 0;
        bool innerEnded = false, outerResumed = false;
        SequenceHandle h = Start(runner, Outer(&innerSteps, &innerEnded, &outerResumed));
        Frames(3);
        ASSERT_GT(innerSteps, 0);
        Stop(runner, h);
        EXPECT_TRUE(innerEnded);
        EXPECT_FALSE(h.IsRunning());
        int stepsAtStop = innerSteps;
        Frames(3);
        EXPECT_EQ(innerSteps, stepsAtStop);
        EXPECT_FALSE(outerResumed);
    }
}

TEST_F(SequenceTest, WaitingOnAHandleResumesWhenThatSequenceEndsOrIsStopped) {
    for (Runner runner : RUNNERS) {
        SCOPED_TRACE(Name(runner));
        int steps = 0;
        bool resumed = false;
        SequenceHandle forever = Start(runner, CountEachFrame(&steps));
        Start(runner, WaitForHandle(forever, &resumed));
        Frames(5);
        EXPECT_FALSE(resumed);
        Stop(runner, forever);
        Frames(1);
        EXPECT_TRUE(resumed);

        resumed = false;
        SequenceHandle shortOne = Start(runner, CountFor(3, &steps));
        Start(runner, WaitForHandle(shortOne, &resumed));
        Frames(2);
        EXPECT_FALSE(resumed);
        Frames(3);
        EXPECT_FALSE(shortOne.IsRunning());
        EXPECT_TRUE(resumed);
    }
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndItsStepRunsToItsYield) {
    struct Local {
        static Sequence SelfStopping(engine::SequenceRunner* runner, Host* h, int* steps) {
            ++*steps;
            co_yield nullptr;
            runner->Stop(h->handle);
            ++*steps;  // the rest of this step still runs
            co_yield nullptr;
            ++*steps;
        }
    };
    for (Runner runner : RUNNERS) {
        SCOPED_TRACE(Name(runner));
        int steps = 0;
        engine::SequenceRunner* owner =
            runner == Runner::Engine ? &engine_->sequences() : &engine_->routines();
        host->handle = Start(runner, Local::SelfStopping(owner, host, &steps));
        Frames(5);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(host->handle.IsRunning());
    }
}

TEST_F(SequenceTest, StoppingAFinishedOrEmptyHandleDoesNothing) {
    int steps = 0;
    SequenceHandle finished = host->StartSequence(CountFor(1, &steps));
    Frames(2);
    EXPECT_FALSE(finished.IsRunning());
    host->StopSequence(finished);
    host->StopSequence(SequenceHandle{});
    engine_->routines().Stop(SequenceHandle{});
    SequenceHandle empty = host->StartSequence(Sequence{});
    EXPECT_FALSE(empty.IsRunning());
    EXPECT_TRUE(engine::Log::Messages().empty());
}

TEST_F(SequenceTest, AnExceptionEndsItsSequenceWithALoggedErrorAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        std::function<Sequence(int*)> make;
        const char* message;
    };
    const Case cases[] = {
        {"in the first step", [](int* s) { return Throw(0, s); }, "step failed"},
        {"in a later step", [](int* s) { return Throw(2, s); }, "step failed"},
        {"in a nested sequence", [](int* s) { return ThrowNested(s); }, "step failed"},
        {"in a wait condition", [](int* s) { return ThrowingPredicate(s); }, "predicate failed"},
    };
    for (Runner runner : RUNNERS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(runner) << ", " << c.name);
            engine::Log::Clear();
            int throwerSteps = 0, bystanderSteps = 0;
            SequenceHandle bystander = Start(runner, CountEachFrame(&bystanderSteps));
            SequenceHandle thrower = Start(runner, c.make(&throwerSteps));
            Frames(4);
            EXPECT_FALSE(thrower.IsRunning());
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.message));
            int before = bystanderSteps;
            Frames(2);
            EXPECT_EQ(bystanderSteps, before + 2);
            Stop(runner, bystander);
        }
    }
}

TEST_F(SequenceTest, DeactivatingTheHostStopsEngineSequencesAndPausesRoutines) {
    SceneObject* parent = Create("parent");
    host->transform()->SetParent(parent->transform());
    int engineSteps = 0, routineSteps = 0;
    SequenceHandle seq = host->StartSequence(CountEachFrame(&engineSteps));
    SequenceHandle routine = host->StartRoutine(CountEachFrame(&routineSteps));
    Frames(2);
    parent->SetActive(false);
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_TRUE(routine.IsRunning());
    int routineAtPause = routineSteps;
    Frames(3);
    EXPECT_EQ(routineSteps, routineAtPause);
    parent->SetActive(true);
    Frames(2);
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_EQ(routineSteps, routineAtPause + 2);

    engine::Destroy(host->gameObject());
    Frames(1);
    EXPECT_FALSE(routine.IsRunning());
}

Sequence DeactivateAfterAFrame(SceneObject* target) {
    co_yield nullptr;
    target->SetActive(false);
    co_yield nullptr;
}

TEST_F(SequenceTest, AHostDeactivatedEarlierInAPassDoesNotStepInIt) {
    SceneObject* parent = Create("parent");
    host->transform()->SetParent(parent->transform());
    engine::Transform* other = Create("first")->transform();
    SequenceHandle first = other->StartSequence(DeactivateAfterAFrame(parent), other);
    int steps = 0;
    SequenceHandle seq = host->StartSequence(CountEachFrame(&steps));
    ASSERT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(seq.IsRunning());
    parent->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(first.IsRunning());
}

TEST_F(SequenceTest, ASequenceHostedByATransformStopsWithItsObject) {
    int steps = 0;
    SequenceHandle h = host->transform()->StartSequence(CountEachFrame(&steps), host->transform());
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    host->gameObject()->SetActive(false);
    int steps = 0;
    SequenceHandle h = host->StartSequence(CountEachFrame(&steps));
    EXPECT_FALSE(h);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "inactive"));
}

TEST_F(SequenceTest, WaitUntilResumesOnTheFrameItsConditionHolds) {
    int frame = 0;
    bool done = false;
    host->StartSequence(Until([&frame] { return frame >= 3; }, &done));
    for (frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(done, frame >= 3) << "frame " << frame;
    }
}

Sequence WaitOnCondition(bool whileForm, std::function<bool()> condition, bool* done) {
    if (whileForm) {
        co_yield engine::WaitWhile(std::move(condition));
    } else {
        co_yield engine::WaitUntil(std::move(condition));
    }
    *done = true;
}

TEST_F(SequenceTest, AConditionThatStopsItsOwnSequenceRunsToItsEndAndTheSequenceNeverResumes) {
    struct Case {
        const char* name;
        bool stopAllOfTheHost;
    };
    const Case cases[] = {{"through its handle", false}, {"with all of its host's", true}};
    for (Runner runner : RUNNERS) {
        for (const Case& c : cases) {
            for (bool whileForm : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << Name(runner) << ", " << c.name << (whileForm ? ", while" : ""));
                engine::SequenceRunner* on =
                    runner == Runner::Engine ? &engine_->sequences() : &engine_->routines();
                Host* h = host;
                std::string text(40, 'x');  // on the heap: a read after it is freed shows
                bool read = false, done = false;
                std::function<bool()> condition = [on, h, text, &read, stopAll = c.stopAllOfTheHost,
                                                   whileForm] {
                    if (stopAll) {
                        on->StopAll(h);
                    } else {
                        on->Stop(h->handle);
                    }
                    read = text.size() == 40;
                    return !whileForm;  // satisfied: only the stop keeps the sequence from resuming
                };
                h->handle = Start(runner, WaitOnCondition(whileForm, condition, &done));
                Frames(3);
                EXPECT_TRUE(read);
                EXPECT_FALSE(done);
                EXPECT_FALSE(h->handle.IsRunning());
            }
        }
    }
}

// g++ 12 destroys twice a lambda made inside a co_yield expression: a condition made there
// that holds a Ref, a shared_ptr or a string would release it twice, so it is refused. Named
// before its co_yield, or holding only pointers and plain values, a condition is taken.
using OwningCondition = decltype([ref = engine::Ref<SceneObject>(), shared = std::shared_ptr<int>(),
                                  text = std::string()] { return ref && shared && text.empty(); });
using PlainCondition = decltype([steps = 0, on = static_cast<Host*>(nullptr)] { return on && steps == 0; });
template <class W>
constexpr bool TakesOnlyConditionsItCanHold =
    !std::is_constructible_v<W, OwningCondition> && std::is_constructible_v<W, OwningCondition&> &&
    std::is_constructible_v<W, const OwningCondition&> && std::is_constructible_v<W, PlainCondition> &&
    std::is_constructible_v<W, std::function<bool()>>;
static_assert(TakesOnlyConditionsItCanHold<engine::WaitUntil>);
static_assert(TakesOnlyConditionsItCanHold<engine::WaitWhile>);

Sequence WaitHolding(bool whileForm, engine::Ref<SceneObject> ref, std::shared_ptr<int> shared,
                     std::string text, const bool* go, int* polls, bool* intact, bool* done) {
    auto condition = [ref, shared, text, go, polls, intact] {
        ++*polls;
        *intact = *intact && ref && *shared == 1 && text == std::string(40, 'x');
        return *go;
    };
    auto notYet = [condition] { return !condition(); };
    if (whileForm) {
        co_yield engine::WaitWhile(notYet);
    } else {
        co_yield engine::WaitUntil(condition);
    }
    *done = true;
}

TEST_F(SequenceTest, AConditionKeepsWhatItHoldsThroughManyPollsAndReleasesItOnceWhenItsSequenceEnds) {
    SceneObject* target = Create("target");
    for (Runner runner : RUNNERS) {
        for (bool whileForm : {false, true}) {
            SCOPED_TRACE(::testing::Message() << Name(runner) << (whileForm ? ", while" : ", until"));
            auto shared = std::make_shared<int>(1);
            long lifeHolders = target->life().use_count();
            bool go = false, intact = true, done = false;
            int polls = 0;
            Start(runner, WaitHolding(whileForm, engine::Ref<SceneObject>(target), shared,
                                      std::string(40, 'x'), &go, &polls, &intact, &done));
            Frames(60);
            EXPECT_GE(polls, 50);
            EXPECT_FALSE(done);
            go = true;
            Frames(2);
            EXPECT_TRUE(done);
            EXPECT_TRUE(intact);
            EXPECT_EQ(shared.use_count(), 1);
            EXPECT_EQ(target->life().use_count(), lifeHolders);
        }
    }
}

TEST_F(SequenceTest, StepsByHandWithMoveNextAndTheCurrentInstruction) {
    struct Local {
        static Sequence Steps() {
            co_yield engine::WaitForSeconds(2.0f);
            co_yield engine::WaitForEndOfFrame();
            co_yield nullptr;
        }
    };
    Sequence s = Local::Steps();
    ASSERT_TRUE(s.MoveNext());
    EXPECT_EQ(s.Current().kind, Instruction::Kind::Seconds);
    EXPECT_EQ(s.Current().seconds, 2.0f);
    ASSERT_TRUE(s.MoveNext());
    EXPECT_EQ(s.Current().kind, Instruction::Kind::EndOfFrame);
    ASSERT_TRUE(s.MoveNext());
    EXPECT_EQ(s.Current().kind, Instruction::Kind::NextFrame);
    EXPECT_FALSE(s.MoveNext());
    EXPECT_TRUE(s.done());
    EXPECT_FALSE(s.MoveNext());

    EXPECT_FALSE(Sequence{}.MoveNext());
    int steps = 0;
    Sequence thrower = Throw(0, &steps);
    EXPECT_THROW(thrower.MoveNext(), std::runtime_error);
    EXPECT_TRUE(thrower.done());
}

}  // namespace
