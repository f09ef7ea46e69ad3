// How the engine's runner keeps its sequences: by the phase each waits for, and by host.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/sequence/sequence_runner.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Sequence;

std::vector<std::string>* g_lines = nullptr;

// Moves between the physics step, the end of the frame and the next frame.
Sequence Roam(std::string name) {
    for (;;) {
        co_yield engine::WaitForFixedUpdate();
        g_lines->push_back(name + " physics");
        co_yield engine::WaitForEndOfFrame();
        g_lines->push_back(name + " end");
        co_yield nullptr;
        g_lines->push_back(name + " frame");
    }
}

Sequence Alternate(std::string name) {
    for (;;) {
        co_yield engine::WaitForEndOfFrame();
        g_lines->push_back(name + " end");
        co_yield engine::WaitForFixedUpdate();
        g_lines->push_back(name + " physics");
    }
}

Sequence Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

// Notes its name at the end of every frame and in every physics step.
Sequence Tick(std::string name) {
    for (;;) {
        g_lines->push_back(name);
        co_yield engine::WaitForEndOfFrame();
        g_lines->push_back(name);
        co_yield engine::WaitForFixedUpdate();
    }
}

class Plain : public engine::Component {
  public:
    using engine::Component::StartSequence;
};

class Roamer : public engine::Component {
  public:
    void Start() override {
        StartSequence(Roam("A"));
        StartSequence(Alternate("B"));
    }
    void FixedUpdate() override { g_lines->push_back("FixedUpdate"); }
    void Update() override { g_lines->push_back("Update"); }
    void LateUpdate() override { g_lines->push_back("LateUpdate"); }
};

// Starts a sequence from its own OnDestroy, which outlives it unnoticed until the next pass.
class LateStarter : public engine::Component {
  public:
    using engine::Component::StartSequence;
    void OnDestroy() override { StartSequence(Forever(steps)); }
    int* steps = nullptr;
};

class SequenceBookkeepingTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_lines = &lines;
        engine::Time::SetFixedDeltaTime(FRAME);  // one physics step per frame
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_lines = nullptr;
    }
    std::vector<std::string> lines;
};

TEST_F(SequenceBookkeepingTest, SequencesMovingBetweenPhasesRunInEachAtItsTurnInStartOrder) {
    Create("roamer")->AddComponent<Roamer>();
    Frames(3);
    const std::vector<std::string> expected = {
        // Both start in the first frame's start pass: A waits for the physics step, B for the end.
        "FixedUpdate", "A physics", "Update",     "LateUpdate", "A end", "B end",       "FixedUpdate",
        "B physics",   "Update",    "A frame",    "LateUpdate", "B end", "FixedUpdate", "A physics",
        "B physics",   "Update",    "LateUpdate", "A end",      "B end",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(SequenceBookkeepingTest, AHostsSequencesStopWhateverEndedBeforeThemOnItOrInItsMemory) {
    // A host whose first sequences ended on their own, and one made after a destroyed
    // component that left a sequence behind (likely in the same memory).
    struct Case {
        const char* name;
        bool afterLeftover;
    };
    const Case cases[] = {{"sequences ended on their own first", false},
                          {"after a leftover of a destroyed host", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int leftoverSteps = 0;
        if (c.afterLeftover) {
            engine::SceneObject* gone = Create("gone");
            gone->AddComponent<LateStarter>()->steps = &leftoverSteps;
            engine_->Destroy(gone->GetComponent<LateStarter>());
            Frames(1);
        }
        engine::SceneObject* object = Create("host");
        auto* host = object->AddComponent<LateStarter>();  // the same size, for the same memory
        int steps = 0;
        host->steps = &leftoverSteps;
        host->StartSequence([](int* s) -> Sequence {
            ++*s;
            co_return;
        }(&steps));
        Frames(1);
        host->StartSequence(Forever(&steps));
        object->SetActive(false);
        int stopped = steps;
        Frames(2);
        EXPECT_EQ(steps, stopped);
        EXPECT_EQ(engine_->sequences().runningCount(), 0u);
        EXPECT_LE(leftoverSteps, 1);
        engine_->DestroyImmediate(object);
        Frames(1);
    }
}

TEST_F(SequenceBookkeepingTest, SequencesStoppedThroughAnyRunnerArePassedByAndTheRestKeepTheirOrder) {
    // A handle may be stopped through another runner than the one that started it (which
    // runs sequences of its own); enough ended sequences make the runner compact its list,
    // a few don't. The survivors then move between phases.
    struct Case {
        const char* name;
        bool throughAnother;
        std::vector<int> stopped;
    };
    const Case cases[] = {{"one, through its own runner", false, {3}},
                          {"most, through its own runner", false, {0, 1, 2, 4, 5, 6}},
                          {"one, through another runner", true, {3}},
                          {"most, through another runner", true, {0, 1, 2, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SequenceRunner another(engine::SequenceRunner::Mode::Routines);
        engine::SceneObject* object = Create("host");
        auto* host = object->AddComponent<Plain>();
        std::vector<engine::SequenceHandle> handles;
        for (int i = 0; i < 8; ++i) handles.push_back(host->StartSequence(Tick(std::to_string(i))));
        Frames(1);
        for (int i : c.stopped) {
            if (c.throughAnother) {
                another.Stop(handles[i]);
            } else {
                engine_->sequences().Stop(handles[i]);
            }
        }
        // The other runner's own sequences are no business of the stop.
        std::vector<std::string> routines;
        for (int i = 0; i < 8; ++i) {
            routines.push_back("r" + std::to_string(i));
            another.Start(Tick(routines.back()), nullptr, engine::SequencePhase::Frame, host);
        }
        lines.clear();
        another.Pass(engine::SequencePhase::Frame);
        EXPECT_EQ(lines, routines);
        std::vector<std::string> survivors;
        for (int i = 0; i < 8; ++i) {
            bool stopped = std::find(c.stopped.begin(), c.stopped.end(), i) != c.stopped.end();
            EXPECT_EQ(handles[i].IsRunning(), !stopped) << i;
            if (!stopped) survivors.push_back(std::to_string(i));
        }
        lines.clear();
        Frames(2);
        std::vector<std::string> expected;
        for (int pass = 0; pass < 4; ++pass)
            expected.insert(expected.end(), survivors.begin(), survivors.end());
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(engine_->sequences().runningCount(), survivors.size());
        object->SetActive(false);
        lines.clear();
        Frames(1);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(engine_->sequences().runningCount(), 0u);
        engine_->DestroyImmediate(object);
        Frames(1);
    }
}

}  // namespace
