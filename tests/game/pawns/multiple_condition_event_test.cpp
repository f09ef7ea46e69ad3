#include <vector>

#include <gtest/gtest.h>

#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "support/engine_fixture.hpp"
#include "support/wired_calls.hpp"

namespace {

// A level object that stands in for any condition source.
class Source final : public engine::Component {};

class MultipleConditionEventTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        event_ = Create("Event")->AddComponent<game::MultipleConditionEvent>();
        gate_ = Create("Gate");
        gate_->SetActive(false);
        event_->allConditionsExecutedEvent.calls.push_back(testing_support::SwitchOnCall(gate_));
        for (const char* name : {"A", "B"}) sources_.push_back(Create(name)->AddComponent<Source>());
    }
    // Each source wired once to the event, as a source's registration adds it.
    void RegisterBoth() {
        engine::WiredEvent wired;
        engine::WiredCall call;
        call.target = engine::Ref<engine::Object>(event_);
        call.operation = "MultipleConditionEvent.EventExecuted";
        wired.calls.push_back(call);
        for (Source* source : sources_) game::MultipleConditionEvent::RegisterSource(*source, wired);
    }
    // The gate opens the one time the event fires; closing it after shows a second firing.
    bool FiredAndClose() {
        const bool fired = gate_->activeSelf();
        gate_->SetActive(false);
        return fired;
    }

    game::MultipleConditionEvent* event_ = nullptr;
    engine::SceneObject* gate_ = nullptr;
    std::vector<Source*> sources_;
};

TEST_F(MultipleConditionEventTest, FiresOnceEveryConditionIsMetInEitherOrder) {
    const struct {
        const char* name;
        std::vector<int> firings;  // sources, in the order their events fire
        std::vector<bool> firedAfter;
    } cases[] = {
        {"A then B, then A again", {0, 1, 0}, {false, true, false}},
        {"B twice, then A", {1, 1, 0}, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        event_->executed = false;
        event_->trackedEvents.clear();
        RegisterBoth();
        ASSERT_EQ(event_->trackedEvents.size(), 2u);
        for (std::size_t i = 0; i < c.firings.size(); ++i) {
            event_->EventExecuted(sources_[static_cast<std::size_t>(c.firings[i])]);
            EXPECT_EQ(FiredAndClose(), c.firedAfter[i]) << "after firing " << i;
        }
    }
}

TEST_F(MultipleConditionEventTest, ASourceThatNeverRegisteredAndAnEventNothingWiresChangeNothing) {
    Source* stranger = Create("Stranger")->AddComponent<Source>();
    event_->EventExecuted(stranger);
    EXPECT_FALSE(event_->executed);
    RegisterBoth();
    event_->EventExecuted(stranger);
    event_->EventExecuted(nullptr);
    EXPECT_FALSE(event_->trackedEvents[0].executed);
    EXPECT_FALSE(event_->trackedEvents[1].executed);
    EXPECT_FALSE(FiredAndClose());
}

TEST_F(MultipleConditionEventTest, WithADelayItFiresThatLongAfterTheLastCondition) {
    event_->executionDelay = {0.5f, true};
    RegisterBoth();
    for (Source* source : sources_) event_->EventExecuted(source);
    EXPECT_TRUE(event_->executed);
    Frames(27);  // 0.45 s
    EXPECT_FALSE(gate_->activeSelf());
    Frames(4);
    EXPECT_TRUE(gate_->activeSelf());
}

}  // namespace
