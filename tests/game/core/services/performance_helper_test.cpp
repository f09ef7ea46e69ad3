#include "game/core/services/performance_helper.hpp"

#include "engine/physics/physics.hpp"
#include "engine/platform/application.hpp"
#include "game/core/services/event_manager.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::EventManager;

class PerformanceHelperTest : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        EventManager::Initialize();
        helper_ = Create("PerformanceHelper")->AddComponent<game::PerformanceHelper>();
    }
    game::PerformanceHelper* helper_ = nullptr;
};

TEST_F(PerformanceHelperTest, PhysicsStandsStillWhileTheLoadingScreenCoversTheGame) {
    EventManager::onLoadingScreenOpened().Invoke();
    EXPECT_FALSE(engine::Physics::autoSimulation());
    EventManager::onLoadingScreenClosing().Invoke();
    EXPECT_TRUE(engine::Physics::autoSimulation());
}

TEST_F(PerformanceHelperTest, ADestroyedHelperNoLongerListens) {
    engine::Destroy(helper_->gameObject());
    Frames(1);
    EXPECT_TRUE(EventManager::onLoadingScreenOpened().Empty());
    EXPECT_TRUE(EventManager::onLoadingScreenClosing().Empty());
    auto& application = engine_->GetSystem<engine::Application>();
    EXPECT_TRUE(application.onFocusChanged.Empty());
    EXPECT_TRUE(application.onPauseChanged.Empty());
}

}  // namespace
