// Sequences that belong to another object than their host, and stopping one host's
// sequences while others run.
#include <memory>

#include "engine/sequence/sequence_runner.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Ref;
using engine::Sequence;
using engine::SequenceHandle;
using engine::SequenceOwner;
using engine::SequencePhase;

// A behaviour that is no component: its sequences use its members every step and in
// their wait conditions.
class Patrol : public std::enable_shared_from_this<Patrol> {
  public:
    int steps = 0;
    bool go = true;
    Sequence Run() {
        for (;;) {
            ++steps;
            co_yield engine::WaitUntil([this] { return go; });
        }
    }
};

class Host : public engine::Component {
  public:
    int steps = 0;
    Sequence Run() {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
};

enum class Runner { Engine, Routines };

class SequenceOwnerTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Runner> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = Create("manager")->AddComponent<Host>();
    }
    SequenceHandle Start(Host* on, Sequence sequence, SequenceOwner owner = {}) {
        if (GetParam() == Runner::Engine) return on->StartSequence(std::move(sequence), std::move(owner));
        return engine_->routines().Start(std::move(sequence), on, SequencePhase::Frame, std::move(owner));
    }
    void StopAll(Host* on) {
        if (GetParam() == Runner::Engine) {
            on->StopAllSequences();
        } else {
            engine_->routines().StopAll(on);
        }
    }
    Host* manager = nullptr;
};

TEST_P(SequenceOwnerTest, ReplacingAPlainOwnerEndsItsSequenceWhileTheHostRunsOn) {
    auto behaviour = std::make_shared<Patrol>();
    SequenceHandle old = Start(manager, behaviour->Run(), behaviour->weak_from_this());
    SequenceHandle own = Start(manager, manager->Run());
    Frames(2);
    EXPECT_GE(behaviour->steps, 2);

    behaviour = std::make_shared<Patrol>();  // the old one is freed: its sequence must never resume
    SequenceHandle next = Start(manager, behaviour->Run(), behaviour);
    int managerSteps = manager->steps;
    Frames(3);
    EXPECT_FALSE(old.IsRunning());
    EXPECT_TRUE(next.IsRunning());
    EXPECT_GE(behaviour->steps, 3);
    EXPECT_EQ(manager->steps, managerSteps + 3);

    behaviour.reset();  // also while waiting on a condition that reads the owner
    Frames(2);
    EXPECT_FALSE(next.IsRunning());
    EXPECT_TRUE(own.IsRunning());
}

TEST_P(SequenceOwnerTest, AComponentOwnerEndsItsSequenceOnAnotherHost) {
    Host* owner = Create("enemy")->AddComponent<Host>();
    SequenceHandle owned = Start(manager, owner->Run(), owner);
    SequenceHandle byRef = Start(manager, owner->Run(), Ref<Host>(owner));
    SequenceHandle own = Start(manager, manager->Run());
    Frames(2);
    engine::Destroy(owner->gameObject());
    Frames(3);  // destroyed and freed at the end of the first: its sequences must never resume
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_FALSE(byRef.IsRunning());
    EXPECT_TRUE(own.IsRunning());

    // An owner that is gone already: the sequence never runs.
    int steps = manager->steps;
    Ref<Host> gone;
    SequenceHandle never = Start(manager, manager->Run(), gone);
    EXPECT_FALSE(never.IsRunning());
    Frames(1);
    EXPECT_EQ(manager->steps, steps + 1);  // only its own sequence stepped
}

// Stops another host's sequences from inside a step.
Sequence StopOther(Host* other, bool routines, engine::Engine* engine) {
    co_yield nullptr;
    if (routines) {
        engine->routines().StopAll(other);
    } else {
        other->StopAllSequences();
    }
}

TEST_P(SequenceOwnerTest, StoppingAHostFromAnotherHostsStepTouchesOnlyThatHost) {
    Host* other = Create("other")->AddComponent<Host>();
    Start(manager, StopOther(other, GetParam() == Runner::Routines, engine_.get()));
    SequenceHandle first = Start(other, other->Run());
    SequenceHandle second = Start(other, other->Run());
    SequenceHandle own = Start(manager, manager->Run());
    Frames(3);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(own.IsRunning());
    // Stopped in the pass that ran the stopping step, before their turn in it.
    EXPECT_EQ(other->steps, 2);

    SequenceHandle again = Start(other, other->Run());
    Frames(1);
    EXPECT_TRUE(again.IsRunning());
}

// Stops all of its host's sequences, itself included, then starts one more there.
class Restarter : public Host {
  public:
    bool routines = false;
    SequenceHandle restarted;
    int after = 0;
    Sequence StopAllThenRestart(engine::Engine* engine) {
        co_yield nullptr;
        if (routines) {
            engine->routines().StopAll(this);
            restarted = engine->routines().Start(Run(), this);
        } else {
            StopAllSequences();
            restarted = StartSequence(Run());
        }
        ++after;  // the stopped step runs to its yield
        co_yield nullptr;
        ++after;
    }
};

TEST_P(SequenceOwnerTest, StoppingAllOfAHostWhileOneOfItsSequencesRuns) {
    auto* host = Create("restarter")->AddComponent<Restarter>();
    host->routines = GetParam() == Runner::Routines;
    SequenceHandle sibling = Start(host, host->Run());
    SequenceHandle stopper = Start(host, host->StopAllThenRestart(engine_.get()));
    Frames(3);
    EXPECT_FALSE(stopper.IsRunning());
    EXPECT_FALSE(sibling.IsRunning());
    EXPECT_EQ(host->after, 1);
    EXPECT_TRUE(host->restarted.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(BothRunners, SequenceOwnerTest, ::testing::Values(Runner::Engine, Runner::Routines),
                         [](const ::testing::TestParamInfo<Runner>& param) {
                             return param.param == Runner::Engine ? "Engine" : "Routines";
                         });

}  // namespace
