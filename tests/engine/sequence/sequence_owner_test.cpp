// Sequences that belong to another object than their host, and stopping one host's
// sequences while others run.
#include <memory>
#include <type_traits>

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
    using engine::Component::StartRoutine;
    using engine::Component::StartSequence;
    int steps = 0;
    Sequence Run() {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
};

// Only a host starts a sequence without naming its owner, and only from its own code: from
// anywhere else every start takes an owner, so a plain object's sequence can't be started
// to outlive it.
template <class H>
concept StartsWithoutOwner = requires(H& host, Sequence sequence) {
    host.StartSequence(std::move(sequence));
}
|| requires(H& host, Sequence sequence) {
    host.StartRoutine(std::move(sequence));
};
template <class H>
concept StartsWithOwner = requires(H& host, Sequence sequence, SequenceOwner owner) {
    host.StartSequence(std::move(sequence), owner);
    host.StartRoutine(std::move(sequence), SequencePhase::Frame, owner);
};
template <class R>
concept RunsWithoutOwner = requires(R& runner, Sequence sequence, engine::SequenceHost* host) {
    runner.Start(std::move(sequence), host);
}
|| requires(R& runner, Sequence sequence, engine::SequenceHost* host) {
    runner.Start(std::move(sequence), host, SequencePhase::Frame);
};
static_assert(!StartsWithoutOwner<engine::Component>);
static_assert(StartsWithOwner<engine::Component>);
static_assert(!RunsWithoutOwner<engine::SequenceRunner>);
static_assert(!std::is_default_constructible_v<SequenceOwner>);

enum class Runner { Engine, Routines };

class SequenceOwnerTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Runner> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = Create("manager")->AddComponent<Host>();
    }
    // The host's own sequence.
    SequenceHandle Start(Host* on, Sequence sequence) {
        if (GetParam() == Runner::Engine) return on->StartSequence(std::move(sequence));
        return on->StartRoutine(std::move(sequence));
    }
    SequenceHandle Start(Host* on, Sequence sequence, SequenceOwner owner) {
        if (GetParam() == Runner::Engine) return on->StartSequence(std::move(sequence), std::move(owner));
        return on->StartRoutine(std::move(sequence), SequencePhase::Frame, std::move(owner));
    }
    engine::SequenceRunner& runner() {
        return GetParam() == Runner::Engine ? engine_->sequences() : engine_->routines();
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

// A plain object's sequence run by no host at all: only its owner can end it.
TEST_P(SequenceOwnerTest, ASequenceWithoutAHostEndsWithItsOwner) {
    auto behaviour = std::make_shared<Patrol>();
    SequenceHandle handle = runner().Start(behaviour->Run(), nullptr, SequencePhase::Frame, behaviour);
    Frames(2);
    EXPECT_GE(behaviour->steps, 2);
    behaviour.reset();  // freed: the sequence must never resume, nor ask its condition
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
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
            restarted = StartRoutine(Run());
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
