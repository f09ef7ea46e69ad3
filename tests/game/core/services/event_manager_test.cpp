#include "game/core/services/event_manager.hpp"

#include <string>
#include <utility>
#include <vector>

#include "support/game/services_fixture.hpp"

namespace {

using game::EventManager;

using EventManagerTest = testing_support::ServicesTest;

const std::vector<std::pair<const char*, engine::Event<>& (*)()>> EVENTS = {
    {"assetsInitializedEvent", &EventManager::assetsInitializedEvent},
    {"refreshCurrencyEvent", &EventManager::refreshCurrencyEvent},
    {"refreshTokensEvent", &EventManager::refreshTokensEvent},
    {"levelCompletedEvent", &EventManager::levelCompletedEvent},
    {"gameOverEvent", &EventManager::gameOverEvent},
    {"checkpointEvent", &EventManager::checkpointEvent},
    {"onIntroCutsceneEvent", &EventManager::onIntroCutsceneEvent},
    {"graphicsQualityChangedEvent", &EventManager::graphicsQualityChangedEvent},
    {"onLoadingScreenOpened", &EventManager::onLoadingScreenOpened},
    {"onLoadingScreenClosing", &EventManager::onLoadingScreenClosing},
};

TEST_F(EventManagerTest, EachEventCallsOnlyItsOwnListenersInOrder) {
    EventManager::Initialize();
    EXPECT_TRUE(EventManager::initialized());
    std::vector<std::string> calls;
    for (const auto& [name, event] : EVENTS) {
        std::string first = std::string(name) + " 1";
        std::string second = std::string(name) + " 2";
        event().Add([&calls, first] { calls.push_back(first); });
        event().Add([&calls, second] { calls.push_back(second); });
    }
    for (const auto& [name, event] : EVENTS) {
        calls.clear();
        event().Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{std::string(name) + " 1", std::string(name) + " 2"}));
    }
}

TEST_F(EventManagerTest, InitializeDropsTheListenersOfTheEarlierScene) {
    EventManager::Initialize();
    int calls = 0;
    for (const auto& [name, event] : EVENTS) event().Add([&calls] { ++calls; });
    game::GameScreen* closed = nullptr;
    EventManager::UI().OnGameScreenClosing.Add([&](game::GameScreen* screen) { closed = screen; });

    EventManager::Initialize();
    for (const auto& [name, event] : EVENTS) event().Invoke();
    EventManager::UI().OnGameScreenClosing.Invoke(reinterpret_cast<game::GameScreen*>(&calls));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(closed, nullptr);
}

TEST_F(EventManagerTest, ScreenClosingCarriesTheScreen) {
    EventManager::Initialize();
    game::GameScreen* closed = nullptr;
    EventManager::UI().OnGameScreenClosing.Add([&](game::GameScreen* screen) { closed = screen; });
    auto* screen = reinterpret_cast<game::GameScreen*>(&closed);
    EventManager::UI().OnGameScreenClosing.Invoke(screen);
    EXPECT_EQ(closed, screen);
}

TEST_F(EventManagerTest, RaisingBeforeTheFirstInitializeIsHarmless) {
    EXPECT_FALSE(EventManager::initialized());
    EventManager::refreshCurrencyEvent().Invoke();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
