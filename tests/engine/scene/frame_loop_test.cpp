/*
 * Pins the order of work within one frame and the way game time drives the fixed steps. A
 * recording system and a probe component add labels to one list through g_lines, and the first
 * test compares that list with the expected order. The fixture sets the pointer after the base
 * set-up and clears it only after the base tear-down, so callbacks that run while the engine shuts
 * down still have a list to write to. The other tests read step counts and the Time values
 * instead.
 */
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::SequencePhase;
using Lines = std::vector<std::string>;

Lines* g_lines = nullptr;

struct RecordingSystem : engine::System {
    void FixedStep(float) override { g_lines->push_back("physics step"); }
    void EarlyUpdate() override { g_lines->push_back("input"); }
    void Tweens() override { g_lines->push_back("tweens"); }
    void Animate() override { g_lines->push_back("animation"); }
    void Render() override { g_lines->push_back("render"); }
};

// Starts a looping sequence of every kind on the engine runner and on the routine scheduler.
class Probe : public engine::Component {
  public:
    bool destroyInUpdate = false;

    void Start() override {
        StartSequence(Loop<engine::WaitForFixedUpdate>("sequence physics"));
        StartSequence(Loop<std::nullptr_t>("sequence frame"));
        StartSequence(Loop<engine::WaitForEndOfFrame>("sequence end of frame"));
        // A routine gets its phase as an argument, while a sequence above picks its moment by the
        // value it yields.
        StartRoutine(Loop<std::nullptr_t>("routine physics"), SequencePhase::Physics);
        StartRoutine(Loop<std::nullptr_t>("routine frame"), SequencePhase::Frame);
        StartRoutine(Loop<std::nullptr_t>("routine after frame"), SequencePhase::AfterFrame);
    }
    void FixedUpdate() override { g_lines->push_back("FixedUpdate"); }
    void Update() override {
        g_lines->push_back("Update");
        if (destroyInUpdate) engine::Destroy(gameObject());
    }
    void LateUpdate() override { g_lines->push_back("LateUpdate"); }
    void OnDestroy() override { g_lines->push_back("OnDestroy"); }

  private:
    // Waits first and writes afterwards, so a label shows up only once its wait is over and
    // starting a loop writes nothing. The label is taken by value because the coroutine keeps its
    // own copy; a reference to the caller's temporary would dangle after the first suspension.
    template <class Wait>
    engine::Sequence Loop(std::string label) {
        for (;;) {
            co_yield Wait{};
            g_lines->push_back(label);
        }
    }
};

class FrameLoopTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_lines = &lines;
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_lines = nullptr;
    }
    Lines lines;
};

TEST_F(FrameLoopTest, RunsEveryPhaseInOrder) {
    engine_->GetSystem<RecordingSystem>();
    Probe* probe = Create("probe")->AddComponent<Probe>();
    // The first frame runs Start and brings the loops to their waits; its lines are dropped so
    // that a settled frame is compared. A frame of 0.02 equals the fixed step, which gives exactly
    // one physics step.
    Frames(1, 0.02f);
    lines.clear();
    probe->destroyInUpdate = true;
    Frames(1, 0.02f);
    // Destroy was called in Update, yet every later phase still runs for the probe and OnDestroy
    // comes after all of them.
    EXPECT_EQ(lines, (Lines{"FixedUpdate", "routine physics", "physics step", "sequence physics", "input",
                            "Update", "sequence frame", "routine frame", "tweens", "animation", "LateUpdate",
                            "routine after frame", "render", "sequence end of frame", "OnDestroy"}));
    lines.clear();
    Frames(1, 0.02f);
    // The sequences died with their host.
    EXPECT_EQ(lines, (Lines{"physics step", "input", "tweens", "animation", "render"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    struct StepCounter : engine::Component {
        int steps = 0;
        float stepDelta = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step deltaTime reads the step length, 0.02, and not the frame's 0.05.
            stepDelta = engine::Time::deltaTime();
        }
    };
    StepCounter* counter = Create("c")->AddComponent<StepCounter>();
    // A frame holds 2.5 steps, so the rest must be carried over: 0.5 / 0.02 = 25. Dropping it
    // would give only 20.
    Frames(10, 0.05f);  // 0.5 s of game time
    EXPECT_EQ(counter->steps, 25);
    EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);

    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.05f);
    EXPECT_EQ(counter->steps, 25);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 1.0f);

    // Five frames of 0.05 at double speed are 0.5 s, or 25 more steps.
    engine::Time::SetTimeScale(2.0f);
    Frames(5, 0.05f);  // 0.5 s more of game time
    EXPECT_EQ(counter->steps, 50);
    EXPECT_FLOAT_EQ(engine::Time::time(), 1.0f);
}

TEST_F(FrameLoopTest, ALongOrInvalidFrameIsClamped) {
    engine::Time::SetMaximumDeltaTime(0.1f);
    Frames(1, 5.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    Frames(1, -1.0f);
    EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.0f);
    // NaN compares false with everything, so an ordinary range check can let it through. Like the
    // negative frame it must count as 0, which leaves the total at the 0.1 of the first frame.
    Frames(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.1f);
    EXPECT_EQ(engine::Time::frameCount(), 3);
}

}  // namespace
